// Float in, extended arithmetic, float out.
//
// Every physical value of the program is a single-precision float. Formulas are
// evaluated with x87 extended intermediates (64-bit significand; extended.h
// picks the stand-in where the hardware lacks them) and rounded to float once,
// where the result is stored: in a named local, a record field, or
// on return from a correlation. These helpers are the only place that idiom is
// spelled out.
//
// A formula with a real power is evaluated twice over, if need be. First with
// the fast power below, in `Bounded` numbers that carry, next to each extended
// value, a bound on its distance from the value the same operations give with
// the C library's powl. Where that interval holds no float rounding boundary,
// both evaluations round to the same float and the fast one is stored. Where
// it does, the whole formula is evaluated again in plain extended numbers with
// powl, and that value is stored. So a stored float is the powl float by
// construction; docs/performance.md sets out the argument. The fast power is
// built on the x87 type only; elsewhere every formula takes the C library's
// power or double-double's own.
#pragma once

#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>

#include "h2oprops/correlations/extended.h"
#include "h2oprops/correlations/power_tables.h"

namespace h2oprops {

/// Widens a float (argument, constant or stored value) exactly.
constexpr Ext ext(float x) {
    return static_cast<Ext>(x);
}

namespace detail {

/// x rounded as the x87 format rounds it when stored: every x87 value is
/// first a 64-bit significand (each operation rounds to one), and only then
/// a float. The two roundings differ from one only where the value lies within
/// half an x87 unit of a float rounding midpoint: the 64-bit rounding lands on
/// the midpoint (25 bits, so an x87 number, and even), and the float is then
/// the even one of the two. A more precise type keeps the bits beyond the
/// midpoint that x87 has lost (an exact midpoint reached through inexact
/// steps, most often) and would round the other way.
/// (A template over the type, so that its test runs on every platform.)
template <class E>
float storedAsX87(E x) {
    const float f = static_cast<float>(x);
    if (!std::isnormal(f) || !(std::fabs(f) < 0x1p127f) || x == E(f)) return f;
    const bool above = x > E(f);
    const float g = std::nextafter(f, above ? INFINITY : -INFINITY);
    const double midpoint = (static_cast<double>(f) + static_cast<double>(g)) * 0.5;
    int exponent = 0;
    std::frexp(midpoint, &exponent);
    const E halfUnit = E(std::ldexp(1.0, exponent - 65));
    const E m = E(midpoint);
    if (!(x - m <= halfUnit && m - x <= halfUnit)) return f;
    return (std::bit_cast<std::uint32_t>(f) & 1) == 0 ? f : g;
}

}  // namespace detail

/// Rounds an extended value to float: the one rounding of a stored value.
inline float store(Ext x) {
#ifdef H2O_EXTENDED_X87
    return static_cast<float>(x);
#else
    return detail::storedAsX87(x);
#endif
}

/// True for an undefined value (NaN), of any extended type.
constexpr bool undefined(Ext x) {
    return !(x == x);
}

/// Which power a calculation uses: the fast one with its rounding test, or the
/// C library's powl throughout. Both give the same floats.
enum class PowerKind { Fast, Libm };

#ifdef H2O_POWER_LIBM
inline constexpr PowerKind defaultPower = PowerKind::Libm;
#else
inline constexpr PowerKind defaultPower = PowerKind::Fast;
#endif

namespace bounds {

/// 2^-62: four times the unit roundoff of the extended type. One rounded
/// operation moves a value by at most 2^-64 of it; the bounds below charge
/// 2^-62 for each, and inflate every bound they compute by `safety` so that
/// rounding inside the bound arithmetic cannot make it too small.
inline constexpr double rounding = 0x1p-62;
inline constexpr double safety = 1.0 + 0x1p-40;

/// Relative distance of powl, expl or logl from the exact value assumed by the
/// bounds: 2^-56, 256 extended units in the last place. The C library's own
/// accuracy tables list 1 or 2 units for these functions on x86-64.
inline constexpr double libm = 0x1p-56;

/// Added to every bound of an inexact value: a bound in double precision that
/// underflowed would lose its relative accuracy or vanish, and a bound of zero
/// would claim an exact value.
inline constexpr double least = 0x1p-1022;

/// |x| as a double, at most 2^-53 of it away (the safety factor covers that).
/// The sign is dropped in double precision, where the value is going anyway.
inline double magnitude(Ext x) {
    return std::fabs(static_cast<double>(x));
}

/// |x| as a double no larger than |x|: the room left by a bound subtracted
/// from it must not be overstated.
inline double lowerMagnitude(Ext x) {
    return bounds::magnitude(x) * (1 - 0x1p-52);
}

}  // namespace bounds

/// An extended value with a bound on its distance from the value that the same
/// operations give when every power is the C library's. Arithmetic carries the
/// bound along; the value itself is computed by exactly the operations of the
/// plain formula, so a bound of zero means the two values are equal.
///
/// The bound is a double. It is a small multiple of the value's roundoff and
/// needs no extended precision, and in double arithmetic it stays out of the
/// x87 register stack, which the values need to themselves: a pair of extended
/// numbers per intermediate would spill through ten-byte stores and loads.
class Bounded {
  public:
    constexpr Bounded() = default;
    /// An exact value: a constant, an argument or a stored float.
    constexpr Bounded(Ext value) : value_(value) {}  // NOLINT: implicit on purpose
    constexpr Bounded(Ext value, double bound) : value_(value), bound_(bound) {}
#ifdef H2O_EXTENDED_CLASS
    // A class type as Ext takes its constants in one conversion, as x87 does.
    constexpr Bounded(float value) : value_(value) {}        // NOLINT
    constexpr Bounded(double value) : value_(value) {}       // NOLINT
    constexpr Bounded(long double value) : value_(value) {}  // NOLINT
    constexpr Bounded(int value) : value_(value) {}          // NOLINT
#endif

