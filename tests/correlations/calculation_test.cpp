#include "h2oprops/correlations/calculation.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>

#include "h2oprops/correlations/saturation.h"
#include "h2oprops/correlations/superheated_vapour.h"

namespace h2oprops {
namespace {

// A reused value writes the warning of its first evaluation again, so the line
// ends as the repeated calls would leave it.
TEST(Calculation, AReuseWritesTheWarningAgain) {
    MessageLine line;
    Calculation calc(line);
    const float first = PSAT(10.0f, calc);  // below 18 deg C: warns
    const std::string below = line.str();
    EXPECT_FALSE(line.isBlank());
    TSAT(30.0f, calc);  // above 21.5 MPa: its own warning
    EXPECT_NE(line.str(), below);
    EXPECT_EQ(PSAT(10.0f, calc), first);
    EXPECT_EQ(line.str(), below);
    EXPECT_EQ(calc.computed(), 2u);
    EXPECT_EQ(calc.reused(), 1u);
}

// A value without a warning leaves the line as it is, on reuse too.
TEST(Calculation, AReuseWithoutWarningLeavesTheLine) {
    MessageLine line;
    Calculation calc(line);
    PSAT(100.0f, calc);
    TSAT(30.0f, calc);
    const std::string above = line.str();
    PSAT(100.0f, calc);
    EXPECT_EQ(line.str(), above);
}

// A correlation that calls others keeps the warning its inner calls left: the
// superheated volume below saturation warns after its saturation temperature.
TEST(Calculation, AReusedCorrelationKeepsTheLastWarningOfItsInnerCalls) {
    MessageLine fresh;
    const float alone = VGSUB(1.0f, 150.0f, fresh);
    MessageLine line;
    Calculation calc(line);
    VGSUB(1.0f, 150.0f, calc);
    TSAT(30.0f, calc);
    EXPECT_EQ(VGSUB(1.0f, 150.0f, calc), alone);
    EXPECT_EQ(line, fresh);
}

// Without reuse every call computes again.
TEST(Calculation, WithoutReuseEveryCallComputes) {
    MessageLine line;
    Calculation calc(line, defaultPower, Reuse::Off);
    PSAT(100.0f, calc);
    PSAT(100.0f, calc);
    EXPECT_EQ(calc.computed(), 2u);
    EXPECT_EQ(calc.reused(), 0u);
}

// A calculation listened to as a set hears each warning as a bit of the
// caller's book, one per distinct text, on reuse too; the book tells two
// warnings of one correlation apart from two of two correlations, and a
// warning it has no room for leaves the set incomplete.
TEST(Calculation, ASetOfWarningsHeardIsBitsOfTheCallersBook) {
    WarningBook book;
    HeardWarnings heard{&book};
    MessageLine line;
    Calculation calc(line);
    calc.listen(heard);
    PSAT(10.0f, calc);  // below 18 deg C
    TSAT(30.0f, calc);  // above 21.5 MPa
    PSAT(10.0f, calc);  // reused: the same warning again
    PSAT(100.0f, calc);
    EXPECT_EQ(heard.bits, 0b11u);
    EXPECT_TRUE(heard.complete);
    ASSERT_EQ(book.size(), 2u);
    EXPECT_EQ(book.text(0).substr(0, 6), " PSAT:");
    EXPECT_EQ(book.text(1).substr(0, 6), " TSAT:");
    // The same text elsewhere is the same bit.
    const std::string copy(book.text(1));
    EXPECT_EQ(book.bitOf(copy), 0b10u);

    MessageLine other;
    Calculation next(other);
    HeardWarnings again{&book};
    next.listen(again);
    PSAT(400.0f, next);  // above its range: PSAT's other warning
    EXPECT_EQ(again.bits, 0b100u);
    EXPECT_TRUE(book.oneOfEachCorrelation(0b011));
    EXPECT_TRUE(book.oneOfEachCorrelation(0b110));
    EXPECT_FALSE(book.oneOfEachCorrelation(0b101));

    static const std::array<std::string, WarningBook::capacity> texts = [] {
        std::array<std::string, WarningBook::capacity> out;
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = " FIT" + std::to_string(i) + ": X";
        return out;
    }();
    for (std::size_t i = book.size(); i < WarningBook::capacity; ++i) book.bitOf(texts[i]);
    EXPECT_EQ(book.size(), WarningBook::capacity);
    PSAT(10.0f, next);  // known: still its bit
    EXPECT_TRUE(again.complete);
    TSAT(0.001f, next);  // below 0.002 MPa: new, and no room
    EXPECT_FALSE(again.complete);
    EXPECT_EQ(again.bits, 0b101u);
}

}  // namespace
}  // namespace h2oprops
