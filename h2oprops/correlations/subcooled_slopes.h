// Slope functions and range chain of the subcooled-liquid fits, shared by the
// properties and their partial derivatives.
//
// Each subcooled property is its saturated-liquid value at Psat(T) plus the
// pressure excess P - Psat(T) times one of these slopes. The slopes are parts of
// one formula, so they take and return extended values and are never rounded on
// their own; the caller rounds the whole sum once.
//
// Temperature t in deg C; slopes per MPa of pressure excess. Each slope is
// written once for both number types of `storeFormula`.
#pragma once

#include <string_view>

#include "h2oprops/correlations/calculation.h"
#include "h2oprops/correlations/precision.h"

namespace h2oprops::subcool {

/// Density slope gD, kg/m^3 per MPa (pole at 375 deg C).
template <class E>
E gD(const E& t) {
    return 170.0f / (375.0f - t) - 0.2f;
}

/// Enthalpy slope gH, kJ/kg per MPa (pole at 369 deg C).
template <class E>
E gH(const E& t) {
    return 1.4f - 169.0f / (369.0f - t);
}

/// Entropy slope gS, kJ/kg K per MPa (pole at 370 deg C).
template <class E>
E gS(const E& t) {
    return 0.0004f - 0.325f / (370.0f - t);
}

/// Specific-heat slope gC, kJ/kg K per MPa. Above 364 deg C the base of the
/// fractional power is negative and the slope has no value (NaN).
template <class E>
E gC(const E& t) {
    return 0.0018f - 76.0f / power(364.0f - t, 1.8f);
}

/// Highest pressure (MPa) and highest temperature (deg C) of every subcooled fit.
inline constexpr float highestPressure = 18.0f;
inline constexpr float highestTemperature = 357.03f;

/// The lower temperature bound of one routine and its four warnings, in the
/// order of the tests.
struct Range {
    float lowestTemperature;  // deg C
    std::string_view belowSaturation;
    std::string_view aboveHighestPressure;
    std::string_view belowLowestTemperature;
    std::string_view aboveHighestTemperature;
};

/// The copies of the arguments at which a fit is evaluated.
struct Limited {
    float P;  // MPa
    float T;  // deg C
};

/// Tests the arguments themselves against saturation, the pressure bound and
/// the two temperature bounds, in that order. Only the first failing test
/// applies: its argument is moved to the violated limit and its warning is
/// written, so a state above 18 MPa keeps its own temperature however hot.
inline Limited limitArguments(float P, float T, float Ps, const Range& range, Calculation& calc) {
    Limited limited{P, T};
    if (P < Ps) {
        limited.P = Ps;
        calc.warn(range.belowSaturation);
    } else if (P > highestPressure) {
        limited.P = highestPressure;
        calc.warn(range.aboveHighestPressure);
    } else if (T < range.lowestTemperature) {
        limited.T = range.lowestTemperature;
        calc.warn(range.belowLowestTemperature);
    } else if (T > highestTemperature) {
        limited.T = highestTemperature;
        calc.warn(range.aboveHighestTemperature);
    }
    return limited;
}

/// Range of the entropy fit, which its pressure derivative shares.
inline constexpr Range entropyRange{
    89.96f,
    " SFSUB: PRESSURE LESS THAN SATURATION",
    " SFSUB: PRESSURE GREATER THAN 18 MPa",
    " SFSUB: TEMPERATURE LESS THAN 89.96 deg C",
    " SFSUB: TEMPERATURE GREATER THAN 357.03 deg C",
};

}  // namespace h2oprops::subcool
