#include "console/screens.h"

namespace h2oprops {

// Placeholder until the routines of this file are written.
void drawDerivativesFrame(Console& /*console*/) {}
void showDerivatives(Console& /*console*/, const StateRecord& /*record*/) {}

}  // namespace h2oprops
