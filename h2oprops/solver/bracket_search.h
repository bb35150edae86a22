// The scan and the root finding of the bracketed inversions: every search
// keeps the unknown between two values at which the residual has opposite
// signs, so it cannot leave the region's own interval, and it ends when that
// bracket is as narrow as the tolerance asks.
//
// A coarse scan of the interval finds the brackets; each is narrowed by
// Brent's method (inverse quadratic interpolation and secant steps, falling
// back to bisection whenever a step would not shrink the bracket enough). A
// residual is the known value minus the fit at the trial state; a root found
// is kept only when its residual is small, so a pole of a fit, where the sign
// also changes, is not taken for a state. The residuals are the callers'
// (single phases, mixture); this part knows only points, brackets and the
// places where a residual may jump.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>

#include "h2oprops/correlations/calculation.h"
#include "h2oprops/correlations/correlation.h"
#include "h2oprops/correlations/precision.h"
#include "h2oprops/correlations/subcooled_slopes.h"
#include "h2oprops/solver/solver.h"

namespace h2oprops::bracketed {

inline constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
inline constexpr float infinity = std::numeric_limits<float>::infinity();

// Second choices of the two-phase set: the mixture from its density or enthalpy.
inline constexpr std::int32_t mixtureFromDensity = 1;
inline constexpr std::int32_t mixtureFromEnthalpy = 2;

// The fixed ranges, read from the limiting functions themselves.
inline float lowest(void (*clamp)(float&)) {
    float x = -infinity;
    clamp(x);
    return x;
}
inline float highest(void (*clamp)(float&)) {
    float x = infinity;
    clamp(x);
    return x;
}
inline const float pressureLow = lowest(clampPressure);          // MPa
inline const float pressureHigh = highest(clampPressure);        // MPa
inline const float temperatureLow = lowest(clampTemperature);    // deg C
inline const float temperatureHigh = highest(clampTemperature);  // deg C

// The liquid is searched up to the highest temperature of its fits. Up to
// 18 MPa the saturation temperature stays below it; above 18 MPa the fits
// keep the temperature they are given and reach the poles of their slopes
// (369 deg C for the enthalpy, 375 deg C for the density), where they have no
// defined value.
inline const float liquidTemperatureHigh = subcool::highestTemperature;  // deg C

// The first pressure above the highest of the liquid fits, from which on they
// no longer depend on the pressure (at 18 MPa itself a low temperature is
// still raised to the fits' lowest, above it not).
inline const float abovePressureOfLiquidFits = std::nextafter(subcool::highestPressure, infinity);

// Scan intervals: enough to see the one sign change of a monotone fit and a
// second one where a fit turns back; the pressure is scanned on a logarithmic
// scale, as the saturation line spreads four decades of it.
inline constexpr int unknownScan = 8;
inline constexpr int pressureScanOfPair = 12;

// A second, finer scan, made when the first finds no state at all: a fit that
// turns back within one interval of the first scan (the vapour enthalpy just
// above saturation below about 0.005 MPa falls before it rises) hides two
// roots from it.
inline constexpr int finerScan = 8;

// The largest relative residual a root may keep: a pole of a fit changes sign
// with a residual that grows without bound, a state ends with one near zero.
// A bracket as narrow as the tolerance leaves a residual of about the
// tolerance times the known value; a small jump of a fit inside the bracket
// leaves half the jump, which is kept when it is within that too.
inline float acceptance(float tolerance) {
    float a = 1e-5f;
    if (4.0f * tolerance > a) a = 4.0f * tolerance;
    if (a > 1e-2f) a = 1e-2f;
    return a;
}

// The distance between x and the next float away from zero.
inline Ext spacingAt(float x) {
    const float m = std::fabs(x);
    return ext(std::nextafter(m, infinity)) - ext(m);
}

/// A trial value of the unknown and the residual there; `other` is the second
/// unknown an inner search found for it (FLAG 3) and `miss` the relative
/// residual that inner search kept (0 when it met its known value).
struct Point {
    float x = notANumber;
    float f = notANumber;
    float other = notANumber;
    float miss = 0;
    float value = notANumber;  // the fit's value there, for a message
};

/// A place where a residual may jump: the two adjacent floats of the unknown
/// on either side of a piece end of `source`, a fit the residual calls.
struct Boundary {
    float below;
    float above;
    Correlation source;
};

/// A jump of a fit over the known value: where, and the fit's values on both
/// sides.
struct Jump {
    Boundary at{notANumber, notANumber, Correlation::count};
    Point below;
    Point above;
};

inline bool opposite(float a, float b) {
    return (a < 0 && b > 0) || (a > 0 && b < 0);
}

/// Brent's method on [a, b] with f(a) and f(b) of opposite signs: the end
/// point of the last bracket with the smaller residual. The bracket is
/// narrowed until it is no wider than `tolerance` times the root, or to two
/// adjacent floats.
template <class Residual>
Point brent(Residual& residual, Point a, Point b, float tolerance) {
    if (a.f == 0) return a;
    if (b.f == 0) return b;
    Point c = a;
    Ext d = ext(b.x) - ext(a.x);
    Ext e = d;
    // Each pass at least halves the bracket every third pass, so a float
    // bracket closes long before this bound; it guards against a residual
    // that is not a function of its argument.
    for (int pass = 0; pass < 400; ++pass) {
        if (!opposite(b.f, c.f) && b.f != 0 && c.f != 0) {
            c = a;
            d = ext(b.x) - ext(a.x);
            e = d;
        }
        if (magnitude(c.f) < magnitude(b.f)) {
            a = b;
            b = c;
            c = a;
        }
        Ext tol1 = spacingAt(b.x);
        const Ext wanted = 0.5L * ext(tolerance) * magnitude(b.x);
        if (wanted > tol1) tol1 = wanted;
        const Ext xm = 0.5L * (ext(c.x) - ext(b.x));
        if (magnitude(xm) <= tol1 || b.f == 0) return b;
        if (magnitude(e) >= tol1 && magnitude(a.f) > magnitude(b.f)) {
            const Ext s = ext(b.f) / ext(a.f);
            Ext p;
            Ext q;
            if (a.x == c.x) {
                p = 2.0L * xm * s;
                q = 1.0L - s;
            } else {
                const Ext qa = ext(a.f) / ext(c.f);
                const Ext r = ext(b.f) / ext(c.f);
                p = s * (2.0L * xm * qa * (qa - r) - (ext(b.x) - ext(a.x)) * (r - 1.0L));
                q = (qa - 1.0L) * (r - 1.0L) * (s - 1.0L);
            }
            if (p > 0) {
                q = -q;
            } else {
                p = -p;
            }
            const Ext limitA = 3.0L * xm * q - magnitude(tol1 * q);
            const Ext limitB = magnitude(e * q);
            if (2.0L * p < (limitA < limitB ? limitA : limitB)) {
                e = d;
                d = p / q;
            } else {
                d = xm;
                e = d;
            }
        } else {
            d = xm;
            e = d;
        }
        a = b;
        const Ext step = magnitude(d) > tol1 ? d : (xm > 0 ? tol1 : -tol1);
        b = residual(store(ext(b.x) + step));
    }
    return b;
}

/// The point at fraction t of [lo, hi] on a logarithmic scale, lo (hi/lo)^t.
/// Where t is a float (the eighths of the scans of FLAG 4 to 7, and their
/// squares toward a line) the fast power with its rounding test gives the
/// float powl gives; a fraction such as 1/12 is not a float and takes powl.
inline float logarithmicPoint(float lo, float hi, Ext t) {
    const Ext ratio = ext(hi) / ext(lo);
    const float fraction = store(t);
    if (ext(fraction) != t) return store(ext(lo) * power(ratio, t));
    return storeFormula(defaultPower, [&](auto number) {
        using E = decltype(number);
        return E(ext(lo)) * power(E(ratio), fraction);
    });
}

/// The scan of the whole pressure range, evenly on the logarithmic scale at
/// `intervals` + 1 points, as findRoots spreads it: the same in every search
/// of a single phase from a density and an enthalpy, so it is spread once.
template <int intervals>
std::array<float, intervals + 1> wholePressureScan() {
    std::array<float, intervals + 1> points{};
    points[0] = pressureLow;
    for (int i = 1; i < intervals; ++i) {
        const Ext t = static_cast<Ext>(i) / static_cast<Ext>(intervals);
        points[static_cast<std::size_t>(i)] = logarithmicPoint(pressureLow, pressureHigh, t);
    }
    points[intervals] = pressureHigh;
    return points;
}
inline const auto wholeScan = wholePressureScan<pressureScanOfPair>();
inline const auto wholeFinerScan = wholePressureScan<pressureScanOfPair * finerScan>();

/// Point i of `intervals` on the logarithmic scale of [lo, hi] at fraction t
/// (i/intervals, or gathered toward one end).
inline float pressureScanPoint(float lo, float hi, int i, int intervals, Ext t, bool evenly) {
    if (evenly && lo == pressureLow && hi == pressureHigh) {
        const auto index = static_cast<std::size_t>(i);
        if (intervals == pressureScanOfPair) return wholeScan[index];
        if (intervals == pressureScanOfPair * finerScan) return wholeFinerScan[index];
    }
    return logarithmicPoint(lo, hi, t);
}

/// The roots a scan and the bracket searches found in one interval: how many
/// distinct ones (two stands for two or more), the first, and for an interval
/// without one the end whose residual came nearest to zero.
struct Roots {
    int count = 0;
    Point first;
    Point last;  // the one of the highest unknown; the first when count is 1
    Point nearestEnd;
    bool nearestIsLow = true;
    // A sign change across a jump whose sides both miss the known value.
    bool inJump = false;
    Jump jump;
};

/// Where the scan points of a finer scan gather: evenly, or toward one end.
enum class Gather { Evenly, Low, High };

/// How the roots of one interval are searched and judged.
struct RootRules {
    int intervals;      // scan intervals
    bool logarithmic;   // scan on a logarithmic scale (pressures)
    bool fitEdge;       // scan at 18 MPa and just above, where the fits change form
    float scale;        // of the residual: the known value, at least 1
    float missAllowed;  // largest `miss` of a root
    Gather gather = Gather::Evenly;
    std::span<const float> jumps = {};  // where a fit may jump: scan just below and above
    float line = notANumber;            // the end of [lo, hi] on the saturation line, if one is
    // The known value less the saturated phase's own value at the line: where
    // the fit meets the line within the tolerance of that value, a state at
    // the line is the saturated one; where it does not (the vapour fits below
    // their lowest pressure take the saturated values there), the fit may
    // turn just off the line.
    float lineResidual = notANumber;
    // Where the residual may jump, in increasing order: each one inside a
    // scan interval is looked at from both sides.
    std::span<const Boundary> boundaries = {};
    // Further scan points, in increasing order: the lowest pressures of the
    // vapour fits, below which they take their values at that pressure, so
    // that a pair may hold only in a narrow stretch around one.
    std::span<const float> points = {};
    // Where a scan interval runs from a point that meets the inner value to
    // one that does not, the residual may change sign between the first and
    // the edge (a liquid within a kelvin of the line, a mixture just short of
    // a saturated phase): that stretch is searched too.
    bool rootsBesideEdges = false;
    // An interval whose ends both miss the inner value is passed over.
    bool skipMissedIntervals = false;
    // So is one whose ends keep their sign further from zero than the
    // residual changes between them.
    bool skipFarIntervals = false;
    // Where no scan interval changes sign, a scan point nearer to zero than
    // both its neighbours, on the same side, may stand beside a turn of the
    // fit that crosses the known value and back within the two intervals:
    // the turn is sought there, and the two roots beside it kept.
    bool seekTurns = false;
    // The edge of the stretch that meets the inner value is bisected on the
    // measure where it says missed (else on the residual alone; the measure
    // then only passes over scan points).
    bool measureAtEdges = true;
};

/// The roots between `from` and `to`, two neighbouring scan points without a
/// sign change between them: a scan of that interval gathered toward `from`,
/// and a bracket search in every part whose ends differ in sign; each root is
/// handed to `keep`.
template <class Residual, class Keep>
void keepTurns(Residual& residual, const Point& from, const Point& to, const RootRules& rules,
               float tolerance, Keep& keep) {
    constexpr int parts = unknownScan;
    Point previous = from;
    for (int j = 1; j <= parts; ++j) {
        const Ext t = static_cast<Ext>(j * j) / static_cast<Ext>(parts * parts);
        const float x = j == parts          ? to.x
                        : rules.logarithmic ? logarithmicPoint(from.x, to.x, t)
                                            : store(ext(from.x) + (ext(to.x) - ext(from.x)) * t);
        const Point next = j == parts ? to : residual(x);
        if (opposite(previous.f, next.f)) {
            const bool rising = previous.x < next.x;
            keep(brent(residual, rising ? previous : next, rising ? next : previous, tolerance));
        }
        previous = next;
    }
}

/// A residual's cheap test of whether its inner value is met at x, without
/// the residual itself: a measure that is at least 0 where it is met and
/// runs on continuously past the edge where it stops being met. Without one
/// (this type), the edge is found with the residual.
struct NoEdgeMeasure {};

/// All roots of `residual` in [lo, hi]: a scan at `intervals` + 1 points
/// (and on both sides of the liquid fits' highest pressure), a bracket search in every interval
/// whose ends differ in sign, and a check of each root's residual. Roots closer than the tolerance
/// are one root. Without a sign change, the scan points whose residual is
/// within the tolerance of the known value stand for roots: a state at a bound
/// of the interval, or a stretch where the fit stays within rounding of it.
/// With `edgeMeasure`, the edge of the stretch that meets the inner value is
/// bisected on the measure, the residual asked only where it says met.
template <class Residual, class EdgeMeasure = NoEdgeMeasure>
Roots findRoots(Residual& residual, float lo, float hi, const RootRules& rules, float tolerance,
                EdgeMeasure edgeMeasure = {}) {
    const int intervals = rules.intervals;
    const bool logarithmic = rules.logarithmic;
    const float scale = rules.scale;
    // The scan points in increasing order, each with its residual; with a
    // measure the residuals are asked once every point is known (below).
    constexpr bool measured = !std::is_same_v<EdgeMeasure, NoEdgeMeasure>;
    std::array<float, 128> xs;  // filled up to n
    std::array<Point, 128> samples{};
    std::size_t n = 0;
    auto add = [&](float x) {
        xs[n] = x;
        if constexpr (!measured) samples[n] = residual(x);
        ++n;
    };
    for (int i = 0; i <= intervals; ++i) {
        float x;
        if (i == 0) {
            x = lo;
        } else if (i == intervals) {
            x = hi;
        } else {
            Ext t = static_cast<Ext>(i) / static_cast<Ext>(intervals);
            // Scan points gathered toward the saturation end, where the fits
            // bend most.
            if (rules.gather == Gather::Low) t = t * t;
            if (rules.gather == Gather::High) t = 1.0L - (1.0L - t) * (1.0L - t);
            x = logarithmic
                    ? pressureScanPoint(lo, hi, i, intervals, t, rules.gather == Gather::Evenly)
                    : store(ext(lo) + (ext(hi) - ext(lo)) * t);
        }
        // Above 18 MPa the liquid fits stop depending on the pressure and the
        // vapour fits on it but through the saturation temperature, so a scan
        // point on either side keeps a change of form from hiding a root.
        if (rules.fitEdge) {
            for (const float edge : {subcool::highestPressure, abovePressureOfLiquidFits}) {
                if (n > 0 && xs[n - 1] < edge && edge < x) add(edge);
            }
        }
        for (const float point : rules.points) {
            if (n > 0 && n + 2 < xs.size() && xs[n - 1] < point && point < x) add(point);
        }
        // A jump of a fit can hold a root on either side within one scan
        // interval; a point just below and just above it sees both.
        for (const float jump : rules.jumps) {
            for (const Ext side : {-1.0L, 1.0L}) {
                const float edge = store(ext(jump) * (1.0L + side * 1e-5L));
                if (n > 0 && n + 2 < xs.size() && xs[n - 1] < edge && edge < x) add(edge);
            }
        }
        if (n > 0 && !(x > xs[n - 1])) continue;
        add(x);
    }
    // Where intervals whose ends both miss the inner value are passed over,
    // an inner scan point that the measure shows missed, between two that it
    // shows missed too, bounds only such intervals: its residual is not
    // asked. Each measure is asked next to the residual at the same point or
    // the one below, whose fits it may share.
    if constexpr (measured) {
        std::array<signed char, 128> missed{};  // 0 not asked, 1 missed, -1 perhaps met
        auto shownMissed = [&](std::size_t i) {
            if (missed[i] == 0) missed[i] = edgeMeasure(xs[i]) >= 0 ? -1 : 1;
            return missed[i] > 0;
        };
        for (std::size_t i = 0; i < n; ++i) {
            if (rules.skipMissedIntervals && i > 0 && i + 1 < n && shownMissed(i - 1) &&
                shownMissed(i + 1) && shownMissed(i)) {
                samples[i].x = xs[i];
                samples[i].miss = infinity;
                continue;
            }
            samples[i] = residual(xs[i]);
        }
    }

    Roots roots;
    const Point& low = samples[0];
    const Point& high = samples[n - 1];
    const bool lowNearer = !(magnitude(high.f) < magnitude(low.f));
    roots.nearestEnd = lowNearer ? low : high;
    roots.nearestIsLow = lowNearer;

    const float accepted = acceptance(tolerance);
    // Whether the root holds the pair; a kept root closer than the tolerance
    // to the first is that root again.
    auto keep = [&](const Point& root) {
        if (!(magnitude(root.f) <= ext(accepted) * ext(scale))) return false;
        if (!(root.miss <= rules.missAllowed)) return false;
        if (roots.count > 0) {
            const Ext apart = magnitude(ext(root.x) - ext(roots.first.x));
            Ext close = 2.0L * ext(tolerance) * magnitude(roots.first.x);
            const Ext floor = 4.0L * spacingAt(roots.first.x);
            if (!(close > floor)) close = floor;
            if (apart <= close) return true;
            roots.count = 2;
            roots.last = root;
            return true;
        }
        roots.first = root;
        roots.last = root;
        roots.count = 1;
        return true;
    };
    std::size_t nextBoundary = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (samples[i].f == 0) keep(samples[i]);
        if (i + 1 == n) break;
        const Point& a = samples[i];
        const Point& b = samples[i + 1];
        // Where the inner search meets its value at neither end, the phase
        // holds no state between them (the stretch where it does reaches an
        // end of the range or a scan point): a sign change there is not a
        // state, and the piece ends there are not looked at.
        if (rules.skipMissedIntervals && a.miss > rules.missAllowed && b.miss > rules.missAllowed) {
            continue;
        }
        // Where the residual keeps its sign and stays further from zero at
        // both ends than it changes between them, the piece ends are not
        // looked at: a state there would need the fit to turn back by more
        // than it moves over the whole interval, or to jump by as much. Above
        // 18 MPa the vapour fits hold their pressure and follow the
        // saturation temperature alone, and the saturated values bend most
        // toward the critical point: there they are looked at.
        if (rules.skipFarIntervals && !(b.x > subcool::highestPressure) && !opposite(a.f, b.f) &&
            a.f != 0 && b.f != 0) {
            const Ext change = magnitude(ext(a.f) - ext(b.f));
            const Ext nearer = magnitude(a.f) < magnitude(b.f) ? magnitude(a.f) : magnitude(b.f);
            if (nearer > change) continue;
        }
        // The piece ends inside this interval, each seen from both sides.
        std::array<Point, 34> parts{};
        std::array<const Boundary*, 34> gapAfter{};
        std::size_t m = 0;
        parts[m++] = a;
        while (nextBoundary < rules.boundaries.size() &&
               !(rules.boundaries[nextBoundary].below > a.x)) {
            ++nextBoundary;
        }
        for (std::size_t k = nextBoundary; k < rules.boundaries.size(); ++k) {
            const Boundary& edge = rules.boundaries[k];
            if (!(edge.above < b.x)) break;
            if (!(edge.below > parts[m - 1].x) || m + 3 > parts.size()) continue;
            parts[m++] = residual(edge.below);
            gapAfter[m - 1] = &edge;
            parts[m++] = residual(edge.above);
        }
        parts[m++] = b;
        if (m == 2) {
            if (opposite(a.f, b.f)) keep(brent(residual, a, b, tolerance));
            continue;
        }
        // The sign changes between the parts: inside a piece, or across a jump.
        int changes = 0;
        bool zero = false;
        for (std::size_t k = 0; k + 1 < m; ++k) {
            if (opposite(parts[k].f, parts[k + 1].f)) ++changes;
            if (k > 0 && parts[k].f == 0) zero = true;
        }
        auto jumped = [&](const Point& root, const Point& low, const Point& high,
                          const Boundary* edge) {
            // The only sign change of the bracket searched is across the jump.
            if (keep(root) || edge == nullptr || roots.inJump) return;
            roots.inJump = true;
            roots.jump = Jump{*edge, low, high};
        };
        if (changes == 1 && !zero && opposite(a.f, b.f)) {
            // One sign change in the whole interval: the search of the
            // interval as a whole, which finds it whichever part holds it.
            const Point root = brent(residual, a, b, tolerance);
            for (std::size_t k = 0; k + 1 < m; ++k) {
                if (opposite(parts[k].f, parts[k + 1].f)) {
                    jumped(root, parts[k], parts[k + 1], gapAfter[k]);
                    break;
                }
            }
            continue;
        }
        for (std::size_t k = 0; k + 1 < m; ++k) {
            if (k > 0 && parts[k].f == 0) keep(parts[k]);
            if (opposite(parts[k].f, parts[k + 1].f)) {
                const Point root = brent(residual, parts[k], parts[k + 1], tolerance);
                jumped(root, parts[k], parts[k + 1], gapAfter[k]);
            }
        }
    }
    if (roots.count == 0 && rules.seekTurns) {
        for (std::size_t i = 1; i + 1 < n; ++i) {
            const Point& a = samples[i - 1];
            const Point& b = samples[i];
            const Point& c = samples[i + 1];
            if (!(b.f > 0 || b.f < 0) || !(a.f > 0 || a.f < 0) || !(c.f > 0 || c.f < 0)) continue;
            if (opposite(a.f, b.f) || opposite(b.f, c.f)) continue;
            if (!(magnitude(b.f) < magnitude(a.f) && magnitude(b.f) < magnitude(c.f))) continue;
            // A golden-section search for the point nearest to the other
            // side, until it crosses or the stretch is as narrow as floats.
            constexpr Ext golden = 0.38196601125010515180L;
            Point lo = a;
            Point hi = c;
            Point mid = b;
            for (int step = 0; step < 80 && !opposite(mid.f, b.f) && mid.f != 0; ++step) {
                const bool right = ext(hi.x) - ext(mid.x) > ext(mid.x) - ext(lo.x);
                const Ext from = ext(mid.x);
                const Ext to = right ? ext(hi.x) : ext(lo.x);
                const float x = store(from + golden * (to - from));
                if (x == mid.x || x == lo.x || x == hi.x) break;
                const Point trial = residual(x);
                if (!(trial.f > 0 || trial.f < 0 || trial.f == 0)) break;
                const bool nearer =
                    opposite(trial.f, b.f) || trial.f == 0 || magnitude(trial.f) < magnitude(mid.f);
                if (nearer) {
                    (right ? lo : hi) = mid;
                    mid = trial;
                } else {
                    (right ? hi : lo) = trial;
                }
            }
            if (mid.f == 0) {
                keep(mid);
            } else if (opposite(mid.f, b.f)) {
                keep(brent(residual, a, mid, tolerance));
                keep(brent(residual, mid, c, tolerance));
            }
        }
    }
    if (roots.count == 0) {
        // Candidates without a sign change: the scan points, and where the
        // inner search stops meeting its known value between two of them,
        // the last point at which it still does (found by bisection), since
        // a state may lie on that edge. The nearest to the known value is
        // kept when it is within the tolerance.
        Point best;
        auto consider = [&](const Point& p) {
            if (!(p.miss <= rules.missAllowed)) return;
            if (std::isnan(best.f) || magnitude(p.f) < magnitude(best.f)) best = p;
        };
        for (std::size_t i = 0; i < n; ++i) {
            consider(samples[i]);
            if (i + 1 == n) break;
            const bool here = samples[i].miss <= rules.missAllowed;
            const bool next = samples[i + 1].miss <= rules.missAllowed;
            if (here == next) continue;
            const Point& met = here ? samples[i] : samples[i + 1];
            Point in = met;
            Point out = here ? samples[i + 1] : samples[i];
            for (int step = 0; step < 64; ++step) {
                const float mid = store(0.5L * (ext(in.x) + ext(out.x)));
                if (mid == in.x || mid == out.x) break;
                // Where a cheap measure says the inner value is missed, the
                // residual there is not needed.
                if constexpr (measured) {
                    if (rules.measureAtEdges && !(edgeMeasure(mid) >= 0)) {
                        out.x = mid;
                        continue;
                    }
                }
                const Point m = residual(mid);
                if (m.miss <= rules.missAllowed) {
                    in = m;
                    if (rules.rootsBesideEdges && opposite(m.f, met.f)) break;
                } else {
                    out = m;
                }
            }
            if (rules.rootsBesideEdges && opposite(in.f, met.f)) {
                const bool rising = in.x < met.x;
                keep(brent(residual, rising ? in : met, rising ? met : in, tolerance));
            }
            consider(in);
        }
        Ext near = ext(tolerance);
        if (!(near > 4.0L * ext(std::numeric_limits<float>::epsilon()))) {
            near = 4.0L * ext(std::numeric_limits<float>::epsilon());
        }
        if (!std::isnan(best.f) && magnitude(best.f) <= near * ext(scale)) {
            // The saturation end only near the known value, where the fit
            // meets the line away from the saturated value, may stand beside
            // a fit that turns within the first scan interval (the vapour
            // enthalpy just above saturation below 0.075 MPa falls before it
            // rises): the roots there, close to the line and beyond the turn,
            // leave no sign change between the scan points. That interval is
            // scanned again, gathered toward the line, and the roots found
            // there are kept instead.
            const bool offTheLine =
                magnitude(ext(best.f) - ext(rules.lineResidual)) > near * ext(scale);
            if (best.f != 0 && best.x == rules.line && offTheLine && n > 1) {
                if (samples[0].x == best.x) {
                    keepTurns(residual, samples[0], samples[1], rules, tolerance, keep);
                } else if (samples[n - 1].x == best.x) {
                    keepTurns(residual, samples[n - 1], samples[n - 2], rules, tolerance, keep);
                }
            }
            if (roots.count == 0) keep(best);
        }
    }
    return roots;
}

/// Whether the liquid above its highest pressure, where its fits no longer
/// depend on the pressure, meets the known value to rounding: then every
/// pressure from there to `hi` gives a state with the pair. Returns the state
/// at the highest pressure of the fits, or a point without a value.
template <class Residual>
Point flatLiquidState(Residual& residual, float hi, float scale, float missAllowed) {
    if (!(hi > abovePressureOfLiquidFits)) return {};
    const Point at = residual(abovePressureOfLiquidFits);
    const Ext rounding = 4.0L * ext(std::numeric_limits<float>::epsilon()) * ext(scale);
    if (magnitude(at.f) <= rounding && at.miss <= missAllowed) {
        return at;
    }
    return {};
}

}  // namespace h2oprops::bracketed
