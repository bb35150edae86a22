// The bracketed searches of one single phase: the unknown P or T of FLAG 4 to
// 7 in the liquid or the vapour, the state on the saturation line, and the
// nested search of FLAG 3 in one phase.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "h2oprops/correlations/catalogue.h"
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
// ---------------------------------------------------------------- properties

namespace {

// The internal energy e = h - P v of each phase, as the evaluators write it;
// MPa times m^3/kg is MJ/kg, hence 1000 for kJ/kg.
float energy(float h, float P, float v) {
    return store(ext(h) - ext(P) * ext(v) * 1000.0f);
}
float liquidEnergy(float P, float T, Calculation& calc) {
    return energy(context::HFSUB(P, T, calc), P, context::VFSUB(P, T, calc));
}
float vapourEnergy(float P, float T, Calculation& calc) {
    return energy(context::HGSUB(P, T, calc), P, context::VGSUB(P, T, calc));
}
float saturatedLiquidEnergy(float P, Calculation& calc) {
    return energy(HF(P, calc), P, VF(P, calc));
}
float saturatedVapourEnergy(float P, Calculation& calc) {
    return energy(HG(P, calc), P, VG(P, calc));
}

}  // namespace

const PropertyFits& fitsOf(Quantity property) {
    const BoundaryTables& b = boundaryTables();
    static const PropertyFits density{
        context::DFSUB,     context::DGSUP, context::DF, context::DG,         Correlation::DFSUB,
        Correlation::DGSUP, "rho",          true,        &b.liquidDensityOfT, &b.vapourDensityOfP};
    static const PropertyFits enthalpy{
        context::HFSUB,       context::HGSUB,      context::HF, context::HG,
        Correlation::HFSUB,   Correlation::HGSUB,  "h",         false,
        &b.liquidEnthalpyOfT, &b.vapourEnthalpyOfP};
    static const PropertyFits entropy{
        context::SFSUB,      context::SGSUB,     context::SF, context::SG,
        Correlation::SFSUB,  Correlation::SGSUB, "s",         false,
        &b.liquidEntropyOfT, &b.vapourEntropyOfP};
    static const PropertyFits internalEnergy{liquidEnergy,
                                             vapourEnergy,
                                             saturatedLiquidEnergy,
                                             saturatedVapourEnergy,
                                             Correlation::count,
                                             Correlation::count,
                                             "e",
                                             false,
                                             &b.liquidEnergyOfT,
                                             &b.vapourEnergyOfP};
    switch (property) {
        case Quantity::Density:
            return density;
        case Quantity::Entropy:
            return entropy;
        case Quantity::Energy:
            return internalEnergy;
        default:
            return enthalpy;
    }
}

namespace {
float reciprocal(float v) {
    return store(1.0L / ext(v));
}
float liquidShownDensity(float P, float T, Calculation& calc) {
    return reciprocal(context::VFSUB(P, T, calc));
}
float vapourShownDensity(float P, float T, Calculation& calc) {
    return reciprocal(context::VGSUB(P, T, calc));
}
float saturatedLiquidShownDensity(float P, Calculation& calc) {
    return reciprocal(VF(P, calc));
}
float saturatedVapourShownDensity(float P, Calculation& calc) {
    return reciprocal(VG(P, calc));
}
}  // namespace

const PropertyFits& shownDensityFits() {
    const BoundaryTables& b = boundaryTables();
    static const PropertyFits shown{liquidShownDensity,
                                    vapourShownDensity,
                                    saturatedLiquidShownDensity,
                                    saturatedVapourShownDensity,
                                    Correlation::VFSUB,
                                    Correlation::VGSUB,
                                    "rho",
                                    true,
                                    &b.liquidDensityOfT,
                                    &b.vapourDensityOfP};
    return shown;
}

bool shownIn(bool liquid, float P, float T, Calculation& calc) {
    const float Ps = PSAT(T, calc);
    return liquid ? P > Ps : P < Ps;
}

Region regionOnLineOf(const PropertyFits& fits, float Pline, float K, Calculation& calc) {
    if (fits.liquidHolderOfMore) {
        if (fits.liquidLine(Pline, calc) < K) return Region::Subcooled;
        if (fits.vapourLine(Pline, calc) > K) return Region::Superheated;
    } else {
        if (fits.liquidLine(Pline, calc) > K) return Region::Subcooled;
        if (fits.vapourLine(Pline, calc) < K) return Region::Superheated;
    }
    return Region::Saturated;
}

// ---------------------------------------------------------------- one unknown

// The known value less the saturated value of the phase at the line.
float lineResidual(Search& search, const OneUnknown& problem, bool liquid) {
    const PropertyFits& fits = fitsOf(problem.known);
    const float P = problem.Pline;
    const float saturated =
        liquid ? fits.liquidLine(P, search.calc) : fits.vapourLine(P, search.calc);
    return store(ext(problem.K) - ext(saturated));
}

// Where the residual of one region may jump: the subcooled fits of the
// temperature through the saturated liquid at PSAT(T), the superheated fits of
// the pressure through TSAT(P) and the saturated vapour at P. The liquid fits
// of the pressure and the vapour fits of the temperature have no piece ends.
std::span<const Boundary> boundariesOf(const OneUnknown& problem, bool liquid) {
    const PropertyFits& fits = fitsOf(problem.known);
    if (liquid && problem.temperatureUnknown) return *fits.liquidOfT;
    if (!liquid && !problem.temperatureUnknown) return *fits.vapourOfP;
    return {};
}

