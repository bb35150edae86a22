// Cost of whole calculations as the command loop runs them: a direct P & T
// state, a saturated mixture, and the inversions from (h, P) and (rho, h).
#include <benchmark/benchmark.h>

#include "h2oprops/correlations/message_line.h"
#include "h2oprops/solver/solver.h"
#include "h2oprops/solver/state_record.h"

namespace {

using namespace h2oprops;

constexpr float relaxation = 0.5f;

StateRecord entered(float P, float T, std::int32_t flag) {
    StateRecord record;
    record.pressure = P;
    record.temperature = T;
    record.flag = flag;
    record.properties.volume = 1.0f;
    record.tolerance = 1.0e-5f;
    record.iterations = 100;
    return record;
}

void solve(benchmark::State& state, const StateRecord& start) {
    MessageLine messages;
    for (auto _ : state) {
        StateRecord record = start;
        solveState(record, relaxation, messages);
        benchmark::DoNotOptimize(record);
    }
}

void subcooledFromPressureAndTemperature(benchmark::State& state) {
    solve(state, entered(10.0f, 200.0f, 0));
}
BENCHMARK(subcooledFromPressureAndTemperature);

void saturatedMixtureFromQuality(benchmark::State& state) {
    StateRecord start = entered(7.0f, 0.0f, 1);
    start.region = Region::Saturated;
    start.choice = 3;
    start.properties.quality = 0.25f;
    solve(state, start);
}
BENCHMARK(saturatedMixtureFromQuality);

void superheatedFromEnthalpyAndPressure(benchmark::State& state) {
    StateRecord start = entered(1.0f, 0.0f, 6);
    start.properties.h = 3000.0f;
    solve(state, start);
}
BENCHMARK(superheatedFromEnthalpyAndPressure);

void subcooledFromDensityAndEnthalpy(benchmark::State& state) {
    StateRecord start = entered(5.0f, 100.0f, 3);
    start.properties.rho = 900.0f;
    start.properties.h = 700.0f;
    solve(state, start);
}
BENCHMARK(subcooledFromDensityAndEnthalpy);

}  // namespace
