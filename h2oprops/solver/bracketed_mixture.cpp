// The bracketed search of the saturated mixture of a pair of two properties:
// the pressure at which the mixture of the known density has the known
// enthalpy (FLAG 3), or that of one known value has the other ((h, s),
// (rho, e)).
#include <cmath>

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