RegionResult singlePhase(Search& search, const OneUnknown& problem, Region region) {
    const bool liquid = region == Region::Subcooled;
    RegionResult result;
    result.region = region;
    const PropertyFits& fits = fitsOf(problem.known);
    const StateFit fit = liquid ? fits.liquid : fits.vapour;
    result.fit = liquid ? fits.liquidName : fits.vapourName;
    result.known = fits.keyword;
    result.pressureUnknown = !problem.temperatureUnknown;

    // The region's own interval of the unknown, and which end is the line.
    float lo;
    float hi;
    Limit lowLimit;
    Limit highLimit;
    if (problem.temperatureUnknown) {
        const float Ts = TSAT(problem.P, search.calc);
        lo = liquid ? temperatureLow : (Ts > temperatureLow ? Ts : temperatureLow);
        hi = liquid ? (Ts < liquidTemperatureHigh ? Ts : liquidTemperatureHigh) : temperatureHigh;
        // An end of the interval is the saturation line only where the line
        // lies inside the fixed range.
        lowLimit = liquid || !(Ts > temperatureLow) ? Limit::TemperatureLow : Limit::SaturationLine;
        highLimit = liquid ? (Ts < liquidTemperatureHigh ? Limit::SaturationLine : Limit::FitRange)
                           : Limit::TemperatureHigh;
    } else {
        if (liquid && problem.T > liquidTemperatureHigh) {
            result.limit = Limit::FitRange;
            return result;
        }
        const float Ps = problem.Pline;
        lo = liquid ? (Ps > pressureLow ? Ps : pressureLow) : pressureLow;
        hi = liquid ? pressureHigh : (Ps < pressureHigh ? Ps : pressureHigh);
        lowLimit = liquid && Ps > pressureLow ? Limit::SaturationLine : Limit::PressureLow;
        highLimit = liquid || !(Ps < pressureHigh) ? Limit::PressureHigh : Limit::SaturationLine;
    }
    if (!(lo <= hi)) {
        // The region has no states at the known value: the line lies beyond
        // the fixed range.
        result.limit = liquid == problem.temperatureUnknown ? lowLimit : highLimit;
        return result;
    }

    auto residual = [&](float x) {
        ++search.evaluations;
        const float P = problem.temperatureUnknown ? problem.P : x;
        const float T = problem.temperatureUnknown ? x : problem.T;
        Point point;
        point.x = x;
        point.value = fit(P, T, search.calc);
        point.f = store(ext(problem.K) - ext(point.value));
        if (problem.asShown && !shownIn(liquid, P, T, search.calc)) point.miss = infinity;
        return point;
    };
    // Above its highest pressure the liquid fits no longer depend on the
    // pressure; a scan point there shows such a stretch as a run of roots.
    const bool edge = !problem.temperatureUnknown;
    const float scale = scaleOf(problem.K);
    // The saturation end of the interval: the high end for the liquid's
    // temperature and the vapour's pressure, the low end otherwise.
    const bool lineAtHigh = liquid == problem.temperatureUnknown;
    const Gather gather =
        search.scanFactor == 1 ? Gather::Evenly : (lineAtHigh ? Gather::High : Gather::Low);
    // The liquid density of a temperature takes the saturated liquid's at
    // PSAT(T), which may jump where that pressure passes from one piece of
    // its fit to the next.
    std::array<float, 16> jumps{};
    std::size_t jumpCount = 0;
    if (liquid && problem.temperatureUnknown && problem.known == Quantity::Density) {
        for (const float end : densityPieceEnds()) {
            const float Tb = TSAT(end, search.calc);
            if (lo < Tb && Tb < hi && jumpCount < jumps.size()) jumps[jumpCount++] = Tb;
        }
    }
    const RootRules rules{unknownScan * search.scanFactor,
                          !problem.temperatureUnknown,
                          edge,
                          scale,
                          0.0f,
                          gather,
                          std::span<const float>(jumps.data(), jumpCount),
                          lineAtHigh ? (highLimit == Limit::SaturationLine ? hi : notANumber)
                                     : (lowLimit == Limit::SaturationLine ? lo : notANumber),
                          lineResidual(search, problem, liquid),
                          boundariesOf(problem, liquid)};
    RootRules turning = rules;
    turning.seekTurns = problem.asShown;
    const Roots roots = findRoots(residual, lo, hi, turning, search.tolerance);
    result.count = roots.count;
    if (liquid && !problem.temperatureUnknown) {
        const Point flat = flatLiquidState(residual, hi, scale, 0.0f);
        if (!std::isnan(flat.x)) {
            result.count = 2;
            result.P = flat.x;
            result.T = problem.T;
            return result;
        }
    }
    if (roots.count == 0) {
        result.limit = roots.nearestIsLow ? lowLimit : highLimit;
        result.miss = store(magnitude(roots.nearestEnd.f) / ext(scale));
        if (!inJump(search, roots, result)) return result;
    }
    if (liquid && !problem.temperatureUnknown && roots.first.x >= abovePressureOfLiquidFits &&
        hi > subcool::highestPressure) {
        result.count = 2;
    }
    const float x = chosenRoot(search, roots, result).x;
    result.P = problem.temperatureUnknown ? problem.P : x;
    result.T = problem.temperatureUnknown ? x : problem.T;
    return result;
}

// The known value moved by the tolerance (at least by rounding) toward the
// saturation line from either side.
float nudged(float K, float tolerance, float direction) {
    Ext near = ext(tolerance);
    const Ext rounding = 4.0L * ext(std::numeric_limits<float>::epsilon());
    if (!(near > rounding)) near = rounding;
    return store(ext(K) * (1.0L + direction * near));
}

RegionResult onLine(Search& search, const OneUnknown& problem) {
    RegionResult result;
    result.region = Region::Saturated;
    const float tol = search.tolerance;
    float P = problem.Pline;
    if (!problem.temperatureUnknown && P > pressureHigh) {
        if (P > nudged(pressureHigh, tol, 1.0L)) {
            // The saturation pressure of the known temperature lies above
            // the range.
            result.limit = Limit::PressureHigh;
            return result;
        }
        // It rounds to just above the highest pressure, where the saturated
        // fits already give their values at the bound.
        P = pressureHigh;
    }
    // A known value within the tolerance of a saturated one lies on the line
    // too: the saturated liquid of a density rounded to float may read as
    // just denser than the line's own.
    const PropertyFits& fits = fitsOf(problem.known);
    const Region below = regionOnLineOf(fits, P, nudged(problem.K, tol, -1.0L), search.calc);
    const Region above = regionOnLineOf(fits, P, nudged(problem.K, tol, 1.0L), search.calc);
    if (below != Region::Saturated && above != Region::Saturated && below == above) {
        result.limit = Limit::SaturationLine;
        return result;
    }
    result.count = 1;
    result.P = P;
    result.T = problem.temperatureUnknown ? TSAT(problem.P, search.calc) : problem.T;
    return result;
}

// ---------------------------------------------------------------- FLAG 3

namespace {

/// The residual of an inner search at pressure P: the known value K less the
/// phase's fit at the trial temperature.
auto innerResidual(Search& search, StateFit fit, float P, float K) {
    return [&search, fit, P, K](float T) {
        ++search.evaluations;
        Point point;
        point.x = T;
        point.f = store(ext(K) - ext(fit(P, T, search.calc)));
        return point;
    };
}

}  // namespace

/// The temperature at which the phase's enthalpy fit meets h at pressure P,
/// searched between lo and hi; where it does not, the end nearer to it, with
/// the relative residual left there.
Point temperatureOfEnthalpy(Search& search, StateFit enthalpy, float P, float h, float lo,
                            float hi) {
    auto residual = innerResidual(search, enthalpy, P, h);
    if (!(lo <= hi)) {
        Point none = residual(lo);
        none.miss = infinity;
        return none;
    }
    const Point a = residual(lo);
    const Point b = residual(hi);
    // The enthalpy of one phase rises with its temperature at fixed pressure,
    // so the ends decide whether it is met; the inner search is finer than the
    // outer one so that its rounding does not move the outer residual.
    if (a.f == 0 || b.f == 0 || opposite(a.f, b.f)) {
        Point root = brent(residual, a, b, 0.01f * search.tolerance);
        const float relative = store(magnitude(root.f) / ext(scaleOf(h)));
        root.miss = relative;
        return root;
    }
    Point end = magnitude(a.f) <= magnitude(b.f) ? a : b;
    end.miss = store(magnitude(end.f) / ext(scaleOf(h)));
    return end;
}

