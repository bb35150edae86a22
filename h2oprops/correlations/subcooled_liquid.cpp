#include "h2oprops/correlations/subcooled_liquid.h"

#include "h2oprops/correlations/saturated_liquid.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/correlations/subcooled_slopes.h"

namespace h2oprops {
namespace {

using subcool::Range;

/// The saturated-liquid property a subcooled fit starts from, at pressure Ps.
using Base = float (*)(float Ps, Calculation& calc);

/// The slope of the correction with the pressure excess, of temperature, in
/// both number types.
struct Slope {
    Bounded (*fast)(const Bounded& t);
    Ext (*exact)(const Ext& t);

    Bounded operator()(const Bounded& t) const { return fast(t); }
    Ext operator()(Ext t) const { return exact(t); }
};

/// One subcooled fit: X(P, T) = Xf(Ps) + (P - Ps) g(T) with Ps = Psat(T).
struct SubcooledFit {
    Range range;
    Base base;
    Slope slope;
    bool slopeHasPower = false;
};

// Density, kg/m^3; the specific volume is its reciprocal.
constexpr SubcooledFit densityFit{
    {91.79f, " DFSUB: PRESSURE LESS THAN SATURATION", " DFSUB: PRESSURE GREATER THAN 18 MPa",
     " DFSUB: TEMPERATURE LESS THAN 91.79 deg C", " DFSUB: TEMPERATURE GREATER THAN 357.03 deg C"},
    context::DF,
    {subcool::gD<Bounded>, subcool::gD<Ext>},
};
constexpr SubcooledFit volumeFit{
    {91.79f, " VFSUB: PRESSURE LESS THAN SATURATION", " VFSUB: PRESSURE GREATER THAN 18 MPa",
     " VFSUB: TEMPERATURE LESS THAN 91.79 deg C", " VFSUB: TEMPERATURE GREATER THAN 357.03 deg C"},
    context::DF,
    {subcool::gD<Bounded>, subcool::gD<Ext>},
};
// Enthalpy, kJ/kg.
constexpr SubcooledFit enthalpyFit{
    {91.79f, " HFSUB: PRESSURE LESS THAN SATURATION", " HFSUB: PRESSURE GREATER THAN 18 MPa",
     " HFSUB: TEMPERATURE LESS THAN 91.79 deg C", " HFSUB: TEMPERATURE GREATER THAN 357.03 deg C"},
    context::HF,
    {subcool::gH<Bounded>, subcool::gH<Ext>},
};
// Entropy, kJ/kg K.
constexpr SubcooledFit entropyFit{
    subcool::entropyRange, context::SF, {subcool::gS<Bounded>, subcool::gS<Ext>}};
// Isobaric specific heat, kJ/kg K.
constexpr SubcooledFit heatFit{
    {89.96f, " CPFSUB: PRESSURE LESS THAN SATURATION", " CPFSUB: PRESSURE GREATER THAN 18 MPa",
     " CPFSUB: TEMPERATURE LESS THAN 89.96 deg C",
     " CPFSUB: TEMPERATURE GREATER THAN 357.03 deg C"},
    context::CPF,
    {subcool::gC<Bounded>, subcool::gC<Ext>},
    true,
};

/// The fit's value, rounded once. Three calls may write the message line, in
/// this order: the saturation pressure of the temperature as given, the fit's
/// own range chain, the saturated-liquid base at Ps. The last one that writes
/// is the warning the user sees. The volume is the reciprocal of the density
/// sum, taken inside the same extended expression.
template <bool reciprocal>
float evaluate(const SubcooledFit& fit, float P, float T, Calculation& calc) {
    MessageLine& messages = calc.messages();
    const float Ps = PSAT(T, calc);
    const subcool::Limited limited = subcool::limitArguments(P, T, Ps, fit.range, messages);
    const float base = fit.base(Ps, calc);
    // Without a power the plain extended formula is the fast one.
    const PowerKind kind = reciprocal || fit.slopeHasPower ? calc.power() : PowerKind::Libm;
    return storeFormula(kind, [&](auto number) {
        using E = decltype(number);
        // Below saturation P' = Ps and the correction vanishes exactly.
        const E sum = E(ext(base)) + (ext(limited.P) - ext(Ps)) * fit.slope(E(ext(limited.T)));
        if constexpr (reciprocal) {
            return power(sum, -1.0f);
        } else {
            return sum;
        }
    });
}

}  // namespace

namespace context {

float VFSUB(float P, float T, Calculation& calc) {
    return calc.once(Correlation::VFSUB, P, T,
                     [&] { return evaluate<true>(volumeFit, P, T, calc); });
}

float HFSUB(float P, float T, Calculation& calc) {
    return calc.once(Correlation::HFSUB, P, T,
                     [&] { return evaluate<false>(enthalpyFit, P, T, calc); });
}

float SFSUB(float P, float T, Calculation& calc) {
    return calc.once(Correlation::SFSUB, P, T,
                     [&] { return evaluate<false>(entropyFit, P, T, calc); });
}

float DFSUB(float P, float T, Calculation& calc) {
    return calc.once(Correlation::DFSUB, P, T,
                     [&] { return evaluate<false>(densityFit, P, T, calc); });
}

float CPFSUB(float P, float T, Calculation& calc) {
    return calc.once(Correlation::CPFSUB, P, T,
                     [&] { return evaluate<false>(heatFit, P, T, calc); });
}

}  // namespace context

// One correlation on its own is a calculation of its own.
float VFSUB(float P, float T, MessageLine& messages) {
    Calculation calc(messages);
    return VFSUB(P, T, calc);
}
float HFSUB(float P, float T, MessageLine& messages) {
    Calculation calc(messages);
    return HFSUB(P, T, calc);
}
float SFSUB(float P, float T, MessageLine& messages) {
    Calculation calc(messages);
    return SFSUB(P, T, calc);
}
float DFSUB(float P, float T, MessageLine& messages) {
    Calculation calc(messages);
    return DFSUB(P, T, calc);
}
float CPFSUB(float P, float T, MessageLine& messages) {
    Calculation calc(messages);
    return CPFSUB(P, T, calc);
}

}  // namespace h2oprops
