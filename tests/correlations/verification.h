// Verification tables for correlations of one argument.
//
// A row names the routine, the argument, the expected float (bit for bit) and
// the warning the call must leave. Every row starts from a line that already
// holds an earlier warning, so an in-range call must leave that line untouched
// and an out-of-range call must replace it entirely.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "correlations/message_line.h"
#include "support/ulp.h"

namespace h2oprops::testing {

using Correlation = float (*)(float, MessageLine&);

/// The warning a verification row starts from; an in-range call keeps it.
inline constexpr std::string_view earlierWarning = " EARLIER WARNING OF THE SAME CALCULATION";

struct VerificationRow {
    const char* routine;
    Correlation correlation;
    float argument;
    float expected;
    std::string_view warning;  ///< empty: the call is in range and writes nothing
};

inline void checkRow(const VerificationRow& row) {
    MessageLine messages;
    messages.write(earlierWarning);
    const float got = row.correlation(row.argument, messages);
    const std::string where = std::string(row.routine) + "(" + std::to_string(row.argument) + ")";
    EXPECT_EQ(ulpDistance(got, row.expected), 0)
        << where << ": got " << ::testing::PrintToString(got) << ", expected "
        << ::testing::PrintToString(row.expected) << ", " << ulpDistance(got, row.expected)
        << " ulp apart";
    MessageLine expectedLine;
    expectedLine.write(row.warning.empty() ? earlierWarning : row.warning);
    EXPECT_EQ(messages.view(), expectedLine.view()) << where;
}

inline void checkTable(std::span<const VerificationRow> rows) {
    for (const VerificationRow& row : rows) checkRow(row);
}

/// Which of the two pieces meeting at an interval end owns it: `Below` for an
/// end the table writes as "P <= end" on the lower piece, `Above` for "end <= P"
/// on the upper one.
enum class Owner { Below, Above };

struct InteriorEnd {
    const char* routine;
    Correlation correlation;
    float end;
    Owner owner;
};

/// Within one piece the value moves only a few units in the last place from one
/// float argument to the next; from one piece to its neighbour it jumps by tens
/// to hundreds of thousands, because the pieces nearly agree in value but were
/// fitted separately. So the value at an end must continue the owner's side and
/// jump away from the other side.
inline void checkOwnership(const InteriorEnd& row) {
    MessageLine messages;
    const float below = row.correlation(std::nextafter(row.end, -1.0f), messages);
    const float at = row.correlation(row.end, messages);
    const float above = row.correlation(std::nextafter(row.end, 1000.0f), messages);
    const auto toBelow = ulpDistance(at, below);
    const auto toAbove = ulpDistance(at, above);
    const auto toOwner = row.owner == Owner::Below ? toBelow : toAbove;
    const auto toOther = row.owner == Owner::Below ? toAbove : toBelow;
    EXPECT_GT(toOther, 2 * toOwner + 8)
        << row.routine << " at " << ::testing::PrintToString(row.end) << " is owned by the "
        << (row.owner == Owner::Below ? "lower" : "upper") << " piece: " << toBelow
        << " ulp from the float below, " << toAbove << " ulp from the float above";
    EXPECT_TRUE(messages.isBlank()) << row.routine << " at an interior end wrote a warning";
}

inline void checkOwnership(std::span<const InteriorEnd> rows) {
    for (const InteriorEnd& row : rows) checkOwnership(row);
}

}  // namespace h2oprops::testing