/// Where the inner search of a pair without a FLAG starts: the temperature
/// found at the pressure searched before, and the slope of the residual in
/// the temperature there (negative: the fit rises with the temperature).
struct InnerStart {
    float T = notANumber;
    Ext slope = 0;
};

/// The temperature at which the phase's fit meets the inner value K at
/// pressure P, as temperatureOfEnthalpy finds it, but started from the
/// temperature of the pressure searched before: the outer scan, its bracket
/// searches and the two sides of a piece end ask for neighbouring pressures,
/// whose temperatures lie close together, so that a secant step or two from
/// there brackets the state where the search from the ends of the interval
/// needs seven residuals. A step that leaves the interval looks at that end:
/// the fit rises with the temperature, so an end on the side of the state
/// that still misses it means the phase does not hold K at P. Without a
/// start, or where the steps do not close in, the interval's ends decide as
/// there, the lower end first, whose miss already settles it when the fit
/// exceeds K there.
Point temperatureFromStart(Search& search, StateFit fit, float P, float K, float lo, float hi,
                           InnerStart& start) {
    const float tolerance = 0.01f * search.tolerance;
    const float scale = scaleOf(K);
    auto residual = innerResidual(search, fit, P, K);
    auto missed = [&](Point end) {
        end.miss = store(magnitude(end.f) / ext(scale));
        return end;
    };
    auto found = [&](const Point& a, const Point& b) {
        const bool rising = a.x < b.x;
        Point root = brent(residual, rising ? a : b, rising ? b : a, tolerance);
        if (a.x != b.x) {
            const Ext slope = (ext(b.f) - ext(a.f)) / (ext(b.x) - ext(a.x));
            if (slope < 0) start.slope = slope;
        }
        start.T = root.x;
        return missed(root);
    };
    if (!(lo <= hi)) {
        Point none = residual(lo);
        none.miss = infinity;
        return none;
    }
    if (start.T >= lo && start.T <= hi && start.slope < 0) {
        Point a = residual(start.T);
        if (a.f == 0) return found(a, a);
        Ext slope = start.slope;
        for (int step = 0; step < 6; ++step) {
            // The residual falls as the temperature rises: a positive one
            // lies below the state.
            const bool up = a.f > 0;
            Ext next = ext(a.x) - ext(a.f) / slope;
            if (next > ext(hi)) next = ext(hi);
            if (next < ext(lo)) next = ext(lo);
            float x = store(next);
            if (x == a.x) {
                if (a.x == (up ? hi : lo)) return missed(a);
                x = adjacentFloat(a.x, up ? 1 : -1);
            }
            const Point b = residual(x);
            if (b.f == 0 || opposite(a.f, b.f)) return found(a, b);
            if (b.x == (up ? hi : lo)) return missed(b);
            const Ext secant = (ext(b.f) - ext(a.f)) / (ext(b.x) - ext(a.x));
            if (secant < 0) slope = secant;
            a = b;
        }
    }
    const Point a = residual(lo);
    if (a.f < 0) return missed(a);
    const Point b = residual(hi);
    if (a.f == 0 || b.f == 0 || opposite(a.f, b.f)) return found(a, b);
    return missed(magnitude(a.f) <= magnitude(b.f) ? a : b);
}

// A liquid pair that no pressure holds may lie in a jump of the inner fit:
// the subcooled enthalpy (or energy) jumps at a temperature whose saturation
// pressure ends a piece of its saturated value, and the density does not.
// At each such temperature T the pressure at which the liquid has the known
// outer value is found (the density and the entropy rise with the pressure
// there), and the pair lies in the jump when the inner value falls between
// the fit's values on the two sides of T at that pressure: the limit
// FitJump, or with a side chosen the state at that end. Returns whether it
// does.
bool innerJump(const Search& search, const PairProblem& pair, const PropertyFits& innerFits,
               StateFit outer, RegionResult& result) {
    for (const Boundary& edge : *innerFits.liquidOfT) {
        if (!(edge.below > temperatureLow && edge.above < liquidTemperatureHigh)) continue;
        float lo = PSAT(edge.above, search.calc);
        float hi = subcool::highestPressure;
        auto residual = [&](float P) {
            return store(ext(pair.rho) - ext(outer(P, edge.above, search.calc)));
        };
        const float fLo = residual(lo);
        const float fHi = residual(hi);
        if (!(fLo >= 0 && fHi <= 0) && !(fLo <= 0 && fHi >= 0)) continue;
        const bool rising = fLo >= 0;
        while (adjacentFloat(lo, 1) < hi) {
            const float mid = store(0.5L * (ext(lo) + ext(hi)));
            if (!(mid > lo && mid < hi)) break;
            ((residual(mid) >= 0) == rising ? lo : hi) = mid;
        }
        const StateFit inner = innerFits.liquid;
        const float vb = inner(lo, edge.below, search.calc);
        const float va = inner(lo, edge.above, search.calc);
        const bool between = (vb < pair.h && pair.h < va) || (va < pair.h && pair.h < vb);
        if (!between) continue;
        Jump jump;
        jump.at = edge;
        jump.below.x = lo;
        jump.below.other = edge.below;
        jump.below.value = vb;
        jump.above.x = lo;
        jump.above.other = edge.above;
        jump.above.value = va;
        result.limit = Limit::FitJump;
        result.jump = jump;
        result.fit = innerFits.liquidName;
        result.known = innerFits.keyword;
        result.pressureUnknown = false;
        if (search.side != JumpSide::Any) {
            result.count = 1;
            result.atJump = true;
        }
        return true;
    }
    return false;
}

