// The bounds of the saturated values over the pressure intervals by which a
// pair without a FLAG passes over the mixture: every saturated value inside
// an interval lies within them, and no mixture state is passed over.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "h2oprops/correlations/message_line.h"
#include "h2oprops/correlations/precision.h"
#include "h2oprops/correlations/saturated_liquid.h"
#include "h2oprops/correlations/saturated_vapour.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/solver/bracketed_regions.h"
#include "solver/bounds_checks.h"

namespace h2oprops::bracketed {
namespace {

std::array<float, 4> saturatedValues(bool fromVolume, float P, Calculation& calc) {
    const PropertyFits& other = fitsOf(fromVolume ? Quantity::Energy : Quantity::Entropy);
    return {fromVolume ? VF(P, calc) : HF(P, calc), fromVolume ? VG(P, calc) : HG(P, calc),
            other.liquidLine(P, calc), other.vapourLine(P, calc)};
}

// A fine scan of every interval, its ends and the floats next to them
// included: the four fits never leave the interval's bounds, nor its group's,
// nor those of its finer intervals.
TEST(MixtureBounds, EverySaturatedValueOfAnIntervalLiesWithinItsBounds) {
    expectEveryValueWithinBounds([](bool fromVolume, Calculation& calc, auto& report) {
        const SaturatedBounds& b = saturatedBoundsOf(fromVolume);
        for (std::size_t i = 0; i < SaturatedBounds::intervals; ++i) {
            const float lo = b.P[i];
            const float hi = b.P[i + 1];
            constexpr int points = 600;
            for (int j = 0; j <= points + 1; ++j) {
                const float P = j == points + 1 ? std::nextafter(hi, 0.0f)
                                                : store(ext(lo) + (ext(hi) - ext(lo)) * j / points);
                const std::array<float, 4> v = saturatedValues(fromVolume, P, calc);
                const std::size_t g = i / SaturatedBounds::perGroup;
                for (std::size_t k = 0; k < 4; ++k) {
                    // Every finer interval that holds P.
                    bool withinFine = true;
                    for (std::size_t f = i * SaturatedBounds::split;
                         f < (i + 1) * SaturatedBounds::split; ++f) {
                        if (P >= b.fineP[f] && P <= b.fineP[f + 1]) {
                            withinFine =
                                withinFine && v[k] >= b.fineLow[f][k] && v[k] <= b.fineHigh[f][k];
                        }
                    }
                    report(withinFine && v[k] >= b.low[i][k] && v[k] <= b.high[i][k] &&
                               v[k] >= b.groupLow[g][k] && v[k] <= b.groupHigh[g][k],
                           [&](auto& out) {
                               out << "fit " << k << " at P " << P << ": " << v[k] << " outside ["
                                   << b.low[i][k] << ", " << b.high[i][k] << "]";
                           });
                }
            }
        }
    });
}

// Wherever the bounds say the mixture holds no state of a pair, its search
// finds none: the pairs of mixtures over the whole range, at every tolerance
// a request may give, and with either value moved by up to 2 %. Steam far
// from the dome is passed over.
TEST(MixtureBounds, NoMixtureStateIsPassedOver) {
    MessageLine messages;
    Calculation calc(messages);
    const float tolerances[] = {0.0f, 1e-7f, 1e-6f, 1e-4f, 1e-2f};
    const float moves[] = {1.0f, 0.9999f, 1.0001f, 0.999f, 1.001f, 0.99f, 1.01f, 0.98f, 1.02f};
    int passedOver = 0;
    for (int i = 0; i <= 120; ++i) {
        const float P = store(ext(pressureLow) * power(ext(pressureHigh) / ext(pressureLow),
                                                       static_cast<Ext>(i) / 120.0L));
        std::vector<std::array<float, 4>> states;  // h, s, rho, e
        for (const float x : {0.0f, 1e-4f, 0.01f, 0.5f, 0.99f, 1.0f}) {
            states.push_back(mixtureState(P, x, calc));
        }
        // Water and steam beside the line, which the finer intervals tell
        // from the saturated phase.
        const float Ts = TSAT(P, calc);
        for (const float beside : {0.05f, 0.5f, 2.0f, 20.0f}) {
            const float below = store(ext(Ts) - beside);
            if (below >= temperatureLow) states.push_back(phaseState(true, P, below, calc));
            const float above = store(ext(Ts) + beside);
            if (above <= temperatureHigh) states.push_back(phaseState(false, P, above, calc));
        }
        SCOPED_TRACE(testing::Message() << "from P " << P);
        for (const std::array<float, 4>& state : states) {
            passedOver +=
                expectNoStatePassedOver(state, moves, tolerances, calc, mixtureHoldsNoState,
                                        [](Search& search, const PairProblem& pair) {
                                            return mixturePair(search, pair).count;
                                        });
        }
    }
    EXPECT_GT(passedOver, 0);
    const Search search(1e-6f, JumpSide::Any, calc);
    // Steam at 1 MPa and 400 deg C: h 3264, s 7.47, rho 3.26, e 2958.
    EXPECT_TRUE(mixtureHoldsNoState(
        search, PairProblem{7.47f, 3264.0f, Quantity::Entropy, Quantity::Enthalpy, true}));
    EXPECT_TRUE(mixtureHoldsNoState(
        search, PairProblem{3.26f, 2958.0f, Quantity::Density, Quantity::Energy, true}));
    // Water at 1 MPa and 131 deg C (rho 934.3, e 551.6), whose density the
    // saturated liquid has at 130.6 deg C, with an energy 1.8 kJ/kg lower.
    const std::array<float, 4> water = phaseState(true, 1.0f, 131.0f, calc);
    EXPECT_TRUE(mixtureHoldsNoState(
        search, PairProblem{water[2], water[3], Quantity::Density, Quantity::Energy, true}));
    // With a side of a jump asked for, the end of a jump is a state the
    // bounds cannot rule out.
    const Search above(1e-6f, JumpSide::Above, calc);
    EXPECT_FALSE(mixtureHoldsNoState(
        above, PairProblem{3.26f, 2958.0f, Quantity::Density, Quantity::Energy, true}));
}

}  // namespace
}  // namespace h2oprops::bracketed
