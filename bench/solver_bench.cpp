// Cost of whole calculations as the command loop runs them, for every FLAG at
// representative states of each region, with the fast power and with powl in
// the same run. The inversions run at tolerance 1e-6 with at most 200
// iterations; the counters report the iterations of the state and how many
// correlation values the calculation computed and reused.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "h2oprops/correlations/calculation.h"
#include "h2oprops/correlations/message_line.h"
#include "h2oprops/solver/solver.h"
#include "h2oprops/solver/state_record.h"

namespace {

using namespace h2oprops;

constexpr float relaxation = 0.5f;

struct Entry {
    std::int32_t flag;
    float P;
    float T;
    std::int32_t choice;
    float value;  // quality for FLAG 1 and 2 (choice 3)
    float rho;
    float h;
};

StateRecord entered(const Entry& e) {
    StateRecord record;
    record.flag = e.flag;
    record.pressure = e.P;
    record.temperature = e.T;
    record.choice = e.choice;
    record.properties.quality = e.value;
    record.properties.volume = 1.0f;
    record.properties.rho = e.rho;
    record.properties.h = e.h;
    record.tolerance = e.flag >= 3 ? 1.0e-6f : 0.0f;
    record.iterations = e.flag >= 3 ? 200 : 0;
    return record;
}

void solve(benchmark::State& state, Entry e, PowerKind power, Reuse reuse) {
    const StateRecord start = entered(e);
    MessageLine messages;
    StateRecord record = start;
    std::size_t computed = 0;
    std::size_t reused = 0;
    for (auto _ : state) {
        record = start;
        Calculation calc(messages, power, reuse);
        context::solveState(record, relaxation, calc);
        computed = calc.computed();
        reused = calc.reused();
        benchmark::DoNotOptimize(record);
    }
    state.counters["iterations"] = record.iterations;
    state.counters["computed"] = static_cast<double>(computed);
    state.counters["reused"] = static_cast<double>(reused);
}

// fast: the fast power with reuse; powl: powl with reuse; landed: powl and
// every repeated call computed again, as the library was before both.
// The names are stringized: no spaces around the slash.
// clang-format off
#define H2O_STATE(name, ...)                                                               \
    BENCHMARK_CAPTURE(solve, name/fast, Entry{__VA_ARGS__}, PowerKind::Fast, Reuse::On); \
    BENCHMARK_CAPTURE(solve, name/powl, Entry{__VA_ARGS__}, PowerKind::Libm, Reuse::On); \
    BENCHMARK_CAPTURE(solve, name/landed, Entry{__VA_ARGS__}, PowerKind::Libm, Reuse::Off)
// clang-format on

// FLAG 0: pressure and temperature.
H2O_STATE(flag0_subcooled, 0, 10.0f, 200.0f, 0, 0, 0, 0);
H2O_STATE(flag0_superheated, 0, 1.0f, 300.0f, 0, 0, 0, 0);
// FLAG 1 and 2: on the saturation line, a mixture of quality 0.25.
H2O_STATE(flag1_saturated, 1, 7.0f, 0.0f, 3, 0.25f, 0, 0);
H2O_STATE(flag2_saturated, 2, 0.0f, 250.0f, 3, 0.25f, 0, 0);
// FLAG 3: density and enthalpy.
H2O_STATE(flag3_subcooled, 3, 5.0f, 100.0f, 0, 0, 900.0f, 700.0f);
H2O_STATE(flag3_saturated, 3, 5.0f, 100.0f, 0, 0, 100.0f, 2000.0f);
H2O_STATE(flag3_superheated, 3, 1.0f, 250.0f, 0, 0, 3.5f, 3000.0f);
// FLAG 4: pressure and density (the temperature is found).
H2O_STATE(flag4_subcooled, 4, 10.0f, 200.0f, 0, 0, 870.0f, 0);
H2O_STATE(flag4_saturated, 4, 7.0f, 200.0f, 0, 0, 100.0f, 0);
H2O_STATE(flag4_superheated, 4, 1.0f, 300.0f, 0, 0, 4.0f, 0);
// FLAG 5: temperature and density (the pressure is found).
H2O_STATE(flag5_subcooled, 5, 10.0f, 200.0f, 0, 0, 870.0f, 0);
H2O_STATE(flag5_saturated, 5, 7.0f, 200.0f, 0, 0, 100.0f, 0);
H2O_STATE(flag5_superheated, 5, 1.0f, 300.0f, 0, 0, 4.0f, 0);
// FLAG 6: pressure and enthalpy (the temperature is found).
H2O_STATE(flag6_subcooled, 6, 10.0f, 200.0f, 0, 0, 0, 850.0f);
H2O_STATE(flag6_saturated, 6, 7.0f, 200.0f, 0, 0, 0, 2000.0f);
H2O_STATE(flag6_superheated, 6, 1.0f, 300.0f, 0, 0, 0, 3000.0f);
// FLAG 7: temperature and enthalpy (the pressure is found).
H2O_STATE(flag7_subcooled, 7, 10.0f, 300.0f, 0, 0, 0, 1335.0f);
H2O_STATE(flag7_saturated, 7, 7.0f, 200.0f, 0, 0, 0, 2000.0f);
H2O_STATE(flag7_superheated, 7, 1.0f, 300.0f, 0, 0, 0, 2950.0f);

}  // namespace