namespace {

// The lowest pressures of the vapour fits a pair without a FLAG calls, in
// increasing order, read from the correlation table: below them a fit takes
// its values at that pressure, and a state may hold only close to it.
std::span<const float> vapourFitEnds(const PairProblem& pair) {
    auto lowest = [](std::string_view name) { return findCorrelation(name)->arguments[0].lower; };
    auto sorted = [](float a, float b) { return a < b ? std::array{a, b} : std::array{b, a}; };
    static const std::array<float, 2> entropy = sorted(lowest("HGSUB"), lowest("SGSUB"));
    static const std::array<float, 2> energy = sorted(lowest("HGSUB"), lowest("VGSUB"));
    return pair.outer == Quantity::Entropy ? entropy : energy;
}

// The lowest value of a vapour fit of (P, T) over the fixed ranges, or the
// highest of a liquid fit where the liquid lies below the line and within its
// fits' temperatures: from a scan of the saturation line on both sides of
// every piece end, moved by a hundredth for what the scan passes over. The
// enthalpy's are about 2510 kJ/kg (vapour, at 18 MPa) and 1731 kJ/kg
// (liquid, at 357.03 deg C), the energy's about 2349 and 1698 kJ/kg.
float extremeOnLine(Quantity property, bool liquid) {
    const PropertyFits& fits = fitsOf(property);
    MessageLine quiet;
    Calculation calc(quiet);
    Ext extreme = liquid ? -infinity : infinity;
    auto at = [&](float P) {
        const float Ts = TSAT(P, calc);
        const float v =
            liquid ? fits.liquid(P, Ts < liquidTemperatureHigh ? Ts : liquidTemperatureHigh, calc)
                   : fits.vapour(P, Ts > temperatureLow ? Ts : temperatureLow, calc);
        if (liquid ? ext(v) > extreme : ext(v) < extreme) extreme = ext(v);
    };
    constexpr int points = 2048;
    for (int i = 0; i <= points; ++i) {
        at(logarithmicPoint(pressureLow, pressureHigh,
                            static_cast<Ext>(i) / static_cast<Ext>(points)));
    }
    for (const Boundary& edge : boundaryTables().vapourPairOfP) {
        at(edge.below);
        at(edge.above);
    }
    return store(extreme * (liquid ? 1.01L : 0.99L));
}

// The lowest density a liquid state shows, or its highest entropy, over
// the liquid the fits give (18 to 357.03 deg C, from the saturation pressure
// of the temperature up): at a temperature the fits are linear in the
// pressure up to 18 MPa and hold their value above it, so the extremes lie at
// PSAT(T) or at 18 MPa; over the temperature, from a scan on both sides of
// every piece end, moved by a hundredth for what the scan passes over. The
// density's is about 543 kg/m^3 and the entropy's about 3.87 kJ/kg K (537.5
// and 3.91 moved), both at the fits' highest temperature.
float liquidOuterExtreme(Quantity outer) {
    const bool density = outer == Quantity::Density;
    const StateFit fit = density ? shownDensityFits().liquid : fitsOf(outer).liquid;
    MessageLine quiet;
    Calculation calc(quiet);
    Ext extreme = density ? infinity : -infinity;
    auto at = [&](float T) {
        const float Ps = PSAT(T, calc);
        for (const float P : {Ps, subcool::highestPressure}) {
            if (!(P >= Ps)) continue;
            const Ext v = ext(fit(P, T, calc));
            if (density ? v < extreme : v > extreme) extreme = v;
        }
    };
    constexpr int points = 1024;
    for (int i = 0; i <= points; ++i) {
        at(store(ext(temperatureLow) + (ext(liquidTemperatureHigh) - ext(temperatureLow)) *
                                           static_cast<Ext>(i) / static_cast<Ext>(points)));
    }
    const PropertyFits& fits = density ? shownDensityFits() : fitsOf(outer);
    for (const Boundary& edge : *fits.liquidOfT) {
        for (const float T : {edge.below, edge.above}) {
            if (T >= temperatureLow && T <= liquidTemperatureHigh) at(T);
        }
    }
    return store(extreme * (density ? 0.99L : 1.01L));
}

}  // namespace

bool outOfPhase(const PairProblem& pair, Region region, float tolerance) {
    const bool energy = pair.inner == Quantity::Energy;
    if (region == Region::Subcooled) {
        static const float enthalpy = extremeOnLine(Quantity::Enthalpy, true);
        static const float internalEnergy = extremeOnLine(Quantity::Energy, true);
        if (pair.h > (energy ? internalEnergy : enthalpy)) return true;
        // The outer value beyond what any liquid state shows, by more than a
        // root or a scan point may miss it.
        const float allowed = tolerance > acceptance(tolerance) ? tolerance : acceptance(tolerance);
        const Ext slack = 2.0L * ext(allowed) * ext(scaleOf(pair.rho));
        if (pair.outer == Quantity::Density) {
            static const float density = liquidOuterExtreme(Quantity::Density);
            return ext(density) - ext(pair.rho) > slack;
        }
        if (pair.outer == Quantity::Entropy) {
            static const float entropy = liquidOuterExtreme(Quantity::Entropy);
            return ext(pair.rho) - ext(entropy) > slack;
        }
        return false;
    }
    static const float enthalpy = extremeOnLine(Quantity::Enthalpy, false);
    static const float internalEnergy = extremeOnLine(Quantity::Energy, false);
    return pair.h < (energy ? internalEnergy : enthalpy);
}