    constexpr Ext value() const {
        return value_;
    }
    constexpr double bound() const {
        return bound_;
    }

    friend Bounded operator-(Bounded a) {
        return {-a.value_, a.bound_};
    }

    // Exact operands give the reference's own result: the bound stays zero.
    // An operand with no bound (a constant, most often) contributes nothing
    // to the spread; its terms are left out rather than added or multiplied as
    // zeros, which the compiler may not fold away. A constant's zero bound is
    // known where the formula is compiled, so these tests cost nothing there.
    //
    // The bounds form a chain of their own beside the values, and a longer
    // one: each operation adds its rounding term to the spread of its
    // operands. So the spread is inflated by the safety factor as it is
    // formed, with factors taken from the values (which are ready earlier),
    // and a bound waits for as few double operations as can be.
    friend Bounded operator+(Bounded a, Bounded b) {
        return added(a.value_ + b.value_, a, b);
    }
    friend Bounded operator-(Bounded a, Bounded b) {
        return added(a.value_ - b.value_, a, b);
    }
    friend Bounded operator*(Bounded a, Bounded b) {
        const Ext z = a.value_ * b.value_;
        if (a.bound_ == 0) {
            if (b.bound_ == 0) return z;
            return {z, inflated(inflatedMagnitude(a.value_) * b.bound_, z)};
        }
        if (b.bound_ == 0) return {z, inflated(inflatedMagnitude(b.value_) * a.bound_, z)};
        // |a b - a' b'| <= (|a| + e_a) e_b + |b| e_a.
        const double spread = (inflatedMagnitude(a.value_) + a.bound_ * bounds::safety) * b.bound_ +
                              inflatedMagnitude(b.value_) * a.bound_;
        return {z, inflated(spread, z)};
    }
    friend Bounded operator/(Bounded a, Bounded b) {
        const Ext z = a.value_ / b.value_;
        if (b.bound_ == 0) {
            if (a.bound_ == 0) return z;
            // An exact divisor scales the dividend's spread.
            return {z, inflated(a.bound_ * (bounds::safety / bounds::lowerMagnitude(b.value_)), z)};
        }
        // The divisor of the reference lies within e_b of b, so
        //   |a/b - a'/b'| <= (|a/b| e_b + e_a) / (|b| - e_b),
        // and where the share s = e_b/|b| is at most 1/2, 1/(|b| - e_b) <=
        // (1 + 2s)/|b|: the reciprocal of |b| is taken from the value, and
        // the bound's own chain meets no division. Where s is larger, or the
        // interval of the divisor reaches zero, the room |b| - e_b itself is
        // divided by.
        const double inverse = bounds::safety / bounds::lowerMagnitude(b.value_);
        const double share = b.bound_ * inverse;
        const double spread = bounds::magnitude(z) * b.bound_ + a.bound_;
        if (share <= 0.5) return {z, inflated(spread * (inverse * (1 + 2 * share)), z)};
        const double room = bounds::lowerMagnitude(b.value_) - b.bound_ * bounds::safety;
        if (!(room > 0)) return {z, INFINITY};
        return {z, sum(spread / room, z)};
    }

