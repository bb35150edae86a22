#include "correlations/superheated_vapour.h"

namespace h2oprops {

// Placeholder until the routines of this file are written.
float VGSUB(float /*P*/, float /*T*/, MessageLine& /*messages*/) { return 0; }
float HGSUB(float /*P*/, float /*T*/, MessageLine& /*messages*/) { return 0; }
float SGSUB(float /*P*/, float /*T*/, MessageLine& /*messages*/) { return 0; }
float DGSUP(float /*P*/, float /*T*/, MessageLine& /*messages*/) { return 0; }
float CPGSUB(float /*P*/, float /*T*/, MessageLine& /*messages*/) { return 0; }

}  // namespace h2oprops