const VapourBounds& vapourBoundsOf(bool fromVolume) {
    auto spread = [](bool volume) {
        const PropertyFits& innerFits = fitsOf(volume ? Quantity::Energy : Quantity::Enthalpy);
        const PropertyFits& outerFits = volume ? shownDensityFits() : fitsOf(Quantity::Entropy);
        const Boundaries& ends =
            volume ? boundaryTables().vapourPairOfP : boundaryTables().vapourEntropyPairOfP;
        VapourBounds b;
        constexpr auto lastP = static_cast<int>(VapourBounds::pressures);
        constexpr auto split = static_cast<int>(VapourBounds::split);
        constexpr auto wide = static_cast<int>(VapourBounds::coarse - VapourBounds::finer);
        for (int i = 0; i <= lastP; ++i) {
            // In steps of the finer intervals' width.
            const int steps = i <= wide ? i * split : wide * split + (i - wide);
            const Ext t = static_cast<Ext>(static_cast<int>(steps)) /
                          static_cast<Ext>(static_cast<int>(VapourBounds::coarse * split));
            b.P[static_cast<std::size_t>(i)] =
                i == 0
                    ? pressureLow
                    : (i == lastP ? pressureHigh : logarithmicPoint(pressureLow, pressureHigh, t));
        }
        // Offsets above the line, gathered toward it, where the fits bend most.
        constexpr auto lastT = static_cast<int>(VapourBounds::temperatures);
        const Ext span = ext(temperatureHigh) - ext(temperatureLow);
        for (int j = 0; j <= lastT; ++j) {
            const Ext t = static_cast<Ext>(j) / lastT;
            b.T[static_cast<std::size_t>(j)] = j == lastT ? store(span) : store(span * t * t);
        }
        constexpr int inside = 6;
        constexpr int across = 5;
        for (std::size_t i = 0; i < VapourBounds::pressures; ++i) {
            MessageLine messages;
            Calculation calc(messages);
            const float lo = b.P[i];
            const float hi = b.P[i + 1];
            // The ends and the floats beside them, as a fit may jump at an
            // end of the interval.
            std::vector<float> at{lo, hi, std::nextafter(lo, hi), std::nextafter(hi, lo)};
            for (int k = 1; k < inside; ++k) {
                at.push_back(logarithmicPoint(lo, hi, static_cast<Ext>(k) / inside));
            }
            for (const Boundary& end : ends) {
                for (const float x : {end.below, end.above}) {
                    if (x >= lo && x <= hi) at.push_back(x);
                }
            }
            for (const float x :
                 vapourFitEnds(PairProblem{0, 0, volume ? Quantity::Density : Quantity::Entropy,
                                           volume ? Quantity::Energy : Quantity::Enthalpy, true})) {
                if (x > lo && x < hi) at.push_back(x);
            }
            std::sort(at.begin(), at.end());
            // The line rises with the pressure: a box that starts above the
            // highest temperature at the interval's lowest pressure holds no
            // state at any.
            const float lowestTs = TSAT(lo, calc);
            const float lowestFloor = lowestTs > temperatureLow ? lowestTs : temperatureLow;
            for (std::size_t j = 0; j < VapourBounds::temperatures; ++j) {
                if (store(ext(lowestFloor) + ext(b.T[j])) > temperatureHigh) {
                    b.box[i][j] = {infinity, -infinity, infinity, -infinity};
                    continue;
                }
                std::array<Ext, 4> least{infinity, infinity, infinity, infinity};
                std::array<Ext, 4> most{-infinity, -infinity, -infinity, -infinity};
                // The largest step between neighbouring samples, across the
                // temperatures and across the pressures, widens the bounds.
                std::array<Ext, 2> step{};
                std::array<std::array<float, 2>, across> before{};
                bool rowBefore = false;
                for (const float P : at) {
                    const float Ts = TSAT(P, calc);
                    const float floor = Ts > temperatureLow ? Ts : temperatureLow;
                    // Beyond the highest temperature the values there stand
                    // for the box.
                    auto clipped = [&](float offset) {
                        const float T = store(ext(floor) + ext(offset));
                        return T < temperatureHigh ? T : temperatureHigh;
                    };
                    const float bottom = clipped(b.T[j]);
                    const float top = clipped(b.T[j + 1]);
                    std::array<std::array<float, 2>, across> row{};
                    for (int k = 0; k < across; ++k) {
                        const float T =
                            k == across - 1
                                ? top
                                : store(ext(bottom) + (ext(top) - ext(bottom)) *
                                                          static_cast<Ext>(k) / (across - 1));
                        const std::array<float, 2> v{innerFits.vapour(P, T, calc),
                                                     outerFits.vapour(P, T, calc)};
                        // A value that is not finite holds no state (its
                        // residual brackets nothing), and bounds nothing.
                        for (std::size_t q = 0; q < 2; ++q) {
                            if (!std::isfinite(v[q])) continue;
                            if (ext(v[q]) < least[q]) least[q] = ext(v[q]);
                            if (ext(v[q]) > most[q]) most[q] = ext(v[q]);
                            auto widen = [&](float neighbour) {
                                if (!std::isfinite(neighbour)) return;
                                const Ext d = magnitude(ext(v[q]) - ext(neighbour));
                                if (d > step[q]) step[q] = d;
                            };
                            if (k > 0) widen(row[static_cast<std::size_t>(k) - 1][q]);
                            if (rowBefore) widen(before[static_cast<std::size_t>(k)][q]);
                        }
                        row[static_cast<std::size_t>(k)] = v;
                    }
                    before = row;
                    rowBefore = true;
                }
                std::array<float, 4>& box = b.box[i][j];
                if (!(least[0] <= most[0]) || !(least[1] <= most[1])) {
                    box = {infinity, -infinity, infinity, -infinity};
                    continue;
                }
                for (std::size_t q = 0; q < 2; ++q) {
                    const Ext room = step[q] + 1e-6L * magnitude(most[q]);
                    box[2 * q] = store(least[q] - room);
                    box[2 * q + 1] = store(most[q] + room);
                }
            }
            std::array<float, 4>& row = b.row[i];
            row = {infinity, -infinity, infinity, -infinity};
            for (const std::array<float, 4>& box : b.box[i]) {
                for (std::size_t q = 0; q < 4; q += 2) {
                    if (box[q] < row[q]) row[q] = box[q];
                    if (box[q + 1] > row[q + 1]) row[q + 1] = box[q + 1];
                }
            }
        }
        return b;
    };
    return spreadOnce(fromVolume, spread);
}

namespace {

/// The whole number of bins below a position (none below zero or for no
/// number), exact for every extended type: the nearest double of a position
/// just below a whole number may be that number, so it is stepped back there.
std::size_t wholeBins(Ext position) {
    if (!(position > 0)) return 0;
    double whole = std::floor(static_cast<double>(position));
    if (static_cast<Ext>(whole) > position) whole -= 1;
    return static_cast<std::size_t>(whole);
}

struct PhaseMargins {
    Ext inner;
    Ext outer;
};

/// How far a state's inner and outer values may lie from the known ones.
/// None where the bounds of a phase cannot tell: with a side of a jump asked
/// for (the end of a jump is a state whose value may miss the known one by the
/// jump), for FLAG 3, or for a value that is no number.
std::optional<PhaseMargins> phaseBoundsMargins(const Search& search, const PairProblem& pair) {
    if (search.side != JumpSide::Any || !pair.asShown) return std::nullopt;
    if (!std::isfinite(pair.rho) || !std::isfinite(pair.h)) return std::nullopt;
    return PhaseMargins{boundsMargin(search, pair.h), boundsMargin(search, pair.rho)};
}

}  // namespace

bool vapourHoldsNoState(const Search& search, const PairProblem& pair) {
    const std::optional<PhaseMargins> margins = phaseBoundsMargins(search, pair);
    if (!margins) return false;
    const VapourBounds& b = vapourBoundsOf(pair.outer == Quantity::Density);
    auto holds = [&](const std::array<float, 4>& box) {
        return !(ext(pair.h) < ext(box[0]) - margins->inner ||
                 ext(pair.h) > ext(box[1]) + margins->inner ||
                 ext(pair.rho) < ext(box[2]) - margins->outer ||
                 ext(pair.rho) > ext(box[3]) + margins->outer);
    };
    // A pressure interval's boxes at once, and one by one where its wider
    // bounds cannot tell.
    for (std::size_t i = 0; i < VapourBounds::pressures; ++i) {
        if (!holds(b.row[i])) continue;
        for (const std::array<float, 4>& box : b.box[i]) {
            if (holds(box)) return false;
        }
    }
    return true;
}