    friend Bounded squareRoot(Bounded a) {
        const Ext z = squareRoot(a.value_);
        if (a.bound_ == 0) return z;
        if (!(a.value_ > a.bound_)) return {z, INFINITY};
        // |sqrt a - sqrt a'| = |a - a'| / (sqrt a + sqrt a') <= e_a / sqrt a.
        return {z, inflated(a.bound_ * (bounds::safety / bounds::lowerMagnitude(z)), z)};
    }
#ifdef H2O_EXTENDED_X87
    friend Bounded exponential(Bounded a);
    friend Bounded logarithm(Bounded a);
#endif
    friend Bounded magnitude(Bounded a) {
        return {h2oprops::magnitude(a.value_), a.bound_};
    }

    // The bound of a result z whose exact operands lie `spread` apart from the
    // reference's: the spread, both roundings, and the safety factor, and the
    // least bound of an inexact value, which keeps it above zero.
    static double sum(double spread, Ext z) {
        return inflated(spread * bounds::safety, z);
    }

    // The same for a spread already inflated by the safety factor. The
    // rounding term comes from the value alone and is ready before the spread.
    static double inflated(double spread, Ext z) {
        constexpr double roundings = bounds::rounding * bounds::safety;
        return spread + (bounds::magnitude(z) * roundings + bounds::least);
    }

  private:
    // |x| inflated by the safety factor: a factor of a spread, taken from a
    // value, off the bounds' chain.
    static double inflatedMagnitude(Ext x) {
        return bounds::magnitude(x) * bounds::safety;
    }

    static Bounded added(Ext z, const Bounded& a, const Bounded& b) {
        if (a.bound_ == 0) {
            if (b.bound_ == 0) return z;
            return {z, sum(b.bound_, z)};
        }
        if (b.bound_ == 0) return {z, sum(a.bound_, z)};
        return {z, sum(a.bound_ + b.bound_, z)};
    }

