// Verification tables for the correlations of one argument (pressure or
// temperature) and of two (pressure and temperature).
//
// A row names the routine, its arguments, the expected result and the warning
// the call must leave. Every row starts from a line that already holds an
// earlier warning, so a call that writes nothing must leave that line untouched
// and a call that writes must replace it entirely. A failing row says which
// call it made, the value got, the value expected and how many units in the
// last place lie between them.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "h2oprops/correlations/message_line.h"
#include "support/ulp.h"

namespace h2oprops::testing {

using Correlation = float (*)(float, MessageLine&);
using StateCorrelation = float (*)(float P, float T, MessageLine& messages);

/// A correlation and the name its warnings and failing rows are given under.
/// A row may hold one, or write the two fields in its own braces.
template <typename Function>
struct Named {
    const char* name;
    Function correlation;
};

// The row types below have constructors rather than being plain aggregates:
// a row that writes the name and the routine without braces of their own
// would otherwise rely on brace elision, which clang warns about.

using NamedCorrelation = Named<Correlation>;
using NamedStateCorrelation = Named<StateCorrelation>;

/// The warning a row starts from; a call that writes nothing keeps it.
inline constexpr std::string_view earlierWarning = " EARLIER WARNING OF THE SAME CALCULATION";

/// A line holding `warning`, or the earlier warning when `warning` is empty.
inline MessageLine expectedLine(std::string_view warning) {
    MessageLine line;
    line.write(warning.empty() ? earlierWarning : warning);
    return line;
}

/// The shortest decimal text that reads back as `x`, so that a failing row
/// shows floats one unit in the last place apart as different numbers.
inline std::string decimal(float x) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, x).ptr;
    return std::string(text, end);
}

/// The call of a row as "ROUTINE(a, b)", each argument to float precision.
template <typename... Arguments>
std::string where(const char* routine, Arguments... arguments) {
    std::string call = std::string(routine) + "(";
    const char* separator = "";
    ((call += separator, call += decimal(arguments), separator = ", "), ...);
    return call + ")";
}

/// Makes the call of a row on a line that holds the earlier warning, checks
/// the warning it leaves and returns its result.
template <typename Function, typename... Arguments>
float callFromEarlierWarning(const Named<Function>& routine, std::string_view warning,
                             Arguments... arguments) {
    MessageLine messages = expectedLine(earlierWarning);
    const float got = routine.correlation(arguments..., messages);
    EXPECT_EQ(messages.view(), expectedLine(warning).view()) << where(routine.name, arguments...);
    return got;
}

/// An expected result: a float as the table writes it, or the decimal text of
/// a listed value, meant as the nearest float.
class Expected {
  public:
    constexpr Expected(float value) : value_(value) {}
    constexpr Expected(const char* text) : text_(text) {}

    float value() const { return text_ != nullptr ? listed(text_) : value_; }
    std::string text() const { return text_ != nullptr ? std::string(text_) : decimal(value_); }

  private:
    float value_ = 0.0f;
    const char* text_ = nullptr;
};

/// A result bit for bit, or within `maxUlp` where the expected value is known
/// to come from arithmetic of another precision.
inline void expectValue(float got, const Expected& expected, std::int64_t maxUlp,
                        const std::string& call) {
    const float value = expected.value();
    EXPECT_LE(ulpDistance(got, value), maxUlp)
        << call << ": got " << decimal(got) << ", expected " << expected.text() << ", "
        << ulpDistance(got, value) << " ulp apart";
}

// ---------------------------------------------------------------------------
// Correlations of one argument

/// The value and the warning of a correlation of one argument.
struct VerificationRow {
    NamedCorrelation routine;
    float argument;
    Expected expected;
    std::string_view warning;  ///< empty: the call is in range and writes nothing

    constexpr VerificationRow(NamedCorrelation routine, float argument, Expected expected,
                              std::string_view warning)
        : routine(routine), argument(argument), expected(expected), warning(warning) {}
    constexpr VerificationRow(const char* name, Correlation correlation, float argument,
                              Expected expected, std::string_view warning)
        : VerificationRow({name, correlation}, argument, expected, warning) {}
};

/// `maxUlp` is for a whole table of values known to lie off the precision rule.
inline void checkRow(const VerificationRow& row, std::int64_t maxUlp = 0) {
    const float got = callFromEarlierWarning(row.routine, row.warning, row.argument);
    expectValue(got, row.expected, maxUlp, where(row.routine.name, row.argument));
}

/// Which of the two pieces meeting at an interval end owns it: `Below` for an
/// end the table writes as "P <= end" on the lower piece, `Above` for "end <= P"
/// on the upper one.
enum class Owner { Below, Above };

struct InteriorEnd {
    NamedCorrelation routine;
    float end;
    Owner owner;