const LiquidBounds& liquidBoundsOf(bool fromVolume) {
    auto spread = [](bool volume) {
        const PropertyFits& innerFits = fitsOf(volume ? Quantity::Energy : Quantity::Enthalpy);
        const PropertyFits& outerFits = volume ? shownDensityFits() : fitsOf(Quantity::Entropy);
        MessageLine messages;
        Calculation calc(messages);
        // Pressures of equal logarithmic width up to the fits' highest, where
        // they stop depending on it, and beside it and at the top of the
        // range, where the line still rises.
        constexpr int strips = 480;
        std::vector<float> pressures;
        for (int i = 0; i <= strips; ++i) {
            pressures.push_back(
                i == 0 ? pressureLow
                       : (i == strips ? subcool::highestPressure
                                      : logarithmicPoint(pressureLow, subcool::highestPressure,
                                                         static_cast<Ext>(i) / strips)));
        }
        pressures.push_back(abovePressureOfLiquidFits);
        pressures.push_back(pressureHigh);
        // Both sides of each piece end of the two fits in the temperature.
        std::vector<float> temperatures;
        for (const PropertyFits* fits : {&innerFits, &outerFits}) {
            for (const Boundary& edge : *fits->liquidOfT) {
                for (const float T : {edge.below, edge.above}) {
                    if (T > temperatureLow && T < liquidTemperatureHigh) temperatures.push_back(T);
                }
            }
        }
        std::sort(temperatures.begin(), temperatures.end());
        // A cell's inner values, and its outer values as a line in the inner
        // one (the slope between the corners of the least and the greatest
        // inner value) plus a rest, which stays nearly constant over the
        // cell: its outer values at the inner values of a bin are bounded
        // far closer than by the outer values of the whole cell.
        struct Cell {
            Ext innerLeast = infinity;
            Ext innerMost = -infinity;
            Ext slope = 0;
            Ext restLeast = infinity;
            Ext restMost = -infinity;
        };
        std::vector<Cell> cells;
        for (std::size_t i = 0; i + 1 < pressures.size(); ++i) {
            // The strip's states lie at or below the line of its higher
            // pressure (the liquid fits run on continuously past the line).
            const float lo = pressures[i];
            const float hi = pressures[i + 1];
            const float lineT = TSAT(hi, calc);
            const float top = lineT < liquidTemperatureHigh ? lineT : liquidTemperatureHigh;
            // Temperatures gathered toward the line, where the liquid's
            // values lie closest to those of the mixture.
            std::vector<float> row{temperatureLow};
            constexpr int gathered = 64;
            for (int j = gathered - 1; j > 0; --j) {
                const Ext t = static_cast<Ext>(j) / gathered;
                const float T = store(ext(top) - (ext(top) - ext(temperatureLow)) * t * t);
                if (T > temperatureLow && T < top) row.push_back(T);
            }
            for (const float T : temperatures) {
                if (T < top) row.push_back(T);
            }
            // The line of the lower pressure: above it the cell holds the
            // bend where the lower pressure's fits meet their line.
            const float lowLineT = TSAT(lo, calc);
            const bool bent = lowLineT > temperatureLow && lowLineT < top;
            if (bent) row.push_back(lowLineT);
            std::sort(row.begin(), row.end());
            row.push_back(top);
            std::array<std::array<Ext, 2>, 2> below{};
            for (std::size_t j = 0; j < row.size(); ++j) {
                std::array<std::array<Ext, 2>, 2> here{};
                for (std::size_t r = 0; r < 2; ++r) {
                    const float P = r == 0 ? lo : hi;
                    here[r] = {ext(innerFits.liquid(P, row[j], calc)),
                               ext(outerFits.liquid(P, row[j], calc))};
                }
                const std::array<std::array<Ext, 2>, 4> corners{below[0], below[1], here[0],
                                                                here[1]};
                below = here;
                if (j == 0) continue;
                // A value that is not finite holds no state, and bounds
                // nothing.
                bool finite = true;
                for (const std::array<Ext, 2>& c : corners) {
                    for (const Ext x : c) finite = finite && std::isfinite(static_cast<double>(x));
                }
                if (!finite) continue;
                // Where values keep their sense across the cell in both the
                // temperature and the pressure, those inside lie between the
                // corners'; where they turn, or in the cell above the lower
                // pressure's line, the largest step between two corners
                // widens them.
                auto room = [&](const std::array<Ext, 4>& v, Ext scale) {
                    auto sense = [&](std::size_t from, std::size_t to) {
                        return v[to] > v[from] ? 1 : (v[to] < v[from] ? -1 : 0);
                    };
                    auto agree = [](int x, int y) { return x == 0 || y == 0 || x == y; };
                    Ext step = 0;
                    for (const auto& [from, to] :
                         {std::pair{0, 1}, std::pair{2, 3}, std::pair{0, 2}, std::pair{1, 3}}) {
                        const Ext d = magnitude(v[static_cast<std::size_t>(to)] -
                                                v[static_cast<std::size_t>(from)]);
                        if (d > step) step = d;
                    }
                    const bool monotonic = !(bent && j + 1 == row.size()) &&
                                           agree(sense(0, 2), sense(1, 3)) &&
                                           agree(sense(0, 1), sense(2, 3));
                    return (monotonic ? 0.0L : step) + 3e-5L * magnitude(scale);
                };
                Cell cell;
                std::size_t least = 0;
                std::size_t most = 0;
                std::array<Ext, 4> inner{};
                for (std::size_t c = 0; c < 4; ++c) {
                    inner[c] = corners[c][0];
                    if (inner[c] < inner[least]) least = c;
                    if (inner[c] > inner[most]) most = c;
                }
                const Ext innerRoom = room(inner, inner[most]);
                cell.innerLeast = inner[least] - innerRoom;
                cell.innerMost = inner[most] + innerRoom;
                if (inner[most] > inner[least]) {
                    cell.slope =
                        (corners[most][1] - corners[least][1]) / (inner[most] - inner[least]);
                }
                std::array<Ext, 4> rest{};
                for (std::size_t c = 0; c < 4; ++c) {
                    rest[c] = corners[c][1] - cell.slope * corners[c][0];
                    if (rest[c] < cell.restLeast) cell.restLeast = rest[c];
                    if (rest[c] > cell.restMost) cell.restMost = rest[c];
                }
                const Ext restRoom = room(rest, corners[most][1]);
                cell.restLeast -= restRoom;
                cell.restMost += restRoom;
                cells.push_back(cell);
            }
        }
        LiquidBounds b;
        Ext innerLow = infinity;
        Ext innerHigh = -infinity;
        for (const Cell& cell : cells) {
            if (cell.innerLeast < innerLow) innerLow = cell.innerLeast;
            if (cell.innerMost > innerHigh) innerHigh = cell.innerMost;
        }
        b.innerLow = store(innerLow);
        b.width = store((innerHigh - ext(b.innerLow)) /
                        static_cast<Ext>(static_cast<int>(LiquidBounds::bins)) * (1.0L + 1e-6L));
        for (std::array<float, 2>& bin : b.outer) bin = {infinity, -infinity};
        for (const Cell& cell : cells) {
            const Ext from = (cell.innerLeast - ext(b.innerLow)) / ext(b.width);
            const Ext to = (cell.innerMost - ext(b.innerLow)) / ext(b.width);
            const std::size_t first = wholeBins(from);
            std::size_t last = wholeBins(to);
            if (last >= LiquidBounds::bins) last = LiquidBounds::bins - 1;
            for (std::size_t k = first; k <= last; ++k) {
                // The cell's inner values inside the bin.
                const Ext binLow =
                    ext(b.innerLow) + static_cast<Ext>(static_cast<int>(k)) * ext(b.width);
                const Ext binHigh = binLow + ext(b.width);
                const Ext x0 = binLow > cell.innerLeast ? binLow : cell.innerLeast;
                const Ext x1 = binHigh < cell.innerMost ? binHigh : cell.innerMost;
                const Ext a = cell.slope * x0;
                const Ext c = cell.slope * x1;
                const Ext leastOuter = cell.restLeast + (a < c ? a : c);
                const Ext mostOuter = cell.restMost + (a < c ? c : a);
                std::array<float, 2>& bin = b.outer[k];
                if (!(store(leastOuter) >= bin[0])) bin[0] = store(leastOuter);
                if (!(store(mostOuter) <= bin[1])) bin[1] = store(mostOuter);
            }
        }
        return b;
    };
    return spreadOnce(fromVolume, spread);
}

