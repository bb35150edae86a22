// Float in, extended arithmetic, float out.
//
// Every physical value of the program is a single-precision float. Formulas are
// evaluated with x87 extended intermediates (64-bit significand) and rounded to
// float once, where the result is stored: in a named local, a record field, or
// on return from a correlation. These helpers are the only place that idiom is
// spelled out.
#pragma once

#include <cmath>

namespace h2oprops {

/// The extended type of every intermediate (x87 80-bit on x86-64).
using Ext = long double;

static_assert(sizeof(Ext) >= 10, "extended precision requires the x87 long double");

/// Widens a float (argument, constant or stored value) exactly.
constexpr Ext ext(float x) {
    return static_cast<Ext>(x);
}

/// Rounds an extended value to float: the one rounding of a stored value.
constexpr float store(Ext x) {
    return static_cast<float>(x);
}

/// x^y with a real exponent, in extended precision.
inline Ext power(Ext x, Ext y) {
    return std::pow(x, y);
}

/// e^x in extended precision.
inline Ext exponential(Ext x) {
    return std::exp(x);
}

/// Natural logarithm in extended precision.
inline Ext logarithm(Ext x) {
    return std::log(x);
}

/// Square root in extended precision.
inline Ext squareRoot(Ext x) {
    return std::sqrt(x);
}

/// Absolute value in extended precision.
inline Ext magnitude(Ext x) {
    return std::fabs(x);
}

}  // namespace h2oprops
