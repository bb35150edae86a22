// States asked for in part against whole states, in one run: FLAG 0 with the
// fields h, v, s and cp against the whole state, and FLAG 6 (P and h known)
// with the same four fields against the whole state and, when the IAPWS-IF97
// header of the peer library is found at configure time, against its backward
// T(p, h) and its forward v, s and cp. Each benchmark cycles through the same
// 64 liquid or 64 vapour states, drawn before the timed loop; the time of an
// iteration is that of one state.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "h2oprops/correlations/message_line.h"
#include "h2oprops/solver/entry.h"
#include "h2oprops/solver/keywords.h"
#include "h2oprops/solver/selection.h"
#include "h2oprops/solver/state_record.h"

#ifdef H2O_HAVE_IF97
#include <IF97.h>
#endif

namespace {

using namespace h2oprops;

enum class Phase { Liquid, Vapour };

// 64 states over the range of each phase: pressures 0.1 to 20 MPa (vapour up
// to 10 MPa), temperatures 30 deg C below (liquid) or above (vapour) the
// saturation temperature, kept within the fixed ranges.
std::vector<StateEntry> flagZeroEntries(Phase phase) {
    std::vector<StateEntry> entries;
    for (int i = 0; i < 64; ++i) {
        const float P = phase == Phase::Liquid ? 0.1f + 0.31f * static_cast<float>(i)
                                               : 0.1f + 0.155f * static_cast<float>(i);
        MessageLine messages;
        StateEntry saturation;
        saturation.flag = 1;
        saturation.pressure = P;
        StateRecord line;
        solveEntry(saturation, line, messages);
        const float T = phase == Phase::Liquid ? line.temperature - 30.0f
                                               : std::min(line.temperature + 30.0f, 440.0f);
        std::string error;
        const std::vector<NamedInput> inputs{{"P", P}, {"T", std::max(T, 20.0f)}};
        entries.push_back(*entryFromInputs(0, inputs, error));
    }
    return entries;
}

// The same states by pressure and the enthalpy the whole FLAG 0 state gives.
std::vector<StateEntry> flagSixEntries(Phase phase) {
    std::vector<StateEntry> entries;
    for (const StateEntry& known : flagZeroEntries(phase)) {
        StateRecord record;
        MessageLine messages;
        solveEntry(known, record, messages);
        std::string error;
        const std::vector<NamedInput> inputs{{"P", known.pressure}, {"h", record.properties.h}};
        entries.push_back(*entryFromInputs(6, inputs, error));
    }
    return entries;
}

FitSet fourFields() {
    constexpr std::array<std::string_view, 4> names{"h", "v", "s", "cp"};
    std::string error;
    return FieldSelection::fromNames(names, error)->fits();
}

void solveStates(benchmark::State& state, int flag, Phase phase, bool partial,
                 InversionMethod method = InversionMethod::Newton) {
    const std::vector<StateEntry> entries =
        flag == 0 ? flagZeroEntries(phase) : flagSixEntries(phase);
    PartialRequest request;
    if (partial) request.fits = fourFields();
    SolveOptions options;
    options.method = method;
    std::size_t i = 0;
    for (auto _ : state) {
        StateRecord record;
        MessageLine messages;
        solveEntry(entries[i], options, request, record, messages);
        benchmark::DoNotOptimize(record);
        i = (i + 1) % entries.size();
    }
}

// The phase names are stringized: no spaces around the slashes.
// clang-format off
BENCHMARK_CAPTURE(solveStates, flag0/liquid/whole, 0, Phase::Liquid, false);
BENCHMARK_CAPTURE(solveStates, flag0/liquid/h_v_s_cp, 0, Phase::Liquid, true);
BENCHMARK_CAPTURE(solveStates, flag0/vapour/whole, 0, Phase::Vapour, false);
BENCHMARK_CAPTURE(solveStates, flag0/vapour/h_v_s_cp, 0, Phase::Vapour, true);
BENCHMARK_CAPTURE(solveStates, flag6/liquid/whole, 6, Phase::Liquid, false);
BENCHMARK_CAPTURE(solveStates, flag6/liquid/T_v_s_cp, 6, Phase::Liquid, true);
BENCHMARK_CAPTURE(solveStates, flag6/vapour/whole, 6, Phase::Vapour, false);
BENCHMARK_CAPTURE(solveStates, flag6/vapour/T_v_s_cp, 6, Phase::Vapour, true);
BENCHMARK_CAPTURE(solveStates, flag6/liquid/bracketed/T_v_s_cp, 6, Phase::Liquid, true, InversionMethod::Bracketed);
BENCHMARK_CAPTURE(solveStates, flag6/vapour/bracketed/T_v_s_cp, 6, Phase::Vapour, true, InversionMethod::Bracketed);
// clang-format on

#ifdef H2O_HAVE_IF97
// The peer in its own units (Pa, J/kg, K): the backward temperature of (p, h),
// then the specific volume, entropy and isobaric heat at that temperature.
void peerStates(benchmark::State& state, Phase phase) {
    struct Known {
        double p;
        double h;
    };
    std::vector<Known> known;
    for (const StateEntry& entry : flagSixEntries(phase)) {
        known.push_back(
            {static_cast<double>(entry.pressure) * 1e6, static_cast<double>(entry.h) * 1e3});
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const double T = IF97::T_phmass(known[i].p, known[i].h);
        const double v = 1.0 / IF97::rhomass_Tp(T, known[i].p);
        const double s = IF97::smass_Tp(T, known[i].p);
        const double cp = IF97::cpmass_Tp(T, known[i].p);
        benchmark::DoNotOptimize(T);
        benchmark::DoNotOptimize(v);
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(cp);
        i = (i + 1) % known.size();
    }
}

// clang-format off
BENCHMARK_CAPTURE(peerStates, flag6/liquid/IF97_T_v_s_cp, Phase::Liquid);
BENCHMARK_CAPTURE(peerStates, flag6/vapour/IF97_T_v_s_cp, Phase::Vapour);
// clang-format on
#endif

}  // namespace
