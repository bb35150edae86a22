/*
 * Checks that one in-range TSAT call leaves the message line blank.
 */
#include <gtest/gtest.h>

#include "correlations/saturation.h"

namespace h2oprops {
namespace {

TEST(SaturationSmoke, BoilingPointAtOneAtmosphere) {
    MessageLine messages;
    // Exact float comparison: a last-bit change fails.
    EXPECT_EQ(TSAT(0.101325f, messages), 99.993401f);
    EXPECT_TRUE(messages.isBlank());
}

}  // namespace
}  // namespace h2oprops
