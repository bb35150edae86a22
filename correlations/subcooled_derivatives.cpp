#include "correlations/subcooled_derivatives.h"

namespace h2oprops {

// Placeholder until the routines of this file are written.
float DHFSUBDP(float /*P*/, float /*T*/, MessageLine& /*messages*/) { return 0; }
float DHFSUBDT(float /*P*/, float /*T*/, MessageLine& /*messages*/) { return 0; }
float DDFSUBDP(float /*P*/, float /*T*/, MessageLine& /*messages*/) { return 0; }
float DDFSUBDT(float /*P*/, float /*T*/, MessageLine& /*messages*/) { return 0; }
float DSFSUBDP(float /*P*/, float /*T*/, MessageLine& /*messages*/) { return 0; }
float DSFSUBDT(float /*P*/, float /*T*/, MessageLine& /*messages*/) { return 0; }

}  // namespace h2oprops
