// Properties of dry saturated steam as functions of the pressure P (MPa).
#pragma once

#include "h2oprops/correlations/calculation.h"
#include "h2oprops/correlations/message_line.h"

namespace h2oprops {

float VG(float P, MessageLine& messages);     ///< specific volume, m^3/kg
float HG(float P, MessageLine& messages);     ///< enthalpy, kJ/kg
float SG(float P, MessageLine& messages);     ///< entropy, kJ/kg K
float DG(float P, MessageLine& messages);     ///< density, kg/m^3
float CPG(float P, MessageLine& messages);    ///< isobaric specific heat, kJ/kg K
float VISCG(float P, MessageLine& messages);  ///< dynamic viscosity, 10^-6 kg/m s
float DVGDP(float P, MessageLine& messages);  ///< dVG/dP along saturation, m^3/kg per MPa
float DHGDP(float P, MessageLine& messages);  ///< dHG/dP along saturation, kJ/kg per MPa
float DSGDP(float P, MessageLine& messages);  ///< dSG/dP along saturation, kJ/kg K per MPa

// The same correlations within a calculation: computed once per argument and
// reused (see calculation.h).
namespace context {
float VG(float P, Calculation& calc);
float HG(float P, Calculation& calc);
float SG(float P, Calculation& calc);
float DG(float P, Calculation& calc);
float CPG(float P, Calculation& calc);
float VISCG(float P, Calculation& calc);
float DVGDP(float P, Calculation& calc);
float DHGDP(float P, Calculation& calc);
float DSGDP(float P, Calculation& calc);
}  // namespace context

}  // namespace h2oprops
