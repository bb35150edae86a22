// Cost of one correlation call, with the fast power and with the C library's
// powl in the same run: every correlation over 256 arguments inside its range
// (so each piece is met in proportion to its interval), one call each in turn.
// Each call is a calculation of its own, as when a program calls it directly.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>

#include "h2oprops/correlations/calculation.h"
#include "h2oprops/correlations/message_line.h"
#include "h2oprops/correlations/saturated_liquid.h"
#include "h2oprops/correlations/saturated_vapour.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/correlations/subcooled_derivatives.h"
#include "h2oprops/correlations/subcooled_liquid.h"
#include "h2oprops/correlations/superheated_derivatives.h"
#include "h2oprops/correlations/superheated_vapour.h"

namespace {

using namespace h2oprops;

constexpr std::size_t pointCount = 256;

// pointCount values from low to high, geometrically or evenly.
std::array<float, pointCount> spread(float low, float high, bool geometric) {
    std::array<float, pointCount> xs{};
    for (std::size_t i = 0; i < pointCount; ++i) {
        const double u = (static_cast<double>(i) + 0.5) / pointCount;
        xs[i] =
            static_cast<float>(geometric ? low * std::pow(high / low, u) : low + u * (high - low));
    }
    return xs;
}

void lineFit(benchmark::State& state, float (*fit)(float, Calculation&), float low, float high,
             bool geometric, PowerKind power) {
    const std::array<float, pointCount> xs = spread(low, high, geometric);
    MessageLine messages;
    std::size_t i = 0;
    for (auto _ : state) {
        // As PSAT(T, messages) does: a fit of one argument calls no other
        // correlation, so its calculation keeps nothing.
        Calculation calc(messages, power, Reuse::Off);
        benchmark::DoNotOptimize(fit(xs[i], calc));
        i = (i + 1) % pointCount;
    }
}

// (P, T) pairs of one region: pressures spread over the range, each at a
// temperature spread between the saturation line and the upper limit (vapour)
// or between the lower limit and the saturation line (liquid).
void stateFit(benchmark::State& state, float (*fit)(float, float, Calculation&), bool vapour,
              PowerKind power) {
    std::array<float, pointCount> Ps{};
    std::array<float, pointCount> Ts{};
    MessageLine ignored;
    for (std::size_t i = 0; i < pointCount; ++i) {
        const double u = (static_cast<double>(i) + 0.5) / pointCount;
        const double v = std::fmod(u * 37.0, 1.0);
        if (vapour) {
            Ps[i] = static_cast<float>(0.1 * std::pow(14.0 / 0.1, u));
            const float Ts0 = TSAT(Ps[i], ignored);
            Ts[i] = static_cast<float>(Ts0 + 1.0 + v * (399.0 - Ts0 - 1.0));
        } else {
            Ts[i] = static_cast<float>(92.0 + u * (355.0 - 92.0));
            const float Ps0 = PSAT(Ts[i], ignored);
            Ps[i] = static_cast<float>(Ps0 + 0.01 + v * (17.9 - Ps0 - 0.01));
        }
    }
    MessageLine messages;
    std::size_t i = 0;
    for (auto _ : state) {
        Calculation calc(messages, power);
        benchmark::DoNotOptimize(fit(Ps[i], Ts[i], calc));
        i = (i + 1) % pointCount;
    }
}

// The names are stringized: no spaces around the slash.
// clang-format off
#define H2O_LINE_FIT(name, low, high, geometric)                                                   \
    BENCHMARK_CAPTURE(lineFit, name/fast, context::name, low, high, geometric, PowerKind::Fast); \
    BENCHMARK_CAPTURE(lineFit, name/powl, context::name, low, high, geometric, PowerKind::Libm)

#define H2O_STATE_FIT(name, vapour)                                                   \
    BENCHMARK_CAPTURE(stateFit, name/fast, context::name, vapour, PowerKind::Fast); \
    BENCHMARK_CAPTURE(stateFit, name/powl, context::name, vapour, PowerKind::Libm)
// clang-format on

H2O_LINE_FIT(PSAT, 18.0f, 373.0f, false);
H2O_LINE_FIT(DPDT, 18.0f, 373.0f, false);
H2O_LINE_FIT(TSAT, 0.002f, 21.5f, true);
H2O_LINE_FIT(DTDP, 0.002f, 21.5f, true);
H2O_LINE_FIT(VF, 0.002f, 21.5f, true);
H2O_LINE_FIT(HF, 0.002f, 21.5f, true);
H2O_LINE_FIT(SF, 0.002f, 21.5f, true);
H2O_LINE_FIT(DF, 0.002f, 21.5f, true);
H2O_LINE_FIT(CPF, 0.03f, 21.5f, true);
H2O_LINE_FIT(VISCF, 0.035f, 21.45f, true);
H2O_LINE_FIT(DVFDP, 0.002f, 21.5f, true);
H2O_LINE_FIT(DHFDP, 0.002f, 21.5f, true);
H2O_LINE_FIT(DSFDP, 0.002f, 21.5f, true);
H2O_LINE_FIT(VG, 0.002f, 21.5f, true);
H2O_LINE_FIT(HG, 0.002f, 21.5f, true);
H2O_LINE_FIT(SG, 0.002f, 21.5f, true);
H2O_LINE_FIT(DG, 0.002f, 21.5f, true);
H2O_LINE_FIT(CPG, 0.05f, 20.4f, true);
H2O_LINE_FIT(VISCG, 0.04f, 21.35f, true);
H2O_LINE_FIT(DVGDP, 0.002f, 21.5f, true);
H2O_LINE_FIT(DHGDP, 0.002f, 21.5f, true);
H2O_LINE_FIT(DSGDP, 0.002f, 21.5f, true);

H2O_STATE_FIT(VFSUB, false);
H2O_STATE_FIT(HFSUB, false);
H2O_STATE_FIT(SFSUB, false);
H2O_STATE_FIT(DFSUB, false);
H2O_STATE_FIT(CPFSUB, false);
H2O_STATE_FIT(DHFSUBDP, false);
H2O_STATE_FIT(DHFSUBDT, false);
H2O_STATE_FIT(DDFSUBDP, false);
H2O_STATE_FIT(DDFSUBDT, false);
H2O_STATE_FIT(DSFSUBDP, false);
H2O_STATE_FIT(DSFSUBDT, false);
H2O_STATE_FIT(VGSUB, true);
H2O_STATE_FIT(HGSUB, true);
H2O_STATE_FIT(SGSUB, true);
H2O_STATE_FIT(DGSUP, true);
H2O_STATE_FIT(CPGSUB, true);
H2O_STATE_FIT(DHGSUBDP, true);
H2O_STATE_FIT(DHGSUBDT, true);
H2O_STATE_FIT(DDGSUPDP, true);
H2O_STATE_FIT(DDGSUPDT, true);
H2O_STATE_FIT(DSGSUBDP, true);
H2O_STATE_FIT(DSGSUBDT, true);

}  // namespace
