// Round trips through the inversions: a state given by P and T (or a
// saturated mixture given by P and its quality) is fed back as its density
// and enthalpy with its known P or T, and the inversion should find it again.
// Shared by the round-trip test and the program that writes the comparison
// table of the two methods.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "h2oprops/correlations/message_line.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/correlations/subcooled_liquid.h"
#include "h2oprops/correlations/superheated_vapour.h"
#include "h2oprops/solver/bracketed.h"
#include "h2oprops/solver/entry.h"
#include "h2oprops/solver/solver.h"

namespace h2oprops::roundtrip {

inline constexpr float tolerance = 1e-5f;
inline constexpr std::int32_t maximum = 5000;

/// One original state and the inversion of one FLAG that should return it.
struct Case {
    std::int32_t flag;
    StateRecord original;  // as the P & T (or P & quality) calculation leaves it
    std::string group;     // where in the grid it lies, for messages
};

/// A distance in units of the float spacing at x.
inline float ulp(float x) {
    const float m = std::fabs(x);
    return std::nextafter(m, INFINITY) - m;
}

/// Pressures of the grid (MPa): every decade, the limits, the highest
/// pressure of the liquid fits and the near-critical range.
inline std::vector<float> gridPressures() {
    return {0.002f, 0.0021f, 0.005f, 0.01f, 0.03f, 0.07f, 0.085f, 0.1f,  0.2f,  0.5f,
            1.0f,   2.0f,    3.0f,   5.0f,  7.0f,  10.0f, 12.0f,  14.0f, 16.0f, 17.0f,
            17.99f, 18.0f,   18.5f,  19.0f, 20.0f, 21.0f, 21.4f,  21.5f};
}

inline StateRecord fromPressureAndTemperature(float P, float T) {
    StateRecord record;
    record.pressure = P;
    record.temperature = T;
    record.flag = 0;
    record.properties.volume = 1.0f;
    MessageLine messages;
    solveEntered(record, messages);
    return record;
}

inline StateRecord fromPressureAndQuality(float P, float quality) {
    StateRecord record;
    record.pressure = P;
    record.flag = 1;
    record.choice = 3;
    record.choiceValue = quality;
    record.properties.volume = 1.0f;
    storeChoice(record);
    MessageLine messages;
    solveEntered(record, messages);
    return record;
}

/// The grid: compressed liquid from 18 deg C to just below saturation,
/// superheated vapour from just above saturation to 450 deg C, and mixtures
/// of qualities 0 to 1, at every grid pressure; each fed to FLAG 3 to 7.
inline std::vector<Case> grid() {
    std::vector<StateRecord> originals;
    MessageLine messages;
    for (const float P : gridPressures()) {
        const float Ts = TSAT(P, messages);
        // Liquid: an even spread, the lowest temperature, and just off the line.
        std::vector<float> liquid = {18.0f, 18.5f};
        for (int i = 1; i <= 14; ++i) liquid.push_back(18.0f + (Ts - 18.0f) * i / 15.0f);
        for (const float off : {1.0f, 0.1f, 0.01f}) liquid.push_back(Ts - off);
        for (const float T : liquid) {
            if (T >= 18.0f && T < Ts) originals.push_back(fromPressureAndTemperature(P, T));
        }
        // Vapour: just off the line, an even spread, and the highest temperature.
        std::vector<float> vapour = {Ts + 0.01f, Ts + 0.1f, Ts + 1.0f, 449.9f, 450.0f};
        for (int i = 1; i <= 14; ++i) vapour.push_back(Ts + (450.0f - Ts) * i / 15.0f);
        for (const float T : vapour) {
            if (T > Ts && T <= 450.0f) originals.push_back(fromPressureAndTemperature(P, T));
        }
        for (const float x : {0.0f, 0.001f, 0.01f, 0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 0.99f, 1.0f}) {
            originals.push_back(fromPressureAndQuality(P, x));
        }
    }
    std::vector<Case> cases;
    for (const StateRecord& original : originals) {
        for (std::int32_t flag = 3; flag <= 7; ++flag) {
            char group[96];
            std::snprintf(group, sizeof group, "FLAG %d from P %.9g T %.9g region %d",
                          static_cast<int>(flag), original.pressure, original.temperature,
                          static_cast<int>(original.region));
            cases.push_back({flag, original, group});
        }
    }
    return cases;
}

/// The entry of a case: the known values of the original, and the start value
/// a user types for the unknown, 0.
inline StateRecord entered(const Case& c) {
    StateRecord record;
    const StateRecord& o = c.original;
    record.flag = c.flag;
    record.pressure = (c.flag == 4 || c.flag == 6) ? o.pressure : 0.0f;
    record.temperature = (c.flag == 5 || c.flag == 7) ? o.temperature : 0.0f;
    record.properties.rho = (c.flag <= 5) ? o.properties.rho : 0.0f;
    record.properties.h = (c.flag == 3 || c.flag >= 6) ? o.properties.h : 0.0f;
    record.properties.volume = 1.0f;
    record.tolerance = tolerance;
    record.iterations = maximum;
    return record;
}

inline bool knowsDensity(std::int32_t flag) {
    return flag == 3 || flag == 4 || flag == 5;
}
inline bool knowsEnthalpy(std::int32_t flag) {
    return flag == 3 || flag == 6 || flag == 7;
}

/// Whether the known values are the original's own: inside the fixed ranges
/// of the inputs (an enthalpy above 3000 kJ/kg is moved to 3000 and names
/// another state), and reproduced by the fits the inversions invert. Below
/// 0.085 MPa the vapour density of a state is the reciprocal of its volume
/// fit, which there is not the density fit, so no inversion can return it.
inline bool pairIsTheOriginals(const Case& c) {
    const StateRecord& o = c.original;
    const float rho = o.properties.rho;
    const float h = o.properties.h;
    if (knowsEnthalpy(c.flag) && (h > 3000.0f || h < 0.0f)) return false;
    if (knowsDensity(c.flag) && (rho > 1100.0f || rho < 0.0001f)) return false;
    // A saturation temperature below 18 deg C is moved to 18 when it is known.
    const bool knowsT = c.flag == 5 || c.flag == 7;
    if (knowsT && (o.temperature < 18.0f || o.temperature > 450.0f)) return false;
    if (o.region == Region::Saturated) return true;
    // Above 18 MPa the liquid fits keep the temperature they are given, and
    // above 357.03 deg C they approach the poles of their slopes, where they
    // have no defined value.
    if (o.region == Region::Subcooled && o.temperature > 357.03f) return false;
    MessageLine messages;
    const bool liquid = o.region == Region::Subcooled;
    const float P = o.pressure;
    const float T = o.temperature;
    const float rhoFit = liquid ? DFSUB(P, T, messages) : DGSUP(P, T, messages);
    const float hFit = liquid ? HFSUB(P, T, messages) : HGSUB(P, T, messages);
    if (knowsDensity(c.flag) && std::fabs(rhoFit - rho) > 4.0f * ulp(rho)) return false;
    if (knowsEnthalpy(c.flag) && std::fabs(hFit - h) > 4.0f * ulp(h)) return false;
    return true;
}

/// How far an inversion may end from the original: the tolerance on the
/// unknown, plus what the rounding of the known values to float leaves open
/// (a few units in their last place, carried through the record's own
/// derivatives of P and T with respect to density and enthalpy).
struct Allowance {
    float P;
    float T;
};

// The rounding of the known values carried to P and T through one record's
// derivatives; a derivative without a value adds nothing.
inline Allowance rounding(std::int32_t flag, const StateRecord& state, float rho, float h) {
    const DerivativeValues& d = state.derivatives;
    const float dRho = knowsDensity(flag) ? 4.0f * ulp(rho) : 0.0f;
    const float dH = knowsEnthalpy(flag) ? 4.0f * ulp(h) : 0.0f;
    auto finite = [](float x) { return std::isfinite(x) ? x : 0.0f; };
    Allowance a{0.0f, 0.0f};
    switch (flag) {
        case 3:
            a.P = finite(std::fabs(d.dpDrho) * dRho + std::fabs(d.dpDh) * dH);
            a.T = finite(std::fabs(d.dtDrho) * dRho + std::fabs(d.dtDh) * dH);
            break;
        case 4:
            a.T = finite(dRho / std::fabs(d.drhoDt));
            break;
        case 5:
            a.P = finite(dRho / std::fabs(d.drhoDp));
            break;
        case 6:
            a.T = finite(dH / std::fabs(d.dhDt));
            break;
        default:
            a.P = finite(dH / std::fabs(d.dhDp));
            break;
    }
    return a;
}

/// How far an inversion may end from the original: twice the tolerance on
/// the unknown, a few units in the last place, and what the rounding of the
/// known values to float leaves open at either state.
inline Allowance allowance(const Case& c, const StateRecord& returned) {
    const StateRecord& o = c.original;
    const Allowance at = rounding(c.flag, o, o.properties.rho, o.properties.h);
    const Allowance there = rounding(c.flag, returned, o.properties.rho, o.properties.h);
    Allowance a{at.P > there.P ? at.P : there.P, at.T > there.T ? at.T : there.T};
    const float slack = 2.0f * tolerance;
    a.P += slack * std::fabs(o.pressure) + 8.0f * ulp(o.pressure);
    a.T += slack * std::fabs(o.temperature) + 8.0f * ulp(o.temperature);
    return a;
}

/// Whether an inversion returned the original. A state on the saturation
/// line may come back through the set of the adjacent phase (saturated
/// liquid as the liquid at its saturation pressure), since the pair rounded
/// to float does not tell them apart.
inline bool isOriginal(const Case& c, const StateRecord& r) {
    const Allowance a = allowance(c, r);
    const StateRecord& o = c.original;
    const bool regionAgrees =
        r.region == o.region || r.region == Region::Saturated || o.region == Region::Saturated;
    return regionAgrees && std::fabs(r.pressure - o.pressure) <= a.P &&
           std::fabs(r.temperature - o.temperature) <= a.T;
}

/// What one method made of one case.
enum class Result {
    Found,      // the original state
    Maximum,    // the Newton iteration stopped without converging
    Wrong,      // a state that is not the original, answered as found
    NoState,    // bracketed: no state reported
    Ambiguous,  // bracketed: more than one state reported
};

struct Trial {
    StateRecord record;
    InversionOutcome outcome;
    Result result;
};

inline Trial run(const Case& c, InversionMethod method, Phase phase = Phase::Any) {
    Trial r{entered(c), {}, Result::Found};
    MessageLine messages;
    r.outcome = solveEntered(r.record, SolveOptions{method, phase}, messages);
    switch (r.outcome.outcome) {
        case Outcome::NotConverged:
            r.result = Result::Maximum;
            break;
        case Outcome::NoState:
            r.result = Result::NoState;
            break;
        case Outcome::Ambiguous:
            r.result = Result::Ambiguous;
            break;
        default:
            r.result = isOriginal(c, r.record) ? Result::Found : Result::Wrong;
            break;
    }
    return r;
}

// The region as the batch front end names it, as a string the table rows can hold.
inline std::string regionLabel(Region region) {
    return std::string(regionName(region));
}

}  // namespace h2oprops::roundtrip

