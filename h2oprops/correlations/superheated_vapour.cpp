#include "h2oprops/correlations/superheated_vapour.h"

#include <string_view>

#include "h2oprops/correlations/precision.h"
#include "h2oprops/correlations/saturated_vapour.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/correlations/superheated_derivatives.h"
#include "h2oprops/correlations/superheated_slopes.h"

namespace h2oprops {
namespace {

// Range of validity of one superheated fit: Pmin <= P <= Pmax (MPa) and
// Tsat(P) <= T <= Tmax (deg C), with the warning of each violated limit.
struct Range {
    float pMin;
    float pMax;
    float tMax;
    std::string_view pressureLow;
    std::string_view pressureHigh;
    std::string_view belowSaturation;
    std::string_view temperatureHigh;
};

constexpr Range vgsubRange{0.085f,
                           18.0f,
                           450.0f,
                           " VGSUB: PRESSURE LESS THAN 0.085 MPa",
                           " VGSUB: PRESSURE GREATER THAN 18 MPa",
                           " VGSUB: TEMPERATURE LESS THAN SATURATION",
                           " VGSUB: TEMPERATURE GREATER THAN 450. deg C"};
constexpr Range dgsupRange{0.085f,
                           18.0f,
                           450.0f,
                           " DGSUP: PRESSURE LESS THAN 0.085 MPa",
                           " DGSUP: PRESSURE GREATER THAN 18 MPa",
                           " DGSUP: TEMPERATURE LESS THAN SATURATION",
                           " DGSUP: TEMPERATURE GREATER THAN 450. deg C"};
constexpr Range hgsubRange{0.075f,
                           18.0f,
                           450.0f,
                           " HGSUB: PRESSURE LESS THAN 0.075 MPa",
                           " HGSUB: PRESSURE GREATER THAN 18 MPa",
                           " HGSUB: TEMPERATURE LESS THAN SATURATION",
                           " HGSUB: TEMPERATURE GREATER THAN 450. deg C"};
constexpr Range sgsubRange{0.07f,
                           18.0f,
                           450.0f,
                           " SGSUB: PRESSURE LESS THAN 0.07 MPa",
                           " SGSUB: PRESSURE GREATER THAN 18 MPa",
                           " SGSUB: TEMPERATURE LESS THAN SATURATION",
                           " SGSUB: TEMPERATURE GREATER THAN 450. deg C"};
// The specific-heat fit is narrower than the others.
constexpr Range cpgsubRange{0.07f,
                            14.0f,
                            400.0f,
                            " CPGSUB: PRESSURE LESS THAN 0.07 MPa",
                            " CPGSUB: PRESSURE GREATER THAN 14 MPa",
                            " CPGSUB: TEMPERATURE LESS THAN SATURATION",
                            " CPGSUB: TEMPERATURE GREATER THAN 400. deg C"};

// The state a fit is evaluated at: the limited copies of P and T, and the
// saturation temperature of the unlimited pressure.
struct Limited {
    float p;
    float t;
    float ts;
};

// Saturation temperature first (it may warn on its own), then the limits as one
// chain on the arguments themselves: only the first violated one is applied.
// A pressure limit leaves T alone, so T may lie below Ts and the superheat
// correction then changes sign; below saturation T is raised to Ts and the
// result is the saturated-vapour value.
Limited limit(float P, float T, const Range& range, Calculation& calc) {
    Limited s{P, T, context::TSAT(P, calc)};
    if (P < range.pMin) {
        s.p = range.pMin;
        calc.warn(range.pressureLow);
    } else if (P > range.pMax) {
        s.p = range.pMax;
        calc.warn(range.pressureHigh);
    } else if (T < s.ts) {
        s.t = s.ts;
        calc.warn(range.belowSaturation);
    } else if (T > range.tMax) {
        s.t = range.tMax;
        calc.warn(range.temperatureHigh);
    }
    return s;
}

// The superheat T' - Ts, K.
Ext excess(const Limited& s) {
    return ext(s.t) - s.ts;
}

}  // namespace

// The ideal-gas term of the volume slope divides by the pressure as passed in,
// not by its limited copy, so below or above the pressure range VGSUB is not the
// reciprocal of DGSUP.
namespace context {

float VGSUB(float P, float T, Calculation& calc) {
    return calc.once(Correlation::VGSUB, P, T, [&] {
        const Limited s = limit(P, T, vgsubRange, calc);
        const float vg = VG(s.p, calc);
        return storeFormula(calc.power(), [&](auto number) {
            using E = decltype(number);
            return E(ext(vg)) + excess(s) * superheat::FV(E(ext(s.p)), E(ext(P)), E(ext(s.t)));
        });
    });
}

float HGSUB(float P, float T, Calculation& calc) {
    return calc.once(Correlation::HGSUB, P, T, [&] {
        const Limited s = limit(P, T, hgsubRange, calc);
        const float hg = HG(s.p, calc);
        return storeFormula(calc.power(), [&](auto number) {
            using E = decltype(number);
            const E slope = calc.slope<E>(SharedSlope::FH, s.p, s.t, [&] {
                const E t = E(ext(s.t));
                const E decayed = calc.slope<E>(SharedSlope::decay, 0.0f, s.t,
                                                [&] { return superheat::decay(t); });
                return superheat::FH(E(ext(s.p)), t, decayed);
            });
            return E(ext(hg)) + excess(s) * slope;
        });
    });
}

HGSUBIsobar HGSUBOnIsobar(float P, Calculation& calc) {
    // Only a pressure in the range, where the saturation temperature and the
    // saturated enthalpy write nothing: a pass that takes them from here
    // leaves the line as calling them again would.
    if (!fastPowerBuilt || calc.power() != PowerKind::Fast || !calc.reuses() ||
        !(P >= hgsubRange.pMin && P <= hgsubRange.pMax)) {
        return {P, false, 0, 0};
    }
    const float Ts = TSAT(P, calc);
    return {P, true, Ts, HG(P, calc)};
}

// Compiled as one piece (see storeFormula): no bounded value passes through
// memory between the shared parts and the two roundings.
[[gnu::flatten]] ValueAndSlope HGSUBWithSlopeT(const HGSUBIsobar& isobar, float T,
                                               Calculation& calc) {
    const float P = isobar.P;
    const float Ts = isobar.Ts;
    // Inside the range neither range chain applies a limit, so both formulas
    // take (P, T) and no fit warns.
    if (!isobar.inRange || !(T >= Ts && T <= hgsubRange.tMax)) {
        const float h = HGSUB(P, T, calc);
        return {h, DHGSUBDT(P, T, calc)};
    }

    // The fast evaluations of both formulas, with the parts they share taken
    // once: the same operations on the same values, so the same bounds.
    const Bounded t = ext(T);
    const Bounded p = ext(P);
    const Bounded decayed = superheat::decay(t);
    const Bounded gap = superheat::enthalpyGap(p, t);
    const Bounded hundredOverT = 100.0f / t;
    const Bounded fh = superheat::FH(p, gap, decayed, hundredOverT);
    const Bounded excess = ext(T) - ext(Ts);
    ValueAndSlope pass{};
    // Where a bound cannot decide its float, that fit is evaluated as always
    // (its powl formula then decides).
    if (!roundsToOneFloat(Bounded(ext(isobar.hg)) + excess * fh, pass.value)) {
        pass.value = HGSUB(P, T, calc);
    }
    if (!roundsToOneFloat(
            fh + (t - Bounded(ext(Ts))) * superheat::dFHdT(p, t, gap, decayed, hundredOverT),
            pass.slope)) {
        pass.slope = DHGSUBDT(P, T, calc);
    }
    return pass;
}

float SGSUB(float P, float T, Calculation& calc) {
    return calc.once(Correlation::SGSUB, P, T, [&] {
        const Limited s = limit(P, T, sgsubRange, calc);
        const float sg = SG(s.p, calc);
        return storeFormula(calc.power(), [&](auto number) {
            using E = decltype(number);
            const E slope = calc.slope<E>(SharedSlope::FS, s.p, s.t,
                                          [&] { return superheat::FS(E(ext(s.p)), E(ext(s.t))); });
            return E(ext(sg)) + excess(s) * slope;
        });
    });
}

float DGSUP(float P, float T, Calculation& calc) {
    return calc.once(Correlation::DGSUP, P, T, [&] {
        const Limited s = limit(P, T, dgsupRange, calc);
        const float vg = VG(s.p, calc);
        return storeFormula(calc.power(), [&](auto number) {
            using E = decltype(number);
            const E slope = calc.slope<E>(SharedSlope::FD, s.p, s.t,
                                          [&] { return superheat::FD(E(ext(s.p)), E(ext(s.t))); });
            return power(E(ext(vg)) + excess(s) * slope, -1.0f);
        });
    });
}

// The saturated specific heat is taken at the pressure as passed in, so its own
// range test runs on it and its warning, written last, is the one that stays.
float CPGSUB(float P, float T, Calculation& calc) {
    return calc.once(Correlation::CPGSUB, P, T, [&] {
        const Limited s = limit(P, T, cpgsubRange, calc);
        const float cpg = CPG(P, calc);
        return storeFormula(calc.power(), [&](auto number) {
            using E = decltype(number);
            return E(ext(cpg)) - ext(s.p) * excess(s) * superheat::FC(E(ext(s.p)), E(ext(s.t)));
        });
    });
}

}  // namespace context

// One correlation on its own is a calculation of its own.
float VGSUB(float P, float T, MessageLine& messages) {
    Calculation calc(messages);
    return VGSUB(P, T, calc);
}
float HGSUB(float P, float T, MessageLine& messages) {
    Calculation calc(messages);
    return HGSUB(P, T, calc);
}
float SGSUB(float P, float T, MessageLine& messages) {
    Calculation calc(messages);
    return SGSUB(P, T, calc);
}
float DGSUP(float P, float T, MessageLine& messages) {
    Calculation calc(messages);
    return DGSUP(P, T, calc);
}
float CPGSUB(float P, float T, MessageLine& messages) {
    Calculation calc(messages);
    return CPGSUB(P, T, calc);
}

}  // namespace h2oprops