bool liquidHoldsNoState(const Search& search, const PairProblem& pair) {
    const std::optional<PhaseMargins> margins = phaseBoundsMargins(search, pair);
    if (!margins) return false;
    const LiquidBounds& b = liquidBoundsOf(pair.outer == Quantity::Density);
    const Ext from = (ext(pair.h) - margins->inner - ext(b.innerLow)) / ext(b.width);
    const Ext to = (ext(pair.h) + margins->inner - ext(b.innerLow)) / ext(b.width);
    // Outside every bin no liquid state has the inner value.
    if (to < 0 || from >= static_cast<Ext>(static_cast<int>(LiquidBounds::bins))) return true;
    const std::size_t first = wholeBins(from);
    std::size_t last = wholeBins(to);
    if (last >= LiquidBounds::bins) last = LiquidBounds::bins - 1;
    for (std::size_t k = first; k <= last; ++k) {
        const std::array<float, 2>& bin = b.outer[k];
        if (!(ext(pair.rho) < ext(bin[0]) - margins->outer ||
              ext(pair.rho) > ext(bin[1]) + margins->outer)) {
            return false;
        }
    }
    return true;
}

namespace {

// Below the vapour fits' lowest pressure the vapour's inner fit falls from the
// line to a least value a few kelvin above it before it rises, so that a
// pressure may hold two vapour temperatures of an inner value below the
// line's, which the inner search from the ends of the interval does not
// bracket. Where the nested search finds no state at all, its second search
// follows each of the two: the least value between the line and 50 K above
// it (a golden-section search), and the temperature of the inner value
// between the line and there (the lower) or between there and 50 K above the
// line (the upper).
Roots turningVapourRoots(Search& search, const PairProblem& pair, StateFit inner, StateFit outer,
                         float scale, bool upper) {
    const float top = vapourFitEnds(pair)[1];
    auto residual = [&](float P) {
        const float Ts = TSAT(P, search.calc);
        const float lo = Ts > temperatureLow ? Ts : temperatureLow;
        auto innerResidualAt = innerResidual(search, inner, P, pair.h);
        Point point;
        point.x = P;
        point.miss = infinity;
        point.f = notANumber;
        const Point atLine = innerResidualAt(lo);
        // Above the line's value the fit gives the inner value once, on the
        // branch the first search followed; the turn takes the fit less than
        // a tenth of a per cent below the line's value (0.8 kJ/kg for the
        // enthalpy, 1.5 kJ/kg for the energy at 0.0025 MPa), so that a value
        // a per cent below it is met on neither branch.
        if (atLine.f > 0 || ext(atLine.f) < -0.01L * ext(scaleOf(pair.h))) {
            ++search.evaluations;
            return point;
        }
        constexpr Ext golden = 0.38196601125010515180L;
        const Point far = innerResidualAt(
            store(ext(lo) + 50.0L < ext(temperatureHigh) ? ext(lo) + 50.0L : ext(temperatureHigh)));
        Point a = atLine;
        Point b = far;
        // The residual is the known value less the fit: its largest value
        // is at the fit's least.
        Point m = innerResidualAt(store(ext(a.x) + golden * (ext(b.x) - ext(a.x))));
        for (int step = 0; step < 30; ++step) {
            const bool right = ext(b.x) - ext(m.x) > ext(m.x) - ext(a.x);
            const Ext from = ext(m.x);
            const float x = store(from + golden * ((right ? ext(b.x) : ext(a.x)) - from));
            if (x == m.x || x == a.x || x == b.x) break;
            const Point trial = innerResidualAt(x);
            if (trial.f > m.f) {
                (right ? a : b) = m;
                m = trial;
            } else {
                (right ? b : a) = trial;
            }
        }
        ++search.evaluations;
        if (!(m.x > atLine.x) || !opposite(atLine.f, m.f) || (upper && !opposite(m.f, far.f))) {
            point.other = atLine.x;
            point.value = outer(P, atLine.x, search.calc);
            point.f = store(ext(pair.rho) - ext(point.value));
            return point;
        }
        Point root = upper ? brent(innerResidualAt, m, far, 0.01f * search.tolerance)
                           : brent(innerResidualAt, atLine, m, 0.01f * search.tolerance);
        point.other = root.x;
        point.miss = store(magnitude(root.f) / ext(scaleOf(pair.h)));
        if (!shownIn(false, P, root.x, search.calc)) point.miss = infinity;
        point.value = outer(P, root.x, search.calc);
        point.f = store(ext(pair.rho) - ext(point.value));
        return point;
    };
    // The stretch of pressures with two temperatures is narrow (at 0.0025 MPa
    // about 0.0006 MPa wide): a scan four times finer than the first.
    RootRules rules{4 * pressureScanOfPair, true, false, scale, acceptance(search.tolerance)};
    rules.rootsBesideEdges = true;
    return findRoots(residual, pressureLow, top, rules, search.tolerance);
}

}  // namespace

