// Partial derivatives of the superheated-vapour enthalpy, density and entropy
// with respect to pressure (at constant T) and temperature (at constant P).
#pragma once

#include "h2oprops/correlations/calculation.h"
#include "h2oprops/correlations/message_line.h"

namespace h2oprops {

float DHGSUBDP(float P, float T, MessageLine& messages);  ///< kJ/kg per MPa
float DHGSUBDT(float P, float T, MessageLine& messages);  ///< kJ/kg K
float DDGSUPDP(float P, float T, MessageLine& messages);  ///< kg/m^3 per MPa
float DDGSUPDT(float P, float T, MessageLine& messages);  ///< kg/m^3 K
float DSGSUBDP(float P, float T, MessageLine& messages);  ///< kJ/kg K per MPa
float DSGSUBDT(float P, float T, MessageLine& messages);  ///< kJ/kg K per K

// The same correlations within a calculation: computed once per argument and
// reused (see calculation.h).
namespace context {
float DHGSUBDP(float P, float T, Calculation& calc);
float DHGSUBDT(float P, float T, Calculation& calc);
float DDGSUPDP(float P, float T, Calculation& calc);
float DDGSUPDT(float P, float T, Calculation& calc);
float DSGSUBDP(float P, float T, Calculation& calc);
float DSGSUBDT(float P, float T, Calculation& calc);
}  // namespace context

}  // namespace h2oprops
