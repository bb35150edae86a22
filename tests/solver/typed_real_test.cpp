// A typed real read as every door reads it: rounded once to the nearest
// float, an underflow to its zero or subnormal, an overflow to an infinity.
#include "h2oprops/solver/typed_real.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct Row {
    const char* text;
    std::size_t length;  // characters read, 0 for no decimal
    float value;         // when read
};

TEST(TypedReal, RoundedOnceUnderflowIsZeroOrSubnormalOverflowInfinite) {
    constexpr float infinity = std::numeric_limits<float>::infinity();
    constexpr float smallest = std::numeric_limits<float>::denorm_min();
    const Row rows[] = {
        {"1.5", 3, 1.5f},
        {".5", 2, 0.5f},
        {"5.", 2, 5.0f},
        {"-2.5e3", 6, -2500.0f},
        {"1e-40", 5, 1e-40f},
        {"1e-46", 5, 0.0f},
        {"-1e-50", 6, -0.0f},
        {"7e-46", 5, 0.0f},  // below half the smallest subnormal
        {"7.1e-46", 7, smallest},
        {"1e-99999999999", 14, 0.0f},
        {"3.4028235e38", 12, std::numeric_limits<float>::max()},
        {"3.4028236e38", 12, infinity},
        {"-1e39", 5, -infinity},
        {"16777217", 8, 16777216.0f},  // a tie, to even
        {"1e5x", 3, 1e5f},
        {"1.5e", 3, 1.5f},
        {"inf", 0, 0},
        {"nan", 0, 0},
        {"-", 0, 0},
        {"", 0, 0},
        {"+1", 0, 0},  // a plus sign is the door's to allow
        {"e5", 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        float value = 42.0f;
        EXPECT_EQ(h2oprops::readNearestFloat(row.text, value), row.length);
        const float expected = row.length == 0 ? 42.0f : row.value;
        EXPECT_EQ(value, expected);
        EXPECT_EQ(std::signbit(value), std::signbit(expected));
    }
}

}  // namespace
