#include "console/screens.h"

namespace h2oprops {

// Placeholder until the routines of this file are written.
void drawTransportFrame(Console& /*console*/) {}
void showTransport(Console& /*console*/, const StateRecord& /*record*/) {}

}  // namespace h2oprops
