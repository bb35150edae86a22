// Partial derivatives of the subcooled-liquid enthalpy, density and entropy with
// respect to pressure (at constant T) and temperature (at constant P).
#pragma once

#include "h2oprops/correlations/calculation.h"
#include "h2oprops/correlations/message_line.h"

namespace h2oprops {

float DHFSUBDP(float P, float T, MessageLine& messages);  ///< kJ/kg per MPa
float DHFSUBDT(float P, float T, MessageLine& messages);  ///< kJ/kg K
float DDFSUBDP(float P, float T, MessageLine& messages);  ///< kg/m^3 per MPa
float DDFSUBDT(float P, float T, MessageLine& messages);  ///< kg/m^3 K
float DSFSUBDP(float P, float T, MessageLine& messages);  ///< kJ/kg K per MPa
float DSFSUBDT(float P, float T, MessageLine& messages);  ///< kJ/kg K per K

// The same correlations within a calculation: computed once per argument and
// reused (see calculation.h).
namespace context {
float DHFSUBDP(float P, float T, Calculation& calc);
float DHFSUBDT(float P, float T, Calculation& calc);
float DDFSUBDP(float P, float T, Calculation& calc);
float DDFSUBDT(float P, float T, Calculation& calc);
float DSFSUBDP(float P, float T, Calculation& calc);
float DSFSUBDT(float P, float T, Calculation& calc);
}  // namespace context

}  // namespace h2oprops
