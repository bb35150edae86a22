// A formula in double precision, with a bound on its distance from the
// extended value the same formula gives with the C library's powl.
//
// `Bounded` (precision.h) carries its extended values on the x87 stack, and
// every one of its values waits for the conversions and the ten-byte moves of
// that stack. A formula whose float has room for it (a power, a product and a
// sum: the saturation curve, the liquid enthalpy and their slopes) can be
// decided in double precision instead, in SSE registers alone: the value is
// evaluated in doubles, each operation's own rounding (2^-53) is charged
// beside the rounding of the same operation in the extended reference
// (2^-64), and the power is a double power with a proven bound. The float is
// stored where the interval rounds to one float, exactly as storeFormula
// decides it; elsewhere the caller takes the extended path. So a float stored
// from here is the powl float by construction, as everywhere.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "h2oprops/correlations/power_tables.h"
#include "h2oprops/correlations/precision.h"

namespace h2oprops {

namespace double_bounds {

/// The distance of one double operation's result z from the extended
/// reference's result of the same operation on the same operands: the double
/// rounding (at most 2^-53 |z|) and the extended one (2^-64 of its result),
/// charged together as 2^-52 |z|.
inline constexpr double rounding = 0x1p-52;

/// Every bound is inflated by this factor: it covers the roundings of the
/// bound arithmetic itself and the use of a computed value's magnitude where
/// the exact one is meant (at most 2^-45 apart, for the power).
inline constexpr double safety = 1.0 + 0x1p-30;

/// |x| no larger than |x|, for a room that must not be overstated.
inline double lowerMagnitude(double x) {
    return std::fabs(x) * (1 - 0x1p-52);
}

}  // namespace double_bounds

/// A double value and a bound on its distance from the extended value of the
/// same operations with powl. A float (an argument, a constant, a stored
/// value) is exact in both and has no bound; any operation on doubles rounds
/// apart from the extended one, so every result has one.
class DoubleBounded {
  public:
    constexpr DoubleBounded() = default;
    /// An exact value: a float widened to double is the float itself.
    constexpr DoubleBounded(float value) : value_(value) {}  // NOLINT: implicit on purpose
    constexpr DoubleBounded(double value, double bound) : value_(value), bound_(bound) {}

    constexpr double value() const { return value_; }
    constexpr double bound() const { return bound_; }

    friend DoubleBounded operator-(DoubleBounded a) { return {-a.value_, a.bound_}; }
    friend DoubleBounded operator+(DoubleBounded a, DoubleBounded b) {
        return rounded(a.value_ + b.value_, a.bound_ + b.bound_);
    }
    friend DoubleBounded operator-(DoubleBounded a, DoubleBounded b) {
        return rounded(a.value_ - b.value_, a.bound_ + b.bound_);
    }
    // |a b - a' b'| <= |a| e_b + |b| e_a + e_a e_b.
    friend DoubleBounded operator*(DoubleBounded a, DoubleBounded b) {
        const double z = a.value_ * b.value_;
        return rounded(
            z, (std::fabs(a.value_) + a.bound_) * b.bound_ + std::fabs(b.value_) * a.bound_);
    }
    // |a/b - a'/b'| <= (|a/b| e_b + e_a) / (|b| - e_b), infinite where the
    // interval of the divisor reaches zero.
    // An exact divisor (a constant) is multiplied by as its reciprocal,
    // which the compiler forms: one more rounding, 2^-53 of z, is charged.
    friend DoubleBounded operator/(DoubleBounded a, DoubleBounded b) {
        if (b.bound_ == 0) {
            const double inverse = 1.0 / b.value_;
            const double z = a.value_ * inverse;
            return rounded(z, a.bound_ * std::fabs(inverse) + std::fabs(z) * 0x1p-53);
        }
        const double z = a.value_ / b.value_;
        const double room =
            double_bounds::lowerMagnitude(b.value_) - b.bound_ * double_bounds::safety;
        if (!(room > 0)) return {z, INFINITY};
        return rounded(z, (std::fabs(z) * b.bound_ + a.bound_) / room);
    }

    /// The bound of a result z of operands whose exact results lie `spread`
    /// apart: the spread, the two roundings, the safety factor, and the least
    /// bound of an inexact value.
    static DoubleBounded rounded(double z, double spread) {
        const double bound =
            (spread + std::fabs(z) * double_bounds::rounding) * double_bounds::safety +
            bounds::least;
        return {z, bound};
    }

