#include "h2oprops/correlations/calculation.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace h2oprops