    Ext value_ = 0;
    double bound_ = 0;
};

#ifdef H2O_EXTENDED_X87

namespace detail {

/// The fast power's distance from the exact x^y, relative: (8 |y| + 16) units
/// of 2^-64, twice and more the sum of the roundings and truncations of the
/// reductions below (docs/performance.md counts them).
inline double fastRelativeBound(float y) {
    return (8 * static_cast<double>(std::fabs(y)) + 16) * 0x1p-64;
}

/// log2 e and ln 2 rounded to double, for the double-precision companions of
/// the extended reductions (estimates, and the exponential's tail).
inline constexpr double log2eDouble = 0x1.71547652b82fep0;
inline constexpr double ln2Double = 0x1.62e42fefa39efp-1;

/// Bits of a double.
inline std::uint64_t bitsOf(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

/// The nearest integer of a double of magnitude below 2^51, by the shifter
/// 1.5 * 2^52 (whose sum with w has unit spacing). The x87 conversion of an
/// extended value to an integer reloads the control word and is slow, so the
/// integers of the reductions are found in double precision.
inline double nearestInteger(double w) {
    constexpr double shifter = 0x1.8p52;
    const double shifted = w + shifter;
    return shifted - shifter;
}

/// The tail of e^z beyond 1 + z, for |z| <= ln 2 (1/128 + 2^-18) and a little
/// more: below 2^-16, in double precision, its powers of z paired so that it
/// waits for as few products as can be.
inline double expTailOf(double z) {
    namespace t = power_tables;
    const double z2 = z * z;
    const double z4 = z2 * z2;
    return z2 * (t::expTail[0] + z * t::expTail[1]) +
           z4 * ((t::expTail[2] + z * t::expTail[3]) + z2 * (t::expTail[4] + z * t::expTail[5]));
}

/// s = 2^n 2^(j/64), |j| <= 32: the step and the power of two multiplied first
/// (a power of two scales exactly, so the order is free).
inline Ext exp2Step(int n, int j) {
    namespace t = power_tables;
    const double scale = std::bit_cast<double>(static_cast<std::uint64_t>(1023 + n) << 52);
    return t::exp2Step[j + t::expHalf] * scale;
}

/// 2^n 2^(j/64) e^z, |j| <= 32 and |z| <= ln 2 (1/128 + 2^-18) (and a little
/// more), the end that both reductions below share, where a double z0 within
/// 2^-42 of z is known before z. With s = 2^n 2^(j/64), dz = z - z0 and
/// w0 = z0 + tail(z0),
///   e^z = e^z0 e^dz = 1 + z + tail(z0) + dz w0 + O(dz^2),
/// and dz^2 is below 2^-84. So the tail is found from z0 while z is formed,
/// and z meets only sums and products with terms that are ready:
///   s e^z = ((s + s z) + s tail(z0)) + dz (s w0).
/// Its distance from the exact value is within 4.3 units of 2^-64 relative:
/// the table 1, each of the three sums 1, the tail 0.3.
/// `steps` = 64 n + j is the multiple of 1/64 nearest the exponent, in 64ths.
inline Ext exp2Reduced(Ext z, double z0, int steps) {
    namespace t = power_tables;
    static_assert(t::expSteps == 64, "n below is the nearest of steps / 64");
    const int n = (steps + t::expSteps / 2) >> 6;
    const Ext step = exp2Step(n, steps - n * t::expSteps);
    const double tail = expTailOf(z0);
    const double w0 = z0 + tail;
    const Ext head = (step + step * z) + step * tail;
    return head + (z - z0) * (step * w0);
}

/// 2^(high + low) for |high + low| below 1000, where high + low carries the
/// exponent to more than extended precision (the power's y k and y f), and
/// `estimate` is a double within 2^-18 of it. The estimate picks the nearest
/// multiple m = q/64 of 1/64 ahead of the exact sum, off its critical path,
/// and m = n + j/64 with an integer n and |j| <= 32:
///   high + low = m + h, |h| <= 1/128 + 2^-18, and
///   2^(high + low) = 2^n 2^(j/64) e^z, z = h ln 2.
/// high - m is exact (high is a float times an integer, m has six bits after
/// the point and |high - m| < 128), so h comes from one sum, which rounds at
/// |h|. highD is high as a double (exact) and lowD a double within 2^-45 of
/// low, found before it: z0 = ((highD - m) + lowD) ln 2 is then within 2^-44
/// of z, and the exponential's tail comes from it.
inline bool exp2Split(Ext high, Ext low, double highD, double lowD, double estimate, Ext& result) {
    namespace t = power_tables;
    if (!(std::fabs(estimate) < 1000)) return false;
    const double q = nearestInteger(estimate * t::expSteps);
    const double m = q * (1.0 / t::expSteps);
    const Ext z = ((high - m) + low) * t::ln2;
    const double z0 = ((highD - m) + lowD) * ln2Double;
    result = exp2Reduced(z, z0, static_cast<int>(q));
    return true;
}

/// e^a for |a| below 600, with a relative distance from the exact value of
/// at most (4 |a| + 16) units of 2^-64: w = a log2 e is rounded once and
/// carries the error of the constant, ln 2 times 1.5 |w| units, and
/// exp2Reduced adds 4.3 units.
///
/// The nearest integer k of 64 w is found in double precision, from a as a
/// double, so that the table and the scale wait for one product and the
/// shifter's sums, not for w on the x87 stack and its move. The double w is
/// within 2^-42 of w (|w| < 866), so k may miss the nearest by one where 64 w
/// lies near a half; then |w - k/64| is below 1/128 + 2^-36, which the tail
/// takes as well. w - k/64 is exact in extended precision (w and k/64 are
/// multiples of the unit of w, and the difference is below 2^-6), except where
/// k misses the nearest next to |w| = 1/128 and the difference lies just above
/// 2^-7: it then rounds by at most 2^-71, below 0.01 units. The same difference in double precision
/// gives z0.
inline bool fastExponentialValue(Ext a, Ext& result) {
    namespace t = power_tables;
    if (!(std::fabs(a) < 600)) return false;
    const double wd = static_cast<double>(a) * log2eDouble;
    const double k = nearestInteger(wd * t::expSteps);
    const double m = k * (1.0 / t::expSteps);
    const Ext z = (a * t::log2e - m) * t::ln2;
    const double z0 = (wd - m) * ln2Double;
    result = exp2Reduced(z, z0, static_cast<int>(k));
    return true;
}

inline double fastExponentialBound(Ext a) {
    return (4 * bounds::magnitude(a) + 16) * 0x1p-64;
}

/// The reduction of the logarithm shared by the power and the logarithm:
/// the binary exponent k and table index i of x, r and its double rd, delta,
/// and the double tail of log(1 + r) beyond r. False for x outside the double
/// range.
struct LogReduction {
    int k;
    int i;
    Ext r;
    Ext delta;
    double rd;
    double logTail;
};

inline bool reduceLogarithm(Ext x, LogReduction& out) {
    namespace t = power_tables;
    if (!(x > 0)) return false;
    const double d = static_cast<double>(x);
    if (!(d >= 0x1p-1000 && d <= 0x1p1000)) return false;
    const std::uint64_t bits = bitsOf(d);
    out.k = static_cast<int>(bits >> 52) - 1023;
    out.i = static_cast<int>(bits >> (52 - t::logIndexBits)) & ((1 << t::logIndexBits) - 1);
    const std::uint64_t mantissa = (bits & 0x000FFFFFFFFFFFFFULL) | 0x3FF0000000000000ULL;
    const double m = std::bit_cast<double>(mantissa);
    out.r = m * t::reciprocal[out.i] - 1;
    out.delta = (x - d) * (1.0 / d);
    const double c = t::reciprocalDouble[out.i];
    const double mHigh = std::bit_cast<double>(mantissa & ~((1ULL << 26) - 1));
    const double rd = (mHigh * c - 1.0) + (m - mHigh) * c;
    const double r2 = rd * rd;
    out.rd = rd;
    out.logTail =
        r2 * (((t::log1pTail[0] + rd * t::log1pTail[1]) +
               r2 * (t::log1pTail[2] + rd * t::log1pTail[3])) +
              (r2 * r2) * ((t::log1pTail[4] + rd * t::log1pTail[5]) + r2 * t::log1pTail[6]));
    return true;
}

/// x^y for finite x > 0 and a float y of magnitude below 64 whose result lies
/// well inside the range of a double: returns false otherwise.
///
/// x is rounded to a double d = 2^k m, m in [1, 2), and x = d (1 + delta)
/// with delta = (x - d)/d, |delta| <= 2^-53 (x - d is exact). m c - 1 = r with
/// the tabulated short reciprocal c of m's top bits is exact, |r| < 0.0041, so
///   log2 x = k - log2 c + (r + tail(r) + delta) / ln 2,
/// where the tail of log(1 + r) beyond r is below 2^-16 and needs only double
/// precision; it is computed from r in double precision found apart from the
/// extended r (m split into 27 and 26 bits, each product with c exact), within
/// 2^-61 of r. y log2 x = y k + y f: y k is exact (a float times an integer),
/// so the error of the logarithm is scaled by |y| and not by the size of
/// y log2 x. A double estimate of y log2 x picks the multiple of 1/64 of
/// exp2Split while the exact sum is formed.
inline bool fastPowerValue(Ext x, float y, Ext& result) {
    namespace t = power_tables;
    if (!(std::fabs(y) < 64)) return false;
    LogReduction g;
    if (!reduceLogarithm(x, g)) return false;
    // The table term and r, ready first, are summed while the tail is found.
    const Ext f = (t::minusLog2Reciprocal[g.i] + g.r * t::log2e) + (g.logTail + g.delta) * t::log2e;
    const double yd = y;
    // The estimate leaves out the tail of log(1 + r) beyond its square term
    // (below |r|^3/3, 2.3e-8; times |y| log2 e below 2^-18), so that it waits
    // for neither the tail nor the extended sum.
    const double estimate = yd * g.k + yd * (t::minusLog2ReciprocalDouble[g.i] +
                                             (g.rd - 0.5 * (g.rd * g.rd)) * log2eDouble);
    // y f in double precision, for the exponential's tail: the table term
    // (within 2^-54), r (2^-61) and the tail of log(1 + r), summed with three
    // roundings, and delta (below 1.5 2^-53 times log2 e) left out, lie within
    // 2^-51 of f; times |y| below 64, within 2^-45 of y f with its own rounding.
    const double fd = t::minusLog2ReciprocalDouble[g.i] + (g.rd + g.logTail) * log2eDouble;
    return exp2Split(ext(y) * g.k, ext(y) * f, yd * g.k, yd * fd, estimate, result);
}

/// The natural logarithm by the same reduction:
///   log x = (k ln 2 - log2 c ln 2) + (r + tail(r) + delta),
/// with an absolute distance from the exact value of at most
/// (8 + 4 |k|) units of 2^-64 plus 4 units of the result: k ln 2 carries
/// 1.1 |k| units, the table term about 1, their sum 0.7 |k| + 1, the tail
/// 0.25, and the last sum one unit of the result.
inline bool fastLogarithmValue(Ext x, Ext& result, Ext& bound) {
    namespace t = power_tables;
    LogReduction g;
    if (!reduceLogarithm(x, g)) return false;
    const Ext head = g.k * t::ln2 + t::minusLog2Reciprocal[g.i] * t::ln2;
    result = head + ((g.r + g.logTail) + g.delta);
    bound = (8 + 4 * std::abs(g.k)) * 0x1p-64L + 4 * 0x1p-64L * std::fabs(result);
    return true;
}

/// x^k for an integer 1 <= k <= 8 by binary powering: at most six roundings.
inline Ext integerPower(Ext x, int k) {
    Ext result = 1;
    Ext square = x;
    bool first = true;
    while (k > 0) {
        if (k & 1) {
            result = first ? square : result * square;
            first = false;
        }
        k >>= 1;
        if (k > 0) square = square * square;
    }
    return result;
}

/// Small integer and half-integer exponents by products and one square root:
/// 2y = q with 0 < |q| <= 16. Returns false for any other exponent.
inline bool productPowerValue(Ext x, float y, Ext& result) {
    const float twice = y + y;
    if (!(std::fabs(twice) <= 16)) return false;
    const int q = static_cast<int>(twice);
    if (static_cast<float>(q) != twice || q == 0) return false;
    if (!(x > 0) || !(x < INFINITY)) return false;
    const int whole = (q < 0 ? -q : q) / 2;
    Ext v = whole > 0 ? integerPower(x, whole) : 1;
    if (q % 2 != 0) v = whole > 0 ? v * std::sqrt(x) : std::sqrt(x);
    result = q < 0 ? 1 / v : v;
    return true;
}

}  // namespace detail

/// x^y on the fast path. The bound adds the fast power's distance from the
/// exact value, powl's distance from it, and the spread of the exact power over
/// the interval of x: x^y (1 + s)^y with |s| <= bound/x moves by at most
/// |y| s' (1 + 2 |y| s') of x^y, s' = bound/(x - bound), while |y| s' <= 1/2.
/// Where no bound holds (a base at or below zero, an interval reaching zero,
/// an exponent out of reach) the value is powl's and the bound is infinite
/// unless x is exact.
/// (A template, so that an extended base never converts to this overload.)
template <std::same_as<Bounded> B>
[[gnu::always_inline]] inline B power(B x, float y) {
    // 1^y is exactly 1 for powl too.
    if (x.value() == 1 && x.bound() == 0) return Ext(1);
    Ext z;
    if (!detail::productPowerValue(x.value(), y, z) && !detail::fastPowerValue(x.value(), y, z)) {
        const Ext exact = std::pow(x.value(), ext(y));
        return {exact, x.bound() == 0 ? 0 : INFINITY};
    }
    if (x.bound() == 0) {
        // An exact base: one product, the factor folded where y is a constant.
        const double factor =
            (detail::fastRelativeBound(y) + bounds::libm + bounds::rounding) * bounds::safety;
        return {z, bounds::magnitude(z) * factor + bounds::least};
    }
    double spread = 0;
    {
        const double room = bounds::lowerMagnitude(x.value()) - x.bound() * bounds::safety;
        if (!(room > 0)) return {z, INFINITY};
        const double s = static_cast<double>(std::fabs(y)) * (x.bound() / room) * bounds::safety;
        if (!(s <= 0.5)) return {z, INFINITY};
        spread = s * (1 + 2 * s);
    }
    const double relative = detail::fastRelativeBound(y) + bounds::libm * (1 + 2 * spread) + spread;
    return {z, Bounded::sum(bounds::magnitude(z) * relative, z)};
}

/// e^a on the fast path: the fast exponential's distance from the exact
/// value, expl's, and the spread of the exact exponential over the interval
/// of a: e^(a + d) - e^a = e^a (e^d - 1), and |e^d - 1| <= 2 |d| for |d| <= 1.
inline Bounded exponential(Bounded a) {
    Ext z;
    if (!detail::fastExponentialValue(a.value(), z)) {
        return {std::exp(a.value()), a.bound() == 0 ? 0 : INFINITY};
    }
    if (!(a.bound() <= 1)) return {z, INFINITY};
    const double relative = detail::fastExponentialBound(a.value()) +
                            bounds::libm * (1 + 4 * a.bound()) + 2 * a.bound();
    return {z, Bounded::sum(bounds::magnitude(z) * relative, z)};
}

/// log a on the fast path: the fast logarithm's own bound, logl's distance
/// from the exact value, and the spread of the exact logarithm over the
/// interval of a: |log a - log a'| <= bound / (a - bound).
inline Bounded logarithm(Bounded a) {
    Ext z;
    Ext own;
    if (!detail::fastLogarithmValue(a.value(), z, own)) {
        return {std::log(a.value()), a.bound() == 0 ? 0 : INFINITY};
    }
    double spread = 0;
    if (a.bound() != 0) {
        const double room = bounds::lowerMagnitude(a.value()) - a.bound() * bounds::safety;
        if (!(room > 0)) return {z, INFINITY};
        spread = a.bound() / room;
    }
    const double ownBound = static_cast<double>(own);
    const double reference = bounds::magnitude(z) + ownBound + spread;
    return {z, Bounded::sum(ownBound + spread + bounds::libm * reference, z)};
}

#else

// Without the x87 format there is no fast power: a bounded value is never
// asked for (storeFormula evaluates the formula with Ext alone), and these
// exist only so that both number types of a formula compile.
template <std::same_as<Bounded> B>
inline B power(B x, float y) {
    return {power(x.value(), ext(y)), INFINITY};
}
template <std::same_as<Bounded> B>
inline B exponential(B a) {
    return {exponential(a.value()), INFINITY};
}
template <std::same_as<Bounded> B>
inline B logarithm(B a) {
    return {logarithm(a.value()), INFINITY};
}

#endif  // H2O_EXTENDED_X87

namespace detail {

/// The interval test in full: rounding to nearest is monotonic, so the two
/// ends of the interval decide; they are compared bit for bit, so that -0 and
/// +0 differ. For values at or beyond the ends of the normal floats.
inline bool endsRoundAlike(Ext v, double e) {
    if (!(magnitude(v) < INFINITY) || !(e < INFINITY)) return false;
    return std::bit_cast<std::uint32_t>(store(v - e)) == std::bit_cast<std::uint32_t>(store(v + e));
}

}  // namespace detail

/// True when every value within the bound of b rounds to one float, which is
/// then the float of the reference value too; `rounded` is set to it.
///
/// The test needs no extended arithmetic: with f the float of v's double d
/// and 2^E its binade, |v - d| <= 2^(E-53), and the boundaries on either side
/// of f lie half a unit, 2^(E-24), from it (a quarter unit, 2^(E-25), where f
/// is a power of two and the floats below it are closer). So if
/// e + |d - f| + 2^(E-52) is below that distance, every value within e of v
/// lies nearer to f than any boundary, v itself included. Each term is a
/// multiple of 2^(E-53) below 2^(E-22), so the test is exact in double
/// precision. Zeros, subnormal and non-finite floats take the interval test.
inline bool roundsToOneFloat(const Bounded& b, float& rounded) {
    const Ext v = b.value();
    const double e = b.bound();
    if (e == 0) {
        rounded = store(v);
        return true;
    }
    const double d = static_cast<double>(v);
    const float f = static_cast<float>(d);
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
    const int biased = static_cast<int>((bits >> 23) & 0xFF);
    if (biased == 0 || biased == 0xFF) {
        rounded = store(v);
        return detail::endsRoundAlike(v, e);
    }
    const auto twoTo = [](int exponent) {
        return std::bit_cast<double>(static_cast<std::uint64_t>(exponent + 1023) << 52);
    };
    const int binade = biased - 127;
    const int toBoundary = binade - 24 - ((bits & 0x7FFFFF) == 0 ? 1 : 0);
    const double room =
        (twoTo(toBoundary) - std::fabs(d - static_cast<double>(f))) - twoTo(binade - 52);
    rounded = f;
    return e < room;
}

/// True when every value within the bound rounds to the same float.
inline bool decidesFloat(const Bounded& b) {
    float rounded;
    return roundsToOneFloat(b, rounded);
}

/// Rounds a formula to float once. `formula` is generic in its number type: it
/// is called with a `Bounded` (fast power) and, if its value cannot decide the
/// float, again with an `Ext` (powl); with `PowerKind::Libm` only the second.
/// A formula is arithmetic only: the correlations it needs are called before
/// it, so that evaluating it twice repeats no call and writes no warning.
/// Everything it calls is compiled into it (flatten): an extended pair passed
/// to or returned from a call goes through memory, in stores of ten bytes that
/// later loads wait for, which cost as much as the rest of a fast formula.
/// Inlining changes no operation and so no bit.
template <class Formula>
[[gnu::flatten]] float storeFormula(PowerKind kind, Formula&& formula) {
    if (fastPowerBuilt && kind == PowerKind::Fast) {
        const Bounded fast = formula(Bounded{});
        float rounded;
        if (roundsToOneFloat(fast, rounded)) return rounded;
    }
    return store(formula(Ext{}));
}

/// The fast power x^y of an exact base that one fit took, kept for a fit whose
/// pieces take the same base to the power y - 1 (a curve's slope beside the
/// curve: PSAT and DPDT at one temperature, HF and DHFDP at one pressure).
struct KeptPower {
    bool kept = false;  // only this is set up front; the rest is written first
    Ext base;
    float exponent;
    Ext value;
};

/// A bounded number that knows where a power of it is kept: a piece formula
/// evaluated in it keeps the fast power it takes of an exact base, or divides
/// a kept power of the same base by the base where its exponent is one lower.
class SharedBounded {
  public:
    SharedBounded(Bounded number, KeptPower& kept) : number_(number), kept_(&kept) {}

