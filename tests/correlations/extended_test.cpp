// The stand-ins for the x87 type: double-double's operations and functions
// against the platform's long double, its one rounding to float, and the
// store that rounds a more precise value as the x87 format does.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>

#include "h2oprops/correlations/precision.h"

namespace h2oprops {
namespace {

long double wide(DoubleDouble x) {
    return static_cast<long double>(x.high()) + static_cast<long double>(x.low());
}

// The relative distance allowed from long double: its own rounding or
// double-double's. An operation of the x87 type rounds within 2^-64; its C
// library's power, within 2^-60 (glibc) to 2^-57 (MinGW-w64's).
const long double allowed =
    LDBL_MANT_DIG >= 106 ? 0x1p-96L : std::ldexp(1.0L, -(LDBL_MANT_DIG - 4));
const long double allowedPower = LDBL_MANT_DIG >= 106 ? 0x1p-96L : 0x1p-55L;

void expectNear(DoubleDouble got, long double want, const char* what, long double x,
                long double within = allowed) {
    const long double distance = std::fabs(wide(got) - want);
    EXPECT_LE(distance, within * std::fabs(want)) << what << " at " << static_cast<double>(x);
}

TEST(DoubleDouble, OperationsAndFunctionsAsLongDouble) {
    std::mt19937_64 rng(30);
    std::uniform_real_distribution<double> exponent(-30, 30);
    std::uniform_real_distribution<double> power(-40, 40);
    for (int i = 0; i < 20000; ++i) {
        const double a = std::exp(exponent(rng)) * (i % 3 == 0 ? -1 : 1);
        const double b = std::exp(exponent(rng));
        const float y = static_cast<float>(power(rng) / 8);
        // Double operands, exact in both types, so that the reference's error is
        // its result's rounding alone.
        const DoubleDouble x(a);
        const long double xl = a;
        expectNear(x / DoubleDouble(b), xl / b, "quotient", xl);
        expectNear(x + DoubleDouble(b), xl + b, "sum", xl);
        expectNear(x - DoubleDouble(b), xl - b, "difference", xl);
        expectNear(x * x, xl * xl, "product", xl);
        const DoubleDouble positive = fabs(x);
        const long double pl = std::fabs(xl);
        expectNear(sqrt(positive), std::sqrt(pl), "square root", pl);
        expectNear(log(positive), std::log(pl), "logarithm", pl);
        const long double e = std::fmod(xl, 40.0L);
        expectNear(exp(DoubleDouble(static_cast<double>(e))),
                   std::exp(static_cast<long double>(static_cast<double>(e))), "exponential", e);
        expectNear(pow(positive, DoubleDouble(y)), std::pow(pl, static_cast<long double>(y)),
                   "power", pl, allowedPower);
    }
}

TEST(DoubleDouble, ExactWhereTheOperandsAllowIt) {
    // Sums and halvings of floats, and integer powers of two, carry no error.
    const float a = 309.89f;
    const float b = std::nextafter(a, INFINITY);
    const DoubleDouble mid = DoubleDouble(0.5) * (DoubleDouble(a) + DoubleDouble(b));
    EXPECT_EQ(mid.low(), 0.0);
    EXPECT_EQ(mid.high(), (static_cast<double>(a) + b) / 2);
    EXPECT_EQ(wide(pow(DoubleDouble(2.0), DoubleDouble(10.0))), 1024.0L);
    EXPECT_EQ(pow(DoubleDouble(-2.0), DoubleDouble(3.0)).high(), -8.0);
    EXPECT_TRUE(std::isnan(pow(DoubleDouble(-2.0), DoubleDouble(0.5)).high()));
    EXPECT_EQ(log(DoubleDouble(1.0)).high(), 0.0);
    EXPECT_EQ((DoubleDouble(1.0) / DoubleDouble(0.0)).high(), INFINITY);
    EXPECT_EQ((DoubleDouble(INFINITY) + DoubleDouble(1.0)).high(), INFINITY);
    EXPECT_EQ(static_cast<double>(double_double::ln2), 0x1.62e42fefa39efp-1);
}

TEST(DoubleDouble, RoundsToFloatOnceFromTheWholeValue) {
    // hi exactly half-way between two floats: the low part decides.
    const float lower = 1.5f;
    const float upper = std::nextafter(lower, 2.0f);
    const double half = (static_cast<double>(lower) + upper) / 2;
    const double tiny = 0x1p-80;
    EXPECT_EQ(static_cast<float>(DoubleDouble(half) + DoubleDouble(tiny)), upper);
    EXPECT_EQ(static_cast<float>(DoubleDouble(half) - DoubleDouble(tiny)), lower);
    EXPECT_EQ(static_cast<float>(DoubleDouble(half)), lower);  // the even one
}

TEST(StoredAsX87, AMidpointWithinHalfAnX87UnitTakesTheEvenFloat) {
    // 1.5 is even, its neighbour above odd, in float.
    const float even = 1.5f;
    const float odd = std::nextafter(even, 2.0f);
    const double midpoint = (static_cast<double>(even) + odd) / 2;
    const DoubleDouble m(midpoint);
    struct Case {
        double offset;  // from the midpoint, in x87 units (2^-63 between 1 and 2)
        float stored;
    };
    const Case cases[] = {
        {0, even},   {1e-6, even},  {-1e-6, even}, {0.49, even}, {-0.49, even},
        {0.52, odd}, {-0.52, even}, {3, odd},      {-3, even},   {1e6, odd},
    };
    for (const Case& c : cases) {
        const DoubleDouble x = m + DoubleDouble(c.offset * 0x1p-63);
        EXPECT_EQ(detail::storedAsX87(x), c.stored) << c.offset;
    }
    // Where the midpoint's even float lies above it, the even float is that one.
    const float evenAbove = std::nextafter(odd, 3.0f);  // even, above the odd one
    const double upperMid = (static_cast<double>(odd) + evenAbove) / 2;
    EXPECT_EQ(detail::storedAsX87(DoubleDouble(upperMid) - DoubleDouble(0x1p-90)), evenAbove);
}

#if LDBL_MANT_DIG == 64
TEST(StoredAsX87, IsTheHardwareRoundingOfX87Values) {
    std::mt19937_64 rng(87);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t bits = rng();
        const long double x =
            std::ldexp(static_cast<long double>(bits), -64 + static_cast<int>(rng() % 40) - 20);
        EXPECT_EQ(detail::storedAsX87(x), static_cast<float>(x)) << static_cast<double>(x);
    }
}
#endif

}  // namespace
}  // namespace h2oprops
