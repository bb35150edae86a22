// The extended type of every formula, chosen per platform in this one place.
//
// The floats of the program are those of the x87 extended format (64-bit
// significand) with the C library's powl, expl and logl. Where the hardware
// has that format (x86-64) it is used, with the fast power of precision.h.
// Elsewhere a type at least as precise stands in for it, so that a value
// rounds to the x87 float unless the x87 value itself lies within a few of its
// own units of a float rounding boundary (docs/numerics.md gives the
// guarantee and the measured rates):
//
//   - IEEE binary128, where long double is that format and the C library
//     computes its functions to that precision (aarch64 Linux);
//   - double-double (a pair of doubles, 106 bits), with its own power,
//     exponential and logarithm, where long double has 53 bits (Apple's arm64
//     compilers, MSVC), and in WebAssembly, whose C library computes the
//     binary128 powl, expl and logl in double precision only.
//
// A build may force a type with H2O_EXTENDED (CMake), so that x86-64 runs
// each against the hardware type: binary128 (the compiler's __float128 and
// libquadmath), double-double, or double (plain 53 bits, which does not give
// the same floats; kept to measure how often it misses).
#pragma once

#include <cmath>
#include <cstdint>

#if defined(H2O_EXTENDED_BINARY128)
#include <quadmath.h>
#endif

namespace h2oprops {

/// The representations an extended value can have.
enum class ExtendedKind { X87, Binary128, DoubleDouble, Double };

/// A pair of doubles hi + lo with |lo| at most half a unit of hi: 106 bits of
/// significand and the exponent range of a double. Every operation is built
/// from rounded double operations alone (no fused multiply-add, whose presence
/// differs between machines), so it gives the same bits everywhere.
class DoubleDouble {
  public:
    constexpr DoubleDouble() = default;
    constexpr DoubleDouble(double x) : hi_(x) {}  // NOLINT: implicit on purpose
    constexpr DoubleDouble(float x) : hi_(x) {}   // NOLINT
    constexpr DoubleDouble(int x) : hi_(x) {}     // NOLINT
    // A long double literal is taken as the double it is on a platform whose
    // long double has 53 bits, so that a forced build reproduces that platform.
    constexpr DoubleDouble(long double x) : hi_(static_cast<double>(x)) {}  // NOLINT

    constexpr double high() const { return hi_; }
    constexpr double low() const { return lo_; }

    explicit constexpr operator double() const { return hi_; }
    /// Rounded once from the whole value: hi rounds as the pair does except
    /// where it lies exactly half-way between two floats (a float has 24 bits,
    /// so that point is a double, and any other hi lies a unit or more of hi
    /// away from it, more than |lo|); there the sign of lo decides.
    explicit operator float() const {
        const float f = static_cast<float>(hi_);
        const double back = f;
        if (back == hi_ || lo_ == 0 || !(std::fabs(hi_) < 0x1p128)) return f;
        const float other = back < hi_ ? nextUp(f) : nextDown(f);
        if (static_cast<double>(other) - hi_ != hi_ - back) return f;  // not half-way
        // Half-way: lo decides, toward the float on its side.
        return (lo_ > 0) == (other > f) ? other : f;
    }

    friend constexpr DoubleDouble operator-(DoubleDouble a) { return {-a.hi_, -a.lo_}; }
    friend constexpr DoubleDouble operator+(DoubleDouble a, DoubleDouble b) {
        double e = 0;
        const double s = twoSum(a.hi_, b.hi_, e);
        if (!finite(s)) return s;
        double f = 0;
        const double t = twoSum(a.lo_, b.lo_, f);
        double high = quickSum(s, e + t, e);
        return quick(high, e + f);
    }
    friend constexpr DoubleDouble operator-(DoubleDouble a, DoubleDouble b) { return a + -b; }
    friend constexpr DoubleDouble operator*(DoubleDouble a, DoubleDouble b) {
        double e = 0;
        const double p = twoProduct(a.hi_, b.hi_, e);
        if (!finite(p)) return p;
        return quick(p, e + (a.hi_ * b.lo_ + a.lo_ * b.hi_));
    }
    /// Long division: three double quotients, each of the remainder left.
    friend constexpr DoubleDouble operator/(DoubleDouble a, DoubleDouble b) {
        const double q1 = a.hi_ / b.hi_;
        if (!finite(q1) || q1 == 0) return q1;
        const DoubleDouble r1 = a - b * q1;
        const double q2 = r1.hi_ / b.hi_;
        const DoubleDouble r2 = r1 - b * q2;
        const double q3 = r2.hi_ / b.hi_;
        return quick(q1, q2) + q3;
    }
    DoubleDouble& operator+=(DoubleDouble b) { return *this = *this + b; }
    DoubleDouble& operator-=(DoubleDouble b) { return *this = *this - b; }
    DoubleDouble& operator*=(DoubleDouble b) { return *this = *this * b; }
    DoubleDouble& operator/=(DoubleDouble b) { return *this = *this / b; }

