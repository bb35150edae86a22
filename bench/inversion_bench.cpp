// The two inversion methods on the same entries, per FLAG 3 to 7: round trips
// from states in all three regions (liquid, mixture, vapour at 0.1 to 15 MPa)
// on which the Newton iteration converges, so that both answer the same state
// and the ratio of their times compares like with like. Each iteration of a
// benchmark solves every entry of its FLAG once.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "h2oprops/correlations/message_line.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/solver/bracketed.h"
#include "h2oprops/solver/entry.h"
#include "h2oprops/solver/pairs.h"
#include "h2oprops/solver/solver.h"

namespace {

using namespace h2oprops;

StateRecord solvedAt(float P, float T, std::int32_t flag, float quality) {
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
std::vector<StateRecord> originalStates() {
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
std::vector<StateRecord> entries(std::int32_t flag) {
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

void solveAll(benchmark::State& state, InversionMethod method) {
    const std::vector<StateRecord> start = entries(static_cast<std::int32_t>(state.range(0)));
    const SolveOptions options{method, Phase::Any};
    MessageLine messages;
    // The count each method leaves in the record, per entry: the Newton
    // iterations, or the residual evaluations of the bracketed search.
    std::int64_t counted = 0;
    for (const StateRecord& e : start) {
        StateRecord record = e;
        solveEntered(record, options, messages);
        counted += record.iterations;
    }
    for (auto _ : state) {
        for (const StateRecord& e : start) {
            StateRecord record = e;
            benchmark::DoNotOptimize(solveEntered(record, options, messages));
            benchmark::DoNotOptimize(record);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(start.size()));
    state.counters["entries"] = static_cast<double>(start.size());
    state.counters["count"] = static_cast<double>(counted) / static_cast<double>(start.size());
}

void newtonInversion(benchmark::State& state) {
    solveAll(state, InversionMethod::Newton);
}
void bracketedInversion(benchmark::State& state) {
    solveAll(state, InversionMethod::Bracketed);
}
BENCHMARK(newtonInversion)->DenseRange(3, 7);
BENCHMARK(bracketedInversion)->DenseRange(3, 7);

// The pairs without a FLAG (argument: their place among them in the table)
// from every original the FLAG 6 entries come from, against bracketed FLAG 6
// in the same run.
void pairInversion(benchmark::State& state) {
    std::vector<const PairInfo*> pairs;
    for (const PairInfo& pair : pairTable()) {
        if (pair.flag < 0) pairs.push_back(&pair);
    }
    const PairInfo& pair = *pairs.at(static_cast<std::size_t>(state.range(0)));
    std::vector<PairEntry> start;
    for (const StateRecord& o : originalStates()) {
        start.push_back({&pair, valueIn(o, pair.first), valueIn(o, pair.second)});
    }
    MessageLine messages;
    for (auto _ : state) {
        for (const PairEntry& e : start) {
            StateRecord record;
            benchmark::DoNotOptimize(solvePair(e, Phase::Any, JumpSide::Any, record, messages));
            benchmark::DoNotOptimize(record);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(start.size()));
    state.SetLabel(std::string(pair.name));
}
BENCHMARK(pairInversion)->DenseRange(0, 5);

}  // namespace