    const Bounded& number() const { return number_; }
    KeptPower& kept() const { return *kept_; }

    // The arithmetic that forms a base from the argument.
    friend SharedBounded operator+(const SharedBounded& a, const Bounded& b) {
        return {a.number_ + b, *a.kept_};
    }
    friend SharedBounded operator-(const SharedBounded& a, const Bounded& b) {
        return {a.number_ - b, *a.kept_};
    }
    friend SharedBounded operator/(const SharedBounded& a, const Bounded& b) {
        return {a.number_ / b, *a.kept_};
    }

  private:
    Bounded number_;
    KeptPower* kept_;
};

/// x^y for a base that knows where a power of it is kept.
///
/// Where x^n of the same exact base was kept and y lies within 2^-20 of
/// n - 1 (the slope's exponent, rounded to float on its own), x^y is that
/// power divided by x, times x^d = e^u, d = y - (n - 1) exact in double and
/// u = d log x, by its series 1 + u + u^2/2 + u^3/6 (|u| below 2^-16: the
/// next terms lie below 2^-68). Relative to the exact x^y: the kept z lies
/// within F = fastRelativeBound(n) of x^n (the claim the fast power's own
/// bound rests on); the division, the series' sums and the product round
/// once each (2^-64); u needs few digits, as |d| is tiny, and is formed in
/// double precision from the C library's log, which is charged 2^-30 of
/// |u| (libraries promise about 2^-52) and 2^-50 |d| beside the roundings
/// of the double arithmetic; and powl's x^y lies within bounds::libm of the
/// exact value. The bound charges F, libm, four rounding terms (2^-60 in
/// all, more than the roundings and the series' tail), the share of u and
/// the safety factor. Otherwise the power is taken as always, and kept when
/// its base is exact and it came from the fast power (a nonzero bound;
/// powl's value of an exact base has none).
inline Bounded power(const SharedBounded& x, float y) {
    const Bounded& base = x.number();
    KeptPower& kept = x.kept();
#ifdef H2O_EXTENDED_X87
    if (base.bound() == 0 && kept.kept && kept.base == base.value()) {
        const double d = static_cast<double>(y) - (static_cast<double>(kept.exponent) - 1.0);
        const double u = d == 0 ? 0.0 : d * std::log(static_cast<double>(base.value()));
        if (std::fabs(d) <= 0x1p-20 && std::fabs(u) <= 0x1p-16) {
            const Ext v = u;
            const Ext series = d == 0 ? Ext(1) : 1 + (v + (v * v * 0.5L + v * v * v * (1.0L / 6)));
            const double uShare = std::fabs(u) * 0x1p-30 + std::fabs(d) * 0x1p-50;
            const Ext z = kept.value / base.value() * series;
            const double factor = (detail::fastRelativeBound(kept.exponent) + bounds::libm +
                                   4 * bounds::rounding + uShare) *
                                  bounds::safety;
            return {z, bounds::magnitude(z) * factor + bounds::least};
        }
    }
#endif
    const Bounded z = power(base, y);
    if (base.bound() == 0 && z.bound() != 0) kept = {true, base.value(), y, z.value()};
    return z;
}

/// The rounding of `Formula` at x (see `roundedAt`) with its powers kept in,
/// or taken from, `kept`. The bounded evaluation is the only one that looks
/// at `kept`; where it cannot decide the float, the formula is evaluated again
/// with powl, as everywhere.
template <class Formula>
[[gnu::flatten]] float sharedAt(float x, KeptPower& kept) {
    if (fastPowerBuilt) {
        const Bounded fast = Formula{}(SharedBounded(Bounded(ext(x)), kept));
        float rounded;
        if (roundsToOneFloat(fast, rounded)) return rounded;
    }
    return store(Formula{}(ext(x)));
}

}  // namespace h2oprops
