// The batch front end over 10^5 state requests of every FLAG: the whole run
// (reading, solving, writing), the solving alone and the writing alone, each
// per request. The reading is the whole less the other two.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/eval/batch.h"
#include "h2oprops/correlations/message_line.h"
#include "h2oprops/solver/entry.h"
#include "h2oprops/solver/state_record.h"

namespace {

using namespace h2oprops;

constexpr std::size_t requestCount = 100000;

struct Requests {
    std::string text;
    std::vector<StateEntry> entries;
};

// A reproducible mix: FLAG 0 twice as often as the others, pressures and
// temperatures over the ranges, the known density or enthalpy over the values
// that occur, tolerance 1e-6 and at most 200 iterations for the inversions.
Requests makeRequests() {
    std::mt19937_64 random(20261222);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const std::int32_t flags[] = {0, 0, 1, 2, 3, 4, 5, 6, 7};
    Requests r;
    r.entries.reserve(requestCount);
    for (std::size_t i = 0; i < requestCount; ++i) {
        StateEntry e;
        e.flag = flags[random() % std::size(flags)];
        e.pressure = static_cast<float>(0.01 * std::pow(20.0 / 0.01, u(random)));
        e.temperature = static_cast<float>(20.0 + 420.0 * u(random));
        e.volume = 1.0f;
        if (e.flag == 1 || e.flag == 2) {
            e.choice = 3;
            e.choiceValue = static_cast<float>(u(random));
        }
        if (e.flag >= 3) {
            e.rho = static_cast<float>(0.1 * std::pow(1000.0 / 0.1, u(random)));
            e.h = static_cast<float>(100.0 + 2900.0 * u(random));
            e.tolerance = 1e-6f;
            e.maxIterations = 200;
        }
        char line[200];
        std::snprintf(line, sizeof line, "state %.9g %.9g %.9g %d %d %.9g %.9g %.9g %.9g %d\n",
                      e.pressure, e.temperature, e.volume, e.flag, e.choice, e.choiceValue, e.rho,
                      e.h, e.tolerance, e.maxIterations);
        r.text += line;
        r.entries.push_back(e);
    }
    return r;
}

const Requests& requests() {
    static const Requests r = makeRequests();
    return r;
}

void perRequest(benchmark::State& state) {
    state.counters["per_request"] = benchmark::Counter(
        static_cast<double>(requestCount),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void evalWhole(benchmark::State& state) {
    const Requests& r = requests();
    for (auto _ : state) {
        std::istringstream in(r.text);
        std::ostringstream out;
        std::ostringstream err;
        benchmark::DoNotOptimize(batch::runBatch(in, out, err, batch::Format::Json));
    }
    perRequest(state);
}
BENCHMARK(evalWhole)->Unit(benchmark::kMillisecond)->Iterations(3);

void evalSolving(benchmark::State& state) {
    const Requests& r = requests();
    for (auto _ : state) {
        for (const StateEntry& e : r.entries) {
            StateRecord record;
            MessageLine messages;
            solveEntry(e, record, messages);
            benchmark::DoNotOptimize(record);
        }
    }
    perRequest(state);
}
BENCHMARK(evalSolving)->Unit(benchmark::kMillisecond)->Iterations(3);

void evalWriting(benchmark::State& state) {
    const Requests& r = requests();
    std::vector<batch::StateAnswer> answers(r.entries.size());
    for (std::size_t i = 0; i < r.entries.size(); ++i)
        solveEntry(r.entries[i], answers[i].record, answers[i].messages);
    for (auto _ : state) {
        for (const batch::StateAnswer& answer : answers) {
            benchmark::DoNotOptimize(batch::stateJson(answer, batch::Place{{}, 1}));
        }
    }
    perRequest(state);
}
BENCHMARK(evalWriting)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
