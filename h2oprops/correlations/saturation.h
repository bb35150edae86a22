// The saturation curve of water and its two slopes.
//
// Covered from 18 to 373 deg C and from 0.002 to 21.5 MPa. Outside, each routine
// returns its fit at the violated bound and writes its warning.
#pragma once

#include "h2oprops/correlations/calculation.h"
#include "h2oprops/correlations/message_line.h"

namespace h2oprops {

/// Saturation pressure (MPa) of a temperature T (deg C).
float PSAT(float T, MessageLine& messages);

/// Saturation temperature (deg C) of a pressure P (MPa).
float TSAT(float P, MessageLine& messages);

/// Slope of the saturation pressure, dPsat/dT (MPa/K), at T (deg C).
float DPDT(float T, MessageLine& messages);

/// Slope of the saturation temperature, dTsat/dP (K/MPa), at P (MPa).
float DTDP(float P, MessageLine& messages);

// The same correlations within a calculation: computed once per argument and
// reused (see calculation.h).
namespace context {
float PSAT(float T, Calculation& calc);
float TSAT(float P, Calculation& calc);
float DPDT(float T, Calculation& calc);
float DTDP(float P, Calculation& calc);

/// PSAT(T) and DPDT(T) together for T inside their range, where neither
/// writes (see evaluateWithSlope in correlation.h): the same floats, nothing
/// kept for reuse. False, with nothing computed, elsewhere.
bool PSATWithDPDT(float T, Calculation& calc, ValueAndSlope& out);
}  // namespace context

}  // namespace h2oprops