  private:
    double value_ = 0;
    double bound_ = 0;
};

namespace detail {

/// The logarithm of a base, kept for a second power of the same base.
struct DoubleLogarithm {
    bool kept = false;  // only this is set up front; the rest is written first
    double x;
    double k;
    double f;
};

}  // namespace detail

/// The last double power of one fit in a calculation, x^y = z, with the
/// bound of z from the exact x^y, relative: the next power of the same
/// exponent, at a base near x, is found from it (`power` below). An iteration's iterates
/// draw near each other, and the series costs a few products where a power
/// costs a logarithm and an exponential.
struct PowerAnchor {
    static constexpr int terms = 8;
    bool kept = false;  // only this is set up front; the rest is written first
    float y;
    double x;
    double reciprocal;  // 1/x, rounded
    double z;
    double own;
};

#ifdef H2O_EXTENDED_X87

namespace detail {

/// 2^(j/64) of the power's step table, rounded to double (2^-53 of it, beside
/// the 2^-64 of the extended entry).
inline constexpr auto exp2StepDouble = [] {
    std::array<double, std::size(power_tables::exp2Step)> steps{};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i] = static_cast<double>(power_tables::exp2Step[i]);
    }
    return steps;
}();

/// log2 x = k + f of a double x > 0, with the reduction of the extended power
/// (precision.h, reduceLogarithm) in double precision: k the binary exponent,
/// c the table's short reciprocal of the top bits of the significand m,
/// r = m c - 1 (|r| < 0.0041) found within 2^-61 (m split in two halves whose
/// products with c are exact) and f = -log2 c + (r + tail(r)) log2 e. The
/// table term lies within 2^-54 of its value, the second term within 2^-59,
/// and their sum rounds by 2^-53 at most (|f| < 1): f lies within 1.6 2^-53
/// of log2 m.
inline bool doubleLogarithm(double x, DoubleLogarithm& out) {
    namespace t = power_tables;
    if (!(x >= 0x1p-1000 && x <= 0x1p1000)) return false;
    const std::uint64_t bits = bitsOf(x);
    const int i = static_cast<int>(bits >> (52 - t::logIndexBits)) & ((1 << t::logIndexBits) - 1);
    const std::uint64_t mantissa = (bits & 0x000FFFFFFFFFFFFFULL) | 0x3FF0000000000000ULL;
    const double m = std::bit_cast<double>(mantissa);
    const double c = t::reciprocalDouble[i];
    const double mHigh = std::bit_cast<double>(mantissa & ~((1ULL << 26) - 1));
    const double r = (mHigh * c - 1.0) + (m - mHigh) * c;
    const double r2 = r * r;
    const double tail =
        r2 *
        (((t::log1pTail[0] + r * t::log1pTail[1]) + r2 * (t::log1pTail[2] + r * t::log1pTail[3])) +
         (r2 * r2) * ((t::log1pTail[4] + r * t::log1pTail[5]) + r2 * t::log1pTail[6]));
    out = {true, x, static_cast<double>(static_cast<int>(bits >> 52) - 1023),
           t::minusLog2ReciprocalDouble[i] + (r + tail) * log2eDouble};
    return true;
}

/// x^y = 2^(y k + y f) for the logarithm of x above and a float y, |y| < 64.
/// y k is exact (a float times an integer). The nearest multiple m = n + j/64
/// of 1/64 of the double y k + y f is taken off both: y k - m is exact and
/// h = (y k - m) + y f rounds at |h| <= 1/128 + 2^-43 (the estimate
/// rounds by 2^-43 at most), and
/// x^y = 2^n 2^(j/64) (1 + z + tail(z)), z = h ln 2.
///
/// Relative to the exact x^y: the error of f (1.6 2^-53) times |y| and the
/// rounding of y f (2^-53 |y|) move the exponent by 2.6 |y| 2^-53, and the
/// result by ln 2 times that, 1.8 |y| 2^-53; the step table 2^-53, the last
/// sum 2^-53, z and its tail and the product by the step less than 0.1 2^-53.
/// In all within (1.8 |y| + 2.2) 2^-53; the bound charges (4 |y| + 8) 2^-53,
/// and tests/correlations/power_proof_test.cpp checks it against powl.
inline bool doublePowerOf(const DoubleLogarithm& g, float y, double& result) {
    namespace t = power_tables;
    if (!(std::fabs(y) < 64)) return false;
    const double yd = y;
    const double yk = yd * g.k;
    const double yf = yd * g.f;
    const double estimate = yk + yf;
    if (!(std::fabs(estimate) < 1000)) return false;
    const double q = nearestInteger(estimate * t::expSteps);
    const double z = ((yk - q * (1.0 / t::expSteps)) + yf) * ln2Double;
    const int steps = static_cast<int>(q);
    const int n = (steps + t::expSteps / 2) >> 6;
    const double scale = std::bit_cast<double>(static_cast<std::uint64_t>(1023 + n) << 52);
    const double step = exp2StepDouble[steps - n * t::expSteps + t::expHalf] * scale;
    result = step + step * (z + expTailOf(z));
    return true;
}

