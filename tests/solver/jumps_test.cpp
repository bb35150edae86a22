// The bracketed inversion at the fits' own jumps: a known value inside a
// jump's gap is no state with the jump named, and the states at its two ends
// are there on request; a value in a band met on both sides of a jump is
// marked as several states of the phase, each reachable by its side; values
// just outside either answer the one state on their side.
#include <gtest/gtest.h>

#include <string>

#include "h2oprops/correlations/message_line.h"
#include "h2oprops/solver/bracketed.h"
#include "h2oprops/solver/entry.h"
#include "solver/jump_cases.h"

namespace h2oprops {
namespace {

TEST(BracketedJumps, EveryPieceEndOfTheFitsGivesTheRightOutcomeAndReason) {
    const std::vector<jumps::Case> all = jumps::cases();
    int gaps = 0;
    int bands = 0;
    for (const jumps::Case& c : all) {
        std::string why;
        EXPECT_TRUE(jumps::right(c, why)) << "FLAG " << c.flag << " " << c.where << ": " << why;
        gaps += c.expect == jumps::Expect::Gap;
        bands += c.expect == jumps::Expect::Several;
    }
    // The table holds both kinds of jump, or it tests nothing.
    EXPECT_GT(gaps, 0);
    EXPECT_GT(bands, 0);
}

StateRecord keywordState(std::int32_t flag, float P, float T, float value) {
    StateRecord record;
    record.flag = flag;
    record.pressure = P;
    record.temperature = T;
    record.properties.volume = 1.0f;
    (flag == 4 || flag == 5 ? record.properties.rho : record.properties.h) = value;
    record.tolerance = 1e-6f;
    return record;
}

// The subcooled enthalpy at 10.838 MPa jumps where PSAT(T) ends a piece of HF.
TEST(BracketedJumps, AGapIsNoStateThatNamesTheFitAndBothValues) {
    StateRecord record = keywordState(6, 10.838f, 0.0f, 1404.0f);
    MessageLine messages;
    const InversionOutcome outcome = solveStateBracketed(record, Phase::Any, messages);
    EXPECT_EQ(outcome.outcome, Outcome::NoState);
    EXPECT_EQ(outcome.limit, Limit::FitJump);
    EXPECT_EQ(limitName(outcome.limit), "fit-jump");
    EXPECT_EQ(record.solverMessage.trimmed(),
              " h FALLS IN A JUMP OF HFSUB AT 310.78 deg C: 1403.36 TO 1404.79");
    EXPECT_FALSE(converged(record));

    StateRecord low = keywordState(6, 10.838f, 0.0f, 1404.0f);
    const InversionOutcome atLow = solveStateBracketed(low, Phase::Any, JumpSide::Below, messages);
    EXPECT_EQ(atLow.outcome, Outcome::Found);
    EXPECT_EQ(atLow.limit, Limit::FitJump);
    EXPECT_EQ(low.region, Region::Subcooled);
    EXPECT_TRUE(converged(low));
    EXPECT_EQ(low.solverMessage.trimmed(),
              " STATE BELOW A JUMP OF HFSUB AT 310.78 deg C: h 1403.36");
}

// Across the upward jump of HG at 0.348 MPa a superheated enthalpy is met on
// both sides; the FLAG 0 state at 0.3611257 MPa is the one above.
TEST(BracketedJumps, TwoStatesAcrossAJumpAreMarkedAndEachCanBeAskedFor) {
    MessageLine messages;
    StateRecord any = keywordState(7, 0.0f, 218.00688f, 2901.6633f);
    const InversionOutcome outcome = solveStateBracketed(any, Phase::Any, messages);
    EXPECT_EQ(outcome.outcome, Outcome::Ambiguous);
    EXPECT_TRUE(outcome.severalInPhase);
    StateRecord above = keywordState(7, 0.0f, 218.00688f, 2901.6633f);
    solveStateBracketed(above, Phase::Any, JumpSide::Above, messages);
    EXPECT_NEAR(above.pressure, 0.3611257f, 1e-5f);
    StateRecord below = keywordState(7, 0.0f, 218.00688f, 2901.6633f);
    solveStateBracketed(below, Phase::Any, JumpSide::Below, messages);
    EXPECT_EQ(below.pressure, any.pressure);
    EXPECT_LT(below.pressure, 0.348f);
}

// FLAG 3 in the liquid: the density of the liquid at 10.838 MPa and 310.78
// deg C, where HFSUB jumps and DFSUB does not, with an enthalpy inside the
// jump, is no state for that reason; just outside it the liquid is found on
// the side of the value, and side= gives the states at the jump's two ends.
TEST(BracketedJumps, AFlag3LiquidInsideAnInnerJumpNamesIt) {
    MessageLine messages;
    struct Row {
        float h;
        Outcome outcome;
        Limit limit;
        JumpSide side;
    };
    const Row rows[] = {
        {1404.0f, Outcome::NoState, Limit::FitJump, JumpSide::Any},
        {1404.0f, Outcome::Found, Limit::FitJump, JumpSide::Below},
        {1404.0f, Outcome::Found, Limit::FitJump, JumpSide::Above},
        {1403.0f, Outcome::Found, Limit::None, JumpSide::Any},
        {1405.0f, Outcome::Found, Limit::None, JumpSide::Any},
    };
    for (const Row& row : rows) {
        StateRecord record = keywordState(3, 0.0f, 0.0f, 0.0f);
        record.properties.rho = 691.6068f;
        record.properties.h = row.h;
        const InversionOutcome outcome =
            solveStateBracketed(record, Phase::Any, row.side, messages);
        SCOPED_TRACE(row.h);
        EXPECT_EQ(outcome.outcome, row.outcome);
        EXPECT_EQ(outcome.limit, row.limit);
        if (row.outcome == Outcome::NoState) {
            EXPECT_EQ(record.solverMessage.trimmed(),
                      " h FALLS IN A JUMP OF HFSUB AT 310.78 deg C: 1403.36 TO 1404.79");
            continue;
        }
        EXPECT_EQ(record.region, Region::Subcooled);
        const bool low =
            row.side == JumpSide::Below || (row.side == JumpSide::Any && row.h < 1404.0f);
        EXPECT_EQ(record.temperature < 310.7844f, low);
    }
}

TEST(BracketedJumps, SideNamesAsFrontEndsWriteThem) {
    EXPECT_EQ(sideName(JumpSide::Below), "below");
    EXPECT_EQ(sideName(JumpSide::Above), "above");
    EXPECT_EQ(sideName(JumpSide::Any), "any");
}

}  // namespace
}  // namespace h2oprops
