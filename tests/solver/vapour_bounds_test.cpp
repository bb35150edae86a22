// The bounds of the vapour fits over boxes of pressure and temperature by
// which a pair without a FLAG passes over the vapour: every vapour value of a
// box lies within them, and no vapour state is passed over.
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

// A fine scan of every pressure interval (its ends and the float below its
// top included) at every 0.5 K from the line up, and just above the line,
// where the vapour entropy fit above 17.5 MPa turns steeply: each finite value
// lies within the bounds of its box and of its interval's row.
TEST(VapourBounds, EveryVapourValueOfABoxLiesWithinItsBounds) {
    expectEveryValueWithinBounds([](bool fromVolume, Calculation& calc, auto& report) {
        const VapourBounds& b = vapourBoundsOf(fromVolume);
        const PropertyFits& inner = fitsOf(fromVolume ? Quantity::Energy : Quantity::Enthalpy);
        const PropertyFits& outer = fromVolume ? shownDensityFits() : fitsOf(Quantity::Entropy);
        for (std::size_t i = 0; i < VapourBounds::pressures; ++i) {
            const float lo = b.P[i];
            const float hi = b.P[i + 1];
            constexpr int points = 12;
            for (int k = 0; k <= points + 1; ++k) {
                const float P =
                    k == points + 1
                        ? std::nextafter(hi, 0.0f)
                        : store(ext(lo) * power(ext(hi) / ext(lo), static_cast<Ext>(k) / points));
                const float Ts = TSAT(P, calc);
                const float floor = Ts > temperatureLow ? Ts : temperatureLow;
                std::vector<float> temperatures;
                for (const Ext above : {0.0L, 1e-4L, 1e-3L, 0.01L, 0.03L, 0.1L, 0.2L}) {
                    temperatures.push_back(store(ext(floor) + above));
                }
                for (Ext T = ext(floor) + 0.5L; T < ext(temperatureHigh); T += 0.5L) {
                    temperatures.push_back(store(T));
                }
                temperatures.push_back(temperatureHigh);
                for (const float T : temperatures) {
                    if (!(T <= temperatureHigh)) continue;
                    const std::array<float, 2> v{inner.vapour(P, T, calc),
                                                 outer.vapour(P, T, calc)};
                    const Ext offset = ext(T) - ext(floor);
                    for (std::size_t j = 0; j < VapourBounds::temperatures; ++j) {
                        const bool last = j + 1 == VapourBounds::temperatures;
                        if (!(offset >= ext(b.T[j]) && (last || offset <= ext(b.T[j + 1])))) {
                            continue;
                        }
                        for (std::size_t q = 0; q < 2; ++q) {
                            if (!std::isfinite(v[q])) continue;
                            const std::array<float, 4>& box = b.box[i][j];
                            const std::array<float, 4>& row = b.row[i];
                            report(v[q] >= box[2 * q] && v[q] <= box[2 * q + 1] &&
                                       v[q] >= row[2 * q] && v[q] <= row[2 * q + 1],
                                   [&](auto& out) {
                                       out << "fit " << q << " at P " << P << " T " << T << ": "
                                           << v[q] << " outside [" << box[2 * q] << ", "
                                           << box[2 * q + 1] << "]";
                                   });
                        }
                    }
                }
            }
        }
    });
}

// Wherever the bounds say the vapour holds no state of a pair, its search
// finds none: the pairs of mixtures and of vapours over the whole range, at
// every tolerance a request may give, with either value moved by up to 2 %.
TEST(VapourBounds, NoVapourStateIsPassedOver) {
    MessageLine messages;
    Calculation calc(messages);
    const float tolerances[] = {0.0f, 1e-6f, 1e-4f, 1e-2f};
    const float moves[] = {1.0f, 0.999f, 1.001f, 0.99f, 1.01f, 0.98f, 1.02f};
    int passedOver = 0;
    for (int i = 0; i <= 60; ++i) {
        const float P = store(ext(pressureLow) * power(ext(pressureHigh) / ext(pressureLow),
                                                       static_cast<Ext>(i) / 60.0L));
        const float Ts = TSAT(P, calc);
        std::vector<std::array<float, 4>> states;  // h, s, rho, e
        for (const float x : {0.5f, 0.8f, 0.9f, 0.97f, 1.0f})
            states.push_back(mixtureState(P, x, calc));
        for (const float above : {0.5f, 5.0f, 50.0f}) {
            const float T = store(ext(Ts) + above);
            if (!(T <= temperatureHigh)) continue;
            states.push_back(phaseState(false, P, T, calc));
        }
        SCOPED_TRACE(testing::Message() << "from P " << P);
        for (const std::array<float, 4>& st : states) {
            passedOver += expectNoStatePassedOver(
                st, moves, tolerances, calc, vapourHoldsNoState,
                [](Search& search, const PairProblem& pair) {
                    return singlePhasePair(search, pair, Region::Superheated).count;
                });
        }
    }
    EXPECT_GT(passedOver, 0);
    const Search search(1e-6f, JumpSide::Any, calc);
    // The mixture of quality 0.9 at 1 MPa: h 2576.2, s 6.142.
    EXPECT_TRUE(vapourHoldsNoState(
        search, PairProblem{6.142153f, 2576.228f, Quantity::Entropy, Quantity::Enthalpy, true}));
    // Steam at 1 MPa and 300 deg C holds its own pair.
    EXPECT_FALSE(vapourHoldsNoState(
        search, PairProblem{7.1199665f, 3054.166f, Quantity::Entropy, Quantity::Enthalpy, true}));
    EXPECT_FALSE(vapourHoldsNoState(
        search, PairProblem{3.8839285f, 2796.6948f, Quantity::Density, Quantity::Energy, true}));
    // The mixture of quality 0.9 at 10 MPa (h 2593.0, s 5.389): above 9.9 MPa
    // the finer pressure intervals keep the boxes beside the line, where the
    // saturated vapour's enthalpy falls with the pressure, from holding it.
    const std::array<float, 4> wetState = mixtureState(10.0f, 0.9f, calc);
    const PairProblem wet{wetState[1], wetState[0], Quantity::Entropy, Quantity::Enthalpy, true};
    EXPECT_TRUE(vapourHoldsNoState(search, wet)) << wet.h << " " << wet.rho;
    const Search above(1e-6f, JumpSide::Above, calc);
    EXPECT_FALSE(vapourHoldsNoState(
        above, PairProblem{6.142153f, 2576.228f, Quantity::Entropy, Quantity::Enthalpy, true}));
}

}  // namespace
}  // namespace h2oprops::bracketed
