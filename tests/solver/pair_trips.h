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

/// The originals of the round-trip grid, each once.
inline std::vector<StateRecord> originals() {
    std::vector<StateRecord> out;
    for (const roundtrip::Case& c : roundtrip::grid()) {
        if (c.flag == 6) out.push_back(c.original);
    }
    return out;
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
