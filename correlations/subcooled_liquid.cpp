#include "correlations/subcooled_liquid.h"

namespace h2oprops {

// Placeholder until the routines of this file are written.
float VFSUB(float /*P*/, float /*T*/, MessageLine& /*messages*/) { return 0; }
float HFSUB(float /*P*/, float /*T*/, MessageLine& /*messages*/) { return 0; }
float SFSUB(float /*P*/, float /*T*/, MessageLine& /*messages*/) { return 0; }
float DFSUB(float /*P*/, float /*T*/, MessageLine& /*messages*/) { return 0; }
float CPFSUB(float /*P*/, float /*T*/, MessageLine& /*messages*/) { return 0; }

}  // namespace h2oprops
