#include "solver/solver.h"

namespace h2oprops {

// Placeholder until the routines of this file are written.
void clampPressure(float& /*P*/) {}
void clampTemperature(float& /*T*/) {}
void clampEnthalpy(float& /*h*/) {}
void clampDensity(float& /*rho*/) {}
void solveState(StateRecord& /*record*/, float /*relaxation*/, MessageLine& /*messages*/) {}

}  // namespace h2oprops
