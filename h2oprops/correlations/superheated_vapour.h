// Properties of superheated steam of pressure P (MPa) and temperature T (deg C):
// the saturated-vapour value at P plus a correction proportional to the superheat.
#pragma once

#include "h2oprops/correlations/calculation.h"
#include "h2oprops/correlations/message_line.h"

namespace h2oprops {

float VGSUB(float P, float T, MessageLine& messages);   ///< specific volume, m^3/kg
float HGSUB(float P, float T, MessageLine& messages);   ///< enthalpy, kJ/kg
float SGSUB(float P, float T, MessageLine& messages);   ///< entropy, kJ/kg K
float DGSUP(float P, float T, MessageLine& messages);   ///< density, kg/m^3
float CPGSUB(float P, float T, MessageLine& messages);  ///< isobaric specific heat, kJ/kg K

// The same correlations within a calculation: computed once per argument and
// reused (see calculation.h).
namespace context {
float VGSUB(float P, float T, Calculation& calc);
float HGSUB(float P, float T, Calculation& calc);
float SGSUB(float P, float T, Calculation& calc);
float DGSUP(float P, float T, Calculation& calc);
float CPGSUB(float P, float T, Calculation& calc);

/// What the enthalpy fit takes from the pressure alone, for the passes of an
/// iteration on T at one pressure: the saturation temperature and the
/// saturated enthalpy, found once where they write nothing (`inRange`: P in
/// the fit's range and a calculation that keeps fast powers).
struct HGSUBIsobar {
    float P;
    bool inRange;
    float Ts;
    float hg;
};
HGSUBIsobar HGSUBOnIsobar(float P, Calculation& calc);

/// HGSUB(P, T) and DHGSUBDT(P, T) on the isobar, the same floats and the same
/// warnings as the two calls in turn: inside the enthalpy fit's range the
/// parts the two formulas share are computed once and nothing is kept for
/// reuse (an iterate is not met again); elsewhere the two calls in turn.
ValueAndSlope HGSUBWithSlopeT(const HGSUBIsobar& isobar, float T, Calculation& calc);
}  // namespace context

}  // namespace h2oprops
