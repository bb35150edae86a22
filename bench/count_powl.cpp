// Counts the C library's powl calls of one calculation at each representative
// state of the benchmarks: with the fast power, with powl and reuse, and with
// powl and every repeated call computed again (the library as it was). Linked
// with -Wl,--wrap=powl, so that every call of the library goes through the
// counter below. Without the calculation context (an older tree) it counts
// the one calculation that tree has.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "h2oprops/correlations/message_line.h"
#if __has_include("h2oprops/correlations/calculation.h")
#include "h2oprops/correlations/calculation.h"
#define H2O_HAS_CALCULATION 1
#endif
#include "h2oprops/solver/solver.h"
#include "h2oprops/solver/state_record.h"

namespace {
// The tally of a measuring program (not of the library): reset before each state.
long powlCalls = 0;
}  // namespace

extern "C" long double __real_powl(long double x, long double y);
extern "C" long double __wrap_powl(long double x, long double y) {
    ++powlCalls;
    return __real_powl(x, y);
}

int main() {
    using namespace h2oprops;
    struct Entry {
        const char* name;
        std::int32_t flag;
        float P, T;
        std::int32_t choice;
        float quality, rho, h;
    };
    // The states of bench/solver_bench.cpp.
    const Entry entries[] = {
        {"flag0_subcooled", 0, 10.0f, 200.0f, 0, 0, 0, 0},
        {"flag0_superheated", 0, 1.0f, 300.0f, 0, 0, 0, 0},
        {"flag1_saturated", 1, 7.0f, 0.0f, 3, 0.25f, 0, 0},
        {"flag2_saturated", 2, 0.0f, 250.0f, 3, 0.25f, 0, 0},
        {"flag3_subcooled", 3, 5.0f, 100.0f, 0, 0, 900.0f, 700.0f},
        {"flag3_saturated", 3, 5.0f, 100.0f, 0, 0, 100.0f, 2000.0f},
        {"flag3_superheated", 3, 1.0f, 250.0f, 0, 0, 3.5f, 3000.0f},
        {"flag4_subcooled", 4, 10.0f, 200.0f, 0, 0, 870.0f, 0},
        {"flag4_saturated", 4, 7.0f, 200.0f, 0, 0, 100.0f, 0},
        {"flag4_superheated", 4, 1.0f, 300.0f, 0, 0, 4.0f, 0},
        {"flag5_subcooled", 5, 10.0f, 200.0f, 0, 0, 870.0f, 0},
        {"flag5_saturated", 5, 7.0f, 200.0f, 0, 0, 100.0f, 0},
        {"flag5_superheated", 5, 1.0f, 300.0f, 0, 0, 4.0f, 0},
        {"flag6_subcooled", 6, 10.0f, 200.0f, 0, 0, 0, 850.0f},
        {"flag6_saturated", 6, 7.0f, 200.0f, 0, 0, 0, 2000.0f},
        {"flag6_superheated", 6, 1.0f, 300.0f, 0, 0, 0, 3000.0f},
        {"flag7_subcooled", 7, 10.0f, 300.0f, 0, 0, 0, 1335.0f},
        {"flag7_saturated", 7, 7.0f, 200.0f, 0, 0, 0, 2000.0f},
        {"flag7_superheated", 7, 1.0f, 300.0f, 0, 0, 0, 2950.0f},
    };
    for (const Entry& e : entries) {
        StateRecord record;
        record.flag = e.flag;
        record.pressure = e.P;
        record.temperature = e.T;
        record.choice = e.choice;
        record.properties.quality = e.quality;
        record.properties.volume = 1.0f;
        record.properties.rho = e.rho;
        record.properties.h = e.h;
        record.tolerance = e.flag >= 3 ? 1.0e-6f : 0.0f;
        record.iterations = e.flag >= 3 ? 200 : 0;
        MessageLine messages;
#ifdef H2O_HAS_CALCULATION
        long counts[3] = {};
        const PowerKind powers[3] = {PowerKind::Fast, PowerKind::Libm, PowerKind::Libm};
        const Reuse reuses[3] = {Reuse::On, Reuse::On, Reuse::Off};
        StateRecord solved = record;
        for (int v = 0; v < 3; ++v) {
            solved = record;
            Calculation calc(messages, powers[v], reuses[v]);
            powlCalls = 0;
            context::solveState(solved, 0.5f, calc);
            counts[v] = powlCalls;
        }
        std::printf(
            "%-20s iterations %3d  powl calls: fast %ld, powl %ld, powl without reuse %ld\n",
            e.name, solved.iterations, counts[0], counts[1], counts[2]);
#else
        powlCalls = 0;
        solveState(record, 0.5f, messages);
        std::printf("%-20s iterations %3d  powl calls %6ld\n", e.name, record.iterations,
                    powlCalls);
#endif
    }
    return 0;
}
