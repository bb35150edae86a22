// Slope functions of the superheated-vapour fits, shared by the properties and
// their partial derivatives.
//
// Each superheated property is its saturated-vapour value at P plus the
// superheat (T - Tsat) times one of these slopes. The slopes are parts of one
// formula, so they take and return extended values and are never rounded on
// their own; the caller rounds the whole sum once.
//
// Pressure p in MPa, temperature t in deg C. Each slope is written once for
// both number types of `storeFormula`.
#pragma once

#include "h2oprops/correlations/precision.h"

namespace h2oprops::superheat {

// Radicands and coefficients that recur in the slopes and their derivatives.
// Each radicand minus p^2 shrinks toward zero at high pressure near saturation.

/// A = 7.4529e-06 t^3, radicand of the enthalpy slope.
template <class E>
E A(const E& t) {
    return 7.4529e-06f * power(t, 3.0f);
}

/// B = 1.96e-08 (t + 8)^4, radicand of the volume slope.
template <class E>
E B(const E& t) {
    return 1.96e-08f * power(t + 8.0f, 4.0f);
}

/// c = 0.12/(t + 100) - 0.00106, temperature factor of the volume slope.
template <class E>
E c(const E& t) {
    return 0.12f / (t + 100.0f) - 0.00106f;
}

/// C = 3.025e-11 (t + 46)^5, radicand of the entropy slope.
template <class E>
E C(const E& t) {
    return 3.025e-11f * power(t + 46.0f, 5.0f);
}

/// Volume slope, m^3/kg per K. The ideal-gas term 0.000466/q takes its own
/// pressure q, so the volume fit may divide by a pressure other than p.
template <class E>
E FV(const E& p, const E& q, const E& t) {
    return 0.000466f / q - c(t) * power(p, 0.1f) / squareRoot(B(t) - p * p);
}

/// Volume slope with one pressure throughout (the slope inside the density).
template <class E>
E FD(const E& p, const E& t) {
    return FV(p, p, t);
}

/// e^(-0.008 (t - 162)), the decaying term of the enthalpy slope, which its
/// temperature derivative has too.
template <class E>
E decay(const E& t) {
    return exponential(-0.008f * (t - 162.0f));
}

/// The enthalpy slope's radicand less p^2, A(t) - p^2, which its temperature
/// derivative takes to the power 1.5.
template <class E>
E enthalpyGap(const E& p, const E& t) {
    return A(t) - p * p;
}

/// Enthalpy slope, kJ/kg K, from its parts: the gap A(t) - p^2, the decaying
/// term and 100/t, which its temperature derivative shares.
template <class E>
E FH(const E& p, const E& gap, const E& decayed, const E& hundredOverT) {
    return 4.5f * p / squareRoot(gap) + 0.28f * decayed - hundredOverT + 2.225f;
}

/// Enthalpy slope, kJ/kg K, with its decaying term given.
template <class E>
E FH(const E& p, const E& t, const E& decayed) {
    return FH(p, enthalpyGap(p, t), decayed, 100.0f / t);
}

/// dFH/dT from the parts FH shares. 1.117935e-05 = 1.5 * 7.4529e-06 and
/// 0.00224 = 0.28 * 0.008 are held as constants of their own; 100/t^2 is
/// (100/t)/t.
template <class E>
E dFHdT(const E& p, const E& t, const E& gap, const E& decayed, const E& hundredOverT) {
    return -1.117935e-05f * t * t * 4.5f * p / power(gap, 1.5f) - 0.00224f * decayed +
           hundredOverT / t;
}

/// Enthalpy slope, kJ/kg K.
template <class E>
E FH(const E& p, const E& t) {
    return FH(p, t, decay(t));
}

/// Entropy slope, kJ/kg K per K.
template <class E>
E FS(const E& p, const E& t) {
    return 0.004f * power(p, 1.2f) / squareRoot(C(t) - p * p) + 5e-05f / squareRoot(p) -
           4.125e-06f * t + 0.0053f;
}

/// Specific-heat correction per MPa and K of superheat, kJ/kg K per MPa K.
template <class E>
E FC(const E& p, const E& t) {
    return 0.011f * p / power(0.00014f * power(t + 8.0f, 2.0f) - p, 1.5f) +
           1.5e-08f * power(655.0f - t, 2.1f);
}

}  // namespace h2oprops::superheat
