// Partial derivatives of the superheated-vapour enthalpy, density and entropy
// with respect to pressure (at constant T) and temperature (at constant P).
#pragma once

#include "h2oprops/correlations/message_line.h"

namespace h2oprops {

float DHGSUBDP(float P, float T, MessageLine& messages);  ///< kJ/kg per MPa
float DHGSUBDT(float P, float T, MessageLine& messages);  ///< kJ/kg K
float DDGSUPDP(float P, float T, MessageLine& messages);  ///< kg/m^3 per MPa
float DDGSUPDT(float P, float T, MessageLine& messages);  ///< kg/m^3 K
float DSGSUBDP(float P, float T, MessageLine& messages);  ///< kJ/kg K per MPa
float DSGSUBDT(float P, float T, MessageLine& messages);  ///< kJ/kg K per K

}  // namespace h2oprops
