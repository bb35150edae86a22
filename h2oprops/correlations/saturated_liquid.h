// Properties of saturated liquid water as functions of the pressure P (MPa).
#pragma once

#include <span>

#include "h2oprops/correlations/calculation.h"
#include "h2oprops/correlations/message_line.h"

namespace h2oprops {

float VF(float P, MessageLine& messages);     ///< specific volume, m^3/kg
float HF(float P, MessageLine& messages);     ///< enthalpy, kJ/kg
float SF(float P, MessageLine& messages);     ///< entropy, kJ/kg K
float DF(float P, MessageLine& messages);     ///< density, kg/m^3
float CPF(float P, MessageLine& messages);    ///< isobaric specific heat, kJ/kg K
float VISCF(float P, MessageLine& messages);  ///< dynamic viscosity, 10^-6 kg/m s
float DVFDP(float P, MessageLine& messages);  ///< dVF/dP along saturation, m^3/kg per MPa
float DHFDP(float P, MessageLine& messages);  ///< dHF/dP along saturation, kJ/kg per MPa
float DSFDP(float P, MessageLine& messages);  ///< dSF/dP along saturation, kJ/kg K per MPa

/// The pressures (MPa) at which DF passes from one piece of its fit to the
/// next, in increasing order. The pieces need not meet exactly, so the density
/// may jump there, and with it every subcooled density of a temperature whose
/// saturation pressure is one of these.
std::span<const float> densityPieceEnds();

// The same correlations within a calculation: computed once per argument and
// reused (see calculation.h).
namespace context {
float VF(float P, Calculation& calc);
float HF(float P, Calculation& calc);
float SF(float P, Calculation& calc);
float DF(float P, Calculation& calc);
float CPF(float P, Calculation& calc);
float VISCF(float P, Calculation& calc);
float DVFDP(float P, Calculation& calc);
float DHFDP(float P, Calculation& calc);

/// HF(P) and DHFDP(P) together for P inside their range, where neither
/// writes (see evaluateWithSlope in correlation.h): the same floats, nothing
/// kept for reuse. False, with nothing computed, elsewhere.
bool HFWithDHFDP(float P, Calculation& calc, ValueAndSlope& out);
float DSFDP(float P, Calculation& calc);
}  // namespace context

}  // namespace h2oprops
