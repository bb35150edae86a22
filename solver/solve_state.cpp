#include "solver/solver.h"

namespace h2oprops {

// Placeholder until the routines of this file are written.
void clampPressure(float& /*P*/) {  }
void clampTemperature(float& /*T*/) {  }
void clampEnthalpy(float& /*h*/) {  }
void clampDensity(float& /*rho*/) {  }
void solveState(StateRecord& /*record*/, float /*relaxation*/, MessageLine& /*messages*/) {  }
void evaluateTwoPhase(StateRecord& /*record*/, float /*P*/, std::int32_t /*choice*/, MessageLine& /*messages*/) {  }
void evaluateSubcooled(StateRecord& /*record*/, float /*P*/, float /*T*/, MessageLine& /*messages*/) {  }
void evaluateSuperheated(StateRecord& /*record*/, float /*P*/, float /*T*/, MessageLine& /*messages*/) {  }
InverseJacobian subcooledInverseJacobian(float /*P*/, float /*T*/, MessageLine& /*messages*/) { return {}; }
InverseJacobian superheatedInverseJacobian(float /*P*/, float /*T*/, MessageLine& /*messages*/) { return {}; }
std::int32_t solveInversion(StateRecord& /*record*/, float /*relaxation*/, MessageLine& /*messages*/) { return 0; }

}  // namespace h2oprops
