#include "solver/solver.h"

namespace h2oprops {

// Placeholder until the routines of this file are written.
void evaluateTwoPhase(StateRecord& /*record*/, float /*P*/, std::int32_t /*choice*/,
                      MessageLine& /*messages*/) {}

}  // namespace h2oprops