/// The double power's distance from the exact x^y, relative.
inline double doublePowerBound(float y) {
    return (4 * static_cast<double>(std::fabs(y)) + 8) * 0x1p-53;
}

/// The largest relative step of the base that the series takes, and the
/// largest bound of a power it starts from: beyond, the power is taken anew.
inline constexpr double seriesStep = 0x1p-6;
inline constexpr double seriesOwn = 0x1p-40;

/// x^y from the anchor's x0^y = z0 where y is its exponent (|y| < 12) and
/// e = (x - x0)/x0 is at most 2^-6:
///   x^y = z0 (1 + m), m = sum over j of C(y, j) e^j,
/// summed to the 8th power, its pairs of terms formed side by side (the
/// sum waits for four products, not eight). x - x0 is exact (the two lie
/// within a factor of two), e rounds twice (2^-52 of it), which moves
/// (1 + e)^y by 1.5 |y e| 2^-52 at most. The terms beyond the 8th shrink by
/// |y - j| / (j + 1) |e| < 1/2 each, so they sum to less than twice the
/// 9th, |C(y, 9)| |e|^9. The coefficients carry at most 16 roundings and
/// the sums and products of the series 8 more along any path, each of
/// 2^-53 of a sum of terms whose magnitudes sum to at most
/// (1 - |e|)^-|y| - 1 < 1.5 |y e|: with the rounding of e, below 2^-46 |y e|.
/// Relative to 1 + m (above 1/2) these count twice. z0 (1 + m) rounds twice
/// (2^-52 of it) and carries the anchor's bound, grown by the factor
/// (1 + m).
inline bool seriesPower(const PowerAnchor& anchor, double x, float y, double& z, double& own) {
    if (!(anchor.kept && anchor.y == y && anchor.own <= seriesOwn)) return false;
    const double e = (x - anchor.x) * anchor.reciprocal;
    const double size = std::fabs(e);
    if (!(size <= seriesStep)) return false;
    static_assert(PowerAnchor::terms == 8, "the pairs below sum eight terms");
    // C(y, 1) .. C(y, 9); y is a constant of the formula, and so are these
    // where the formula is compiled.
    double c[PowerAnchor::terms + 1];
    double coefficient = 1;
    for (int j = 0; j <= PowerAnchor::terms; ++j) {
        coefficient = coefficient * ((static_cast<double>(y) - j) / (j + 1));
        c[j] = coefficient;
    }
    const double e2 = e * e;
    const double e4 = e2 * e2;
    const double low = (c[0] + e * c[1]) + e2 * (c[2] + e * c[3]);
    const double high = (c[4] + e * c[5]) + e2 * (c[6] + e * c[7]);
    const double m = e * (low + e4 * high);
    z = anchor.z + anchor.z * m;
    const double e9 = e4 * e4 * size;
    const double series =
        (std::fabs(c[PowerAnchor::terms]) * e9 * 2 + std::fabs(c[0]) * size * 0x1p-46) * 2;
    own = (anchor.own * (1 + 2 * std::fabs(m)) + series + 0x1p-52) * double_bounds::safety;
    return true;
}

/// The anchor at x^y = z.
inline void keepAnchor(PowerAnchor& anchor, double x, float y, double z, double own) {
    anchor.kept = true;
    anchor.y = y;
    anchor.x = x;
    anchor.reciprocal = 1.0 / x;
    anchor.z = z;
    anchor.own = own;
}

}  // namespace detail

