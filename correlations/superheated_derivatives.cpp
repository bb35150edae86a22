#include "correlations/superheated_derivatives.h"

namespace h2oprops {

// Placeholder until the routines of this file are written.
float DHGSUBDP(float /*P*/, float /*T*/, MessageLine& /*messages*/) { return 0; }
float DHGSUBDT(float /*P*/, float /*T*/, MessageLine& /*messages*/) { return 0; }
float DDGSUPDP(float /*P*/, float /*T*/, MessageLine& /*messages*/) { return 0; }
float DDGSUPDT(float /*P*/, float /*T*/, MessageLine& /*messages*/) { return 0; }
float DSGSUBDP(float /*P*/, float /*T*/, MessageLine& /*messages*/) { return 0; }
float DSGSUBDT(float /*P*/, float /*T*/, MessageLine& /*messages*/) { return 0; }

}  // namespace h2oprops
