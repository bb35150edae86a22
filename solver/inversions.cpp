#include "solver/solver.h"

namespace h2oprops {

// Placeholder until the routines of this file are written.
InverseJacobian subcooledInverseJacobian(float /*P*/, float /*T*/, MessageLine& /*messages*/) {
    return {};
}
InverseJacobian superheatedInverseJacobian(float /*P*/, float /*T*/, MessageLine& /*messages*/) {
    return {};
}
std::int32_t solveInversion(StateRecord& /*record*/, float /*relaxation*/,
                            MessageLine& /*messages*/) {
    return 0;
}

}  // namespace h2oprops
