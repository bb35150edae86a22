// The batch front end's float reader without from_chars (the WebAssembly
// build's) against from_chars, where the library has it: the same outcome and
// the same bits for every token.
#include "app/eval/float_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

namespace h2oprops::batch {
namespace {

// Feeds each token of a table to readFloat and to readFloatByGrammar and requires the same outcome
// from both, then the same bits where both accept. The table mixes plain decimals with broken
// exponents, stray signs and blanks, hexadecimal, infinity and NaN spellings, and values at both
// ends of the float range. A mismatch prints its token and the loop goes on.
TEST(FloatText, GrammarReadsAsFromChars) {
#if !defined(__cpp_lib_to_chars)
    GTEST_SKIP() << "no floating from_chars here to compare with";
#endif
    const char* const tokens[] = {
        "0",
        "-0",
        "1",
        "1.",
        ".5",
        "-.5",
        "0.1",
        "10",
        "1e5",
        "1E5",
        "1e+5",
        "1e-5",
        "2.5e3",
        "-273.15",
        "0001.2500",
        "1e",
        "1e+",
        "e5",
        ".",
        "-",
        "",
        "1..2",
        "1.2.3",
        "1e5.5",
        "0x10",
        "0x1p3",
        "1,5",
        " 1",
        "1 ",
        "+1",
        "--1",
        "1-",
        "inf",
        "-inf",
        "INF",
        "Infinity",
        "infin",
        "nan",
        "NaN",
        "nan(123)",
        "nan(ab_c)",
        "nan(",
        "nan()",
        "nan(a-b)",
        "1e39",
        "-1e39",
        "3.4028235e38",
        "3.4028236e38",
        "1e-40",
        "1e-45",
        "7e-46",
        "7.1e-46",
        "1e-50",
        "-1e-50",
        "0e-999",
        "0.000e99999",
        "1e-99999",
        "1.1754942e-38",
        "1.17549435e-38",
        "123456789012345678901234567890",
        "0.30000001192092896",
        "16777217",
        "1e0000000000000001",
    };
    for (const std::string token : tokens) {
        float a = 42;
        float b = 42;
        const FloatText fromChars = readFloat(token, a);
        const FloatText grammar = readFloatByGrammar(token, b);
        EXPECT_EQ(fromChars, grammar) << token;
        // NaN is the one value unequal to itself, so a == a leaves NaN results out: for them the
        // outcome alone has to agree. The other values are compared as bits because -0 == 0 would
        // hide a lost sign.
        if (fromChars == FloatText::Ok && grammar == FloatText::Ok && a == a) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(a), std::bit_cast<std::uint32_t>(b)) << token;
        }
    }
}

}  // namespace
}  // namespace h2oprops::batch