    constexpr InteriorEnd(NamedCorrelation routine, float end, Owner owner)
        : routine(routine), end(end), owner(owner) {}
    constexpr InteriorEnd(const char* name, Correlation correlation, float end, Owner owner)
        : InteriorEnd({name, correlation}, end, owner) {}
};

/// Within one piece the value moves only a few units in the last place from one
/// float argument to the next; from one piece to its neighbour it jumps by tens
/// to hundreds of thousands, because the pieces nearly agree in value but were
/// fitted separately. So the value at an end must continue the owner's side and
/// jump away from the other side.
inline void checkOwnership(const InteriorEnd& row) {
    MessageLine messages;
    const Correlation correlation = row.routine.correlation;
    const float below = correlation(std::nextafter(row.end, -1.0f), messages);
    const float at = correlation(row.end, messages);
    const float above = correlation(std::nextafter(row.end, 1000.0f), messages);
    const auto toBelow = ulpDistance(at, below);
    const auto toAbove = ulpDistance(at, above);
    const auto toOwner = row.owner == Owner::Below ? toBelow : toAbove;
    const auto toOther = row.owner == Owner::Below ? toAbove : toBelow;
    EXPECT_GT(toOther, 2 * toOwner + 8)
        << row.routine.name << " at " << decimal(row.end) << " is owned by the "
        << (row.owner == Owner::Below ? "lower" : "upper") << " piece: " << toBelow
        << " ulp from the float below, " << toAbove << " ulp from the float above";
    EXPECT_TRUE(messages.isBlank()) << row.routine.name << " at an interior end wrote a warning";
}

inline void checkOwnership(std::span<const InteriorEnd> rows) {
    for (const InteriorEnd& row : rows) checkOwnership(row);
}

// ---------------------------------------------------------------------------
// Correlations of pressure and temperature

/// A value listed to float precision: bit for bit, or within `maxUlp` where
/// the listed value is known to come from arithmetic of another precision.
struct ExactRow {
    NamedStateCorrelation routine;
    float P;  // MPa
    float T;  // deg C
    Expected expected;
    std::string_view warning;  ///< empty: the call writes nothing
    int maxUlp = 0;

    constexpr ExactRow(NamedStateCorrelation routine, float P, float T, Expected expected,
                       std::string_view warning, int maxUlp = 0)
        : routine(routine), P(P), T(T), expected(expected), warning(warning), maxUlp(maxUlp) {}
    constexpr ExactRow(const char* name, StateCorrelation correlation, float P, float T,
                       Expected expected, std::string_view warning, int maxUlp = 0)
        : ExactRow({name, correlation}, P, T, expected, warning, maxUlp) {}
};

inline void checkRow(const ExactRow& row) {
    const float got = callFromEarlierWarning(row.routine, row.warning, row.P, row.T);
    expectValue(got, row.expected, row.maxUlp, where(row.routine.name, row.P, row.T));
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
    NamedStateCorrelation routine;
    float P;  // MPa
    float T;  // deg C
    const char* printed;
    std::string_view warning;  ///< empty: the call writes nothing

    constexpr PrintedRow(NamedStateCorrelation routine, float P, float T, const char* printed,
                         std::string_view warning)
        : routine(routine), P(P), T(T), printed(printed), warning(warning) {}
    constexpr PrintedRow(const char* name, StateCorrelation correlation, float P, float T,
                         const char* printed, std::string_view warning)
        : PrintedRow({name, correlation}, P, T, printed, warning) {}
};

inline void checkRow(const PrintedRow& row) {
    const float got = callFromEarlierWarning(row.routine, row.warning, row.P, row.T);
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", significantDigits(row.printed),
                  static_cast<double>(got));
    EXPECT_STREQ(text, row.printed)
        << where(row.routine.name, row.P, row.T) << ": got " << decimal(got);
}

/// Only the warning a call leaves, for cases whose value is not listed.
struct WarningRow {
    NamedStateCorrelation routine;
    float P;                   // MPa
    float T;                   // deg C
    std::string_view warning;  ///< empty: the call writes nothing

    constexpr WarningRow(NamedStateCorrelation routine, float P, float T, std::string_view warning)
        : routine(routine), P(P), T(T), warning(warning) {}
    constexpr WarningRow(const char* name, StateCorrelation correlation, float P, float T,
                         std::string_view warning)
        : WarningRow({name, correlation}, P, T, warning) {}
};

inline void checkRow(const WarningRow& row) {
    callFromEarlierWarning(row.routine, row.warning, row.P, row.T);
}

/// One unit in the last place of a float, as an extended value.
inline long double ulpOf(float x) {
    const float a = std::fabs(x);
    return static_cast<long double>(std::nextafter(a, INFINITY)) - a;
}

// ---------------------------------------------------------------------------

/// Checks every row of a table of any of the row types above.
template <typename Row, std::size_t N>
void checkTable(const Row (&rows)[N]) {
    for (const Row& row : rows) checkRow(row);
}

}  // namespace h2oprops::testing
