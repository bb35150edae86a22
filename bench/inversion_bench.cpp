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
#include "inversion_entries.h"

namespace {

using namespace h2oprops;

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
