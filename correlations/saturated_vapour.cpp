#include "correlations/saturated_vapour.h"

namespace h2oprops {

// Placeholder until the routines of this file are written.
float VG(float /*P*/, MessageLine& /*messages*/) { return 0; }
float HG(float /*P*/, MessageLine& /*messages*/) { return 0; }
float SG(float /*P*/, MessageLine& /*messages*/) { return 0; }
float DG(float /*P*/, MessageLine& /*messages*/) { return 0; }
float CPG(float /*P*/, MessageLine& /*messages*/) { return 0; }
float VISCG(float /*P*/, MessageLine& /*messages*/) { return 0; }
float DVGDP(float /*P*/, MessageLine& /*messages*/) { return 0; }
float DHGDP(float /*P*/, MessageLine& /*messages*/) { return 0; }
float DSGDP(float /*P*/, MessageLine& /*messages*/) { return 0; }

}  // namespace h2oprops
