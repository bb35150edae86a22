#include "h2oprops/correlations/subcooled_liquid.h"

#include "h2oprops/correlations/saturated_liquid.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/correlations/subcooled_slopes.h"

namespace h2oprops {
namespace {

using subcool::Range;

/// The saturated-liquid property a subcooled fit starts from, at pressure Ps.
using Base = float (*)(float Ps, MessageLine& messages);

/// The slope of the correction with the pressure excess, of temperature.
using Slope = Ext (*)(Ext t);

/// One subcooled fit: X(P, T) = Xf(Ps) + (P - Ps) g(T) with Ps = Psat(T).
struct SubcooledFit {
    Range range;
    Base base;
    Slope slope;
};

// Density, kg/m^3; the specific volume is its reciprocal.
constexpr SubcooledFit densityFit{
    {91.79f, " DFSUB: PRESSURE LESS THAN SATURATION", " DFSUB: PRESSURE GREATER THAN 18 MPa",
     " DFSUB: TEMPERATURE LESS THAN 91.79 deg C", " DFSUB: TEMPERATURE GREATER THAN 357.03 deg C"},
    DF,
    subcool::gD,
};
constexpr SubcooledFit volumeFit{
    {91.79f, " VFSUB: PRESSURE LESS THAN SATURATION", " VFSUB: PRESSURE GREATER THAN 18 MPa",
     " VFSUB: TEMPERATURE LESS THAN 91.79 deg C", " VFSUB: TEMPERATURE GREATER THAN 357.03 deg C"},
    DF,
    subcool::gD,
};
// Enthalpy, kJ/kg.
constexpr SubcooledFit enthalpyFit{
    {91.79f, " HFSUB: PRESSURE LESS THAN SATURATION", " HFSUB: PRESSURE GREATER THAN 18 MPa",
     " HFSUB: TEMPERATURE LESS THAN 91.79 deg C", " HFSUB: TEMPERATURE GREATER THAN 357.03 deg C"},
    HF,
    subcool::gH,
};
// Entropy, kJ/kg K.
constexpr SubcooledFit entropyFit{subcool::entropyRange, SF, subcool::gS};
// Isobaric specific heat, kJ/kg K.
constexpr SubcooledFit heatFit{
    {89.96f, " CPFSUB: PRESSURE LESS THAN SATURATION", " CPFSUB: PRESSURE GREATER THAN 18 MPa",
     " CPFSUB: TEMPERATURE LESS THAN 89.96 deg C",
     " CPFSUB: TEMPERATURE GREATER THAN 357.03 deg C"},
    CPF,
    subcool::gC,
};

/// The fit's value before the final rounding. Three calls may write the
/// message line, in this order: the saturation pressure of the temperature as
/// given, the fit's own range chain, the saturated-liquid base at Ps. The last
/// one that writes is the warning the user sees.
Ext evaluateExtended(const SubcooledFit& fit, float P, float T, MessageLine& messages) {
    const float Ps = PSAT(T, messages);
    const subcool::Limited limited = subcool::limitArguments(P, T, Ps, fit.range, messages);
    const float base = fit.base(Ps, messages);
    // Below saturation P' = Ps and the correction vanishes exactly.
    return ext(base) + (ext(limited.P) - ext(Ps)) * fit.slope(ext(limited.T));
}

}  // namespace

float VFSUB(float P, float T, MessageLine& messages) {
    return store(power(evaluateExtended(volumeFit, P, T, messages), -1.0f));
}

float HFSUB(float P, float T, MessageLine& messages) {
    return store(evaluateExtended(enthalpyFit, P, T, messages));
}

float SFSUB(float P, float T, MessageLine& messages) {
    return store(evaluateExtended(entropyFit, P, T, messages));
}

float DFSUB(float P, float T, MessageLine& messages) {
    return store(evaluateExtended(densityFit, P, T, messages));
}

float CPFSUB(float P, float T, MessageLine& messages) {
    return store(evaluateExtended(heatFit, P, T, messages));
}

}  // namespace h2oprops