RegionResult singlePhasePair(Search& search, const PairProblem& pair, Region region) {
    const bool liquid = region == Region::Subcooled;
    const PropertyFits& innerFits = fitsOf(pair.inner);
    const PropertyFits& outerFits =
        pair.asShown && pair.outer == Quantity::Density ? shownDensityFits() : fitsOf(pair.outer);
    const StateFit enthalpy = liquid ? innerFits.liquid : innerFits.vapour;
    const StateFit density = liquid ? outerFits.liquid : outerFits.vapour;
    RegionResult result;
    result.region = region;
    InnerStart start;

    // The liquid's temperature is searched up to the highest one: above the
    // saturation temperature of P the liquid fits give the saturated liquid of
    // their own temperature, so the density residual runs on continuously past
    // the pressure where the enthalpy leaves the liquid, and a root there is
    // refused as a liquid hotter than saturation.
    auto residual = [&](float P) {
        const float Ts = TSAT(P, search.calc);
        const float lo = liquid ? temperatureLow : (Ts > temperatureLow ? Ts : temperatureLow);
        const float hi = liquid ? liquidTemperatureHigh : temperatureHigh;
        // Below the lowest pressure of the vapour fits the inner fit may
        // fall before it rises just above the line: there the ends decide.
        const bool fromStart = pair.asShown && (liquid || !(P < vapourFitEnds(pair)[1]));
        const Point inner = fromStart
                                ? temperatureFromStart(search, enthalpy, P, pair.h, lo, hi, start)
                                : temperatureOfEnthalpy(search, enthalpy, P, pair.h, lo, hi);
        ++search.evaluations;
        Point point;
        point.x = P;
        point.other = inner.x;
        point.miss = inner.miss;
        if (liquid && inner.x > Ts) point.miss = infinity;
        if (pair.asShown && !shownIn(liquid, P, inner.x, search.calc)) point.miss = infinity;
        point.value = density(P, inner.x, search.calc);
        point.f = store(ext(pair.rho) - ext(point.value));
        return point;
    };
    const float scale = scaleOf(pair.rho);
    RootRules rules{pressureScanOfPair * search.scanFactor, true, true, scale,
                    acceptance(search.tolerance)};
    // The vapour's residual jumps with TSAT(P), HG(P) and VG(P); the liquid's
    // fits of the pressure have no piece ends.
    if (!liquid) {
        rules.boundaries = pair.outer == Quantity::Entropy ? boundaryTables().vapourEntropyPairOfP
                                                           : boundaryTables().vapourPairOfP;
        if (pair.asShown) rules.points = vapourFitEnds(pair);
    }
    rules.rootsBesideEdges = pair.asShown;
    rules.skipMissedIntervals = pair.asShown;
    rules.skipFarIntervals = pair.asShown;
    // A liquid's inner search that misses its value above the line still
    // finds the temperature there and starts the next search from it: the
    // residuals a bisection of the edge would skip move the state found where
    // the pair holds along a stretch of pressures (a liquid at the line at the
    // lowest pressures), so the liquid's edge is bisected on the residual. A
    // vapour's search that misses its value below the line leaves the start
    // as it was, so skipping it changes nothing but the count.
    rules.measureAtEdges = !liquid;
    result.fit = liquid ? outerFits.liquidName : outerFits.vapourName;
    result.known = outerFits.keyword;
    result.pressureUnknown = true;
    // Where the phase's fits cannot give the inner value at P, a pressure is
    // known to miss it without the inner search: the liquid's inner value
    // (h or e) at P is at most the saturated liquid's at P, as the fits rise
    // with the temperature up to the line (up to 18 MPa), and the vapour's is
    // at least the saturated vapour's from the vapour fits' lowest pressure
    // on. A value further from that line than an inner search may miss by
    // is missed there; the measure is below 0 only then.
    auto shownMissed = [&](float P) {
        const Ext margin = (ext(acceptance(search.tolerance)) + 1e-4L) * ext(scaleOf(pair.h));
        if (liquid) {
            if (!(P <= subcool::highestPressure)) return 0.0f;
            const float line = innerFits.liquidLine(P, search.calc);
            return ext(pair.h) - ext(line) > margin ? -1.0f : 0.0f;
        }
        if (!(P >= vapourFitEnds(pair)[1])) return 0.0f;
        const float line = innerFits.vapourLine(P, search.calc);
        return ext(line) - ext(pair.h) > margin ? -1.0f : 0.0f;
    };
    Roots roots =
        pair.asShown
            ? findRoots(residual, pressureLow, pressureHigh, rules, search.tolerance, shownMissed)
            : findRoots(residual, pressureLow, pressureHigh, rules, search.tolerance);
    if (!liquid && pair.asShown && roots.count == 0 && search.scanFactor > 1) {
        const Roots lower = turningVapourRoots(search, pair, enthalpy, density, scale, false);
        const Roots upper = turningVapourRoots(search, pair, enthalpy, density, scale, true);
        if (lower.count > 0 && upper.count > 0) {
            const bool lowerFirst = !(upper.first.x < lower.first.x);
            roots = lowerFirst ? lower : upper;
            roots.count = 2;
            roots.last = lowerFirst ? upper.last : lower.last;
        } else if (lower.count > 0) {
            roots = lower;
        } else if (upper.count > 0) {
            roots = upper;
        }
    }
    result.count = roots.count;
    if (liquid) {
        const Point flat = flatLiquidState(residual, pressureHigh, scale, rules.missAllowed);
        if (!std::isnan(flat.x)) {
            result.count = 2;
            result.P = flat.x;
            result.T = flat.other;
            return result;
        }
    }
    if (roots.count == 0) {
        const Point& end = roots.nearestEnd;
        // Where the temperature search ran into its own bound, that bound is
        // what keeps the pair out of reach; else the pressure bound.
        if (end.miss > acceptance(search.tolerance)) {
            const bool atLow = end.other <= temperatureLow;
            if (liquid) {
                result.limit = atLow && end.other <= TSAT(end.x, search.calc)
                                   ? Limit::TemperatureLow
                                   : Limit::SaturationLine;
            } else {
                result.limit =
                    end.other >= temperatureHigh ? Limit::TemperatureHigh : Limit::SaturationLine;
            }
        } else {
            result.limit = roots.nearestIsLow ? Limit::PressureLow : Limit::PressureHigh;
        }
        const float missRho = store(magnitude(end.f) / ext(scale));
        result.miss = missRho > end.miss ? missRho : end.miss;
        if (liquid && innerJump(search, pair, innerFits, density, result)) {
            if (!result.atJump) return result;
        } else if (!inJump(search, roots, result)) {
            return result;
        }
    }
    if (liquid && roots.first.x >= abovePressureOfLiquidFits) result.count = 2;
    const Point& root = chosenRoot(search, roots, result);
    result.P = root.x;
    result.T = root.other;
    return result;
}

}  // namespace h2oprops::bracketed
