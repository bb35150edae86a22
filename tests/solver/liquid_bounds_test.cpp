// The bounds of the liquid's outer value over bins of its inner value by which
// a pair without a FLAG passes over the liquid: every liquid value at or below
// the line lies within the bounds of its bin, and no liquid state is passed
// over.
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

// A fine scan of the liquid (3600 pressures over the range, the fits' highest
// one and the float above it included; every 0.25 K from the lowest
// temperature to the line, and just below the line and both sides of each
// piece end of the fits): each finite value lies within the bounds of the bin
// of its inner value.
TEST(LiquidBounds, EveryLiquidValueLiesWithinTheBoundsOfItsBin) {
    expectEveryValueWithinBounds([](bool fromVolume, Calculation& calc, auto& report) {
        const LiquidBounds& b = liquidBoundsOf(fromVolume);
        const PropertyFits& inner = fitsOf(fromVolume ? Quantity::Energy : Quantity::Enthalpy);
        const PropertyFits& outer = fromVolume ? shownDensityFits() : fitsOf(Quantity::Entropy);
        std::vector<float> pressures{subcool::highestPressure, abovePressureOfLiquidFits};
        constexpr int points = 3600;
        for (int i = 0; i <= points; ++i) {
            pressures.push_back(store(ext(pressureLow) * power(ext(pressureHigh) / ext(pressureLow),
                                                               static_cast<Ext>(i) / points)));
        }
        for (const float P : pressures) {
            const float Ts = TSAT(P, calc);
            const float top = Ts < liquidTemperatureHigh ? Ts : liquidTemperatureHigh;
            std::vector<float> temperatures;
            for (const Ext below : {0.0L, 1e-4L, 1e-3L, 0.01L, 0.03L, 0.1L}) {
                temperatures.push_back(store(ext(top) - below));
            }
            for (Ext T = ext(temperatureLow); T < ext(top); T += 0.25L) {
                temperatures.push_back(store(T));
            }
            for (const PropertyFits* fits : {&inner, &outer}) {
                for (const Boundary& edge : *fits->liquidOfT) {
                    temperatures.push_back(edge.below);
                    temperatures.push_back(edge.above);
                }
            }
            for (const float T : temperatures) {
                if (!(T >= temperatureLow && T <= top)) continue;
                const float h = inner.liquid(P, T, calc);
                const float o = outer.liquid(P, T, calc);
                if (!std::isfinite(h) || !std::isfinite(o)) continue;
                const Ext at = (ext(h) - ext(b.innerLow)) / ext(b.width);
                const bool inside =
                    at >= 0 && at < static_cast<Ext>(static_cast<int>(LiquidBounds::bins));
                // The bin below the position (its nearest double may be the next whole number).
                std::size_t k = inside ? static_cast<std::size_t>(static_cast<double>(at)) : 0;
                if (k > 0 && static_cast<Ext>(static_cast<int>(k)) > at) --k;
                report(inside && o >= b.outer[k][0] && o <= b.outer[k][1], [&](auto& out) {
                    out << "at P " << P << " T " << T << ": " << h << ", " << o << " outside bin "
                        << k << " [" << b.outer[k][0] << ", " << b.outer[k][1] << "]";
                });
            }
        }
    });
}

// Wherever the bounds say the liquid holds no state of a pair, its search
// finds none: the pairs of mixtures of low quality and of liquids below the
// line over the whole range, at every tolerance a request may give, with
// either value moved by up to 2 %.
TEST(LiquidBounds, NoLiquidStateIsPassedOver) {
    MessageLine messages;
    Calculation calc(messages);
    const float tolerances[] = {0.0f, 1e-6f, 1e-4f, 1e-2f};
    const float moves[] = {1.0f, 0.9999f, 1.0001f, 0.999f, 1.001f, 0.99f, 1.01f, 0.98f, 1.02f};
    int passedOver = 0;
    for (int i = 0; i <= 60; ++i) {
        const float P = store(ext(pressureLow) * power(ext(pressureHigh) / ext(pressureLow),
                                                       static_cast<Ext>(i) / 60.0L));
        const float Ts = TSAT(P, calc);
        std::vector<std::array<float, 4>> states;  // h, s, rho, e
        for (const float x : {0.0f, 1e-3f, 0.01f, 0.1f, 0.3f, 0.5f})
            states.push_back(mixtureState(P, x, calc));
        for (const float below : {0.05f, 0.5f, 2.0f, 8.0f, 50.0f}) {
            const float T = store(ext(Ts) - below);
            if (!(T >= temperatureLow)) continue;
            states.push_back(phaseState(true, P, T, calc));
        }
        SCOPED_TRACE(testing::Message() << "from P " << P);
        for (const std::array<float, 4>& st : states) {
            passedOver += expectNoStatePassedOver(
                st, moves, tolerances, calc, liquidHoldsNoState,
                [](Search& search, const PairProblem& pair) {
                    return singlePhasePair(search, pair, Region::Subcooled).count;
                });
        }
    }
    EXPECT_GT(passedOver, 0);
    const Search search(1e-6f, JumpSide::Any, calc);
    // The mixture of quality 0.1 at 5 MPa (h 1317.9, s 3.2263) lies 0.018
    // kJ/kg K above the saturated liquid of its enthalpy (at 8.03 MPa).
    const std::array<float, 4> wetState = mixtureState(5.0f, 0.1f, calc);
    const PairProblem wet{wetState[1], wetState[0], Quantity::Entropy, Quantity::Enthalpy, true};
    EXPECT_TRUE(liquidHoldsNoState(search, wet)) << wet.h << " " << wet.rho;
    // Water at 5 MPa and 200 deg C holds its own pair.
    const std::array<float, 4> waterState = phaseState(true, 5.0f, 200.0f, calc);
    const PairProblem water{waterState[1], waterState[0], Quantity::Entropy, Quantity::Enthalpy,
                            true};
    EXPECT_FALSE(liquidHoldsNoState(search, water));
    const Search above(1e-6f, JumpSide::Above, calc);
    EXPECT_FALSE(liquidHoldsNoState(above, wet));
}

}  // namespace
}  // namespace h2oprops::bracketed
