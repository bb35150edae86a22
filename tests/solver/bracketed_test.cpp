// The bracketed inversion: a state found is shown exactly as the region's
// evaluator shows that (P, T); the outcomes for pairs with one state, none
// and several; the record of no state; the entry point's two methods.
#include "h2oprops/solver/bracketed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "h2oprops/correlations/message_line.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/solver/entry.h"
#include "h2oprops/solver/solver.h"

namespace h2oprops {
namespace {

// One row of known and start values. FLAG says which two are known: 3 takes rho and h, 4 takes P
// and rho, 5 takes T and rho, 6 takes P and h, 7 takes T and h. Whatever else a row holds is a
// start value or a filler zero.
struct Entry {
    std::int32_t flag;
    float P;  // known, or the start value
    float T;
    float rho;
    float h;
    // A row that leaves this out gets 1e-6; a sixth value in the row replaces it.
    float tolerance = 1e-6f;
};

// Builds the record a solve starts from. The solve overwrites it in place, so a test that needs
// the entry again calls this once more.
StateRecord entered(const Entry& e) {
    StateRecord record;
    record.flag = e.flag;
    record.pressure = e.P;
    record.temperature = e.T;
    record.properties.rho = e.rho;
    record.properties.h = e.h;
    record.properties.volume = 2.0f;
    record.tolerance = e.tolerance;
    // Goes in as the limit of iterations and comes back as the count used, which is why tests read
    // the same field after the solve.
    record.iterations = 200;
    return record;
}

// Makes reference states by the direct calculation: the flag keeps its default, so P and T are
// both known and nothing is inverted. The warnings are dropped with the local line. The volume is
// the one entered() sets, since it is among the properties compared byte for byte.
StateRecord fromPressureAndTemperature(float P, float T) {
    StateRecord record;
    record.pressure = P;
    record.temperature = T;
    record.properties.volume = 2.0f;
    MessageLine messages;
    solveEntered(record, messages);
    return record;
}

// The groups of results hold floats only, so their bytes are their values.
template <class Group>
bool sameBits(const Group& a, const Group& b) {
    // Bytes are compared because == is false for two NaNs, which a record may well hold, and true
    // for 0.0 and -0.0, which are different results here.
    return std::memcmp(&a, &b, sizeof(Group)) == 0;
}

// Compares what a calculation returns together with the flag; the tolerance, an input, is left
// out. The float groups and single floats go by their bits, the rest by ==.
bool sameRecord(const StateRecord& a, const StateRecord& b) {
    return sameBits(a.properties, b.properties) && sameBits(a.derivatives, b.derivatives) &&
           sameBits(a.transport, b.transport) && sameBits(a.pressure, b.pressure) &&
           sameBits(a.temperature, b.temperature) && a.region == b.region &&
           a.iterations == b.iterations && a.flag == b.flag && a.solverMessage == b.solverMessage;
}

// Known pairs of states in every region, each with its one state.
TEST(BracketedFound, StateIsShownAsTheEvaluatorShowsItsPressureAndTemperature) {
    const StateRecord liquid = fromPressureAndTemperature(10.0f, 200.0f);
    const StateRecord vapour = fromPressureAndTemperature(1.0f, 250.0f);
    // In the rows made from the two states, the start values are well off the answer: the first
    // begins at 5 MPa and 100 deg C for a state at 10 MPa and 200 deg C. The liquid's h and T are
    // not among the rows, because with no phase imposed that pair is ambiguous.
    const Entry entries[] = {
        {3, 5.0f, 100.0f, liquid.properties.rho, liquid.properties.h},
        {4, 10.0f, 100.0f, liquid.properties.rho, 0.0f},
        {5, 5.0f, 200.0f, liquid.properties.rho, 0.0f},
        {3, 5.0f, 100.0f, vapour.properties.rho, vapour.properties.h},
        {6, 1.0f, 100.0f, 0.0f, vapour.properties.h},
        {7, 5.0f, 250.0f, 0.0f, vapour.properties.h},
        {6, 1.0f, 100.0f, 0.0f, 1500.0f},   // a mixture at 1 MPa
        {3, 5.0f, 100.0f, 50.0f, 1800.0f},  // a mixture of density and enthalpy
    };
    for (const Entry& e : entries) {
        StateRecord record = entered(e);
        MessageLine messages;
        const InversionOutcome outcome = solveStateBracketed(record, Phase::Any, messages);
        // Stops the test on failure, since the steps below read the region, pressure and
        // temperature of a state that was found.
        ASSERT_EQ(outcome.outcome, Outcome::Found) << "FLAG " << e.flag;
        EXPECT_TRUE(record.solverMessage.isBlank());

        // The same record evaluated directly at the (P, T) and region found.
        StateRecord direct = entered(e);
        direct.pressure = record.pressure;
        direct.temperature = record.temperature;
        // The saturation values of the entry, which the evaluators do not set.
        direct.properties.psatOfT = record.properties.psatOfT;
        // Both values lie in the properties, which are compared whole below, so a difference in
        // either would fail the test although the evaluator had no part in it.
        direct.properties.tsatOfP = record.properties.tsatOfP;
        MessageLine directMessages;
        switch (record.region) {
            case Region::Subcooled:
                evaluateSubcooled(direct, record.pressure, record.temperature, directMessages);
                break;
            case Region::Superheated:
                evaluateSuperheated(direct, record.pressure, record.temperature, directMessages);
                break;
            // A mixture comes here; a record without a state cannot, as the outcome was asserted
            // above.
            default:
                // The last argument follows the known pair: 1 for FLAG 3 to 5, which know a
                // density, and 2 for FLAG 6 and 7, which know the enthalpy without it. The mixture
                // rows use both, FLAG 3 giving 1 and FLAG 6 giving 2.
                evaluateTwoPhase(direct, record.pressure, e.flag <= 5 ? 1 : 2, directMessages);
                break;
        }
        EXPECT_TRUE(sameBits(record.properties, direct.properties)) << "FLAG " << e.flag;
        EXPECT_TRUE(sameBits(record.derivatives, direct.derivatives)) << "FLAG " << e.flag;
        EXPECT_TRUE(sameBits(record.transport, direct.transport)) << "FLAG " << e.flag;
        EXPECT_GT(record.iterations, 0);
    }
}

TEST(BracketedFound, StartValuesAndAToleranceOfZeroNeitherMisleadNorHang) {
    const StateRecord target = fromPressureAndTemperature(1.0f, 250.0f);
    // The same pair is entered with start pressures of 0 and 20 MPa, on either side of the answer
    // at 1 MPa.
    StateRecord fromZero = entered({7, 0.0f, 250.0f, 0.0f, target.properties.h});
    StateRecord fromFar = entered({7, 20.0f, 250.0f, 0.0f, target.properties.h});
    MessageLine messages;
    EXPECT_EQ(solveStateBracketed(fromZero, Phase::Any, messages).outcome, Outcome::Found);
    EXPECT_EQ(solveStateBracketed(fromFar, Phase::Any, messages).outcome, Outcome::Found);
    // Exact equality, not nearness: the start value must leave no trace in the answer.
    EXPECT_EQ(fromZero.pressure, fromFar.pressure);
    EXPECT_NEAR(fromZero.pressure, 1.0f, 1e-5f);

    // Without a tolerance the bracket closes to adjacent floats.
    for (const float tolerance : {0.0f, -1.0f, NAN}) {
        // No width is below 0 or -1, and every comparison with NaN is false, so a search that
        // waited for its bracket to become narrower than such a tolerance would not end by that
        // test.
        StateRecord exact = entered({7, 0.0f, 250.0f, 0.0f, target.properties.h, tolerance});
        EXPECT_EQ(solveStateBracketed(exact, Phase::Any, messages).outcome, Outcome::Found);
        // Floats just above 1.0 are about 1.2e-7 apart, so this allows some seventeen steps, five
        // times tighter than the check made above with a tolerance of 1e-6.
        EXPECT_NEAR(exact.pressure, 1.0f, 2e-6f) << tolerance;
        EXPECT_LT(exact.iterations, 200);
    }
}

TEST(BracketedFound, WarningsAreThoseOfTheFinalEvaluation) {
    // A vapour below the pressure range of its density fit: the search meets
    // many warnings, the line shows the final evaluation's last one.
    const StateRecord target = fromPressureAndTemperature(0.05f, 200.0f);
    StateRecord record = entered({6, 0.05f, 100.0f, 0.0f, target.properties.h});
    MessageLine messages;
    ASSERT_EQ(solveStateBracketed(record, Phase::Any, messages).outcome, Outcome::Found);
    // Copied after the solve, so the evaluation below runs at the pressure and temperature found.
    // It writes to a fresh line, which therefore holds nothing from the search.
    StateRecord direct = record;
    MessageLine directMessages;
    evaluateSuperheated(direct, record.pressure, record.temperature, directMessages);
    EXPECT_EQ(messages.str(), directMessages.str());
}

// One pair, the phase imposed on it, and everything the inversion must report about it.
struct OutcomeCase {
    const char* what;
    Entry entry;
    Phase phase;
    Outcome outcome;
    // The region of the state returned. An ambiguous pair still returns one, so this is NoState in
    // just the rows whose outcome is NoState.
    Region region;
    // What stopped the search where there is no state; None in the rows that return one.
    Limit limit;
    // The phases, other than the one answered, that hold a state of the same pair. The first flag
    // is the liquid: the row answered with the mixture expects {true, false, false} for the
    // compressed liquid it passed by.
    PhaseSet others;
    // True when the answered phase itself holds more than one state of the pair. Each ambiguous
    // row has either this or a phase in `others`.
    bool severalInPhase;
};

TEST(BracketedOutcome, EachPairIsAnsweredWithWhatItHolds) {
    const StateRecord liquid = fromPressureAndTemperature(10.0f, 200.0f);
    const StateRecord high = fromPressureAndTemperature(20.0f, 300.0f);
    // Four rows share this enthalpy at 200 deg C and differ in the phase alone: Any is ambiguous,
    // Liquid and Mixture are each found, and Vapour has no state.
    const float hL = liquid.properties.h;
    // The saturated-liquid density fit jumps up at 0.275 MPa, near 130.6 deg C
    // of saturation: a liquid at 17.99 MPa just above that temperature has the
    // density of another just below it.
    const StateRecord jump = fromPressureAndTemperature(17.99f, 130.996368f);
    // Below 0.075 MPa the vapour enthalpy fit takes the saturated vapour's of
    // that pressure, so just above saturation it first falls below the
    // enthalpy of a vapour 0.01 K off the line and rises back to it about
    // 6 K higher: two vapours of that pair, both inside the first scan
    // interval, with the line itself within the tolerance of it.
    const float Plow = 0.0021f;
    MessageLine line;
    const StateRecord offLine = fromPressureAndTemperature(Plow, TSAT(Plow, line) + 0.01f);
    // The limit named depends on which value is free. A density of 0.0001 at 1 MPa would need a
    // hotter vapour, so the search ends at TemperatureHigh; the same density at 300 deg C would
    // need a lower pressure, so it ends at PressureLow. The first row sets its own tolerance of
    // 1e-5, as it depends on the saturation line lying within the tolerance of the pair.
    const OutcomeCase cases[] = {
        {"a vapour just off the line where the vapour enthalpy fit turns",
         {6, Plow, 0.0f, 0.0f, offLine.properties.h, 1e-5f},
         Phase::Any,
         Outcome::Ambiguous,
         Region::Superheated,
         Limit::None,
         {},
         true},
        {"h and T of a compressed liquid: the mixture at T has the same pair",
         {7, 0.0f, 200.0f, 0.0f, hL},
         Phase::Any,
         Outcome::Ambiguous,
         Region::Saturated,
         Limit::None,
         {true, false, false},
         false},
        {"the liquid imposed",
         {7, 0.0f, 200.0f, 0.0f, hL},
         Phase::Liquid,
         Outcome::Found,
         Region::Subcooled,
         Limit::None,
         {},
         false},
        {"the mixture imposed",
         {7, 0.0f, 200.0f, 0.0f, hL},
         Phase::Mixture,
         Outcome::Found,
         Region::Saturated,
         Limit::None,
         {},
         false},
        {"no vapour at T has this enthalpy",
         {7, 0.0f, 200.0f, 0.0f, hL},
         Phase::Vapour,
         Outcome::NoState,
         Region::NoState,
         Limit::SaturationLine,
         {},
         false},
        {"a liquid above 18 MPa: the fits no longer depend on P",
         {5, 0.0f, 300.0f, high.properties.rho, 0.0f},
         Phase::Any,
         Outcome::Ambiguous,
         Region::Subcooled,
         Limit::None,
         {},
         true},
        {"a liquid density the fits give on both sides of a jump",
         {4, 17.99f, 100.0f, jump.properties.rho, 0.0f},
         Phase::Any,
         Outcome::Ambiguous,
         Region::Subcooled,
         Limit::None,
         {},
         true},
        {"a density below every vapour density at P",
         {4, 1.0f, 200.0f, 0.0001f, 0.0f},
         Phase::Any,
         Outcome::NoState,
         Region::NoState,
         Limit::TemperatureHigh,
         {},
         false},
        {"a density below every vapour density at T",
         {5, 1.0f, 300.0f, 0.0001f, 0.0f},
         Phase::Any,
         Outcome::NoState,
         Region::NoState,
         Limit::PressureLow,
         {},
         false},
        {"a vapour enthalpy with the liquid imposed",
         {6, 1.0f, 100.0f, 0.0f, 2900.0f},
         Phase::Liquid,
         Outcome::NoState,
         Region::NoState,
         Limit::SaturationLine,
         {},
         false},
        {"above the critical temperature, a vapour enthalpy the fits reach only above 21.5 MPa",
         {7, 0.0f, 440.592285f, 0.0f, 2900.0f},
         Phase::Any,
         Outcome::NoState,
         Region::NoState,
         Limit::PressureHigh,
         {},
         false},
        {"a liquid hotter than its fits",
         {5, 1.0f, 400.0f, 900.0f, 0.0f},
         Phase::Liquid,
         Outcome::NoState,
         Region::NoState,
         Limit::FitRange,
         {},
         false},
    };
    for (const OutcomeCase& c : cases) {
        StateRecord record = entered(c.entry);
        MessageLine messages;
        const InversionOutcome got = solveStateBracketed(record, c.phase, messages);
        // These checks do not stop the test, so one wrong row shows all its differing fields and
        // the rows after it still run.
        EXPECT_EQ(got.outcome, c.outcome) << c.what;
        EXPECT_EQ(record.region, c.region) << c.what;
        EXPECT_EQ(got.limit, c.limit) << c.what;
        EXPECT_EQ(got.others, c.others) << c.what;
        EXPECT_EQ(got.severalInPhase, c.severalInPhase) << c.what;
        // The message is blank for Found alone: an ambiguous answer returns a state and a message
        // as well.
        EXPECT_EQ(record.solverMessage.isBlank(), c.outcome == Outcome::Found) << c.what;
    }
}

TEST(BracketedOutcome, AFitTurningJustOffTheLineGivesTheStateOffTheLine) {
    // The first of the two vapours is answered, not the saturation line that
    // lies within the tolerance of the pair.
    const float P = 0.0021f;
    MessageLine line;
    const float T = TSAT(P, line) + 0.01f;
    const StateRecord original = fromPressureAndTemperature(P, T);
    StateRecord record = entered({6, P, 0.0f, 0.0f, original.properties.h, 1e-5f});
    MessageLine messages;
    // Imposing the vapour does not make the pair unique, because both of its states are vapours; a
    // phase rules out states of other phases only.
    const InversionOutcome got = solveStateBracketed(record, Phase::Vapour, messages);
    EXPECT_EQ(got.outcome, Outcome::Ambiguous);
    EXPECT_TRUE(got.severalInPhase);
    // At about 18 deg C this allows some 0.0004 K, far less than the 0.01 K between the state and
    // the saturation line, so an answer on the line would fail, as would the second vapour.
    EXPECT_NEAR(record.temperature, T, 2e-5f * T);
}

TEST(BracketedOutcome, ImposedLiquidGivesTheCompressedLiquidBack) {
    const StateRecord liquid = fromPressureAndTemperature(10.0f, 200.0f);
    StateRecord record = entered({7, 0.0f, 200.0f, 0.0f, liquid.properties.h});
    MessageLine messages;
    ASSERT_EQ(solveStateBracketed(record, Phase::Liquid, messages).outcome, Outcome::Found);
    // The margin is wide because a liquid's enthalpy hardly changes with pressure: a small error
    // in h becomes a much larger one in P.
    EXPECT_NEAR(record.pressure, 10.0f, 2e-3f);
    // The temperature is known, not solved for, so it must come back unchanged to the last bit.
    EXPECT_EQ(record.temperature, 200.0f);
}

TEST(BracketedNoState, RecordHoldsTheKnownValuesAndNoNumberElse) {
    StateRecord record = entered({4, 1.0f, 200.0f, 0.0001f, 0.0f});
    MessageLine messages;
    ASSERT_EQ(solveStateBracketed(record, Phase::Any, messages).outcome, Outcome::NoState);
    EXPECT_EQ(record.region, Region::NoState);
    EXPECT_EQ(record.pressure, 1.0f);
    // The entry held a start value of 200 here; left in place, it would read as an answer.
    EXPECT_TRUE(std::isnan(record.temperature));
    EXPECT_EQ(record.properties.rho, 0.0001f);
    EXPECT_EQ(record.properties.volume, 2.0f);
    // Entered as 0 because FLAG 4 does not use it. It must become NaN, as a zero could be taken
    // for a result.
    EXPECT_TRUE(std::isnan(record.properties.h));
    EXPECT_TRUE(std::isnan(record.properties.mass));
    // One member each stands for the derivatives and the transport values.
    EXPECT_TRUE(std::isnan(record.derivatives.dpDrho));
    EXPECT_TRUE(std::isnan(record.transport.sound));
    // The expected text keeps its leading blank, so trimmed() must not remove blanks at the front.
    EXPECT_EQ(std::string(record.solverMessage.trimmed()),
              " NO STATE WITHIN THE LIMITS: TEMPERATURE ABOVE 450 deg C");
}

// Default options must give the same record and the same message line as the call without options,
// and in addition an outcome.
TEST(EntryMethods, NewtonIsTheInteractiveCalculationAndSaysWhenItStopped) {
    const StateRecord liquid = fromPressureAndTemperature(10.0f, 200.0f);
    const Entry entries[] = {
        {6, 10.0f, 150.0f, 0.0f, liquid.properties.h},
        {3, 10.0f, 200.0f, liquid.properties.rho, liquid.properties.h},
    };
    for (const Entry& e : entries) {
        StateRecord plain = entered(e);
        StateRecord viaOptions = entered(e);
        MessageLine a;
        MessageLine b;
        solveEntered(plain, a);
        const InversionOutcome outcome = solveEntered(viaOptions, SolveOptions{}, b);
        EXPECT_EQ(outcome.outcome, Outcome::Found);
        EXPECT_TRUE(sameRecord(plain, viaOptions)) << "FLAG " << e.flag;
        EXPECT_EQ(a, b);
    }
    StateRecord stopped = entered(entries[0]);
    // Two iterations are too few to get from the start value of 150 deg C to the answer at 200, so
    // the calculation stops at its limit and the outcome has to say so.
    stopped.iterations = 2;
    MessageLine messages;
    EXPECT_EQ(solveEntered(stopped, SolveOptions{}, messages).outcome, Outcome::NotConverged);
}

TEST(EntryMethods, BracketedStoresTheSaturationValuesOfTheSolvedState) {
    const StateRecord vapour = fromPressureAndTemperature(1.0f, 250.0f);
    StateRecord record = entered({6, 1.0f, 100.0f, 0.0f, vapour.properties.h});
    MessageLine messages;
    const SolveOptions bracketed{InversionMethod::Bracketed, Phase::Any};
    EXPECT_EQ(solveEntered(record, bracketed, messages).outcome, Outcome::Found);
    MessageLine scratch;
    // Taken at the temperature found, near 250 deg C, and not at the start value of 100, where the
    // saturation pressure is some forty times lower. The same function at the same float gives the
    // same bits, so equality is exact.
    EXPECT_EQ(record.properties.psatOfT, PSAT(record.temperature, scratch));
    EXPECT_EQ(record.properties.tsatOfP, TSAT(record.pressure, scratch));
    // FLAG 0 to 2 are calculated alike by both methods.
    StateRecord direct = fromPressureAndTemperature(10.0f, 200.0f);
    // The flag stays at its default and the volume is set to 2, as in fromPressureAndTemperature;
    // sameRecord compares both, so either one differing would fail the test.
    StateRecord viaBracketed;
    viaBracketed.pressure = 10.0f;
    viaBracketed.temperature = 200.0f;
    viaBracketed.properties.volume = 2.0f;
    EXPECT_EQ(solveEntered(viaBracketed, bracketed, messages).outcome, Outcome::Found);
    EXPECT_TRUE(sameRecord(direct, viaBracketed));
}

// Front ends write these words as they are, so a changed spelling changes their output.
TEST(BracketedNames, OutcomesAndPhasesAsFrontEndsWriteThem) {
    EXPECT_EQ(outcomeName(Outcome::Found), "found");
    EXPECT_EQ(outcomeName(Outcome::NoState), "no-state");
    EXPECT_EQ(outcomeName(Outcome::Ambiguous), "ambiguous");
    EXPECT_EQ(outcomeName(Outcome::NotConverged), "not-converged");
    EXPECT_EQ(phaseName(Phase::Liquid), "liquid");
    EXPECT_EQ(phaseName(Phase::Mixture), "mixture");
    EXPECT_EQ(phaseName(Phase::Vapour), "vapour");
    EXPECT_EQ(phaseName(Phase::Any), "any");
}

}  // namespace
}  // namespace h2oprops