namespace h2oprops::roundtrip {

/// The known values of a case as the calculation uses them, after limiting.
inline void knownValues(const Case& c, float& rho, float& h) {
    rho = c.original.properties.rho;
    h = c.original.properties.h;
    clampDensity(rho);
    clampEnthalpy(h);
}

/// Whether a returned state holds the known pair: the fits the inversions
/// invert give the known values at its (P, T) within the tolerance, and a
/// mixture lies between its phases.
inline bool reproducesPair(const Case& c, const StateRecord& r) {
    float rho;
    float h;
    knownValues(c, rho, h);
    auto near = [](float value, float known) {
        return std::fabs(value - known) <= 8.0f * tolerance * std::fabs(known) + 4.0f * ulp(known);
    };
    MessageLine messages;
    const float P = r.pressure;
    const float T = r.temperature;
    switch (r.region) {
        case Region::Subcooled:
            return (!knowsDensity(c.flag) || near(DFSUB(P, T, messages), rho)) &&
                   (!knowsEnthalpy(c.flag) || near(HFSUB(P, T, messages), h));
        case Region::Superheated:
            return (!knowsDensity(c.flag) || near(DGSUP(P, T, messages), rho)) &&
                   (!knowsEnthalpy(c.flag) || near(HGSUB(P, T, messages), h));
        case Region::Saturated: {
            // The mixture is calculated from the known density (FLAG 3 to 5)
            // or enthalpy; FLAG 3 must also meet the other.
            const float x = r.properties.quality;
            const bool between = x >= -1e-4f && x <= 1.0f + 1e-4f;
            return between && (c.flag != 3 || near(r.properties.h, h));
        }
        default:
            return false;
    }
}

}  // namespace h2oprops::roundtrip
