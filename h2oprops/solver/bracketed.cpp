// Bracketed inversions: every search keeps the unknown between two values at
// which the residual has opposite signs, so it cannot leave the region's own
// interval, and it ends when that bracket is as narrow as the tolerance asks.
//
// A coarse scan of the interval finds the brackets; each is narrowed by
// Brent's method (inverse quadratic interpolation and secant steps, falling
// back to bisection whenever a step would not shrink the bracket enough). A
// residual is the known value minus the fit at the trial state; a root found
// is kept only when its residual is small, so a pole of a fit, where the sign
// also changes, is not taken for a state.
#include "h2oprops/solver/bracketed.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "h2oprops/correlations/calculation.h"
#include "h2oprops/correlations/correlation.h"
#include "h2oprops/correlations/piece_ends.h"
#include "h2oprops/correlations/precision.h"
#include "h2oprops/correlations/saturated_liquid.h"
#include "h2oprops/correlations/saturated_vapour.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/correlations/subcooled_liquid.h"
#include "h2oprops/correlations/subcooled_slopes.h"
#include "h2oprops/correlations/superheated_vapour.h"
#include "h2oprops/solver/entry.h"
#include "h2oprops/solver/phase_rules.h"
#include "h2oprops/solver/solver.h"

namespace h2oprops {
namespace {

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

// Second choices of the two-phase set: the mixture from its density or enthalpy.
constexpr std::int32_t mixtureFromDensity = 1;
constexpr std::int32_t mixtureFromEnthalpy = 2;

// The fixed ranges, read from the limiting functions themselves.
float lowest(void (*clamp)(float&)) {
    float x = -infinity;
    clamp(x);
    return x;
}
float highest(void (*clamp)(float&)) {
    float x = infinity;
    clamp(x);
    return x;
}
const float pressureLow = lowest(clampPressure);          // MPa
const float pressureHigh = highest(clampPressure);        // MPa
const float temperatureLow = lowest(clampTemperature);    // deg C
const float temperatureHigh = highest(clampTemperature);  // deg C

// The liquid is searched up to the highest temperature of its fits. Up to
// 18 MPa the saturation temperature stays below it; above 18 MPa the fits
// keep the temperature they are given and reach the poles of their slopes
// (369 deg C for the enthalpy, 375 deg C for the density), where they have no
// defined value.
const float liquidTemperatureHigh = subcool::highestTemperature;  // deg C

// The first pressure above the highest of the liquid fits, from which on they
// no longer depend on the pressure (at 18 MPa itself a low temperature is
// still raised to the fits' lowest, above it not).
const float abovePressureOfLiquidFits = std::nextafter(subcool::highestPressure, infinity);

// Scan intervals: enough to see the one sign change of a monotone fit and a
// second one where a fit turns back; the pressure is scanned on a logarithmic
// scale, as the saturation line spreads four decades of it.
constexpr int unknownScan = 8;
constexpr int pressureScanOfPair = 12;

// A second, finer scan, made when the first finds no state at all: a fit that
// turns back within one interval of the first scan (the vapour enthalpy just
// above saturation below about 0.005 MPa falls before it rises) hides two
// roots from it.
constexpr int finerScan = 8;

// The largest relative residual a root may keep: a pole of a fit changes sign
// with a residual that grows without bound, a state ends with one near zero.
// A bracket as narrow as the tolerance leaves a residual of about the
// tolerance times the known value; a small jump of a fit inside the bracket
// leaves half the jump, which is kept when it is within that too.
float acceptance(float tolerance) {
    float a = 1e-5f;
    if (4.0f * tolerance > a) a = 4.0f * tolerance;
    if (a > 1e-2f) a = 1e-2f;
    return a;
}

// The distance between x and the next float away from zero.
Ext spacingAt(float x) {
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

bool opposite(float a, float b) {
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
float logarithmicPoint(float lo, float hi, Ext t) {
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
const auto wholeScan = wholePressureScan<pressureScanOfPair>();
const auto wholeFinerScan = wholePressureScan<pressureScanOfPair * finerScan>();

/// Point i of `intervals` on the logarithmic scale of [lo, hi] at fraction t
/// (i/intervals, or gathered toward one end).
float pressureScanPoint(float lo, float hi, int i, int intervals, Ext t, bool evenly) {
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

/// All roots of `residual` in [lo, hi]: a scan at `intervals` + 1 points
/// (and on both sides of the liquid fits' highest pressure), a bracket search in every interval
/// whose ends differ in sign, and a check of each root's residual. Roots closer than the tolerance
/// are one root. Without a sign change, the scan points whose residual is
/// within the tolerance of the known value stand for roots: a state at a bound
/// of the interval, or a stretch where the fit stays within rounding of it.
template <class Residual>
Roots findRoots(Residual& residual, float lo, float hi, const RootRules& rules, float tolerance) {
    const int intervals = rules.intervals;
    const bool logarithmic = rules.logarithmic;
    const float scale = rules.scale;
    std::array<Point, 128> samples{};
    std::size_t n = 0;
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
                if (n > 0 && samples[n - 1].x < edge && edge < x) samples[n++] = residual(edge);
            }
        }
        // A jump of a fit can hold a root on either side within one scan
        // interval; a point just below and just above it sees both.
        for (const float jump : rules.jumps) {
            for (const Ext side : {-1.0L, 1.0L}) {
                const float edge = store(ext(jump) * (1.0L + side * 1e-5L));
                if (n > 0 && n + 2 < samples.size() && samples[n - 1].x < edge && edge < x) {
                    samples[n++] = residual(edge);
                }
            }
        }
        if (n > 0 && !(x > samples[n - 1].x)) continue;
        samples[n++] = residual(x);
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
            Point in = here ? samples[i] : samples[i + 1];
            Point out = here ? samples[i + 1] : samples[i];
            for (int step = 0; step < 64; ++step) {
                const float mid = store(0.5L * (ext(in.x) + ext(out.x)));
                if (mid == in.x || mid == out.x) break;
                const Point m = residual(mid);
                if (m.miss <= rules.missAllowed) {
                    in = m;
                } else {
                    out = m;
                }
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

/// What one region holds for the known pair.
struct RegionResult {
    Region region = Region::NoState;
    int count = 0;  // states found; 2 stands for two or more
    float P = notANumber;
    float T = notANumber;
    Limit limit = Limit::None;  // count 0: the bound the search ran into
    float miss = infinity;      // count 0: the relative residual nearest to a state
    // Limit FitJump: the jump, the fit the residual names, the known value's
    // name and whether the unknown is the pressure.
    Jump jump;
    Correlation fit = Correlation::count;
    std::string_view known;
    bool pressureUnknown = false;
    // The state returned is the one at an end of that jump (a side chosen).
    bool atJump = false;
};

/// The searches of one calculation: the tolerance, the calculation through
/// which the fits are asked, and the count of residuals. The search asks the
/// same correlation at the same argument again and again (the saturation
/// pressure of the known temperature inside every liquid fit, the saturated
/// values at the known pressure inside every vapour fit, the scan points of
/// a second scan), and the final evaluation asks again what the search
/// computed at the state found: the calculation computes each value once.
struct Search {
    Search(float tol, JumpSide s, Calculation& c) : tolerance(tol), side(s), calc(c) {}
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    float tolerance;
    JumpSide side;
    Calculation& calc;
    std::int32_t evaluations = 0;
    int scanFactor = 1;  // how many times finer than the first scan
};

// A region without a state whose residual jumps over the known value: the
// limit FitJump, or with a side chosen the state at that end of the jump.
// Returns whether that state is returned.
bool inJump(const Search& search, const Roots& roots, RegionResult& result) {
    if (!roots.inJump) return false;
    result.limit = Limit::FitJump;
    result.jump = roots.jump;
    if (search.side == JumpSide::Any) return false;
    result.count = 1;
    result.atJump = true;
    return true;
}

// The root a side asks for: the one of the lowest unknown (the first, also
// without a side) or of the highest; at a jump, that end of it.
const Point& chosenRoot(const Search& search, const Roots& roots, const RegionResult& result) {
    if (result.atJump) {
        return search.side == JumpSide::Above ? result.jump.above : result.jump.below;
    }
    return search.side == JumpSide::Above ? roots.last : roots.first;
}

float scaleOf(float K) {
    const float m = std::fabs(K);
    return m > 1.0f ? m : 1.0f;
}

// ---------------------------------------------------------------- piece ends

// The name of a fit as its warnings and the correlation table spell it.
std::string_view fitName(Correlation fit) {
    switch (fit) {
        case Correlation::PSAT:
            return "PSAT";
        case Correlation::TSAT:
            return "TSAT";
        case Correlation::VF:
            return "VF";
        case Correlation::HF:
            return "HF";
        case Correlation::SF:
            return "SF";
        case Correlation::DF:
            return "DF";
        case Correlation::VG:
            return "VG";
        case Correlation::HG:
            return "HG";
        case Correlation::SG:
            return "SG";
        case Correlation::DG:
            return "DG";
        case Correlation::HFSUB:
            return "HFSUB";
        case Correlation::SFSUB:
            return "SFSUB";
        case Correlation::DFSUB:
            return "DFSUB";
        case Correlation::HGSUB:
            return "HGSUB";
        case Correlation::SGSUB:
            return "SGSUB";
        case Correlation::DGSUP:
            return "DGSUP";
        default:
            return "A FIT";
    }
}

using Boundaries = std::vector<Boundary>;

void sortByPlace(Boundaries& all) {
    std::sort(all.begin(), all.end(),
              [](const Boundary& a, const Boundary& b) { return a.below < b.below; });
}

// The piece ends of fits of the pressure, where the unknown is the pressure.
Boundaries pressureBoundaries(std::initializer_list<Correlation> fits) {
    Boundaries all;
    for (const Correlation fit : fits) {
        for (const PieceEnd& end : pieceEnds(fit)) all.push_back({end.last, end.first, fit});
    }
    sortByPlace(all);
    return all;
}

// The first temperature whose saturation pressure lies in the piece after
// `end`, from bisection over the floats (PSAT rises with the temperature);
// NaN where no temperature of the saturation line reaches it.
float firstTemperatureBeyond(const PieceEnd& end) {
    MessageLine quiet;
    auto beyond = [&](float T) { return !(PSAT(T, quiet) < end.first); };
    float lo = temperatureLow;
    float hi = 373.0f;  // the highest temperature of the saturation line
    if (beyond(lo) || !beyond(hi)) return notANumber;
    while (adjacentFloat(lo, 1) < hi) {
        const float mid = std::bit_cast<float>(static_cast<std::uint32_t>(
            (std::uint64_t{std::bit_cast<std::uint32_t>(lo)} + std::bit_cast<std::uint32_t>(hi)) /
            2));
        if (beyond(mid)) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    return hi;
}

// Where a subcooled fit of the temperature may jump: the piece ends of the
// saturation pressure, and the temperatures at which that pressure passes a
// piece end of the saturated-liquid value the fit starts from.
Boundaries liquidTemperatureBoundaries(Correlation base) {
    Boundaries all;
    for (const PieceEnd& end : pieceEnds(Correlation::PSAT)) {
        all.push_back({end.last, end.first, Correlation::PSAT});
    }
    for (const PieceEnd& end : pieceEnds(base)) {
        const float T = firstTemperatureBeyond(end);
        if (!std::isnan(T)) all.push_back({adjacentFloat(T, -1), T, base});
    }
    sortByPlace(all);
    return all;
}

// The tables of every search, spread once: they hold constants of the fits.
struct BoundaryTables {
    Boundaries liquidDensityOfT = liquidTemperatureBoundaries(Correlation::DF);
    Boundaries liquidEnthalpyOfT = liquidTemperatureBoundaries(Correlation::HF);
    Boundaries vapourDensityOfP = pressureBoundaries({Correlation::TSAT, Correlation::VG});
    Boundaries vapourEnthalpyOfP = pressureBoundaries({Correlation::TSAT, Correlation::HG});
    Boundaries vapourPairOfP =
        pressureBoundaries({Correlation::TSAT, Correlation::HG, Correlation::VG});
    Boundaries mixturePairOfP =
        pressureBoundaries({Correlation::HF, Correlation::HG, Correlation::VF, Correlation::VG});
};
const BoundaryTables& boundaryTables() {
    static const BoundaryTables tables;
    return tables;
}

// ---------------------------------------------------------------- FLAG 4 to 7

using StateFit = float (*)(float P, float T, Calculation& calc);

struct OneUnknown {
    KnownProperty known;
    bool temperatureUnknown;  // FLAG 4, 6; else the pressure (FLAG 5, 7)
    float K;                  // the known density or enthalpy
    float P;                  // the known pressure (FLAG 4, 6)
    float T;                  // the known temperature (FLAG 5, 7)
    float Pline;              // the pressure at which the pair meets the line
};

// The known value less the saturated value of the phase at the line.
float lineResidual(Search& search, const OneUnknown& problem, bool liquid) {
    const float P = problem.Pline;
    float saturated;
    if (problem.known == KnownProperty::Density) {
        saturated = liquid ? DF(P, search.calc) : DG(P, search.calc);
    } else {
        saturated = liquid ? HF(P, search.calc) : HG(P, search.calc);
    }
    return store(ext(problem.K) - ext(saturated));
}

// Where the residual of one region may jump: the subcooled fits of the
// temperature through the saturated liquid at PSAT(T), the superheated fits of
// the pressure through TSAT(P) and the saturated vapour at P. The liquid fits
// of the pressure and the vapour fits of the temperature have no piece ends.
std::span<const Boundary> boundariesOf(const OneUnknown& problem, bool liquid) {
    const BoundaryTables& tables = boundaryTables();
    const bool density = problem.known == KnownProperty::Density;
    if (liquid && problem.temperatureUnknown) {
        return density ? tables.liquidDensityOfT : tables.liquidEnthalpyOfT;
    }
    if (!liquid && !problem.temperatureUnknown) {
        return density ? tables.vapourDensityOfP : tables.vapourEnthalpyOfP;
    }
    return {};
}

RegionResult singlePhase(Search& search, const OneUnknown& problem, Region region) {
    const bool liquid = region == Region::Subcooled;
    RegionResult result;
    result.region = region;
    StateFit fit;
    const bool density = problem.known == KnownProperty::Density;
    if (density) {
        fit = liquid ? context::DFSUB : context::DGSUP;
        result.fit = liquid ? Correlation::DFSUB : Correlation::DGSUP;
    } else {
        fit = liquid ? context::HFSUB : context::HGSUB;
        result.fit = liquid ? Correlation::HFSUB : Correlation::HGSUB;
    }
    result.known = density ? "rho" : "h";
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
    if (liquid && problem.temperatureUnknown && problem.known == KnownProperty::Density) {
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
    const Roots roots = findRoots(residual, lo, hi, rules, search.tolerance);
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
    const Region below = regionOnLine(problem.known, P, nudged(problem.K, tol, -1.0L), search.calc);
    const Region above = regionOnLine(problem.known, P, nudged(problem.K, tol, 1.0L), search.calc);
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

/// The temperature at which the phase's enthalpy fit meets h at pressure P,
/// searched between lo and hi; where it does not, the end nearer to it, with
/// the relative residual left there.
Point temperatureOfEnthalpy(Search& search, StateFit enthalpy, float P, float h, float lo,
                            float hi) {
    auto residual = [&](float T) {
        ++search.evaluations;
        Point point;
        point.x = T;
        point.f = store(ext(h) - ext(enthalpy(P, T, search.calc)));
        return point;
    };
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

struct PairProblem {
    float rho;
    float h;
};

RegionResult singlePhasePair(Search& search, const PairProblem& pair, Region region) {
    const bool liquid = region == Region::Subcooled;
    const StateFit enthalpy = liquid ? context::HFSUB : context::HGSUB;
    const StateFit density = liquid ? context::DFSUB : context::DGSUP;
    RegionResult result;
    result.region = region;

    // The liquid's temperature is searched up to the highest one: above the
    // saturation temperature of P the liquid fits give the saturated liquid of
    // their own temperature, so the density residual runs on continuously past
    // the pressure where the enthalpy leaves the liquid, and a root there is
    // refused as a liquid hotter than saturation.
    auto residual = [&](float P) {
        const float Ts = TSAT(P, search.calc);
        const float lo = liquid ? temperatureLow : (Ts > temperatureLow ? Ts : temperatureLow);
        const float hi = liquid ? liquidTemperatureHigh : temperatureHigh;
        const Point inner = temperatureOfEnthalpy(search, enthalpy, P, pair.h, lo, hi);
        ++search.evaluations;
        Point point;
        point.x = P;
        point.other = inner.x;
        point.miss = inner.miss;
        if (liquid && inner.x > Ts) point.miss = infinity;
        point.value = density(P, inner.x, search.calc);
        point.f = store(ext(pair.rho) - ext(point.value));
        return point;
    };
    const float scale = scaleOf(pair.rho);
    RootRules rules{pressureScanOfPair * search.scanFactor, true, true, scale,
                    acceptance(search.tolerance)};
    // The vapour's residual jumps with TSAT(P), HG(P) and VG(P); the liquid's
    // fits of the pressure have no piece ends.
    if (!liquid) rules.boundaries = boundaryTables().vapourPairOfP;
    result.fit = liquid ? Correlation::DFSUB : Correlation::DGSUP;
    result.known = "rho";
    result.pressureUnknown = true;
    const Roots roots = findRoots(residual, pressureLow, pressureHigh, rules, search.tolerance);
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
        if (!inJump(search, roots, result)) return result;
    }
    if (liquid && roots.first.x >= abovePressureOfLiquidFits) result.count = 2;
    const Point& root = chosenRoot(search, roots, result);
    result.P = root.x;
    result.T = root.other;
    return result;
}

// The lever rule of the two-phase set: (vapour - liquid) times the fraction
// plus liquid, and where a mixture value lies between the phases.
float lever(float liquid, float vapour, float fraction) {
    return store((ext(vapour) - ext(liquid)) * ext(fraction) + ext(liquid));
}
float leverFraction(float liquid, float vapour, float mixture) {
    return store((ext(liquid) - ext(mixture)) / (ext(liquid) - ext(vapour)));
}

RegionResult mixturePair(Search& search, const PairProblem& pair) {
    RegionResult result;
    result.region = Region::Saturated;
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
        point.value = lever(HF(P, search.calc), HG(P, search.calc), quality(P));
        point.f = store(ext(pair.h) - ext(point.value));
        return point;
    };
    const float scale = scaleOf(pair.h);
    RootRules rules{pressureScanOfPair * search.scanFactor, true, false, scale, 0.0f};
    rules.boundaries = boundaryTables().mixturePairOfP;
    result.known = "h";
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

// Whether Newton's branch test, h against the saturated enthalpies at the
// state's own pressure, puts a state of FLAG 3 into its region.
bool branchAgrees(Search& search, const RegionResult& r, float h) {
    const float hf = HF(r.P, search.calc);
    const float hg = HG(r.P, search.calc);
    switch (r.region) {
        case Region::Subcooled:
            return h < hf;
        case Region::Superheated:
            return h > hg;
        default:
            return !(h < hf) && !(h > hg);
    }
}

// ---------------------------------------------------------------- outcome

bool sameState(const RegionResult& a, const RegionResult& b, float tolerance) {
    auto near = [&](float x, float y) {
        Ext close = 2.0L * ext(tolerance) * magnitude(x);
        const Ext floor = 8.0L * spacingAt(x);
        if (!(close > floor)) close = floor;
        return magnitude(ext(x) - ext(y)) <= close;
    };
    return near(a.P, b.P) && near(a.T, b.T);
}

void addPhase(PhaseSet& set, Region region) {
    switch (region) {
        case Region::Subcooled:
            set.liquid = true;
            break;
        case Region::Saturated:
            set.mixture = true;
            break;
        case Region::Superheated:
            set.vapour = true;
            break;
        default:
            break;
    }
}

Region regionOf(Phase phase) {
    switch (phase) {
        case Phase::Liquid:
            return Region::Subcooled;
        case Phase::Mixture:
            return Region::Saturated;
        case Phase::Vapour:
            return Region::Superheated;
        default:
            return Region::NoState;
    }
}

std::string_view limitText(Limit limit) {
    switch (limit) {
        case Limit::PressureLow:
            return " NO STATE WITHIN THE LIMITS: PRESSURE BELOW 0.002 MPa";
        case Limit::PressureHigh:
            return " NO STATE WITHIN THE LIMITS: PRESSURE ABOVE 21.5 MPa";
        case Limit::TemperatureLow:
            return " NO STATE WITHIN THE LIMITS: TEMPERATURE BELOW 18 deg C";
        case Limit::TemperatureHigh:
            return " NO STATE WITHIN THE LIMITS: TEMPERATURE ABOVE 450 deg C";
        case Limit::SaturationLine:
            return " NO STATE WITHIN THE LIMITS: PAIR BEYOND THE SATURATION LINE";
        case Limit::FitRange:
            return " NO STATE WITHIN THE LIMITS: LIQUID ABOVE 357.03 deg C";
        case Limit::FitJump:
            return " NO STATE WITHIN THE LIMITS: A FIT JUMPS OVER THE PAIR";
        default:
            return " NO STATE WITHIN THE LIMITS";
    }
}

// " h FALLS IN A JUMP OF HFSUB AT 310.79 deg C: 1403.33 TO 1404.82", or for
// the state at one end of it " STATE BELOW A JUMP OF HFSUB AT 310.79 deg C:
// h 1403.33".
std::string jumpText(const RegionResult& r, JumpSide side) {
    const Correlation fit = r.fit != Correlation::count ? r.fit : r.jump.at.source;
    char place[32];
    std::snprintf(place, sizeof place, "%.5g %s", static_cast<double>(r.jump.at.above),
                  r.pressureUnknown ? "MPa" : "deg C");
    char values[48];
    std::string text;
    if (r.atJump) {
        const Point& end = side == JumpSide::Above ? r.jump.above : r.jump.below;
        std::snprintf(values, sizeof values, "%.6g", static_cast<double>(end.value));
        text = side == JumpSide::Above ? " STATE ABOVE" : " STATE BELOW";
        text += " A JUMP OF " + std::string(fitName(fit)) + " AT " + place + ": " +
                std::string(r.known) + " " + values;
    } else {
        std::snprintf(values, sizeof values, "%.6g TO %.6g",
                      static_cast<double>(r.jump.below.value),
                      static_cast<double>(r.jump.above.value));
        text = " " + std::string(r.known) + " FALLS IN A JUMP OF " + std::string(fitName(fit)) +
               " AT " + place + ": " + values;
    }
    return text;
}

std::string ambiguityText(const InversionOutcome& outcome) {
    std::string text = " AMBIGUOUS:";
    if (outcome.severalInPhase) text += " SEVERAL STATES OF THIS PHASE;";
    if (!outcome.others.empty()) {
        text += " ALSO";
        if (outcome.others.liquid) text += " LIQUID";
        if (outcome.others.mixture) text += " MIXTURE";
        if (outcome.others.vapour) text += " VAPOUR";
    }
    while (!text.empty() && text.back() == ';') text.pop_back();
    return text;
}

template <class Group, std::size_t... I>
Group filled(float value, std::index_sequence<I...>) {
    return Group{((void)I, value)...};
}

// Every member of a group of values set to `value`; the groups hold floats only.
template <class Group>
Group filledWith(float value) {
    static_assert(sizeof(Group) % sizeof(float) == 0);
    return filled<Group>(value, std::make_index_sequence<sizeof(Group) / sizeof(float)>());
}

// A record that holds no state: the known values and the volume stay, the rest
// carries no number.
void markNoState(StateRecord& record) {
    const std::int32_t flag = record.flag;
    const PropertyValues known = record.properties;
    record.properties = filledWith<PropertyValues>(notANumber);
    record.derivatives = filledWith<DerivativeValues>(notANumber);
    record.transport = filledWith<TransportValues>(notANumber);
    record.properties.volume = known.volume;
    record.properties.psatOfT = known.psatOfT;
    record.properties.tsatOfP = known.tsatOfP;
    if (flag == 3 || flag == 4 || flag == 5) record.properties.rho = known.rho;
    if (flag == 3 || flag == 6 || flag == 7) record.properties.h = known.h;
    if (flag == 3 || flag == 5 || flag == 7) record.pressure = notANumber;
    if (flag == 3 || flag == 4 || flag == 6) record.temperature = notANumber;
    record.region = Region::NoState;
}

// The outcome from the regions searched; `primary` is the region whose state
// is returned when it has one (the region rule, or the imposed phase).
InversionOutcome decide(const std::array<RegionResult, 3>& results, Region primary, Phase phase,
                        float tolerance, const RegionResult*& chosen) {
    InversionOutcome outcome;
    chosen = nullptr;
    const RegionResult* rule = nullptr;
    for (const RegionResult& r : results) {
        if (r.region == primary) rule = &r;
    }
    if (rule != nullptr && rule->count > 0) chosen = rule;
    if (chosen == nullptr && phase == Phase::Any) {
        for (const RegionResult& r : results) {
            if (r.count > 0) {
                chosen = &r;
                break;
            }
        }
    }
    if (chosen == nullptr) {
        outcome.outcome = Outcome::NoState;
        outcome.limit = rule != nullptr ? rule->limit : Limit::None;
        return outcome;
    }
    if (phase == Phase::Any) {
        for (const RegionResult& r : results) {
            if (&r == chosen || r.count == 0) continue;
            if (r.count == 1 && sameState(r, *chosen, tolerance)) continue;
            addPhase(outcome.others, r.region);
        }
    }
    outcome.severalInPhase = chosen->count > 1;
    if (outcome.severalInPhase || !outcome.others.empty()) outcome.outcome = Outcome::Ambiguous;
    return outcome;
}

// The tolerance at which a search decides whether a pair has a state: a
// bracket this narrow leaves the residual of a state well inside what a root
// keeps, and that of a pole or a jump well outside.
constexpr float decidingTolerance = 1e-6f;

float searchTolerance(float tolerance) {
    // A tolerance of 0, a negative one or none narrows to adjacent floats.
    return tolerance > 0 ? tolerance : 0.0f;
}

/// What the searches of all wanted regions found.
struct Searched {
    std::array<RegionResult, 3> results;
    Region primary = Region::NoState;
    std::int32_t mixtureChoice = mixtureFromDensity;
};

Searched searchRegions(Search& search, const StateRecord& record, Phase phase) {
    const std::int32_t flag = record.flag;
    const bool allRegions = phase == Phase::Any;
    const Region imposed = regionOf(phase);
    Searched searched;
    std::array<RegionResult, 3>& results = searched.results;
    Region& primary = searched.primary;
    primary = imposed;

    auto wanted = [&](Region region) { return allRegions || region == imposed; };
    auto skipped = [](Region region) {
        RegionResult none;
        none.region = region;
        return none;
    };

    std::int32_t& mixtureChoice = searched.mixtureChoice;
    if (flag == 3) {
        const PairProblem pair{record.properties.rho, record.properties.h};
        results[0] =
            wanted(Region::Saturated) ? mixturePair(search, pair) : skipped(Region::Saturated);
        results[1] = wanted(Region::Subcooled) ? singlePhasePair(search, pair, Region::Subcooled)
                                               : skipped(Region::Subcooled);
        results[2] = wanted(Region::Superheated)
                         ? singlePhasePair(search, pair, Region::Superheated)
                         : skipped(Region::Superheated);
        if (allRegions) {
            // The region Newton's branch test gives a state at its own
            // pressure; without a state, the region that came nearest, so
            // that its bound is the one reported.
            primary = Region::NoState;
            for (const RegionResult& r : results) {
                if (r.count > 0 && branchAgrees(search, r, pair.h)) {
                    primary = r.region;
                    break;
                }
            }
            if (primary == Region::NoState) {
                float nearest = infinity;
                for (const RegionResult& r : results) {
                    if (r.count > 0) {
                        primary = r.region;
                        break;
                    }
                    if (r.miss < nearest) {
                        nearest = r.miss;
                        primary = r.region;
                    }
                }
            }
        }
    } else {
        OneUnknown problem{};
        problem.known = (flag == 4 || flag == 5) ? KnownProperty::Density : KnownProperty::Enthalpy;
        problem.temperatureUnknown = flag == 4 || flag == 6;
        problem.K =
            problem.known == KnownProperty::Density ? record.properties.rho : record.properties.h;
        problem.P = record.pressure;
        problem.T = record.temperature;
        problem.Pline =
            problem.temperatureUnknown ? record.pressure : PSAT(record.temperature, search.calc);
        if (problem.known == KnownProperty::Enthalpy) mixtureChoice = mixtureFromEnthalpy;
        results[0] =
            wanted(Region::Saturated) ? onLine(search, problem) : skipped(Region::Saturated);
        results[1] = wanted(Region::Subcooled) ? singlePhase(search, problem, Region::Subcooled)
                                               : skipped(Region::Subcooled);
        results[2] = wanted(Region::Superheated) ? singlePhase(search, problem, Region::Superheated)
                                                 : skipped(Region::Superheated);
        if (allRegions) {
            primary = regionOnLine(problem.known, problem.Pline, problem.K, search.calc);
        }
    }
    return searched;
}

// The result of the region whose limit a NoState answer reports.
const RegionResult* regionResult(const Searched& searched) {
    for (const RegionResult& r : searched.results) {
        if (r.region == searched.primary) return &r;
    }
    return nullptr;
}

InversionOutcome solveBracketedInversion(StateRecord& record, Phase phase, JumpSide side,
                                         Calculation& calc) {
    // The fits called at trial states write their warnings too; the line gets
    // back what the entered values left before the final evaluation writes.
    const MessageLine entered = calc.messages();
    Search search(searchTolerance(record.tolerance), side, calc);
    Searched searched;
    const RegionResult* chosen = nullptr;
    InversionOutcome outcome;
    for (;;) {
        searched = searchRegions(search, record, phase);
        outcome = decide(searched.results, searched.primary, phase, search.tolerance, chosen);
        if (outcome.outcome == Outcome::NoState) {
            search.scanFactor = finerScan;
            searched = searchRegions(search, record, phase);
            outcome = decide(searched.results, searched.primary, phase, search.tolerance, chosen);
        }
        if (outcome.outcome != Outcome::NoState || !(search.tolerance > decidingTolerance)) break;
        // A bracket as wide as a loose tolerance may end where the residual is
        // larger than a state keeps, though the pair has a state: whether it
        // has one is decided again at the tolerance that tells a state from a
        // pole or a jump.
        search.tolerance = decidingTolerance;
        search.scanFactor = 1;
    }
    calc.messages() = entered;
    const std::int32_t mixtureChoice = searched.mixtureChoice;
    record.iterations = search.evaluations;
    if (outcome.outcome == Outcome::NoState) {
        markNoState(record);
        const RegionResult* rule = regionResult(searched);
        if (outcome.limit == Limit::FitJump && rule != nullptr) {
            record.solverMessage.write(jumpText(*rule, side));
        } else {
            record.solverMessage.write(limitText(outcome.limit));
        }
        return outcome;
    }

    // The final evaluation of the region found, as the Newton iteration ends.
    record.pressure = chosen->P;
    record.temperature = chosen->T;
    record.region = chosen->region;
    switch (chosen->region) {
        case Region::Subcooled:
            context::evaluateSubcooled(record, chosen->P, chosen->T, calc);
            break;
        case Region::Superheated:
            context::evaluateSuperheated(record, chosen->P, chosen->T, calc);
            break;
        default:
            context::evaluateTwoPhase(record, chosen->P, mixtureChoice, calc);
            break;
    }
    if (outcome.outcome == Outcome::Ambiguous) {
        record.solverMessage.write(ambiguityText(outcome));
    } else if (chosen->atJump) {
        outcome.limit = Limit::FitJump;
        record.solverMessage.write(jumpText(*chosen, side));
    }
    return outcome;
}

}  // namespace

std::string_view outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Found:
            return "found";
        case Outcome::NoState:
            return "no-state";
        case Outcome::Ambiguous:
            return "ambiguous";
        case Outcome::NotConverged:
            return "not-converged";
    }
    return "unknown";
}

std::string_view phaseName(Phase phase) {
    switch (phase) {
        case Phase::Any:
            return "any";
        case Phase::Liquid:
            return "liquid";
        case Phase::Mixture:
            return "mixture";
        case Phase::Vapour:
            return "vapour";
    }
    return "unknown";
}

std::string_view limitName(Limit limit) {
    switch (limit) {
        case Limit::PressureLow:
            return "pressure-low";
        case Limit::PressureHigh:
            return "pressure-high";
        case Limit::TemperatureLow:
            return "temperature-low";
        case Limit::TemperatureHigh:
            return "temperature-high";
        case Limit::SaturationLine:
            return "saturation-line";
        case Limit::FitRange:
            return "fit-range";
        case Limit::FitJump:
            return "fit-jump";
        default:
            return "";
    }
}

std::string_view sideName(JumpSide side) {
    switch (side) {
        case JumpSide::Any:
            return "any";
        case JumpSide::Below:
            return "below";
        case JumpSide::Above:
            return "above";
    }
    return "unknown";
}

std::string_view methodName(InversionMethod method) {
    return method == InversionMethod::Bracketed ? "bracketed" : "newton";
}

InversionOutcome solveStateBracketed(StateRecord& record, Phase phase, MessageLine& messages) {
    return solveStateBracketed(record, phase, JumpSide::Any, messages);
}

InversionOutcome solveStateBracketed(StateRecord& record, Phase phase, JumpSide side,
                                     MessageLine& messages) {
    if (record.flag < 3 || record.flag > 7) {
        solveState(record, relaxationFactor, messages);
        return {};
    }
    Calculation calc(messages);
    context::startCalculation(record, calc);
    return solveBracketedInversion(record, phase, side, calc);
}

}  // namespace h2oprops
