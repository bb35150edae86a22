// Thermodynamic rules that the two-phase and the single-phase property sets
// apply in the same way to each phase and to the mixture.
#pragma once

#include "h2oprops/correlations/precision.h"
#include "h2oprops/correlations/saturated_liquid.h"
#include "h2oprops/correlations/saturated_vapour.h"
#include "h2oprops/solver/solver.h"

namespace h2oprops {

/// Which property of a single-phase state is known besides P or T.
enum class KnownProperty { Density, Enthalpy };

/// The phase of a known density or enthalpy at the pressure of the saturation
/// line. Liquid is the denser phase and the one of lower enthalpy; a value
/// equal to a saturated one lies on the line. The vapour fit is consulted only
/// when the liquid test fails.
inline Region regionOnLine(KnownProperty known, float Pline, float K, Calculation& calc) {
    if (known == KnownProperty::Density) {
        if (DF(Pline, calc) < K) return Region::Subcooled;
        if (DG(Pline, calc) > K) return Region::Superheated;
    } else {
        if (HF(Pline, calc) > K) return Region::Subcooled;
        if (HG(Pline, calc) < K) return Region::Superheated;
    }
    return Region::Saturated;
}

/// Determinant of the Jacobian of (rho, h) with respect to (P, T) of one phase,
/// from its partial derivatives at constant P (rhoT, hT) and at constant T
/// (rhoP, hP).
inline float jacobianDeterminant(float rhoT, float hT, float rhoP, float hP) {
    return store(ext(rhoP) * ext(hT) - ext(rhoT) * ext(hP));
}

/// The inverse of that Jacobian: dP = a dRho + b dh, dT = c dRho + d dh.
inline InverseJacobian invertJacobian(float det, float rhoT, float hT, float rhoP, float hP) {
    InverseJacobian inverse;
    inverse.a = store(ext(hT) / ext(det));
    inverse.b = store(-(ext(rhoT) / ext(det)));
    inverse.c = store(-(ext(hP) / ext(det)));
    inverse.d = store(ext(rhoP) / ext(det));
    return inverse;
}

/// Isochoric specific heat (kJ/kg K) from the isobaric one: cv = cp - T v beta^2 / kappa.
/// beta in 1/K, v in m^3/kg, Tk in K and kappa in m^2/N give J/kg K, hence 0.001.
inline float isochoricHeat(float cp, float beta, float v, float Tk, float kappa) {
    return store(ext(cp) - ((ext(beta) * ext(beta) * ext(v) * ext(Tk)) / ext(kappa)) * 0.001f);
}

/// Speed of sound (m/s) from the specific heat cp (kJ/kg K), the slopes of the
/// density drhoDp ((kg/m^3)/MPa) and drhoDt ((kg/m^3)/K), the specific volume v
/// and the absolute temperature Tk; the quotient cp / Tk is rounded on its own
/// before it enters twice. 1e-6 turns the pressure slope per MPa into
/// one per Pa, 0.001 kJ into J. The magnitude is taken before the root, so a
/// negative expression gives the root of its size rather than no value.
inline float soundSpeed(float cp, float Tk, float drhoDp, float v, float drhoDt) {
    const float a = store(ext(cp) / ext(Tk));
    const Ext vSlope = ext(v) * ext(drhoDt);
    return store(
        squareRoot(magnitude(ext(a) / (ext(drhoDp) * ext(a) * 1e-6f - vSlope * vSlope * 0.001f))));
}

}  // namespace h2oprops
