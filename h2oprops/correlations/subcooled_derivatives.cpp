#include "h2oprops/correlations/subcooled_derivatives.h"

#include "h2oprops/correlations/saturated_liquid.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/correlations/subcooled_slopes.h"

// Each subcooled property is X(P, T) = Xf(Ps) + (P - Ps) g(T) with Ps = Psat(T).
// At constant T its pressure derivative is the slope g(T); at constant P its
// temperature derivative is (dXf/dP at Ps - g(T)) dPs/dT + (P - Ps) g'(T).
//
// These routines differentiate the formula at the arguments as given, without
// the range limits of the properties, so a Newton step sees the slope of the
// fit where it stands; only the entropy pressure derivative keeps the limits
// of the entropy fit. The calls are made in a fixed order because each may
// leave its warning, and the last one stays.

namespace h2oprops {

namespace context {

float DHFSUBDP(float /*P*/, float T, Calculation& calc) {
    return calc.once(Correlation::DHFSUBDP, 0.0f, T, [&] {
        // The saturation pressure is not needed, but its warning is still left
        // for a temperature off the saturation curve.
        PSAT(T, calc);
        return store(subcool::gH(ext(T)));
    });
}

float DHFSUBDT(float P, float T, Calculation& calc) {
    return calc.once(Correlation::DHFSUBDT, P, T, [&] {
        const float Ps = PSAT(T, calc);
        const float dhfdp = DHFDP(Ps, calc);
        const float dpdt = DPDT(T, calc);
        const Ext d = 369.0f - ext(T);
        return store((ext(dhfdp) - subcool::gH(ext(T))) * ext(dpdt) -
                     (ext(P) - ext(Ps)) * 169.0f / (d * d));
    });
}

float DDFSUBDP(float /*P*/, float T, Calculation& calc) {
    return calc.once(Correlation::DDFSUBDP, 0.0f, T, [&] {
        PSAT(T, calc);
        return store(subcool::gD(ext(T)));
    });
}

float DDFSUBDT(float P, float T, Calculation& calc) {
    return calc.once(Correlation::DDFSUBDT, P, T, [&] {
        const float Ps = PSAT(T, calc);
        const float df = DF(Ps, calc);
        const float dvfdp = DVFDP(Ps, calc);
        const float dpdt = DPDT(T, calc);
        const Ext d = 375.0f - ext(T);
        // The saturated-liquid density slope along saturation, -DF^2 dVF/dP.
        const Ext densitySlope = -ext(df) * ext(df) * ext(dvfdp);
        return store((densitySlope - subcool::gD(ext(T))) * ext(dpdt) +
                     (ext(P) - ext(Ps)) * 170.0f / (d * d));
    });
}

float DSFSUBDP(float P, float T, Calculation& calc) {
    return calc.once(Correlation::DSFSUBDP, P, T, [&] {
        const float Ps = PSAT(T, calc);
        // The pressure limit of the chain has no effect on the slope; only the
        // limited temperature does.
        const subcool::Limited limited =
            subcool::limitArguments(P, T, Ps, subcool::entropyRange, calc);
        return store(subcool::gS(ext(limited.T)));
    });
}

float DSFSUBDT(float P, float T, Calculation& calc) {
    return calc.once(Correlation::DSFSUBDT, P, T, [&] {
        const float Ps = PSAT(T, calc);
        const float dsfdp = DSFDP(Ps, calc);
        const float dpdt = DPDT(T, calc);
        const Ext d = 370.0f - ext(T);
        return store((ext(dsfdp) - subcool::gS(ext(T))) * ext(dpdt) -
                     (ext(P) - ext(Ps)) * 0.325f / (d * d));
    });
}

}  // namespace context

// One correlation on its own is a calculation of its own.
float DHFSUBDP(float P, float T, MessageLine& messages) {
    Calculation calc(messages);
    return DHFSUBDP(P, T, calc);
}
float DHFSUBDT(float P, float T, MessageLine& messages) {
    Calculation calc(messages);
    return DHFSUBDT(P, T, calc);
}
float DDFSUBDP(float P, float T, MessageLine& messages) {
    Calculation calc(messages);
    return DDFSUBDP(P, T, calc);
}
float DDFSUBDT(float P, float T, MessageLine& messages) {
    Calculation calc(messages);
    return DDFSUBDT(P, T, calc);
}
float DSFSUBDP(float P, float T, MessageLine& messages) {
    Calculation calc(messages);
    return DSFSUBDP(P, T, calc);
}
float DSFSUBDT(float P, float T, MessageLine& messages) {
    Calculation calc(messages);
    return DSFSUBDT(P, T, calc);
}

}  // namespace h2oprops
