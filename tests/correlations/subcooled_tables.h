// Verification tables for the subcooled-liquid correlations of pressure and
// temperature and their partial derivatives.
//
// Every row starts from a line that already holds an earlier warning, so a call
// that writes nothing must leave that line untouched and a call that writes
// must replace it entirely.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "correlations/message_line.h"
#include "support/ulp.h"

namespace h2oprops::testing {

using StateCorrelation = float (*)(float P, float T, MessageLine& messages);

/// The warning a row starts from; a call that writes nothing keeps it.
inline constexpr std::string_view earlierWarning = " EARLIER WARNING OF THE SAME CALCULATION";

/// A line holding `warning`, or the earlier warning when `warning` is empty.
inline MessageLine expectedLine(std::string_view warning) {
    MessageLine line;
    line.write(warning.empty() ? earlierWarning : warning);
    return line;
}

inline std::string where(const char* routine, float P, float T) {
    return std::string(routine) + "(" + ::testing::PrintToString(P) + ", " +
           ::testing::PrintToString(T) + ")";
}

/// Number of significant digits of a decimal text such as "0.00114772".
inline int significantDigits(const char* text) {
    int digits = 0;
    bool leading = true;
    for (const char* c = text; *c != '\0' && *c != 'e' && *c != 'E'; ++c) {
        if (*c < '0' || *c > '9') continue;
        if (leading && *c == '0') continue;
        leading = false;
        ++digits;
    }
    return digits;
}

/// A value listed to fewer digits than a float holds: the result, printed to
/// as many significant digits as the listed text has, must read the same.
struct PrintedRow {
    const char* routine;
    StateCorrelation correlation;
    float P;  // MPa
    float T;  // deg C
    const char* printed;
    std::string_view warning;  ///< empty: the call writes nothing
};

inline void checkRow(const PrintedRow& row) {
    MessageLine messages;
    messages.write(earlierWarning);
    const float got = row.correlation(row.P, row.T, messages);
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", significantDigits(row.printed),
                  static_cast<double>(got));
    EXPECT_STREQ(text, row.printed)
        << where(row.routine, row.P, row.T) << ": got " << ::testing::PrintToString(got);
    EXPECT_EQ(messages.view(), expectedLine(row.warning).view())
        << where(row.routine, row.P, row.T);
}

/// A value listed to float precision: bit for bit, or within `maxUlp` where
/// the listed value is known to come from arithmetic of another precision.
struct ExactRow {
    const char* routine;
    StateCorrelation correlation;
    float P;  // MPa
    float T;  // deg C
    const char* listed;
    std::string_view warning;  ///< empty: the call writes nothing
    int maxUlp = 0;
};

inline void checkRow(const ExactRow& row) {
    MessageLine messages;
    messages.write(earlierWarning);
    const float got = row.correlation(row.P, row.T, messages);
    const float expected = listed(row.listed);
    EXPECT_LE(ulpDistance(got, expected), row.maxUlp)
        << where(row.routine, row.P, row.T) << ": got " << ::testing::PrintToString(got)
        << ", expected " << row.listed << ", " << ulpDistance(got, expected) << " ulp apart";
    EXPECT_EQ(messages.view(), expectedLine(row.warning).view())
        << where(row.routine, row.P, row.T);
}

/// Only the warning a call leaves, for cases whose value is not listed.
struct WarningRow {
    const char* routine;
    StateCorrelation correlation;
    float P;                   // MPa
    float T;                   // deg C
    std::string_view warning;  ///< empty: the call writes nothing
};

inline void checkRow(const WarningRow& row) {
    MessageLine messages;
    messages.write(earlierWarning);
    row.correlation(row.P, row.T, messages);
    EXPECT_EQ(messages.view(), expectedLine(row.warning).view())
        << where(row.routine, row.P, row.T);
}

template <typename Row>
void checkTable(std::span<const Row> rows) {
    for (const Row& row : rows) checkRow(row);
}

/// One unit in the last place of a float, as an extended value.
inline long double ulpOf(float x) {
    const float a = std::fabs(x);
    return static_cast<long double>(std::nextafter(a, INFINITY)) - a;
}

}  // namespace h2oprops::testing
