// The entry point's whole result: the calculation of solveEntry, the method
// that ran, what it found and the range warnings of the state returned.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "h2oprops/correlations/saturation.h"
#include "h2oprops/solver/entry.h"
#include "h2oprops/solver/solver.h"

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

// A listened calculation is solveEntry's, bit for bit; it hears the range
// warnings of a whole FLAG 0 state inside the fixed ranges off the saturation
// line, and of no other. The book is shared by every state, as states()
// shares it by the states of a call.
TEST(EntryResult, ListenedWarningsAreThoseOfTheAnswerEvaluatedAgain) {
    std::vector<StateEntry> entries;
    for (float P = 0.0011f; P <= 25.0f; P *= 1.29f) {
        for (float T = 10.0f; T <= 460.0f; T += 4.9f) entries.push_back(entryOf(0, P, T, 0, 0));
        MessageLine line;
        entries.push_back(entryOf(0, P, TSAT(P, line), 0, 0));  // on the line
        entries.push_back(entryOf(6, P, 0, 0, 2900));           // an inversion
        entries.push_back(entryOf(6, P, 150, 0, 400));
    }
    const auto sameBits = [](const StateRecord& a, const StateRecord& b) {
        return std::memcmp(&a.properties, &b.properties, sizeof a.properties) == 0 &&
               std::memcmp(&a.derivatives, &b.derivatives, sizeof a.derivatives) == 0 &&
               std::memcmp(&a.transport, &b.transport, sizeof a.transport) == 0 &&
               std::bit_cast<std::uint32_t>(a.pressure) ==
                   std::bit_cast<std::uint32_t>(b.pressure) &&
               std::bit_cast<std::uint32_t>(a.temperature) ==
                   std::bit_cast<std::uint32_t>(b.temperature) &&
               a.region == b.region && a.iterations == b.iterations &&
               a.solverMessage == b.solverMessage;
    };
    WarningBook book;
    HeardWarnings heard{&book};
    std::size_t listened = 0, withWarnings = 0;
    for (const StateEntry& entry : entries) {
        for (const FitSet fits : {allFits, fitBit(Correlation::HGSUB)}) {
            SCOPED_TRACE(testing::Message() << "flag " << entry.flag << " P " << entry.pressure
                                            << " T " << entry.temperature << " fits " << fits);
            PartialRequest partial;
            partial.fits = fits;
            StateRecord record, plain;
            MessageLine messages, plainMessages;
            const ListenedOutcome result =
                solveEntryListening(entry, SolveOptions{}, partial, heard, record, messages);
            const InversionOutcome outcome =
                solveEntry(entry, SolveOptions{}, partial, plain, plainMessages);
            EXPECT_TRUE(sameBits(record, plain));
            EXPECT_EQ(messages, plainMessages);
            EXPECT_EQ(result.outcome.outcome, outcome.outcome);
            float p = entry.pressure, t = entry.temperature;
            clampPressure(p);
            clampTemperature(t);
            const bool inRanges = p == entry.pressure && t == entry.temperature;
            EXPECT_EQ(result.listened, entry.flag == 0 && fits == allFits && inRanges &&
                                           record.region != Region::Saturated);
            if (!result.listened) continue;
            ++listened;
            const std::vector<std::string_view> warnings = rangeWarnings(book, heard.bits);
            EXPECT_EQ(warnings, rangeWarnings(record));
            withWarnings += !warnings.empty();
        }
    }
    EXPECT_GT(listened, entries.size() / 2);
    EXPECT_GT(withWarnings, 100u);
    EXPECT_GT(book.size(), 10u);
}

}  // namespace
}  // namespace h2oprops
