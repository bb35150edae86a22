// Float in, extended arithmetic, float out.
//
// Every physical value of the program is a single-precision float. Formulas are
// evaluated with x87 extended intermediates (64-bit significand) and rounded to
// float once, where the result is stored: in a named local, a record field, or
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
// construction; docs/performance.md sets out the argument.
#pragma once

#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>

#include "h2oprops/correlations/power_tables.h"

namespace h2oprops {

/// The extended type of every intermediate (x87 80-bit on x86-64).
using Ext = long double;

static_assert(sizeof(Ext) >= 10, "extended precision requires the x87 long double");
static_assert(__LDBL_MANT_DIG__ == 64, "the fast power reads the x87 extended format");

/// Widens a float (argument, constant or stored value) exactly.
constexpr Ext ext(float x) {
    return static_cast<Ext>(x);
}

/// Rounds an extended value to float: the one rounding of a stored value.
constexpr float store(Ext x) {
    return static_cast<float>(x);
}

/// x^y with a real exponent, in extended precision (the C library's powl).
inline Ext power(Ext x, Ext y) {
    return std::pow(x, y);
}

/// e^x in extended precision.
inline Ext exponential(Ext x) {
    return std::exp(x);
}

/// Natural logarithm in extended precision.
inline Ext logarithm(Ext x) {
    return std::log(x);
}

/// Square root in extended precision.
inline Ext squareRoot(Ext x) {
    return std::sqrt(x);
}

/// Absolute value in extended precision.
inline Ext magnitude(Ext x) {
    return std::fabs(x);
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
    return magnitude(x) * (1 - 0x1p-52);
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

    constexpr Ext value() const { return value_; }
    constexpr double bound() const { return bound_; }

    friend Bounded operator-(Bounded a) { return {-a.value_, a.bound_}; }

    // Exact operands give the reference's own result: the bound stays zero
    // (bounds are never negative, so their sum is zero only when both are).
    // In a product or quotient an operand with no bound (a constant, most
    // often) contributes nothing to the spread; its terms are left out rather
    // than multiplied by zero, which the compiler may not fold away.
    friend Bounded operator+(Bounded a, Bounded b) {
        const Ext z = a.value_ + b.value_;
        const double spread = a.bound_ + b.bound_;
        if (spread == 0) return z;
        return {z, sum(spread, z)};
    }
    friend Bounded operator-(Bounded a, Bounded b) {
        const Ext z = a.value_ - b.value_;
        const double spread = a.bound_ + b.bound_;
        if (spread == 0) return z;
        return {z, sum(spread, z)};
    }
    friend Bounded operator*(Bounded a, Bounded b) {
        const Ext z = a.value_ * b.value_;
        using bounds::magnitude;
        if (a.bound_ == 0) {
            if (b.bound_ == 0) return z;
            return {z, sum(magnitude(a.value_) * b.bound_, z)};
        }
        if (b.bound_ == 0) return {z, sum(magnitude(b.value_) * a.bound_, z)};
        const double spread =
            magnitude(a.value_) * b.bound_ + magnitude(b.value_) * a.bound_ + a.bound_ * b.bound_;
        return {z, sum(spread, z)};
    }
    friend Bounded operator/(Bounded a, Bounded b) {
        const Ext z = a.value_ / b.value_;
        if (a.bound_ + b.bound_ == 0) return z;
        // The divisor of the reference lies within b.bound of b; if that
        // interval reaches zero nothing bounds the quotient. An exact divisor
        // leaves the dividend's spread alone.
        const double room = bounds::lowerMagnitude(b.value_) - b.bound_ * bounds::safety;
        if (!(room > 0)) return {z, INFINITY};
        if (b.bound_ == 0) return {z, sum(a.bound_ / room, z)};
        return {z, sum((bounds::magnitude(z) * b.bound_ + a.bound_) / room, z)};
    }

    friend Bounded squareRoot(Bounded a) {
        const Ext z = std::sqrt(a.value_);
        if (a.bound_ == 0) return z;
        if (!(a.value_ > a.bound_)) return {z, INFINITY};
        // |sqrt a - sqrt a'| = |a - a'| / (sqrt a + sqrt a') <= bound / sqrt a.
        return {z, sum(a.bound_ / bounds::lowerMagnitude(z), z)};
    }
    friend Bounded exponential(Bounded a);
    friend Bounded logarithm(Bounded a);
    friend Bounded magnitude(Bounded a) { return {std::fabs(a.value_), a.bound_}; }

    // The bound of a result z whose exact operands lie `spread` apart from the
    // reference's: the spread, both roundings, and the safety factor, and the
    // least bound of an inexact value, which keeps it above zero.
    static double sum(double spread, Ext z) {
        return (spread + bounds::magnitude(z) * bounds::rounding) * bounds::safety + bounds::least;
    }

  private:
    Ext value_ = 0;
    double bound_ = 0;
};

namespace detail {

/// The fast power's distance from the exact x^y, relative: (8 |y| + 16) units
/// of 2^-64, twice and more the sum of the roundings and truncations of the
/// reductions below (docs/performance.md counts them).
inline double fastRelativeBound(float y) {
    return (8 * static_cast<double>(std::fabs(y)) + 16) * 0x1p-64;
}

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

/// 2^n 2^(j/64) e^z, |j| <= 32 and |z| <= ln 2 (1/128 + 2^-18): the end that
/// both reductions below share. The tail of e^z beyond 1 + z is below 2^-16
/// and needs only double precision.
inline Ext exp2Reduced(Ext z, int n, int j) {
    namespace t = power_tables;
    const double zd = static_cast<double>(z);
    const double z2 = zd * zd;
    const double expTail =
        z2 *
        ((t::expTail[0] + zd * t::expTail[1]) +
         z2 * ((t::expTail[2] + zd * t::expTail[3]) + z2 * (t::expTail[4] + zd * t::expTail[5])));
    const Ext expOfZ = 1 + (z + expTail);
    // The step and the power of two are multiplied first, while the tail is
    // still being found; a power of two scales exactly, so the order is free.
    const double scale = std::bit_cast<double>(static_cast<std::uint64_t>(1023 + n) << 52);
    return (t::exp2Step[j + t::expHalf] * scale) * expOfZ;
}

/// 2^(high + low) for |high + low| below 1000, where high + low carries the
/// exponent to more than extended precision (the power's y k and y f), and
/// `estimate` is a double within 2^-18 of it. The estimate picks the integer n
/// and the table step j ahead of the exact sum, off its critical path:
/// g = (high - n) + low, g = j/64 + h with |h| <= 1/128 + 2^-18, and
///   2^(high + low) = 2^n 2^(j/64) e^z, z = h ln 2.
inline bool exp2Split(Ext high, Ext low, double estimate, Ext& result) {
    namespace t = power_tables;
    const double n = nearestInteger(estimate);
    if (!(std::fabs(n) <= 1000)) return false;
    const double j = nearestInteger((estimate - n) * t::expSteps);
    if (!(std::fabs(j) <= t::expHalf)) return false;
    const Ext highLessN = high - n;
    const Ext step = ext(static_cast<float>(j)) / t::expSteps;
    const Ext z = (((highLessN) + low) - step) * t::ln2;
    result = exp2Reduced(z, static_cast<int>(n), static_cast<int>(j));
    return true;
}

/// e^a for |a| below 600, with a relative distance from the exact value of
/// at most (4 |a| + 16) units of 2^-64: a log2 e is rounded once and carries
/// the error of the constant, ln 2 times 1.5 |a log2 e| units, and the
/// exponential of exp2Reduced adds 4 units.
///
/// w = a log2 e is split in extended precision, where it already is: the
/// nearest integer k of 64 w comes from the sum with 1.5 * 2^63, whose unit
/// spacing rounds it, and w - k/64 is exact (|w| < 866, so its bits reach no
/// lower than 2^-54, and |w - k/64| <= 1/128). Only k, an integer, goes on to
/// double precision, for the table and the scale; the exponent itself does not
/// wait for that round trip.
inline bool fastExponentialValue(Ext a, Ext& result) {
    namespace t = power_tables;
    if (!(std::fabs(a) < 600)) return false;
    constexpr Ext shifter = 0x1.8p63L;
    constexpr Ext stepWidth = 1.0L / t::expSteps;
    const Ext w = a * t::log2e;
    const Ext k = (w * t::expSteps + shifter) - shifter;
    const Ext z = (w - k * stepWidth) * t::ln2;
    static_assert(t::expSteps == 64, "n below is the nearest of steps / 64");
    const int steps = static_cast<int>(static_cast<double>(k));
    const int n = (steps + t::expSteps / 2) >> 6;
    result = exp2Reduced(z, n, steps - n * t::expSteps);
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
/// y log2 x. A double estimate of y log2 x picks the integer and the table step
/// of exp2Split while the exact sum is formed.
inline bool fastPowerValue(Ext x, float y, Ext& result) {
    namespace t = power_tables;
    if (!(std::fabs(y) < 64)) return false;
    LogReduction g;
    if (!reduceLogarithm(x, g)) return false;
    const Ext f = t::minusLog2Reciprocal[g.i] + ((g.r + g.logTail) + g.delta) * t::log2e;
    const double yd = y;
    // The estimate leaves out the tail of log(1 + r) beyond its square term
    // (below |r|^3/3, 2.3e-8; times |y| log2 e below 2^-18), so that it waits
    // for neither the tail nor the extended sum.
    const double estimate = yd * g.k + yd * (t::minusLog2ReciprocalDouble[g.i] +
                                             (g.rd - 0.5 * (g.rd * g.rd)) * 0x1.71547652b82fep0);
    return exp2Split(ext(y) * g.k, ext(y) * f, estimate, result);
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

/// True when every value within the bound rounds to the same float, so the
/// reference value rounds to the float of this one. Rounding to nearest is
/// monotonic, so the two ends of the interval decide; they are compared bit
/// for bit, so that -0 and +0 differ.
inline bool decidesFloat(const Bounded& b) {
    const Ext v = b.value();
    const Ext e = b.bound();
    if (e == 0) return true;
    if (!(std::fabs(v) < INFINITY) || !(e < INFINITY)) return false;
    return std::bit_cast<std::uint32_t>(store(v - e)) == std::bit_cast<std::uint32_t>(store(v + e));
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
    if (kind == PowerKind::Fast) {
        const Bounded fast = formula(Bounded{});
        if (decidesFloat(fast)) return store(fast.value());
    }
    return store(formula(Ext{}));
}

}  // namespace h2oprops
