// Properties of subcooled (compressed) liquid water of pressure P (MPa) and
// temperature T (deg C): the saturated-liquid value at Psat(T) plus a correction
// linear in the pressure excess above saturation.
#pragma once

#include "h2oprops/correlations/calculation.h"
#include "h2oprops/correlations/message_line.h"

namespace h2oprops {

float VFSUB(float P, float T, MessageLine& messages);   ///< specific volume, m^3/kg
float HFSUB(float P, float T, MessageLine& messages);   ///< enthalpy, kJ/kg
float SFSUB(float P, float T, MessageLine& messages);   ///< entropy, kJ/kg K
float DFSUB(float P, float T, MessageLine& messages);   ///< density, kg/m^3
float CPFSUB(float P, float T, MessageLine& messages);  ///< isobaric specific heat, kJ/kg K

// The same correlations within a calculation: computed once per argument and
// reused (see calculation.h).
namespace context {
float VFSUB(float P, float T, Calculation& calc);
float HFSUB(float P, float T, Calculation& calc);
float SFSUB(float P, float T, Calculation& calc);
float DFSUB(float P, float T, Calculation& calc);
float CPFSUB(float P, float T, Calculation& calc);

/// HFSUB(P, T) and DHFSUBDT(P, T), the same floats and the same warnings as
/// the two calls in turn, for a pass of an iteration on T: inside the
/// enthalpy fit's range the saturation values are found once for both, and
/// nothing is kept for reuse but the powers (an iterate is not met again).
ValueAndSlope HFSUBWithSlopeT(float P, float T, Calculation& calc);
}  // namespace context

}  // namespace h2oprops
