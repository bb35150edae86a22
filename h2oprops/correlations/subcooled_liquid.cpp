#include "h2oprops/correlations/subcooled_liquid.h"

#include "h2oprops/correlations/saturated_liquid.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/correlations/subcooled_derivatives.h"
#include "h2oprops/correlations/subcooled_slopes.h"

namespace h2oprops {
namespace {

using subcool::Range;

/// The saturated-liquid property a subcooled fit starts from, at pressure Ps.
using Base = float (*)(float Ps, Calculation& calc);

/// The slopes of the correction with the pressure excess, of temperature, in
/// both number types. Each is a type of its own, so that the formula of a fit
/// is compiled as one piece with its slope.
constexpr auto densitySlope = [](const auto& t) { return subcool::gD(t); };
constexpr auto enthalpySlope = [](const auto& t) { return subcool::gH(t); };
constexpr auto entropySlope = [](const auto& t) { return subcool::gS(t); };
constexpr auto heatSlope = [](const auto& t) { return subcool::gC(t); };

/// One subcooled fit: X(P, T) = Xf(Ps) + (P - Ps) g(T) with Ps = Psat(T).
template <class Slope>
struct SubcooledFit {
    Range range;
    Base base;
    Slope slope;
    bool slopeHasPower = false;
};

// Density, kg/m^3; the specific volume is its reciprocal.
constexpr SubcooledFit<decltype(densitySlope)> densityFit{
    {91.79f, " DFSUB: PRESSURE LESS THAN SATURATION", " DFSUB: PRESSURE GREATER THAN 18 MPa",
     " DFSUB: TEMPERATURE LESS THAN 91.79 deg C", " DFSUB: TEMPERATURE GREATER THAN 357.03 deg C"},
    context::DF,
    densitySlope,
};
constexpr SubcooledFit<decltype(densitySlope)> volumeFit{
    {91.79f, " VFSUB: PRESSURE LESS THAN SATURATION", " VFSUB: PRESSURE GREATER THAN 18 MPa",
     " VFSUB: TEMPERATURE LESS THAN 91.79 deg C", " VFSUB: TEMPERATURE GREATER THAN 357.03 deg C"},
    context::DF,
    densitySlope,
};
// Enthalpy, kJ/kg.
constexpr SubcooledFit<decltype(enthalpySlope)> enthalpyFit{
    {91.79f, " HFSUB: PRESSURE LESS THAN SATURATION", " HFSUB: PRESSURE GREATER THAN 18 MPa",
     " HFSUB: TEMPERATURE LESS THAN 91.79 deg C", " HFSUB: TEMPERATURE GREATER THAN 357.03 deg C"},
    context::HF,
    enthalpySlope,
};
// Entropy, kJ/kg K.
constexpr SubcooledFit<decltype(entropySlope)> entropyFit{subcool::entropyRange, context::SF,
                                                          entropySlope};
// Isobaric specific heat, kJ/kg K.
constexpr SubcooledFit<decltype(heatSlope)> heatFit{
    {89.96f, " CPFSUB: PRESSURE LESS THAN SATURATION", " CPFSUB: PRESSURE GREATER THAN 18 MPa",
     " CPFSUB: TEMPERATURE LESS THAN 89.96 deg C",
     " CPFSUB: TEMPERATURE GREATER THAN 357.03 deg C"},
    context::CPF,
    heatSlope,
    true,
};

/// The fit's value, rounded once. Three calls may write the message line, in
/// this order: the saturation pressure of the temperature as given, the fit's
/// own range chain, the saturated-liquid base at Ps. The last one that writes
/// is the warning the user sees. The volume is the reciprocal of the density
/// sum, taken inside the same extended expression.
template <bool reciprocal, class Slope>
float evaluate(const SubcooledFit<Slope>& fit, float P, float T, Calculation& calc) {
    const float Ps = PSAT(T, calc);
    const subcool::Limited limited = subcool::limitArguments(P, T, Ps, fit.range, calc);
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

ValueAndSlope HFSUBWithSlopeT(float P, float T, Calculation& calc) {
    const auto separately = [&] {
        const float h = HFSUB(P, T, calc);
        return ValueAndSlope{h, DHFSUBDT(P, T, calc)};
    };
    // Only where the saturation values of T and of its pressure write nothing
    // (PSATWithDPDT and HFWithDHFDP decline elsewhere). There the range chain
    // of HFSUB is the only call that may write, as it is in the two fits in
    // turn, and DHFSUBDT has no chain: it keeps P and T.
    ValueAndSlope saturation;
    if (!PSATWithDPDT(T, calc, saturation)) return separately();
    const float Ps = saturation.value;
    ValueAndSlope liquid;
    if (!HFWithDHFDP(Ps, calc, liquid)) return separately();
    const subcool::Limited limited = subcool::limitArguments(P, T, Ps, enthalpyFit.range, calc);
    // The formulas of HFSUB and DHFSUBDT, with the enthalpy slope taken once
    // where the chain keeps T.
    const Ext excess = ext(P) - ext(Ps);
    const Ext slope = subcool::gH(ext(T));
    const Ext limitedSlope = limited.T == T ? slope : subcool::gH(ext(limited.T));
    const Ext d = 369.0f - ext(T);
    return {store(ext(liquid.value) + (ext(limited.P) - ext(Ps)) * limitedSlope),
            store((ext(liquid.slope) - slope) * ext(saturation.slope) - excess * 169.0f / (d * d))};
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