    friend constexpr bool operator==(DoubleDouble a, DoubleDouble b) {
        return a.hi_ == b.hi_ && a.lo_ == b.lo_;
    }
    friend constexpr bool operator<(DoubleDouble a, DoubleDouble b) {
        return a.hi_ < b.hi_ || (a.hi_ == b.hi_ && a.lo_ < b.lo_);
    }
    friend constexpr bool operator>(DoubleDouble a, DoubleDouble b) { return b < a; }
    friend constexpr bool operator<=(DoubleDouble a, DoubleDouble b) {
        return a.hi_ < b.hi_ || (a.hi_ == b.hi_ && a.lo_ <= b.lo_);
    }
    friend constexpr bool operator>=(DoubleDouble a, DoubleDouble b) { return b <= a; }

    friend DoubleDouble fabs(DoubleDouble a) { return a.hi_ < 0 ? -a : a; }
    /// One Newton step from the double root: x + (a - x^2) / (2x).
    friend DoubleDouble sqrt(DoubleDouble a) {
        if (!(a.hi_ > 0) || !finite(a.hi_)) return std::sqrt(a.hi_);
        const double x = std::sqrt(a.hi_);
        double e = 0;
        const double square = twoProduct(x, x, e);
        const DoubleDouble rest = a - DoubleDouble(square, e);
        return quick(x, rest.hi_ * (0.5 / x));
    }
    friend DoubleDouble exp(DoubleDouble a);
    friend DoubleDouble log(DoubleDouble a);
    friend DoubleDouble pow(DoubleDouble x, DoubleDouble y);

    /// Multiplies by 2^n exactly (for results in the normal range).
    constexpr DoubleDouble scaled(int n) const {
        const double factor = twoTo(n);
        return {hi_ * factor, lo_ * factor};
    }

  private:
    constexpr DoubleDouble(double hi, double lo) : hi_(hi), lo_(lo) {}

    static constexpr bool finite(double x) { return x - x == 0; }
    static constexpr double twoTo(int n) {
        double f = 1;
        for (; n > 0; --n) f *= 2;
        for (; n < 0; ++n) f *= 0.5;
        return f;
    }
    static float nextUp(float f) { return std::nextafter(f, INFINITY); }
    static float nextDown(float f) { return std::nextafter(f, -INFINITY); }

    // a + b = s + e exactly.
    static constexpr double twoSum(double a, double b, double& e) {
        const double s = a + b;
        const double bb = s - a;
        e = (a - (s - bb)) + (b - bb);
        return s;
    }
    // The same where |a| >= |b| or a is zero.
    static constexpr double quickSum(double a, double b, double& e) {
        const double s = a + b;
        e = b - (s - a);
        return s;
    }
    static constexpr DoubleDouble quick(double a, double b) {
        double e = 0;
        const double s = quickSum(a, b, e);
        if (!finite(s)) return s;
        return {s, e};
    }
    // a b = p + e exactly, by halves of 26 bits (for |a|, |b| below 2^995).
    static constexpr double twoProduct(double a, double b, double& e) {
        const double p = a * b;
        constexpr double splitter = 134217729.0;  // 2^27 + 1
        const double ta = splitter * a;
        const double ah = ta - (ta - a);
        const double al = a - ah;
        const double tb = splitter * b;
        const double bh = tb - (tb - b);
        const double bl = b - bh;
        e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
        return p;
    }

