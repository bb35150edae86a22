#include "correlations/saturated_liquid.h"

namespace h2oprops {

// Placeholder until the routines of this file are written.
float VF(float /*P*/, MessageLine& /*messages*/) { return 0; }
float HF(float /*P*/, MessageLine& /*messages*/) { return 0; }
float SF(float /*P*/, MessageLine& /*messages*/) { return 0; }
float DF(float /*P*/, MessageLine& /*messages*/) { return 0; }
float CPF(float /*P*/, MessageLine& /*messages*/) { return 0; }
float VISCF(float /*P*/, MessageLine& /*messages*/) { return 0; }
float DVFDP(float /*P*/, MessageLine& /*messages*/) { return 0; }
float DHFDP(float /*P*/, MessageLine& /*messages*/) { return 0; }
float DSFDP(float /*P*/, MessageLine& /*messages*/) { return 0; }

}  // namespace h2oprops
