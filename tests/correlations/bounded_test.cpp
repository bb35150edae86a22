// The two claims the fast path rests on, tested apart from any fit: every
// operation on bounded numbers gives a value within its bound of the same
// operation on any operands within theirs (evaluated in extended precision
// with the C library's functions), and the rounding test decides a float only
// when every value within the bound rounds to it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "h2oprops/correlations/precision.h"
#include "support/proof.h"

// The fast power and its bounds exist only on the x87 type.
#ifdef H2O_EXTENDED_X87

namespace h2oprops {
namespace {

using testing::Disagreements;
using testing::forEachIndex;
using testing::mix;
using testing::unit;

// A bounded operand drawn from stream `seed`, and an operand of the reference
// within its bound. The bound is zero, tiny (a few extended units), of a float
// unit, or a large share of the value (where a divisor's interval nears zero);
// the reference lies at either end of the interval or inside it.
struct Operand {
    Bounded fast;
    Ext reference;
};

Operand operand(std::uint64_t seed, bool positive) {
    const Ext magnitude = std::exp(-20.0L + 40.0L * static_cast<Ext>(unit(seed)));
    const Ext value = positive || mix(seed + 1) % 2 == 0 ? magnitude : -magnitude;
    double relative = 0;
    switch (mix(seed + 2) % 6) {
        case 0:
            relative = 0;
            break;
        case 1:
            relative = 0x1p-64 * (1 + 64 * unit(seed + 3));
            break;
        case 2:
            relative = 0x1p-24 * unit(seed + 3);
            break;
        case 3:
            relative = 0.2 + 0.7 * unit(seed + 3);
            break;
        default:
            relative = std::ldexp(1.0, -20 - static_cast<int>(mix(seed + 3) % 40));
            break;
    }
    const double bound = relative * std::fabs(static_cast<double>(value));
    const Bounded fast = relative == 0 ? Bounded(value) : Bounded(value, bound);
    // The end of the interval, or a point inside it, moved inward by a few
    // units so that its own rounding keeps it within the bound.
    const double where =
        mix(seed + 4) % 3 == 0 ? 2 * unit(seed + 5) - 1 : (mix(seed + 5) % 2 ? 1 : -1);
    Ext reference = value + static_cast<Ext>(where * bound * (1 - 0x1p-40));
    if (!(std::fabs(reference - value) <= bound)) reference = value;
    if (positive && !(reference > 0)) reference = value;
    return {fast, reference};
}

struct Operation {
    const char* name;
    bool positive;  // operands of the logarithm, the power and the root
    std::function<Bounded(const Bounded&, const Bounded&)> fast;
    std::function<Ext(Ext, Ext)> reference;
};

const Operation operations[] = {
    {"a + b", false, [](auto a, auto b) { return a + b; }, [](Ext a, Ext b) { return a + b; }},
    {"a - b", false, [](auto a, auto b) { return a - b; }, [](Ext a, Ext b) { return a - b; }},
    {"a * b", false, [](auto a, auto b) { return a * b; }, [](Ext a, Ext b) { return a * b; }},
    {"a / b", false, [](auto a, auto b) { return a / b; }, [](Ext a, Ext b) { return a / b; }},
    {"sqrt a", true, [](auto a, auto) { return squareRoot(a); },
     [](Ext a, Ext) { return std::sqrt(a); }},
    {"exp(b / a)", false, [](auto a, auto b) { return exponential(b / a); },
     [](Ext a, Ext b) { return std::exp(b / a); }},
    {"log a", true, [](auto a, auto) { return logarithm(a); },
     [](Ext a, Ext) { return std::log(a); }},
    {"a^0.2241729", true, [](auto a, auto) { return power(a, 0.2241729f); },
     [](Ext a, Ext) { return std::pow(a, ext(0.2241729f)); }},
    {"a^-1.5", true, [](auto a, auto) { return power(a, -1.5f); },
     [](Ext a, Ext) { return std::pow(a, ext(-1.5f)); }},
    {"a^15.72364", true, [](auto a, auto) { return power(a, 15.72364f); },
     [](Ext a, Ext) { return std::pow(a, ext(15.72364f)); }},
};

void PrintTo(const Operation& op, std::ostream* out) {
    *out << op.name;
}

class BoundedOperations : public ::testing::TestWithParam<Operation> {};

TEST_P(BoundedOperations, LieWithinTheirBoundOfTheReference) {
    const Operation& op = GetParam();
    const Disagreements d =
        forEachIndex(testing::proofArguments(400'000), [&](std::size_t i, Disagreements& tally) {
            const Operand a = operand(mix(2 * i), op.positive);
            const Operand b = operand(mix(2 * i + 1), false);
            const Bounded z = op.fast(a.fast, b.fast);
            const Ext reference = op.reference(a.reference, b.reference);
            if (!(std::fabs(reference) < INFINITY) || !(z.bound() < INFINITY)) return;
            if (std::fabs(z.value() - reference) <= z.bound()) return;
            if (tally.count++ == 0) {
                tally.first = std::string(op.name) +
                              ": a = " + std::to_string(static_cast<double>(a.fast.value())) +
                              " +- " + std::to_string(a.fast.bound()) +
                              ", b = " + std::to_string(static_cast<double>(b.fast.value())) +
                              " +- " + std::to_string(b.fast.bound());
            }
        });
    EXPECT_EQ(d.count, 0u) << d.first;
}

INSTANTIATE_TEST_SUITE_P(Each, BoundedOperations, ::testing::ValuesIn(operations),
                         [](const auto& info) { return std::to_string(info.index); });

// Values next to float rounding boundaries (midpoints between neighbours,
// above and below powers of two), at floats themselves and anywhere, with
// bounds from zero to a float unit.
TEST(RoundingTest, DecidesOnlyWhatEveryValueWithinTheBoundRoundsTo) {
    const Disagreements d =
        forEachIndex(testing::proofArguments(), [&](std::size_t i, Disagreements& tally) {
            const float f = static_cast<float>(std::exp(-80.0 + 160.0 * unit(3 * i)));
            const float g = mix(3 * i) % 2 ? std::nextafter(f, INFINITY) : std::nextafter(f, 0.0f);
            const float base = mix(3 * i + 1) % 4 == 0 ? std::exp2(std::round(std::log2(f))) : f;
            const Ext offset = std::ldexp(static_cast<Ext>(2 * unit(3 * i + 2) - 1),
                                          -64 + static_cast<int>(mix(3 * i + 2) % 40));
            Ext v = 0;
            switch (mix(3 * i + 1) % 3) {
                case 0:
                    v = (ext(base) + ext(g)) / 2 * (1 + offset);
                    break;  // a midpoint
                case 1:
                    v = ext(base) * (1 + offset);
                    break;  // a float
                default:
                    v = ext(f) * (1 + static_cast<Ext>(unit(i)) * 0x1p-23L);
                    break;
            }
            if (mix(i) % 2) v = -v;
            const double e = std::fabs(static_cast<double>(v)) *
                             std::ldexp(unit(3 * i + 1), -62 + static_cast<int>(mix(i + 7) % 40));
            float rounded;
            if (!roundsToOneFloat(Bounded(v, e), rounded)) return;
            const auto bits = [](float x) { return std::bit_cast<std::uint32_t>(x); };
            const bool same = bits(rounded) == bits(store(v)) &&
                              bits(rounded) == bits(store(v - e)) &&
                              bits(rounded) == bits(store(v + e));
            if (!same && tally.count++ == 0) {
                tally.first =
                    "v = " + std::to_string(static_cast<double>(v)) + ", e = " + std::to_string(e);
            }
        });
    EXPECT_EQ(d.count, 0u) << d.first;
}

// And it does decide where the interval is far from every boundary, at
// either side of a power of two, and at the ends of the float range.
TEST(RoundingTest, DecidesFarFromABoundary) {
    struct Case {
        Ext v;
        double e;
        bool decided;
    };
    const Case cases[] = {
        {ext(100.123459f), 1e-15, true},
        {ext(-3054.166f) + 0x1p-30L, 1e-12, true},
        {1.0L - 0x1p-30L, 1e-15, true},  // just below a power of two
        {1.0L + 0x1p-30L, 1e-15, true},
        {(ext(1.0f) + ext(std::nextafter(1.0f, 2.0f))) / 2, 1e-30, false},  // a midpoint
        {ext(2.5f), INFINITY, false},
        {ext(1e-40f), 1e-60, true},  // subnormal floats take the interval test
        {0.0L, 1e-300, false},       // -0 and +0 differ
        {1e39L, 1.0, true},          // beyond the largest float: infinity either way
    };
    for (const Case& c : cases) {
        float rounded;
        EXPECT_EQ(roundsToOneFloat(Bounded(c.v, c.e), rounded), c.decided)
            << static_cast<double>(c.v);
        if (c.decided) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(rounded),
                      std::bit_cast<std::uint32_t>(store(c.v)));
        }
    }
}

}  // namespace
}  // namespace h2oprops

#endif  // H2O_EXTENDED_X87
