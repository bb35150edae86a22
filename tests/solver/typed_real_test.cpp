// A typed real read as every door reads it: rounded once to the nearest
// float, an underflow to its zero or subnormal, an overflow to an infinity.
#include "h2oprops/solver/typed_real.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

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

// The plain decimals of the requests ("0.117214589", "-83.5") take a shorter
// way than the general reading: every one must still give the float nearest
// its value, the one the standard library's own reading gives. The cases:
// digits of every length up to and past the 19 and the 2^53 of that way,
// points everywhere, and decimals at or within a few units of the last digit
// of a midpoint between two floats, where rounding twice would go wrong.
std::vector<std::string> plainDecimals() {
    std::vector<std::string> out = {
        "0",
        "-0",
        "0.0",
        "-0.000",
        "16777217",
        "16777219",
        "33554433",
        "0.1",
        "9007199254740993",
        "9007199254740992",
        "9007199254740991",
        "1234567890123456789",
        "12345678901234567890",
        "0.0000000000000000000001",
        "0.00000000000000000000001",
        "100000000000000000000",
        "1.00000005960464477539",
        "1.0000000596046447753906",
        "1.000000059604644775390625",
    };
    std::mt19937_64 random(2026);
    char text[64];
    for (int i = 0; i < 200000; ++i) {
        // Any digits, a point anywhere.
        const int digits = 1 + static_cast<int>(random() % 21);
        std::string s = random() % 4 == 0 ? "-" : "";
        std::string d;
        for (int k = 0; k < digits; ++k) d += static_cast<char>('0' + random() % 10);
        const auto point = static_cast<std::size_t>(random() % static_cast<std::uint64_t>(digits));
        out.push_back(point > 0 ? s + d.substr(0, point) + "." + d.substr(point) : s + d);
    }
    for (int i = 0; i < 100000; ++i) {
        // The midpoint above a float of the requests' magnitudes, written
        // with 9 to 19 significant digits, and a few units of its last digit
        // either side.
        const float f = std::bit_cast<float>(std::uint32_t{0x30000000} +
                                             static_cast<std::uint32_t>(random() % 0x1C000000));
        const double midpoint =
            (static_cast<double>(f) +
             static_cast<double>(std::nextafter(f, std::numeric_limits<float>::infinity()))) /
            2;
        const int significant = 9 + static_cast<int>(random() % 11);
        std::snprintf(text, sizeof text, "%.*f", 40, midpoint);
        std::string s = text;
        // Keep `significant` digits from the first nonzero one.
        const std::size_t lead = s.find_first_not_of("0.");
        std::size_t kept = 0;
        std::size_t end = lead;
        for (; end < s.size() && kept < static_cast<std::size_t>(significant); ++end) {
            if (s[end] != '.') ++kept;
        }
        s.resize(end);
        if (s.find('.') == std::string::npos) continue;
        const int shift = static_cast<int>(random() % 7) - 3;
        // The last digit moved by `shift`, where it stays a digit.
        const int last = s.back() - '0' + shift;
        if (last >= 0 && last <= 9) s.back() = static_cast<char>('0' + last);
        out.push_back(s);
    }
    return out;
}

TEST(TypedReal, PlainDecimalsGiveTheNearestFloatAsTheGeneralReading) {
    int wrong = 0;
    for (const std::string& text : plainDecimals()) {
        float expected = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_EQ(ec, std::errc()) << text;
        ASSERT_EQ(end, text.data() + text.size()) << text;
        float value = 42.0f;
        ASSERT_EQ(h2oprops::readNearestFloat(text, value), text.size()) << text;
        if (std::bit_cast<std::uint32_t>(value) != std::bit_cast<std::uint32_t>(expected)) {
            ADD_FAILURE() << text << " read as " << value << ", nearest " << expected;
            if (++wrong == 10) break;
        }
    }
}

}  // namespace
