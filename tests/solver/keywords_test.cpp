// The keyword form of an entry: what each FLAG takes, the defaults, the errors
// that name the offending keyword, and the inputs the solver's ranges move.
#include "h2oprops/solver/keywords.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "h2oprops/solver/entry.h"
#include "h2oprops/solver/solver.h"

namespace h2oprops {
namespace {

// The parameter type fixes the kind of the input: a call such as real("P", 1) converts the 1 to
// float first, so the entry sees a real. That is how real("maxiter", 20) can be refused as not an
// integer although 20 is a whole number.
NamedInput real(const char* name, float value) {
    return {name, value};
}

// Keeps the value an integer, which maxiter insists on. For a real keyword it is accepted too:
// integer("T", 300) must give the same entry as real("T", 300).
NamedInput integer(const char* name, std::int32_t value) {
    return {name, value};
}

// The ten numbers of the dialogue, in its order, as the positional request
// gives them.
StateEntry positional(float P, float T, float V, std::int32_t flag, std::int32_t choice,
                      float value, float rho, float h, float tol, std::int32_t maxiter) {
    // The braces fill StateEntry by position, so the order here has to match the order of its
    // members; two floats swapped would still compile and every table below would silently mean
    // something else.
    return {P, T, V, flag, choice, value, rho, h, tol, maxiter};
}

// Floats are compared by their bits, which is stricter than ==: 0.0f and -0.0f differ here, and a
// NaN equals itself if its bits are the same. A member added to StateEntry has to be added here as
// well, or a difference in it goes unnoticed.
bool sameEntry(const StateEntry& a, const StateEntry& b) {
    auto bits = [](float x) { return std::bit_cast<std::uint32_t>(x); };
    return bits(a.pressure) == bits(b.pressure) && bits(a.temperature) == bits(b.temperature) &&
           bits(a.volume) == bits(b.volume) && a.flag == b.flag && a.choice == b.choice &&
           bits(a.choiceValue) == bits(b.choiceValue) && bits(a.rho) == bits(b.rho) &&
           bits(a.h) == bits(b.h) && bits(a.tolerance) == bits(b.tolerance) &&
           a.maxIterations == b.maxIterations;
}

// Text for failure messages. std::to_string prints six decimals, so 1e-6f shows as 0.000001 and
// two entries that differ only below that look alike although sameEntry tells them apart.
std::string describe(const StateEntry& e) {
    return "P=" + std::to_string(e.pressure) + " T=" + std::to_string(e.temperature) +
           " V=" + std::to_string(e.volume) + " flag=" + std::to_string(e.flag) +
           " choice=" + std::to_string(e.choice) + " value=" + std::to_string(e.choiceValue) +
           " rho=" + std::to_string(e.rho) + " h=" + std::to_string(e.h) +
           " tol=" + std::to_string(e.tolerance) + " maxiter=" + std::to_string(e.maxIterations);
}

// One accepted request. The order of the inputs is free, so rows mix it on purpose.
struct GoodRow {
    std::int32_t flag;
    std::vector<NamedInput> inputs;
    // Keywords left out appear here as the values they must become: V as 1, and for FLAG 3 to 7
    // tol as 1e-6 and maxiter as 200, while FLAG 0 to 2 expect 0 for both. The optional value of
    // FLAG 1 and 2 becomes a choice number with its value: rho 1, h 2, x 3, void 4, so x=0.25 is
    // expected as choice 3, value 0.25.
    StateEntry twin;  // the positional entry of the same calculation
};

// Every FLAG with its least and its fullest set of keywords, in any order.
const std::vector<GoodRow> goodRows = {
    {0, {real("P", 1), real("T", 300)}, positional(1, 300, 1, 0, 0, 0, 0, 0, 0, 0)},
    {0,
     {real("V", 2.5f), real("T", 100), real("P", 5)},
     positional(5, 100, 2.5f, 0, 0, 0, 0, 0, 0, 0)},
    {1, {real("P", 7)}, positional(7, 0, 1, 1, 0, 0, 0, 0, 0, 0)},
    {1, {real("P", 7), real("rho", 500)}, positional(7, 0, 1, 1, 1, 500, 0, 0, 0, 0)},
    {1, {real("P", 7), real("h", 2000)}, positional(7, 0, 1, 1, 2, 2000, 0, 0, 0, 0)},
    {1,
     {real("x", 0.25f), real("P", 7), real("V", 3)},
     positional(7, 0, 3, 1, 3, 0.25f, 0, 0, 0, 0)},
    {2, {real("T", 250), real("void", 0.5f)}, positional(0, 250, 1, 2, 4, 0.5f, 0, 0, 0, 0)},
    {2, {real("T", 250)}, positional(0, 250, 1, 2, 0, 0, 0, 0, 0, 0)},
    {3, {real("rho", 800), real("h", 1200)}, positional(0, 0, 1, 3, 0, 0, 800, 1200, 1e-6f, 200)},
    {3,
     {real("rho", 800), real("h", 1200), real("P", 5), real("T", 250), real("tol", 1e-5f),
      integer("maxiter", 50), real("V", 2)},
     positional(5, 250, 2, 3, 0, 0, 800, 1200, 1e-5f, 50)},
    {4, {real("rho", 5), real("P", 1)}, positional(1, 0, 1, 4, 0, 0, 5, 0, 1e-6f, 200)},
    {4,
     {real("rho", 5), real("P", 1), real("T", 200)},
     positional(1, 200, 1, 4, 0, 0, 5, 0, 1e-6f, 200)},
    {5, {real("T", 300), real("rho", 20)}, positional(0, 300, 1, 5, 0, 0, 20, 0, 1e-6f, 200)},
    {5,
     {real("T", 300), real("rho", 20), real("P", 3)},
     positional(3, 300, 1, 5, 0, 0, 20, 0, 1e-6f, 200)},
    {6, {real("P", 1), real("h", 2900)}, positional(1, 0, 1, 6, 0, 0, 0, 2900, 1e-6f, 200)},
    {6,
     {real("P", 1), real("h", 2900), integer("maxiter", 0)},
     positional(1, 0, 1, 6, 0, 0, 0, 2900, 1e-6f, 0)},
    {7, {real("T", 300), real("h", 1000)}, positional(0, 300, 1, 7, 0, 0, 0, 1000, 1e-6f, 200)},
    {7,
     {real("T", 300), real("h", 1000), real("P", 10), real("tol", 0)},
     positional(10, 300, 1, 7, 0, 0, 0, 1000, 0, 200)},
    // An integer given for a real keyword is that real.
    {0, {integer("P", 1), integer("T", 300)}, positional(1, 300, 1, 0, 0, 0, 0, 0, 0, 0)},
};

// The rows with maxiter 0 and tol 0 show that a zero given explicitly is kept and not replaced by
// the default.
TEST(KeywordEntry, EachFlagGivesTheEntryOfItsPositionalTwin) {
    for (const GoodRow& row : goodRows) {
        std::string error;
        const std::optional<StateEntry> entry = entryFromInputs(row.flag, row.inputs, error);
        // ASSERT rather than EXPECT, because the lines below dereference the optional, which is
        // undefined when it is empty.
        ASSERT_TRUE(entry.has_value()) << "FLAG " << row.flag << ": " << error;
        EXPECT_TRUE(error.empty());
        EXPECT_TRUE(sameEntry(*entry, row.twin))
            << "FLAG " << row.flag << "\n got  " << describe(*entry) << "\n want "
            << describe(row.twin);
    }
}

// The tables spell the defaults as literals, so this pins the constants to the same numbers;
// changing a default means changing both.
TEST(KeywordEntry, DefaultsAreTheDocumentedOnes) {
    EXPECT_EQ(defaultVolume, 1.0f);
    EXPECT_EQ(defaultTolerance, 1e-6f);
    EXPECT_EQ(defaultMaxIterations, 200);
}

// One refused request. Some rows hold more than one problem, and the text then fixes which check
// comes first.
struct BadRow {
    std::int32_t flag;
    std::vector<NamedInput> inputs;
    const char* error;  // the whole text
};

// Both stand ahead of the tables that use them. In badRows they must be refused by name, while
// limitRows puts the NaN directly into an entry, past the keyword checks.
const float nan = std::numeric_limits<float>::quiet_NaN();
const float inf = std::numeric_limits<float>::infinity();

// Presence counts, not value: FLAG 1 refuses T=0 although its positional twin carries that same 0.
// Keywords are case-sensitive, and an unknown one is reported before a missing one: P with 't'
// names 't', not the absent T. FLAG itself is checked ahead of the keywords, as the row with FLAG
// 9 and 'q' shows.
const std::vector<BadRow> badRows = {
    {8, {real("P", 1), real("T", 300)}, "FLAG must be 0 to 7, got 8"},
    {-1, {}, "FLAG must be 0 to 7, got -1"},
    {0,
     {real("P", 1), real("t", 300)},
     "unknown keyword 't' (the keywords are P, T, V, rho, h, x, void, tol, maxiter, s, e)"},
    {0, {real("P", 1), real("T", 300), real("P", 2)}, "keyword P given twice"},
    {0, {real("P", 1)}, "FLAG 0 needs T: FLAG 0 (P & T) takes P and T; optional V"},
    {0,
     {real("P", 1), real("T", 300), real("rho", 5)},
     "FLAG 0 does not take rho: FLAG 0 (P & T) takes P and T; optional V"},
    {0,
     {real("P", 1), real("T", 300), real("tol", 1e-5f)},
     "FLAG 0 does not take tol: FLAG 0 (P & T) takes P and T; optional V"},
    {1,
     {real("P", 7), real("T", 0)},
     "FLAG 1 does not take T: FLAG 1 (P, saturated) takes P, at most one of rho, h, x, void; "
     "optional V"},
    {1,
     {real("P", 7), real("rho", 5), real("x", 0.5f)},
     "FLAG 1 takes at most one of rho, h, x, void, got rho and x"},
    {2,
     {real("x", 0.5f)},
     "FLAG 2 needs T: FLAG 2 (T, saturated) takes T, at most one of rho, h, x, void; optional V"},
    {2,
     {real("T", 200), integer("maxiter", 5)},
     "FLAG 2 does not take maxiter: FLAG 2 (T, saturated) takes T, at most one of rho, h, x, "
     "void; optional V"},
    {3,
     {real("rho", 800)},
     "FLAG 3 needs h: FLAG 3 (den. & h) takes rho and h; optional P, T, V, tol, maxiter"},
    {3,
     {real("rho", 800), real("h", 1200), real("x", 0.5f)},
     "FLAG 3 does not take x: FLAG 3 (den. & h) takes rho and h; optional P, T, V, tol, maxiter"},
    {4,
     {real("P", 1), real("rho", 5), real("h", 2900)},
     "FLAG 4 does not take h: FLAG 4 (den. & P) takes rho and P; optional T, V, tol, maxiter"},
    {5,
     {real("rho", 5), real("void", 1)},
     "FLAG 5 does not take void: FLAG 5 (den. & T) takes rho and T; optional P, V, tol, maxiter"},
    {6,
     {real("h", 2900)},
     "FLAG 6 needs P: FLAG 6 (h & P) takes h and P; optional T, V, tol, maxiter"},
    {7,
     {real("h", 1000), real("T", 300), real("rho", 5)},
     "FLAG 7 does not take rho: FLAG 7 (h & T) takes h and T; optional P, V, tol, maxiter"},
    {6, {real("P", 1), real("h", 2900), real("maxiter", 20)}, "maxiter must be an integer"},
    {0, {real("P", nan), real("T", 300)}, "P is not a finite number"},
    {6, {real("P", 1), real("h", -inf)}, "h is not a finite number"},
    // The first problem in the order of the checks is the one named.
    {9, {real("q", 1)}, "FLAG must be 0 to 7, got 9"},
};

TEST(KeywordEntry, BadInputsAreRefusedWithATextThatNamesThem) {
    for (const BadRow& row : badRows) {
        std::string error;
        const std::optional<StateEntry> entry = entryFromInputs(row.flag, row.inputs, error);
        // The expected text is printed here since a wrongly accepted row would otherwise not say
        // which one it was.
        EXPECT_FALSE(entry.has_value()) << row.error;
        // A std::string against a const char* compares the characters, so the whole wording is
        // fixed, including the list of what the FLAG takes.
        EXPECT_EQ(error, row.error);
    }
}

struct LimitRow {
    StateEntry entry;
    // The names in the order limitedInputs must return them, as vectors compare element by
    // element: h comes before rho for FLAG 3, but P or T before rho elsewhere.
    std::vector<std::string_view> limited;
};

// Floats between 16 and 32 lie 2^-19 apart, so nextafter gives about 21.500002 and 17.999998, the
// smallest steps outside the range. For FLAG 7 an h of -5 is moved but -0.0f is not, since it
// compares equal to 0; a NaN is listed as limited.
const std::vector<LimitRow> limitRows = {
    // The bounds themselves are inside; one float beyond is moved.
    {positional(0.002f, 18, 1, 0, 0, 0, 0, 0, 0, 0), {}},
    {positional(21.5f, 450, 1, 0, 0, 0, 0, 0, 0, 0), {}},
    {positional(std::nextafter(21.5f, 30.0f), 450, 1, 0, 0, 0, 0, 0, 0, 0), {"P"}},
    {positional(1, std::nextafter(18.0f, 0.0f), 1, 0, 0, 0, 0, 0, 0, 0), {"T"}},
    {positional(30, 500, 1, 0, 0, 0, 0, 0, 0, 0), {"P", "T"}},
    // FLAG 1: the dummy T is not an input of the state; a mixture density or
    // enthalpy is, a quality is not limited at all.
    {positional(7, 0, 1, 1, 3, 5, 0, 0, 0, 0), {}},
    {positional(0.001f, 0, 1, 1, 1, 2000, 0, 0, 0, 0), {"P", "rho"}},
    {positional(7, 0, 1, 1, 2, 3054, 0, 0, 0, 0), {"h"}},
    {positional(0, 10, 1, 2, 2, 100, 0, 0, 0, 0), {"T"}},
    // FLAG 3 to 7: the known pair, never the start value of the unknown.
    {positional(0, 0, 1, 3, 0, 0, 0, 3054, 1e-6f, 200), {"h", "rho"}},
    {positional(0, 0, 1, 3, 0, 0, 1100, 0, 1e-6f, 200), {}},
    {positional(30, 0, 1, 4, 0, 0, 5, 9999, 1e-6f, 200), {"P"}},
    {positional(99, 500, 1, 5, 0, 0, 0.00001f, 0, 1e-6f, 200), {"T", "rho"}},
    {positional(1, 0, 1, 6, 0, 0, 0, 3054, 1e-6f, 200), {"h"}},
    {positional(0, 300, 1, 7, 0, 0, 0, -5, 1e-6f, 200), {"h"}},
    {positional(0, 300, 1, 7, 0, 0, 0, -0.0f, 1e-6f, 200), {}},
    {positional(0, 300, 1, 7, 0, 0, 0, nan, 1e-6f, 200), {"h"}},
};

TEST(LimitedInputs, TheKnownValuesThatTheRangesMove) {
    for (const LimitRow& row : limitRows) {
        EXPECT_EQ(limitedInputs(row.entry), row.limited) << describe(row.entry);
    }
}

// Checks limitedInputs against the solver itself instead of a table, over all 36 pairs of the two
// lists, which hold values on, inside and outside each bound.
TEST(LimitedInputs, AgreeWithWhatTheSolverUses) {
    // FLAG 0 solves at the limited P and T, so a name is listed exactly when
    // the solved record holds another value than the one entered.
    const float pressures[] = {0.0f, 0.002f, 0.0021f, 1.0f, 21.5f, 21.6f};
    const float temperatures[] = {0.0f, 17.99f, 18.0f, 300.0f, 450.0f, 451.0f};
    for (const float P : pressures) {
        for (const float T : temperatures) {
            const StateEntry entry = positional(P, T, 1, 0, 0, 0, 0, 0, 0, 0);
            // A fresh record for each pair, so no pressure or temperature of an earlier solution
            // can be mistaken for this one's.
            StateRecord record;
            MessageLine messages;
            solveEntry(entry, record, messages);
            std::vector<std::string_view> expected;
            // Exact comparison is meant: a value within the range has to come through unchanged. P
            // is pushed before T to match the order of the result, so 21.6 with 17.99 expects P,
            // T.
            if (record.pressure != P) expected.push_back("P");
            if (record.temperature != T) expected.push_back("T");
            EXPECT_EQ(limitedInputs(entry), expected) << "P=" << P << " T=" << T;
        }
    }
}

TEST(SolvedRecord, ConvergedIsFalseOnlyWhenAnIterationStopped) {
    struct Row {
        StateEntry entry;
        bool converged;
    };
    // The last two rows start at 300 instead of 0 and have a looser tolerance than the third, yet
    // must fail, so it is the limit of 1 or 0 iterations that stops them. The second row shows
    // that a message alone does not mean failure.
    const Row rows[] = {
        {positional(1, 300, 1, 0, 0, 0, 0, 0, 0, 0), true},
        {positional(30, 0, 1, 1, 0, 0, 0, 0, 0, 0), true},  // with the X=0 message
        {positional(1, 0, 1, 6, 0, 0, 0, 3054.166f, 1e-5f, 50), true},
        {positional(1, 300, 1, 6, 0, 0, 0, 3054.166f, 1e-4f, 1), false},  // maximum reached
        {positional(1, 300, 1, 6, 0, 0, 0, 3054.166f, 1e-4f, 0), false},
    };
    for (const Row& row : rows) {
        StateRecord record;
        MessageLine messages;
        solveEntry(row.entry, record, messages);
        EXPECT_EQ(converged(record), row.converged)
            << describe(row.entry) << " '" << record.solverMessage.trimmed() << "'";
    }
    // No solve is run here: the message is the one thing written to the record, so it alone must
    // turn the answer to false, while an untouched record counts as converged.
    StateRecord stopped;
    stopped.solverMessage.write(fitUndefinedMessage);
    EXPECT_FALSE(converged(stopped));
    EXPECT_TRUE(converged(StateRecord{}));
}

TEST(SolvedRecord, RegionNames) {
    EXPECT_EQ(regionName(Region::Subcooled), "subcooled");
    EXPECT_EQ(regionName(Region::Saturated), "saturated");
    EXPECT_EQ(regionName(Region::Superheated), "superheated");
    EXPECT_EQ(regionName(Region::NoState), "none");
    // A value outside the named regions must still give a text, and one distinct from the "none"
    // of NoState.
    EXPECT_EQ(regionName(static_cast<Region>(3)), "unknown");
}

}  // namespace
}  // namespace h2oprops
