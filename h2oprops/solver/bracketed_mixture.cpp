// The bracketed search of the saturated mixture of a pair of two properties:
// the pressure at which the mixture of the known density has the known
// enthalpy (FLAG 3), or that of one known value has the other ((h, s),
// (rho, e)).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "h2oprops/correlations/message_line.h"
#include "h2oprops/correlations/precision.h"
#include "h2oprops/correlations/saturated_liquid.h"
#include "h2oprops/correlations/saturated_vapour.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/correlations/subcooled_liquid.h"
#include "h2oprops/correlations/subcooled_slopes.h"
#include "h2oprops/correlations/superheated_vapour.h"
#include "h2oprops/solver/bracket_search.h"
#include "h2oprops/solver/bracketed_regions.h"

namespace h2oprops::bracketed {
// The lever rule of the two-phase set: (vapour - liquid) times the fraction
// plus liquid, and where a mixture value lies between the phases.
float lever(float liquid, float vapour, float fraction) {
    return store((ext(vapour) - ext(liquid)) * ext(fraction) + ext(liquid));
}
float leverFraction(float liquid, float vapour, float mixture) {
    return store((ext(liquid) - ext(mixture)) / (ext(liquid) - ext(vapour)));
}

namespace {

// A pair without a FLAG in the mixture: the quality from one value at P
// (the enthalpy of (h, s), the volume of (rho, e)), inside the dome from 0 to
// 1, and the other value of that mixture (the entropy, the energy) against
// the known one. Where the first value lies outside the dome the pressure
// holds no mixture of it.
RegionResult mixtureOfShownPair(Search& search, const PairProblem& pair) {
    RegionResult result;
    result.region = Region::Saturated;
    const bool fromVolume = pair.outer == Quantity::Density;
    const PropertyFits& matched = fitsOf(fromVolume ? pair.inner : pair.outer);
    const float v = store(1.0L / ext(pair.rho));
    const float K = fromVolume ? pair.h : pair.rho;
    auto fraction = [&](float P) {
        return fromVolume ? leverFraction(VF(P, search.calc), VG(P, search.calc), v)
                          : leverFraction(HF(P, search.calc), HG(P, search.calc), pair.h);
    };
    // Inside the dome from 0 to 1: at least 0 there, and on both sides of
    // its edges as continuous as the fraction.
    auto inside = [&](float P) {
        const Ext x = ext(fraction(P));
        return x < 1.0L - x ? x : 1.0L - x;
    };
    auto residual = [&](float P) {
        ++search.evaluations;
        const float x = fraction(P);
        Point point;
        point.x = P;
        point.miss = x >= 0.0f && x <= 1.0f ? 0.0f : infinity;
        point.value =
            lever(matched.liquidLine(P, search.calc), matched.vapourLine(P, search.calc), x);
        point.f = store(ext(K) - ext(point.value));
        return point;
    };
    const float scale = scaleOf(K);
    RootRules rules{pressureScanOfPair * search.scanFactor, true, false, scale, 0.0f};
    rules.boundaries =
        fromVolume ? boundaryTables().mixturePairOfP : boundaryTables().mixtureEntropyPairOfP;
    rules.rootsBesideEdges = true;
    rules.skipMissedIntervals = true;
    rules.skipFarIntervals = true;
    result.known = matched.keyword;
    result.pressureUnknown = true;
    Roots roots = findRoots(residual, pressureLow, pressureHigh, rules, search.tolerance, inside);
    // From the highest pressure of the liquid fits on, the saturated values
    // bend most toward the critical point, and one interval of the scan may
    // hold two states close together: that stretch is scanned again,
    // gathered toward the highest pressure. The dome is widest at its lowest
    // pressure: where the first value lies outside it there, it does at every
    // higher pressure.
    const float from = subcool::highestPressure;
    if (roots.count == 0 && inside(from) >= 0) {
        RootRules top = rules;
        top.intervals = 2 * unknownScan;
        top.logarithmic = false;
        top.gather = Gather::High;
        const Roots near = findRoots(residual, from, pressureHigh, top, search.tolerance, inside);
        if (near.count > 0) roots = near;
    }
    result.count = roots.count;
    if (roots.count == 0) {
        result.limit = roots.nearestEnd.miss > 0
                           ? Limit::SaturationLine
                           : (roots.nearestIsLow ? Limit::PressureLow : Limit::PressureHigh);
        result.miss = store(magnitude(roots.nearestEnd.f) / ext(scale));
        if (!inJump(search, roots, result)) return result;
    }
    result.P = chosenRoot(search, roots, result).x;
    result.T = TSAT(result.P, search.calc);
    return result;
}

}  // namespace

const SaturatedBounds& saturatedBoundsOf(bool fromVolume) {
    auto spread = [](bool volume) {
        const PropertyFits& matched = fitsOf(volume ? Quantity::Energy : Quantity::Entropy);
        const Boundaries& ends =
            volume ? boundaryTables().mixturePairOfP : boundaryTables().mixtureEntropyPairOfP;
        auto values = [&](float P, Calculation& calc) {
            return std::array<float, 4>{volume ? VF(P, calc) : HF(P, calc),
                                        volume ? VG(P, calc) : HG(P, calc),
                                        matched.liquidLine(P, calc), matched.vapourLine(P, calc)};
        };
        constexpr int inside = 4;
        SaturatedBounds b;
        constexpr auto last = static_cast<int>(SaturatedBounds::fine);
        b.fineP.resize(SaturatedBounds::fine + 1);
        b.fineLow.resize(SaturatedBounds::fine);
        b.fineHigh.resize(SaturatedBounds::fine);
        for (int i = 0; i <= last; ++i) {
            const Ext t = static_cast<Ext>(i) / static_cast<Ext>(last);
            b.fineP[static_cast<std::size_t>(i)] =
                i == 0
                    ? pressureLow
                    : (i == last ? pressureHigh : logarithmicPoint(pressureLow, pressureHigh, t));
        }
        for (std::size_t i = 0; i <= SaturatedBounds::intervals; ++i) {
            b.P[i] = b.fineP[i * SaturatedBounds::split];
        }
        // A calculation of its own for each interval, which keeps few values.
        for (std::size_t i = 0; i < SaturatedBounds::fine; ++i) {
            MessageLine messages;
            Calculation calc(messages);
            const float lo = b.fineP[i];
            const float hi = b.fineP[i + 1];
            std::vector<float> at{lo, hi};
            for (int j = 1; j < inside; ++j) {
                at.push_back(logarithmicPoint(lo, hi, static_cast<Ext>(j) / inside));
            }
            for (const Boundary& end : ends) {
                for (const float x : {end.below, end.above}) {
                    if (x > lo && x < hi) at.push_back(x);
                }
            }
            std::sort(at.begin(), at.end());
            std::array<float, 4> least{};
            std::array<float, 4> most{};
            std::array<Ext, 4> step{};
            std::array<float, 4> before{};
            std::array<int, 4> sense{};
            std::array<bool, 4> turned{};
            for (std::size_t j = 0; j < at.size(); ++j) {
                const std::array<float, 4> v = values(at[j], calc);
                for (std::size_t k = 0; k < 4; ++k) {
                    if (j == 0 || !(v[k] >= least[k])) least[k] = v[k];
                    if (j == 0 || !(v[k] <= most[k])) most[k] = v[k];
                    if (j > 0) {
                        const Ext change = ext(v[k]) - ext(before[k]);
                        const Ext d = magnitude(change);
                        if (!(d <= step[k])) step[k] = d;
                        const int now = change > 0 ? 1 : (change < 0 ? -1 : 0);
                        if (now != 0 && sense[k] != 0 && now != sense[k]) turned[k] = true;
                        if (now != 0) sense[k] = now;
                    }
                    before[k] = v[k];
                }
            }
            for (std::size_t k = 0; k < 4; ++k) {
                const Ext room = turned[k] ? step[k] : 1e-6L * magnitude(ext(most[k]));
                b.fineLow[i][k] = store(ext(least[k]) - room);
                b.fineHigh[i][k] = store(ext(most[k]) + room);
            }
        }
        // Each interval the union of its finer ones, each group that of its
        // intervals.
        auto unite = [](std::span<const std::array<float, 4>> lows,
                        std::span<const std::array<float, 4>> highs, std::size_t count,
                        std::span<std::array<float, 4>> low, std::span<std::array<float, 4>> high) {
            for (std::size_t i = 0; i < low.size(); ++i) {
                for (std::size_t k = 0; k < 4; ++k) {
                    float least = infinity;
                    float most = -infinity;
                    for (std::size_t f = i * count; f < (i + 1) * count; ++f) {
                        if (!(lows[f][k] >= least)) least = lows[f][k];
                        if (!(highs[f][k] <= most)) most = highs[f][k];
                    }
                    low[i][k] = least;
                    high[i][k] = most;
                }
            }
        };
        unite(b.fineLow, b.fineHigh, SaturatedBounds::split, b.low, b.high);
        unite(b.low, b.high, SaturatedBounds::perGroup, b.groupLow, b.groupHigh);
        return b;
    };
    return spreadOnce(fromVolume, spread);
}

bool mixtureHoldsNoState(const Search& search, const PairProblem& pair) {
    // With a side of a jump asked for, the end of a jump of the residual is a
    // state, whose quality may lie outside the dome and whose value may miss
    // the known one by the jump: the bounds cannot tell.
    if (search.side != JumpSide::Any) return false;
    const bool fromVolume = pair.outer == Quantity::Density;
    const SaturatedBounds& b = saturatedBoundsOf(fromVolume);
    const Ext w = fromVolume ? 1.0L / ext(pair.rho) : ext(pair.h);
    const Ext K = fromVolume ? ext(pair.h) : ext(pair.rho);
    const Ext margin = boundsMargin(search, fromVolume ? pair.h : pair.rho);
    if (!std::isfinite(static_cast<double>(w)) || !std::isfinite(static_cast<double>(K))) {
        return false;
    }
    // Whether the mixture holds no state where the four values lie within
    // [lo, hi]: the quality (w - a) / (b - a) of the first two, the lever
    // c + x (d - c) of the other two.
    auto empty = [&](const std::array<float, 4>& lo, const std::array<float, 4>& hi) {
        // Inside the dome w lies between the first two values; where their
        // bounds overlap (toward the critical point) the quality is bounded
        // by the dome alone.
        constexpr Ext slack = 1e-5L;
        const Ext width = slack * magnitude(w);
        if (w < ext(lo[0]) - width || w > ext(hi[1]) + width) return true;
        const Ext gapLow = ext(lo[1]) - ext(hi[0]);
        const Ext gapHigh = ext(hi[1]) - ext(lo[0]);
        if (!std::isfinite(static_cast<double>(gapHigh))) return false;
        Ext xLow = 0;
        Ext xHigh = 1;
        if (gapLow > 0) {
            const Ext numLow = w - ext(hi[0]);
            const Ext numHigh = w - ext(lo[0]);
            xLow = numLow >= 0 ? numLow / gapHigh : numLow / gapLow;
            xHigh = numHigh >= 0 ? numHigh / gapLow : numHigh / gapHigh;
            if (xHigh < -slack || xLow > 1.0L + slack) return true;
            if (xLow < 0) xLow = 0;
            if (xHigh > 1) xHigh = 1;
        }
        const Ext spanLow = ext(lo[3]) - ext(hi[2]);
        const Ext spanHigh = ext(hi[3]) - ext(lo[2]);
        Ext least = xLow * spanLow;
        Ext most = least;
        for (const Ext x : {xLow, xHigh}) {
            for (const Ext span : {spanLow, spanHigh}) {
                const Ext product = x * span;
                if (product < least) least = product;
                if (product > most) most = product;
            }
        }
        least += ext(lo[2]);
        most += ext(hi[2]);
        if (!std::isfinite(static_cast<double>(least)) ||
            !std::isfinite(static_cast<double>(most))) {
            return false;
        }
        return K < least - margin || K > most + margin;
    };
    // A group of intervals at once, and its intervals one by one where the
    // group's wider bounds cannot tell; from the highest pressure down, as
    // the stretch inside the dome, where a state may lie, ends at its highest
    // pressure on the line that a state of a single phase lies next to.
    for (std::size_t g = SaturatedBounds::groups; g-- > 0;) {
        if (empty(b.groupLow[g], b.groupHigh[g])) continue;
        for (std::size_t i = (g + 1) * SaturatedBounds::perGroup;
             i-- > g * SaturatedBounds::perGroup;) {
            if (empty(b.low[i], b.high[i])) continue;
            for (std::size_t f = (i + 1) * SaturatedBounds::split;
                 f-- > i * SaturatedBounds::split;) {
                if (!empty(b.fineLow[f], b.fineHigh[f])) return false;
            }
        }
    }
    return true;
}

RegionResult mixturePair(Search& search, const PairProblem& pair) {
    if (pair.asShown) return mixtureOfShownPair(search, pair);
    RegionResult result;
    result.region = Region::Saturated;
    const PropertyFits& inner = fitsOf(pair.inner);
    const float v = store(1.0L / ext(pair.rho));
    // The quality of the known density at P; inside the dome from 0 to 1.
    auto quality = [&](float P) {
        return leverFraction(VF(P, search.calc), VG(P, search.calc), v);
    };
    auto inside = [&](float P) {
        const float x = quality(P);
        return x >= 0.0f && x <= 1.0f;
    };
    // The liquid volume grows and the vapour volume shrinks with the pressure,
    // so a density lies inside the dome from the lowest pressure up to the
    // one where it meets a saturated phase: that end is found by bisection to
    // adjacent floats, and the enthalpy is matched below it.
    float lo = pressureLow;
    float hi = pressureHigh;
    if (!inside(lo)) {
        result.limit = Limit::SaturationLine;
        return result;
    }
    if (!inside(hi)) {
        for (;;) {
            const float mid = store(0.5L * (ext(lo) + ext(hi)));
            if (!(mid > lo && mid < hi)) break;
            if (inside(mid)) {
                lo = mid;
            } else {
                hi = mid;
            }
        }
        hi = lo;
        lo = pressureLow;
    }
    auto residual = [&](float P) {
        ++search.evaluations;
        Point point;
        point.x = P;
        point.value =
            lever(inner.liquidLine(P, search.calc), inner.vapourLine(P, search.calc), quality(P));
        point.f = store(ext(pair.h) - ext(point.value));
        return point;
    };
    const float scale = scaleOf(pair.h);
    RootRules rules{pressureScanOfPair * search.scanFactor, true, false, scale, 0.0f};
    rules.boundaries = boundaryTables().mixturePairOfP;
    result.known = inner.keyword;
    result.pressureUnknown = true;
    const Roots roots = findRoots(residual, lo, hi, rules, search.tolerance);
    result.count = roots.count;
    if (roots.count == 0) {
        // The enthalpy of the mixture rises with the pressure at a fixed
        // density: below the lowest pressure, or beyond the saturated phase.
        result.limit = roots.nearestIsLow
                           ? Limit::PressureLow
                           : (hi < pressureHigh ? Limit::SaturationLine : Limit::PressureHigh);
        result.miss = store(magnitude(roots.nearestEnd.f) / ext(scale));
        if (!inJump(search, roots, result)) return result;
    }
    result.P = chosenRoot(search, roots, result).x;
    result.T = TSAT(result.P, search.calc);
    return result;
}

}  // namespace h2oprops::bracketed
