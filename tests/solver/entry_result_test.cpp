// The entry point's whole result: the calculation of solveEntry, the method
// that ran, what it found and the range warnings of the state returned.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

#include "h2oprops/solver/entry.h"

namespace h2oprops {
namespace {

StateEntry entryOf(std::int32_t flag, float P, float T, float rho, float h) {
    StateEntry entry;
    entry.flag = flag;
    entry.pressure = P;
    entry.temperature = T;
    entry.volume = 1;
    entry.rho = rho;
    entry.h = h;
    entry.tolerance = 1e-6f;
    entry.maxIterations = 200;
    return entry;
}

TEST(EntryResult, TheCalculationOfSolveEntryWithItsMethodOutcomeAndWarnings) {
    struct Row {
        StateEntry entry;
        InversionMethod method;
        Outcome outcome;
        bool anyWarning;
    };
    const Row rows[] = {
        {entryOf(0, 25, 500, 0, 0), InversionMethod::Newton, Outcome::Found, true},
        {entryOf(0, 1, 300, 0, 0), InversionMethod::Newton, Outcome::Found, false},
        {entryOf(6, 1, 0, 0, 2900), InversionMethod::Bracketed, Outcome::Found, false},
        {entryOf(4, 1, 0, 0.0001f, 0), InversionMethod::Bracketed, Outcome::NoState, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.entry.flag);
        SolveOptions options;
        options.method = row.method;
        StateRecord record, plain;
        MessageLine messages, plainMessages;
        const EntryResult result = solveEntryResult(row.entry, options, record, messages);
        const InversionOutcome outcome = solveEntry(row.entry, options, plain, plainMessages);
        // The same calculation as solveEntry, bit for bit.
        for (const auto member : {&StateRecord::pressure, &StateRecord::temperature}) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(record.*member),
                      std::bit_cast<std::uint32_t>(plain.*member));
        }
        EXPECT_EQ(std::bit_cast<std::uint32_t>(record.properties.h),
                  std::bit_cast<std::uint32_t>(plain.properties.h));
        EXPECT_EQ(record.region, plain.region);
        EXPECT_EQ(record.iterations, plain.iterations);
        EXPECT_EQ(record.solverMessage, plain.solverMessage);
        EXPECT_EQ(messages, plainMessages);
        EXPECT_EQ(result.outcome.outcome, outcome.outcome);
        EXPECT_EQ(result.method, row.method);
        EXPECT_EQ(result.outcome.outcome, row.outcome);
        EXPECT_EQ(!result.warnings.empty(), row.anyWarning);
        for (const std::string_view warning : result.warnings) {
            EXPECT_EQ(std::count(result.warnings.begin(), result.warnings.end(), warning), 1);
        }
        // In FLAG 0 the last warning of the calculation is one of the answer's.
        const auto bare = [](std::string_view text) {
            const std::size_t first = text.find_first_not_of(' ');
            return first == std::string_view::npos
                       ? std::string_view{}
                       : text.substr(first, text.find_last_not_of(' ') - first + 1);
        };
        if (row.entry.flag == 0 && !messages.isBlank()) {
            EXPECT_TRUE(
                std::any_of(result.warnings.begin(), result.warnings.end(),
                            [&](std::string_view w) { return bare(w) == bare(messages.view()); }))
                << messages.trimmed();
        }
    }
}

// The warnings of a FLAG 0 state are heard while it is calculated; they are
// those of evaluating the answer again, over a grid across both regions, the
// saturation line and every range of the fits.
TEST(EntryResult, FlagZeroWarningsAreThoseOfTheAnswerEvaluatedAgain) {
    std::size_t withWarnings = 0;
    for (float P = 0.002f; P <= 21.5f; P *= 1.37f) {
        for (float T = 18.0f; T <= 450.0f; T += 7.3f) {
            StateRecord record;
            MessageLine messages;
            const EntryResult result =
                solveEntryResult(entryOf(0, P, T, 0, 0), SolveOptions{}, record, messages);
            EXPECT_EQ(result.warnings, rangeWarnings(record)) << "P " << P << " T " << T;
            withWarnings += !result.warnings.empty();
        }
    }
    EXPECT_GT(withWarnings, 10u);
}

}  // namespace
}  // namespace h2oprops