    double hi_ = 0;
    double lo_ = 0;
};

namespace double_double {

/// 1/n! for n = 0..12, each found from the one before by a division.
struct Reciprocals {
    DoubleDouble value[13];
    constexpr Reciprocals() {
        value[0] = 1.0;
        for (int n = 1; n < 13; ++n) value[n] = value[n - 1] / DoubleDouble(n);
    }
};
inline constexpr Reciprocals inverseFactorial{};

/// ln 2 = 2 atanh(1/3) = 2 sum 3^-(2k+1) / (2k+1), summed to 2^-110.
constexpr DoubleDouble ln2Series() {
    DoubleDouble sum = 0.0;
    DoubleDouble power = DoubleDouble(1.0) / DoubleDouble(3.0);
    const DoubleDouble ninth = DoubleDouble(1.0) / DoubleDouble(9.0);
    for (int k = 0; k < 40; ++k) {
        sum = sum + power / DoubleDouble(2 * k + 1);
        power = power * ninth;
    }
    return sum * DoubleDouble(2.0);
}
inline constexpr DoubleDouble ln2 = ln2Series();
static_assert(ln2.high() == 0x1.62e42fefa39efp-1, "ln 2 to double precision");

}  // namespace double_double

/// e^a: a = k ln 2 + r with |r| <= ln 2 / 2; e^(r/1024) - 1 by its Taylor
/// series to the ninth power (the next term is below 2^-110 of it), squared
/// back ten times as s (s + 2) (which is (1 + s)^2 - 1 and keeps the small
/// value's relative precision), then scaled by 2^k.
inline DoubleDouble exp(DoubleDouble a) {
    namespace dd = double_double;
    if (!(std::fabs(a.hi_) < 700)) return std::exp(a.hi_);
    const double k = std::nearbyint(a.hi_ * 1.4426950408889634);
    const DoubleDouble r = (a - dd::ln2 * DoubleDouble(k)).scaled(-10);
    DoubleDouble s = dd::inverseFactorial.value[9];
    for (int n = 8; n >= 1; --n) s = s * r + dd::inverseFactorial.value[n];
    s = s * r;
    for (int i = 0; i < 10; ++i) s = s * (s + DoubleDouble(2.0));
    return (s + DoubleDouble(1.0)).scaled(static_cast<int>(k));
}

/// log a by one Newton step from the double logarithm y:
/// y + a e^-y - 1, which doubles the 53 bits of y.
inline DoubleDouble log(DoubleDouble a) {
    if (!(a.hi_ > 0) || !DoubleDouble::finite(a.hi_)) return std::log(a.hi_);
    const double y = std::log(a.hi_);
    return DoubleDouble(y) + (a * exp(DoubleDouble(-y)) - DoubleDouble(1.0));
}

/// x^y as e^(y log x), for a positive base; an integer exponent takes a
/// negative base too; everything else (zero, infinities, NaN) is the double
/// power's.
inline DoubleDouble pow(DoubleDouble x, DoubleDouble y) {
    if (y.hi_ == 0) return 1.0;
    const bool finiteBase = DoubleDouble::finite(x.hi_) && x.hi_ != 0;
    if (!finiteBase || !DoubleDouble::finite(y.hi_)) return std::pow(x.hi_, y.hi_);
    if (x.hi_ > 0) return exp(y * log(x));
    const bool integer = y.lo_ == 0 && std::nearbyint(y.hi_) == y.hi_;
    if (!integer) return std::pow(x.hi_, y.hi_);  // NaN, as for any negative base
    const DoubleDouble value = exp(y * log(-x));
    return std::fmod(y.hi_, 2.0) != 0 ? -value : value;
}

#if defined(H2O_EXTENDED_BINARY128)
using Ext = __float128;
inline constexpr ExtendedKind extendedKind = ExtendedKind::Binary128;
inline Ext power(Ext x, Ext y) {
    return powq(x, y);
}
inline Ext exponential(Ext x) {
    return expq(x);
}
inline Ext logarithm(Ext x) {
    return logq(x);
}
inline Ext squareRoot(Ext x) {
    return sqrtq(x);
}
inline Ext magnitude(Ext x) {
    return fabsq(x);
}
#else
#if defined(H2O_EXTENDED_DOUBLE_DOUBLE) ||                       \
    (!defined(H2O_EXTENDED_DOUBLE) && __LDBL_MANT_DIG__ != 64 && \
     (__LDBL_MANT_DIG__ != 113 || defined(__wasm__)))
#define H2O_EXTENDED_CLASS 1
using Ext = DoubleDouble;
inline constexpr ExtendedKind extendedKind = ExtendedKind::DoubleDouble;
#elif defined(H2O_EXTENDED_DOUBLE)
using Ext = double;
inline constexpr ExtendedKind extendedKind = ExtendedKind::Double;
#elif __LDBL_MANT_DIG__ == 64
/// The x87 80-bit format on x86-64.
#define H2O_EXTENDED_X87 1
using Ext = long double;
inline constexpr ExtendedKind extendedKind = ExtendedKind::X87;
#else
using Ext = long double;
inline constexpr ExtendedKind extendedKind = ExtendedKind::Binary128;
#endif
/// x^y with a real exponent, in extended precision (the C library's powl).
inline Ext power(Ext x, Ext y) {
    using std::pow;
    return pow(x, y);
}
/// e^x in extended precision.
inline Ext exponential(Ext x) {
    using std::exp;
    return exp(x);
}
/// Natural logarithm in extended precision.
inline Ext logarithm(Ext x) {
    using std::log;
    return log(x);
}
/// Square root in extended precision.
inline Ext squareRoot(Ext x) {
    using std::sqrt;
    return sqrt(x);
}
/// Absolute value in extended precision.
inline Ext magnitude(Ext x) {
    using std::fabs;
    return fabs(x);
}
#endif

/// The fast power of precision.h reads the x87 format; it is built only there.
inline constexpr bool fastPowerBuilt = extendedKind == ExtendedKind::X87;

}  // namespace h2oprops
