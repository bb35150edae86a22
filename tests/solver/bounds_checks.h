// What the bounds by which a pair without a FLAG passes over a region must
// show, shared by the mixture's, the vapour's and the liquid's: a fine scan
// finds every value within its bounds, and the region's search finds no state
// wherever the bounds rule one out.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <span>

#include "h2oprops/correlations/message_line.h"
#include "h2oprops/correlations/precision.h"
#include "h2oprops/correlations/saturated_liquid.h"
#include "h2oprops/correlations/saturated_vapour.h"
#include "h2oprops/solver/bracketed_regions.h"

namespace h2oprops::bracketed {

/// The known values (h, s, rho, e) of the mixture of quality x at P, by the
/// lever rule from the saturated values.
inline std::array<float, 4> mixtureState(float P, float x, Calculation& calc) {
    const PropertyFits& entropy = fitsOf(Quantity::Entropy);
    const PropertyFits& energy = fitsOf(Quantity::Energy);
    auto lever = [&](float liquid, float vapour) {
        return store(ext(liquid) + x * (ext(vapour) - ext(liquid)));
    };
    const float v = lever(VF(P, calc), VG(P, calc));
    return {lever(HF(P, calc), HG(P, calc)),
            lever(entropy.liquidLine(P, calc), entropy.vapourLine(P, calc)), store(1.0L / ext(v)),
            lever(energy.liquidLine(P, calc), energy.vapourLine(P, calc))};
}

/// Those of the liquid (or the vapour) at (P, T), the density as shown.
inline std::array<float, 4> phaseState(bool liquid, float P, float T, Calculation& calc) {
    const StateFit fits[] = {
        liquid ? fitsOf(Quantity::Enthalpy).liquid : fitsOf(Quantity::Enthalpy).vapour,
        liquid ? fitsOf(Quantity::Entropy).liquid : fitsOf(Quantity::Entropy).vapour,
        liquid ? shownDensityFits().liquid : shownDensityFits().vapour,
        liquid ? fitsOf(Quantity::Energy).liquid : fitsOf(Quantity::Energy).vapour};
    return {fits[0](P, T, calc), fits[1](P, T, calc), fits[2](P, T, calc), fits[3](P, T, calc)};
}

/// Runs `scan(fromVolume, calc, report)` for (h, s) and for (rho, e); the
/// scan calls `report(within, describe)` for each value it checks, where
/// `describe(stream)` says which value it was. The first five values outside
/// their bounds are failures of their own, and none may be.
template <class Scan>
void expectEveryValueWithinBounds(Scan scan) {
    for (const bool fromVolume : {false, true}) {
        MessageLine messages;
        Calculation calc(messages);
        int outside = 0;
        auto report = [&](bool within, auto describe) {
            if (within || ++outside > 5) return;
            testing::Message message;
            message << (fromVolume ? "(rho, e) " : "(h, s) ");
            describe(message);
            ADD_FAILURE() << message;
        };
        scan(fromVolume, calc, report);
        EXPECT_EQ(outside, 0) << (fromVolume ? "(rho, e)" : "(h, s)");
    }
}

/// The two pairs of a state (h, s, rho, e), either value of each moved by
/// each factor of `moves`, at each tolerance: wherever `ruledOut(search,
/// pair)` says the region holds no state, `search(search, pair)` (the
/// region's search) finds none. Returns how many pairs were ruled out.
template <class RuledOut, class RegionSearch>
int expectNoStatePassedOver(const std::array<float, 4>& state, std::span<const float> moves,
                            std::span<const float> tolerances, Calculation& calc, RuledOut ruledOut,
                            RegionSearch search) {
    int passedOver = 0;
    for (const float move : moves) {
        for (const bool first : {false, true}) {
            const PairProblem entropy{first ? state[1] : store(ext(state[1]) * move),
                                      first ? store(ext(state[0]) * move) : state[0],
                                      Quantity::Entropy, Quantity::Enthalpy, true};
            const PairProblem energy{first ? store(ext(state[2]) * move) : state[2],
                                     first ? state[3] : store(ext(state[3]) * move),
                                     Quantity::Density, Quantity::Energy, true};
            for (const float tolerance : tolerances) {
                for (const PairProblem& pair : {entropy, energy}) {
                    Search at(tolerance, JumpSide::Any, calc);
                    if (!ruledOut(at, pair)) continue;
                    ++passedOver;
                    EXPECT_EQ(search(at, pair), 0)
                        << (pair.outer == Quantity::Density ? "(rho, e) " : "(h, s) ") << pair.rho
                        << " " << pair.h << " tol " << tolerance;
                }
            }
        }
    }
    return passedOver;
}

}  // namespace h2oprops::bracketed
