// Cost of single correlation calls: the saturation curve, a saturated fit and
// the two-argument single-phase fits, which call the saturation curve inside.
#include <benchmark/benchmark.h>

#include "h2oprops/correlations/message_line.h"
#include "h2oprops/correlations/saturated_liquid.h"
#include "h2oprops/correlations/saturated_vapour.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/correlations/subcooled_liquid.h"
#include "h2oprops/correlations/superheated_derivatives.h"
#include "h2oprops/correlations/superheated_vapour.h"

namespace {

using namespace h2oprops;

// One fit of the pressure along the saturation line.
void lineFit(benchmark::State& state, float (*fit)(float, MessageLine&), float P) {
    MessageLine messages;
    for (auto _ : state) {
        benchmark::DoNotOptimize(P);
        benchmark::DoNotOptimize(fit(P, messages));
    }
}
BENCHMARK_CAPTURE(lineFit, saturationTemperature, TSAT, 0.101325f);
BENCHMARK_CAPTURE(lineFit, saturatedLiquidEnthalpy, HF, 7.0f);
BENCHMARK_CAPTURE(lineFit, saturatedVapourEnthalpy, HG, 7.0f);

void subcooledEnthalpy(benchmark::State& state) {
    MessageLine messages;
    float P = 10.0f;
    float T = 200.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(P);
        benchmark::DoNotOptimize(T);
        benchmark::DoNotOptimize(HFSUB(P, T, messages));
    }
}
BENCHMARK(subcooledEnthalpy);

void superheatedEnthalpyAndSlope(benchmark::State& state) {
    MessageLine messages;
    float P = 1.0f;
    float T = 300.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(P);
        benchmark::DoNotOptimize(T);
        benchmark::DoNotOptimize(HGSUB(P, T, messages));
        benchmark::DoNotOptimize(DHGSUBDT(P, T, messages));
    }
}
BENCHMARK(superheatedEnthalpyAndSlope);

}  // namespace
