#include "h2oprops/correlations/superheated_derivatives.h"

#include "h2oprops/correlations/precision.h"
#include "h2oprops/correlations/saturated_vapour.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/correlations/superheated_slopes.h"
#include "h2oprops/correlations/superheated_vapour.h"

// Each superheated property is X(P, T) = Xg(P) + (T - Ts) F(P, T) with
// Ts = Tsat(P), so
//   dX/dP = dXg/dP - dTsat/dP F + (T - Ts) dF/dP,
//   dX/dT = F + (T - Ts) dF/dT.
// The derivatives apply no range limits of their own: they are evaluated at the
// state as given, and only the correlations they call may warn.

namespace h2oprops {

using superheat::A;
using superheat::B;
using superheat::C;
using superheat::c;
using superheat::FD;
using superheat::FH;
using superheat::FS;

// The pressure slope of the enthalpy is taken at a pressure P* moved 13 % of the
// way from P toward the saturation pressure of T, so it is deliberately not the
// exact derivative of HGSUB at P. The superheat still counts from the
// saturation temperature of the unmoved P, and the caller's P is not touched.
namespace context {

float DHGSUBDP(float P, float T, Calculation& calc) {
    return calc.once(Correlation::DHGSUBDP, P, T, [&] {
        const float Ts = TSAT(P, calc);
        const float Ps = PSAT(T, calc);
        const float Pstar = store(P + 0.13f * (ext(Ps) - P));
        const Ext slope = DTDP(Pstar, calc);
        const Ext dhg = DHGDP(Pstar, calc);
        return storeFormula(calc.power(), [&](auto number) {
            using E = decltype(number);
            const E t = E(ext(T));
            const E p = E(ext(Pstar));
            const E gap = A(t) - p * p;
            const E fh = calc.slope<E>(SharedSlope::FH, Pstar, T, [&] { return FH(p, t); });
            return dhg - slope * fh +
                   (t - Ts) * (4.5f * p * p / power(gap, 1.5f) + 4.5f / squareRoot(gap));
        });
    });
}

float DHGSUBDT(float P, float T, Calculation& calc) {
    return calc.once(Correlation::DHGSUBDT, P, T, [&] {
        const float Ts = TSAT(P, calc);
        return storeFormula(calc.power(), [&](auto number) {
            using E = decltype(number);
            const E t = E(ext(T));
            const E p = E(ext(P));
            // The enthalpy slope itself and its decaying term, as HGSUB took
            // them at the same state.
            const E decayed =
                calc.slope<E>(SharedSlope::decay, 0.0f, T, [&] { return superheat::decay(t); });
            const E fh = calc.slope<E>(SharedSlope::FH, P, T, [&] { return FH(p, t, decayed); });
            return fh + (t - Ts) * superheat::dFHdT(p, t, superheat::enthalpyGap(p, t), decayed,
                                                    100.0f / t);
        });
    });
}

// The bracket is the pressure derivative of the volume sum inside DGSUP at the
// state as given; DGSUP itself limits its arguments, so outside its range the
// two factors belong to different states.
float DDGSUPDP(float P, float T, Calculation& calc) {
    return calc.once(Correlation::DDGSUPDP, P, T, [&] {
        const float Ts = TSAT(P, calc);
        const Ext slope = DTDP(P, calc);
        const Ext dvg = DVGDP(P, calc);
        const Ext density = DGSUP(P, T, calc);
        return storeFormula(calc.power(), [&](auto number) {
            using E = decltype(number);
            const E t = E(ext(T));
            const E p = E(ext(P));
            const E gap = B(t) - p * p;
            const E dFdP = -0.000466f / p / p - c(t) * 0.1f * power(p, -0.9f) / squareRoot(gap) -
                           c(t) * power(p, 1.1f) / power(gap, 1.5f);
            const E fd = calc.slope<E>(SharedSlope::FD, P, T, [&] { return FD(p, t); });
            return -(density * density) * (dvg - slope * fd + (t - Ts) * dFdP);
        });
    });
}

// 7.84e-08 = 4 * 1.96e-08 is held as a constant of its own.
float DDGSUPDT(float P, float T, Calculation& calc) {
    return calc.once(Correlation::DDGSUPDT, P, T, [&] {
        const float Ts = TSAT(P, calc);
        const Ext density = DGSUP(P, T, calc);
        return storeFormula(calc.power(), [&](auto number) {
            using E = decltype(number);
            const E t = E(ext(T));
            const E p = E(ext(P));
            const E gap = B(t) - p * p;
            const E dFdT =
                0.12f / ((t + 100.0f) * (t + 100.0f)) * power(p, 0.1f) / squareRoot(gap) +
                c(t) * power(p, 0.1f) / power(gap, 1.5f) / 2.0f * 7.84e-08f * power(t + 8.0f, 3.0f);
            const E fd = calc.slope<E>(SharedSlope::FD, P, T, [&] { return FD(p, t); });
            return -(density * density) * (fd + (t - Ts) * dFdT);
        });
    });
}

// 0.0048 = 1.2 * 0.004 and 2.5e-05 = 0.5 * 5e-05 are held as constants of
// their own.
float DSGSUBDP(float P, float T, Calculation& calc) {
    return calc.once(Correlation::DSGSUBDP, P, T, [&] {
        const float Ts = TSAT(P, calc);
        const Ext slope = DTDP(P, calc);
        const Ext dsg = DSGDP(P, calc);
        return storeFormula(calc.power(), [&](auto number) {
            using E = decltype(number);
            const E t = E(ext(T));
            const E p = E(ext(P));
            const E gap = C(t) - p * p;
            const E fs = calc.slope<E>(SharedSlope::FS, P, T, [&] { return FS(p, t); });
            return dsg - slope * fs +
                   (t - Ts) *
                       (0.004f * power(p, 2.2f) / power(gap, 1.5f) +
                        0.0048f * power(p, 0.2f) / squareRoot(gap) - 2.5e-05f / power(p, 1.5f));
        });
    });
}

// 6.0500005e-13 = 0.004 * 5 * 3.025e-11 is held as a constant of its own.
float DSGSUBDT(float P, float T, Calculation& calc) {
    return calc.once(Correlation::DSGSUBDT, P, T, [&] {
        const float Ts = TSAT(P, calc);
        return storeFormula(calc.power(), [&](auto number) {
            using E = decltype(number);
            const E t = E(ext(T));
            const E p = E(ext(P));
            const E fs = calc.slope<E>(SharedSlope::FS, P, T, [&] { return FS(p, t); });
            return fs + (t - Ts) * (-6.0500005e-13f * power(t + 46.0f, 4.0f) * power(p, 1.2f) /
                                        2.0f / power(C(t) - p * p, 1.5f) -
                                    4.125e-06f);
        });
    });
}

}  // namespace context

// One correlation on its own is a calculation of its own.
float DHGSUBDP(float P, float T, MessageLine& messages) {
    Calculation calc(messages);
    return DHGSUBDP(P, T, calc);
}
float DHGSUBDT(float P, float T, MessageLine& messages) {
    Calculation calc(messages);
    return DHGSUBDT(P, T, calc);
}
float DDGSUPDP(float P, float T, MessageLine& messages) {
    Calculation calc(messages);
    return DDGSUPDP(P, T, calc);
}
float DDGSUPDT(float P, float T, MessageLine& messages) {
    Calculation calc(messages);
    return DDGSUPDT(P, T, calc);
}
float DSGSUBDP(float P, float T, MessageLine& messages) {
    Calculation calc(messages);
    return DSGSUBDP(P, T, calc);
}
float DSGSUBDT(float P, float T, MessageLine& messages) {
    Calculation calc(messages);
    return DSGSUBDT(P, T, calc);
}

}  // namespace h2oprops
