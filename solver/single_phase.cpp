#include "solver/solver.h"

namespace h2oprops {

// Placeholder until the routines of this file are written.
void evaluateSubcooled(StateRecord& /*record*/, float /*P*/, float /*T*/,
                       MessageLine& /*messages*/) {}
void evaluateSuperheated(StateRecord& /*record*/, float /*P*/, float /*T*/,
                         MessageLine& /*messages*/) {}

}  // namespace h2oprops
