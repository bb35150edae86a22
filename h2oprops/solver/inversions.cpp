// Inversions: the states whose known pair is not pressure and temperature.
//
// Density and enthalpy (FLAG 3) are inverted for P and T together by a relaxed
// two-dimensional Newton iteration that decides the phase anew in every pass.
// The pairs with one of P or T known (FLAG 4 to 7) decide the phase once from
// the saturation values and then either lie on the saturation line or solve for
// the one unknown by a relaxed one-dimensional Newton iteration.
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "h2oprops/correlations/precision.h"
#include "h2oprops/correlations/saturated_liquid.h"
#include "h2oprops/correlations/saturated_vapour.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/correlations/subcooled_derivatives.h"
#include "h2oprops/correlations/subcooled_liquid.h"
#include "h2oprops/correlations/superheated_derivatives.h"
#include "h2oprops/correlations/superheated_vapour.h"
#include "h2oprops/solver/phase_rules.h"
#include "h2oprops/solver/solver.h"

namespace h2oprops {
namespace {

constexpr std::string_view maximumReached = iterationLimitMessage;
// A fit that returns no number (a root or power of a negative base, a zero
// slope) would otherwise carry NaN into every later iterate and every screen.
constexpr std::string_view fitUndefined = fitUndefinedMessage;

// Second choices of the two-phase set: the mixture from its density or enthalpy.
constexpr std::int32_t mixtureFromDensity = 1;
constexpr std::int32_t mixtureFromEnthalpy = 2;

using PhaseCorrelation = float (*)(float P, float T, Calculation& calc);

bool allFinite(std::initializer_list<float> values) {
    for (const float v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// The largest magnitude of the relative changes, in the order given. An
// undefined quotient (0/0) makes the error undefined too, so such a pass never
// counts as converged.
float relativeError(std::initializer_list<Ext> quotients) {
    Ext largest = 0;
    for (const Ext q : quotients) {
        const Ext m = magnitude(q);
        if (undefined(largest)) break;
        if (!(m <= largest)) largest = m;
    }
    return store(largest);
}

// Convergence first, then the limit: a pass that converges on the last allowed
// iteration still reports that the maximum was used.
bool endOfPass(StateRecord& record, float err, std::int32_t count, std::int32_t maximum) {
    bool stop = false;
    if (err <= record.tolerance) stop = true;
    if (count >= maximum) {
        stop = true;
        record.solverMessage.write(maximumReached);
    }
    return stop;
}

void evaluateRegion(StateRecord& record, std::int32_t mixtureChoice, Calculation& calc) {
    const float P = record.pressure;
    const float T = record.temperature;
    switch (record.region) {
        case Region::Subcooled:
            evaluateSubcooled(record, P, T, calc);
            break;
        case Region::Superheated:
            evaluateSuperheated(record, P, T, calc);
            break;
        default:
            evaluateTwoPhase(record, P, mixtureChoice, calc);
            break;
    }
}

// Density and enthalpy known. P and T move together; the phase follows the
// given enthalpy against the saturated enthalpies of the current pressure.
std::int32_t solveDensityEnthalpy(StateRecord& record, float relaxation, Calculation& calc) {
    float& P = record.pressure;
    float& T = record.temperature;
    PropertyValues& properties = record.properties;
    const float rho = properties.rho;
    const float h = properties.h;
    const std::int32_t maximum = record.iterations;

    std::int32_t count = 0;
    bool stop = false;
    while (!stop) {
        ++count;
        properties.hVapour = HG(P, calc);
        properties.hLiquid = HF(P, calc);

        float dRho;
        float dH;
        float dP;
        float dT;
        if (h < properties.hLiquid || h > properties.hVapour) {
            InverseJacobian inverse;
            if (h < properties.hLiquid) {
                record.region = Region::Subcooled;
                dRho = store(ext(rho) - ext(DFSUB(P, T, calc)));
                dH = store(ext(h) - ext(HFSUB(P, T, calc)));
                inverse = subcooledInverseJacobian(P, T, calc);
            } else {
                record.region = Region::Superheated;
                // The vapour fits are undefined below the saturation line; an
                // iterate that fell there restarts from the line itself.
                const float Ts = TSAT(P, calc);
                if (T < Ts) T = Ts;
                dRho = store(ext(rho) - ext(DGSUP(P, T, calc)));
                dH = store(ext(h) - ext(HGSUB(P, T, calc)));
                inverse = superheatedInverseJacobian(P, T, calc);
            }
            dP = store(ext(inverse.a) * ext(dRho) + ext(inverse.b) * ext(dH));
            dT = store(ext(inverse.c) * ext(dRho) + ext(inverse.d) * ext(dH));
            if (!allFinite({dRho, dH, dP, dT})) {
                record.solverMessage.write(fitUndefined);
                break;
            }
            P = store(ext(dP) * ext(relaxation) + ext(P));
            T = store(ext(dT) * ext(relaxation) + ext(T));
        } else {
            record.region = Region::Saturated;
            // The two-phase set finds the mixture from the density and writes
            // its enthalpy over the given one, which is put back at once.
            evaluateTwoPhase(record, P, mixtureFromDensity, calc);
            const float hCalc = properties.h;
            properties.h = h;
            dH = store(ext(h) - ext(hCalc));
            dRho = 0;
            // On the saturation line only P is free; T follows it.
            dP = store(ext(dH) / ext(record.derivatives.dhDp));
            dT = 0;
            if (!allFinite({dH, dP})) {
                record.solverMessage.write(fitUndefined);
                break;
            }
            P = store(ext(relaxation) * ext(dP) + ext(P));
            T = TSAT(P, calc);
        }
        clampPressure(P);
        clampTemperature(T);

        // The corrections are measured against the updated iterate.
        const float err = relativeError(
            {ext(dRho) / ext(rho), ext(dH) / ext(h), ext(dP) / ext(P), ext(dT) / ext(T)});
        stop = endOfPass(record, err, count, maximum);
        // A caller may stop a long iteration; it discards the state.
        if (calc.interruptedAt(count)) break;
    }
    evaluateRegion(record, mixtureFromDensity, calc);
    return count;
}

enum class Unknown { Pressure, Temperature };
using Known = KnownProperty;

// The value of a fit and its partial derivative at one iterate, in one call.
using PhasePass = ValueAndSlope (*)(float P, float T, Calculation& calc);

// The fit, then its derivative.
template <PhaseCorrelation value, PhaseCorrelation slope>
ValueAndSlope inTurn(float P, float T, Calculation& calc) {
    const float v = value(P, T, calc);
    return {v, slope(P, T, calc)};
}

// One single-phase loop: the unknown, and the fit of the known property with
// its partial derivative with respect to the unknown.
struct SinglePhaseLoop {
    std::int32_t flag;
    Region region;
    Unknown unknown;
    PhasePass pass;
};

constexpr SinglePhaseLoop singlePhaseLoops[] = {
    {4, Region::Subcooled, Unknown::Temperature, inTurn<context::DFSUB, context::DDFSUBDT>},
    {4, Region::Superheated, Unknown::Temperature, inTurn<context::DGSUP, context::DDGSUPDT>},
    {5, Region::Subcooled, Unknown::Pressure, inTurn<context::DFSUB, context::DDFSUBDP>},
    {5, Region::Superheated, Unknown::Pressure, inTurn<context::DGSUP, context::DDGSUPDP>},
    {6, Region::Subcooled, Unknown::Temperature, context::HFSUBWithSlopeT},
    {6, Region::Superheated, Unknown::Temperature, inTurn<context::HGSUB, context::DHGSUBDT>},
    {7, Region::Subcooled, Unknown::Pressure, inTurn<context::HFSUB, context::DHFSUBDP>},
    {7, Region::Superheated, Unknown::Pressure, inTurn<context::HGSUB, context::DHGSUBDP>},
};

const SinglePhaseLoop& loopFor(std::int32_t flag, Region region) {
    for (const SinglePhaseLoop& loop : singlePhaseLoops) {
        if (loop.flag == flag && loop.region == region) return loop;
    }
    return singlePhaseLoops[0];
}

// One of P or T known (FLAG 4 to 7) with density or enthalpy.
std::int32_t solveOneUnknown(StateRecord& record, float relaxation, Calculation& calc) {
    float& P = record.pressure;
    float& T = record.temperature;
    const std::int32_t flag = record.flag;
    const Known known = (flag == 4 || flag == 5) ? Known::Density : Known::Enthalpy;
    const Unknown unknown = (flag == 4 || flag == 6) ? Unknown::Temperature : Unknown::Pressure;
    const float K = known == Known::Density ? record.properties.rho : record.properties.h;
    const std::int32_t mixtureChoice =
        known == Known::Density ? mixtureFromDensity : mixtureFromEnthalpy;
    const std::int32_t maximum = record.iterations;

    // With T known the line is met at the saturation pressure of T.
    float Pline = P;
    if (unknown == Unknown::Pressure) {
        record.properties.psatOfT = PSAT(T, calc);
        Pline = record.properties.psatOfT;
    }
    const Region region = regionOnLine(known, Pline, K, calc);

    if (region == Region::Saturated) {
        record.region = Region::Saturated;
        if (unknown == Unknown::Temperature) {
            T = TSAT(P, calc);
        } else {
            P = Pline;
        }
        evaluateTwoPhase(record, P, mixtureChoice, calc);
        return 0;
    }

    // The vapour fits are undefined below the saturation line: a start on the
    // liquid side of it is moved onto the line.
    if (region == Region::Superheated) {
        if (unknown == Unknown::Temperature) {
            const float Ts = TSAT(P, calc);
            if (T < Ts) T = Ts;
        } else if (P > Pline) {
            P = Pline;
            clampPressure(P);
        }
    }

    const SinglePhaseLoop& loop = loopFor(flag, region);
    // The vapour enthalpy on the isobar of P takes what depends on P alone once.
    const context::HGSUBIsobar isobar = flag == 6 && region == Region::Superheated
                                            ? context::HGSUBOnIsobar(P, calc)
                                            : context::HGSUBIsobar{P, false, 0, 0};
    float& x = unknown == Unknown::Temperature ? T : P;
    std::int32_t count = 0;
    bool stop = false;
    while (!stop) {
        ++count;
        record.region = loop.region;
        const ValueAndSlope fit =
            isobar.inRange ? context::HGSUBWithSlopeT(isobar, T, calc) : loop.pass(P, T, calc);
        const float r = store(ext(K) - ext(fit.value));
        const float d = store(ext(r) / ext(fit.slope));
        if (!allFinite({r, d})) {
            record.solverMessage.write(fitUndefined);
            break;
        }
        // Measured before the step; the step is taken also in the last pass.
        const float err = relativeError({ext(r) / ext(K), ext(d) / ext(x)});
        stop = endOfPass(record, err, count, maximum);
        x = store(ext(relaxation) * ext(d) + ext(x));
        if (unknown == Unknown::Temperature) {
            clampTemperature(x);
        } else {
            clampPressure(x);
        }
        if (calc.interruptedAt(count)) break;
    }
    evaluateRegion(record, mixtureChoice, calc);
    return count;
}

}  // namespace

namespace context {

InverseJacobian subcooledInverseJacobian(float P, float T, Calculation& calc) {
    const float rhoT = DDFSUBDT(P, T, calc);
    const float hT = DHFSUBDT(P, T, calc);
    const float rhoP = DDFSUBDP(P, T, calc);
    const float hP = DHFSUBDP(P, T, calc);
    return invertJacobian(jacobianDeterminant(rhoT, hT, rhoP, hP), rhoT, hT, rhoP, hP);
}

InverseJacobian superheatedInverseJacobian(float P, float T, Calculation& calc) {
    const float rhoT = DDGSUPDT(P, T, calc);
    const float hT = DHGSUBDT(P, T, calc);
    const float rhoP = DDGSUPDP(P, T, calc);
    const float hP = DHGSUBDP(P, T, calc);
    return invertJacobian(jacobianDeterminant(rhoT, hT, rhoP, hP), rhoT, hT, rhoP, hP);
}

std::int32_t solveInversion(StateRecord& record, float relaxation, Calculation& calc) {
    switch (record.flag) {
        case 3:
            return solveDensityEnthalpy(record, relaxation, calc);
        case 4:
        case 5:
        case 6:
        case 7:
            return solveOneUnknown(record, relaxation, calc);
        default:
            return 0;
    }
}

}  // namespace context

InverseJacobian subcooledInverseJacobian(float P, float T, MessageLine& messages) {
    Calculation calc(messages);
    return subcooledInverseJacobian(P, T, calc);
}

InverseJacobian superheatedInverseJacobian(float P, float T, MessageLine& messages) {
    Calculation calc(messages);
    return superheatedInverseJacobian(P, T, calc);
}

std::int32_t solveInversion(StateRecord& record, float relaxation, MessageLine& messages) {
    Calculation calc(messages);
    return solveInversion(record, relaxation, calc);
}

}  // namespace h2oprops
