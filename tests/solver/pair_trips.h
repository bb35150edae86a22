// Round trips through the pairs without a FLAG: every original state of the
// round-trip grid (liquid, mixtures, vapour at 28 pressures, near the limits,
// the saturation line and the critical point) fed back as each new pair, and
// the answer sorted: the original again, another state of the pair, several
// states marked, no state, or a state that does not hold the pair. Shared by
// the test and the program that writes the table.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "h2oprops/correlations/saturation.h"
#include "h2oprops/solver/pairs.h"
#include "solver/round_trips.h"

namespace h2oprops::pairtrip {

enum class Result {
    Original,    ///< found: the original state again
    OtherState,  ///< found: another state that holds the pair
    Ambiguous,   ///< several states, marked
    NoState,     ///< no state, with the bound reached
    NotThePair,  ///< an answered state that does not hold the pair
};

/// The originals of the round-trip grid, each once, and the places where a
/// nested search (h, s), (rho, e) is hardest: liquids a few hundredths of a
/// kelvin to a kelvin below the line, where the density and the energy change
/// together along it; vapour around 0.085 MPa and at the lowest pressures,
/// where the vapour fits start from their values at their lowest pressure;
/// mixtures near the critical point, where the saturated values bend most.
inline std::vector<StateRecord> originals() {
    std::vector<StateRecord> out;
    for (const roundtrip::Case& c : roundtrip::grid()) {
        if (c.flag == 6) out.push_back(c.original);
    }
    MessageLine messages;
    for (const float P : {0.01f, 0.1f, 0.5f, 1.5f, 4.0f, 8.0f, 13.0f, 15.0f, 17.5f}) {
        const float Ts = TSAT(P, messages);
        for (const float off : {0.5f, 0.3f, 0.03f}) {
            out.push_back(roundtrip::fromPressureAndTemperature(P, Ts - off));
        }
    }
    for (const float P : {0.0025f, 0.0849f, 0.085f, 0.0851f, 0.09f}) {
        const float Ts = TSAT(P, messages);
        for (const float off : {0.05f, 0.5f, 5.0f, 50.0f}) {
            out.push_back(roundtrip::fromPressureAndTemperature(P, Ts + off));
        }
    }
    for (const float P : {20.5f, 20.8f, 21.2f, 21.45f}) {
        for (const float x : {0.05f, 0.5f, 0.8f, 0.95f}) {
            out.push_back(roundtrip::fromPressureAndQuality(P, x));
        }
    }
    return out;
}

/// Whether the pair's two values single out the original: its own values,
/// from fits that have one there. Above 357.03 deg C the liquid fits
/// approach the poles of their slopes and hold their temperature, so the
/// liquid's pair there names no state of its own.
inline bool singlesOut(const StateRecord& o) {
    return !(o.region == Region::Subcooled && o.temperature > 357.03f);
}

inline float valueOf(const StateRecord& r, Quantity q) {
    return valueIn(r, q);
}

/// The pairs without a FLAG, in the table's order.
inline std::vector<const PairInfo*> newPairs() {
    std::vector<const PairInfo*> out;
    for (const PairInfo& pair : pairTable()) {
        if (pair.flag < 0) out.push_back(&pair);
    }
    return out;
}

/// A value held to within the search's tolerance and the rounding of floats
/// (a mixture's values are the lever rule of rounded phase values).
inline bool holds(float got, float want) {
    return std::fabs(got - want) <= 2e-5f * std::fabs(want) + 1e-5f;
}

struct Trial {
    Result result;
    InversionOutcome outcome;
    StateRecord record;
};

/// Whether the original gives the pair values at all: near the critical
/// point some fits have no value (NaN) at a state of the grid.
inline bool hasPair(const PairInfo& pair, const StateRecord& o) {
    return std::isfinite(valueOf(o, pair.first)) && std::isfinite(valueOf(o, pair.second));
}

inline Trial run(const PairInfo& pair, const StateRecord& o) {
    PairEntry entry{&pair, valueOf(o, pair.first), valueOf(o, pair.second)};
    Trial t{Result::NoState, {}, {}};
    MessageLine messages;
    t.outcome = solvePair(entry, Phase::Any, JumpSide::Any, t.record, messages);
    if (t.outcome.outcome == Outcome::NoState) return t;
    // A known P or T is calculated as the fixed ranges limit it.
    auto limited = [](Quantity q, float x) {
        if (q == Quantity::Pressure) clampPressure(x);
        if (q == Quantity::Temperature) clampTemperature(x);
        return x;
    };
    const bool pairHeld = holds(valueOf(t.record, pair.first), limited(pair.first, entry.first)) &&
                          holds(valueOf(t.record, pair.second), limited(pair.second, entry.second));
    if (!pairHeld) {
        t.result = Result::NotThePair;
    } else if (t.outcome.outcome == Outcome::Ambiguous) {
        t.result = Result::Ambiguous;
    } else {
        const bool same = std::fabs(t.record.pressure - o.pressure) <= 1e-3f * o.pressure &&
                          std::fabs(t.record.temperature - o.temperature) <= 0.01f;
        t.result = same ? Result::Original : Result::OtherState;
    }
    return t;
}

}  // namespace h2oprops::pairtrip
