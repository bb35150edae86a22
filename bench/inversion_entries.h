// The entries the inversion benchmarks solve: round trips from states in all
// three regions (liquid at three temperatures, mixtures of three qualities,
// vapour at two temperatures, at 0.1 to 15 MPa), shared by the benchmark and
// by the pass counter of the pairs without a FLAG.
#pragma once

#include <cstdint>
#include <vector>

#include "h2oprops/correlations/message_line.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/solver/entry.h"
#include "h2oprops/solver/solver.h"

namespace h2oprops {

inline StateRecord solvedAt(float P, float T, std::int32_t flag, float quality) {
    StateRecord record;
    record.pressure = P;
    record.temperature = T;
    record.flag = flag;
    record.choice = flag == 1 ? 3 : 0;
    record.choiceValue = quality;
    record.properties.volume = 1.0f;
    storeChoice(record);
    MessageLine messages;
    solveEntered(record, messages);
    return record;
}

// The originals: liquid at three temperatures, mixtures of three qualities,
// vapour at two temperatures, at five pressures.
inline std::vector<StateRecord> originalStates() {
    std::vector<StateRecord> originals;
    MessageLine messages;
    for (const float P : {0.1f, 1.0f, 5.0f, 10.0f, 15.0f}) {
        const float Ts = TSAT(P, messages);
        for (const float T : {0.3f * Ts + 12.6f, 0.7f * Ts + 5.4f, Ts - 2.0f}) {
            originals.push_back(solvedAt(P, T, 0, 0));
        }
        for (const float x : {0.1f, 0.5f, 0.9f}) originals.push_back(solvedAt(P, 0, 1, x));
        for (const float T : {Ts + 5.0f, 0.5f * Ts + 225.0f}) {
            const StateRecord vapour = solvedAt(P, T, 0, 0);
            if (vapour.properties.h <= 3000.0f) originals.push_back(vapour);
        }
    }
    return originals;
}

// The entries of one FLAG: known values from the original, the start value
// of the unknown as a user types it, 0; kept only where Newton converges.
inline std::vector<StateRecord> entries(std::int32_t flag) {
    const std::vector<StateRecord> originals = originalStates();
    MessageLine messages;
    std::vector<StateRecord> kept;
    for (const StateRecord& o : originals) {
        StateRecord e;
        e.flag = flag;
        e.pressure = (flag == 4 || flag == 6) ? o.pressure : 0.0f;
        e.temperature = (flag == 5 || flag == 7) ? o.temperature : 0.0f;
        e.properties.rho = flag <= 5 ? o.properties.rho : 0.0f;
        e.properties.h = (flag == 3 || flag >= 6) ? o.properties.h : 0.0f;
        e.properties.volume = 1.0f;
        e.tolerance = 1e-6f;
        e.iterations = 200;
        StateRecord trial = e;
        if (solveEntered(trial, SolveOptions{}, messages).outcome == Outcome::Found) {
            kept.push_back(e);
        }
    }
    return kept;
}

}  // namespace h2oprops