/// x^y of a double base: the double power's distance from the exact power of
/// x, powl's distance from the exact power of the reference's base, and the
/// spread of the exact power over the interval of x (as for `Bounded`). The
/// logarithm of x is taken from, or kept in, `log` where it is of the same x.
/// Where no bound holds the bound is infinite, and the caller falls back.
inline DoubleBounded power(const DoubleBounded& x, float y, detail::DoubleLogarithm& log,
                           PowerAnchor& anchor) {
    const double base = x.value();
    double z;
    double own;
    if (!detail::seriesPower(anchor, base, y, z, own)) {
        if (!(log.kept && log.x == base) && !detail::doubleLogarithm(base, log)) {
            return {0.0, INFINITY};
        }
        if (!detail::doublePowerOf(log, y, z)) return {0.0, INFINITY};
        own = detail::doublePowerBound(y);
    }
    // The series holds for exponents below 12 (see seriesPower).
    if (std::fabs(y) < 12) detail::keepAnchor(anchor, base, y, z, own);
    double spread = 0;
    if (x.bound() != 0) {
        const double room = double_bounds::lowerMagnitude(base) - x.bound() * double_bounds::safety;
        if (!(room > 0)) return {z, INFINITY};
        const double s = static_cast<double>(std::fabs(y)) * (x.bound() / room);
        if (!(s <= 0.5)) return {z, INFINITY};
        spread = s * (1 + 2 * s);
    }
    const double relative = own + bounds::libm * (1 + 2 * spread) + spread;
    return {z, std::fabs(z) * relative * double_bounds::safety + bounds::least};
}

#else

// Without the x87 format the reference is not the extended value these
// bounds are made for: no double formula decides (doubleAt below), and this
// exists only so that the formulas compile.
inline DoubleBounded power(const DoubleBounded& x, float, detail::DoubleLogarithm&, PowerAnchor&) {
    return {x.value(), INFINITY};
}

#endif  // H2O_EXTENDED_X87

/// A double bounded number that knows where the logarithm of a base formed
/// from it is kept: a curve and its slope of the same base take one logarithm.
class DoubleShared {
  public:
    DoubleShared(DoubleBounded number, detail::DoubleLogarithm& log, PowerAnchor& anchor)
        : number_(number), log_(&log), anchor_(&anchor) {}

    const DoubleBounded& number() const { return number_; }
    detail::DoubleLogarithm& log() const { return *log_; }
    PowerAnchor& anchor() const { return *anchor_; }

    // The arithmetic that forms a base from the argument.
    friend DoubleShared operator+(const DoubleShared& a, const DoubleBounded& b) {
        return {a.number_ + b, *a.log_, *a.anchor_};
    }
    friend DoubleShared operator-(const DoubleShared& a, const DoubleBounded& b) {
        return {a.number_ - b, *a.log_, *a.anchor_};
    }
    friend DoubleShared operator/(const DoubleShared& a, const DoubleBounded& b) {
        return {a.number_ / b, *a.log_, *a.anchor_};
    }

  private:
    DoubleBounded number_;
    detail::DoubleLogarithm* log_;
    PowerAnchor* anchor_;
};

inline DoubleBounded power(const DoubleShared& x, float y) {
    return power(x.number(), y, x.log(), x.anchor());
}

/// True when every value within the bound of b rounds to one normal float,
/// which is then the float of the reference value too; `rounded` is set to
/// it. As for `Bounded` (precision.h, roundsToOneFloat), with the double
/// value itself in place of its nearest double: with f the float of d and 2^E
/// its binade, the boundaries next to f lie 2^(E-24) from it (2^(E-25) below
/// a power of two), and if e + |d - f| is below that distance every value of
/// the interval rounds to f. |d - f| and the difference are exact. Zeros,
/// subnormal and non-finite floats are left to the extended path.
inline bool roundsToOneFloat(const DoubleBounded& b, float& rounded) {
    const double d = b.value();
    const float f = static_cast<float>(d);
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
    const int biased = static_cast<int>((bits >> 23) & 0xFF);
    if (biased == 0 || biased == 0xFF) return false;
    const int toBoundary = biased - 127 - 24 - ((bits & 0x7FFFFF) == 0 ? 1 : 0);
    const double room = std::bit_cast<double>(static_cast<std::uint64_t>(toBoundary + 1023) << 52) -
                        std::fabs(d - static_cast<double>(f));
    rounded = f;
    return b.bound() < room;
}

/// The rounding of `Formula` at x in double precision, its base's logarithm
/// kept in, or taken from, `log`, its power found from, and kept in,
/// `anchor`. False where the bound cannot decide the
/// float (or where the fast power is not built: the reference is then not the
/// x87 extended value these bounds are made for).
template <class Formula>
bool doubleAt(float x, detail::DoubleLogarithm& log, PowerAnchor& anchor, float& out) {
    if (!fastPowerBuilt) return false;
    return roundsToOneFloat(Formula{}(DoubleShared(DoubleBounded(x), log, anchor)), out);
}

}  // namespace h2oprops
