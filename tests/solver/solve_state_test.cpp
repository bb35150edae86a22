// The driver: message lines, saturation values of the entered state, the input
// limits and the dispatch on FLAG.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "h2oprops/correlations/message_line.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/solver/solver.h"

namespace h2oprops {
namespace {

// Runs solveState on small hand-made records and checks what it leaves behind: limited inputs,
// saturation values, region, flag, iteration count and messages. The driver takes the saturation
// values from the state as entered and limits the inputs afterwards, so expected values of PSAT
// and TSAT are calculated here from the unlimited numbers. Tests then follow the paths chosen by
// FLAG, and some reuse a record or put old values in it to show that nothing of them remains. The
// limiting functions are also tested alone.
StateRecord entered(float P, float T, std::int32_t flag) {
    StateRecord record;
    record.pressure = P;
    record.temperature = T;
    record.flag = flag;
    return record;
}

// Compares the bytes, since == would accept 0.0 for -0.0 and reject a NaN with identical bits.
bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(Limits, BoundsInclusiveAndInsideUntouched) {
    struct Case {
        void (*clamp)(float&);
        float in;
        float out;
    };
    // Rows lie beyond a limit, exactly on one, or inside. The accepted ranges are 0.002 to 21.5
    // MPa, 18 to 450 deg C, 0 to 3000 kJ/kg and 0.0001 to 1100 kg/m^3.
    const Case cases[] = {
        {clampPressure, 30.0f, 21.5f},      {clampPressure, 21.5f, 21.5f},
        {clampPressure, 0.001f, 0.002f},    {clampPressure, -1.0f, 0.002f},
        {clampPressure, 7.3f, 7.3f},        {clampTemperature, 500.0f, 450.0f},
        {clampTemperature, 10.0f, 18.0f},   {clampTemperature, 18.0f, 18.0f},
        {clampTemperature, 99.97f, 99.97f}, {clampEnthalpy, -5.0f, 0.0f},
        {clampEnthalpy, 3500.0f, 3000.0f},  {clampEnthalpy, 1234.5f, 1234.5f},
        {clampDensity, 0.0f, 0.0001f},      {clampDensity, 1200.0f, 1100.0f},
        {clampDensity, 0.0001f, 0.0001f},   {clampDensity, 958.4f, 958.4f},
    };
    for (const Case& c : cases) {
        // A copy, because the limiting functions change their argument in place and the table is
        // const.
        float x = c.in;
        c.clamp(x);
        EXPECT_TRUE(sameBits(x, c.out)) << c.in << " -> " << x << ", expected " << c.out;
    }
}

TEST(SolveState, UnknownFlagOnlyBlanksLimitsAndCountsZero) {
    // One value on either side of the flags 0 to 7.
    for (const std::int32_t flag : {8, -1}) {
        StateRecord record = entered(30.0f, 10.0f, flag);
        record.properties.h = -5.0f;
        record.properties.rho = 1200.0f;
        // The count and both message lines start with old content, so the checks below fail if the
        // driver returns early without clearing them.
        record.iterations = 17;
        record.solverMessage.write(" LEFT FROM BEFORE");
        MessageLine messages;
        messages.write(" OLD WARNING");

        MessageLine expected;
        // Called with the entered 10 deg C and 30 MPa, not the limited 18 and 21.5. PSAT comes
        // before TSAT because a later warning replaces an earlier one in the shared line.
        const float psat = PSAT(10.0f, expected);
        const float tsat = TSAT(30.0f, expected);
        solveState(record, 0.5f, messages);

        EXPECT_EQ(record.region, Region::NoState);
        EXPECT_EQ(record.iterations, 0);
        EXPECT_TRUE(record.solverMessage.isBlank());
        // Only the saturation values of the entered state wrote warnings.
        EXPECT_EQ(messages, expected);
        EXPECT_TRUE(sameBits(record.properties.psatOfT, psat));
        EXPECT_TRUE(sameBits(record.properties.tsatOfP, tsat));
        EXPECT_EQ(record.pressure, 21.5f);
        EXPECT_EQ(record.temperature, 18.0f);
        EXPECT_EQ(record.properties.h, 0.0f);
        EXPECT_EQ(record.properties.rho, 1100.0f);
    }
}

TEST(SolveState, SaturationValuesComeFromTheEnteredState) {
    // T = 500 lies beyond both the limit and the saturation curve: the stored
    // Psat(T) is PSAT(500) with its warning, and the region is decided with it.
    StateRecord record = entered(1.0f, 500.0f, 0);
    MessageLine messages;
    MessageLine scratch;
    const float psat500 = PSAT(500.0f, scratch);
    solveState(record, 0.5f, messages);
    EXPECT_TRUE(sameBits(record.properties.psatOfT, psat500));
    EXPECT_EQ(record.temperature, 450.0f);
    // The expected region is derived from psat500 and not written out, because 500 deg C is beyond
    // the curve and the fit's value there is no physical pressure.
    EXPECT_EQ(record.region, record.pressure > psat500 ? Region::Subcooled : Region::Superheated);
}

TEST(SolveState, SaturatedPathsSolveTheOtherVariable) {
    MessageLine scratch;
    {
        // With FLAG 1 the pressure is the known value: 30 is limited to 21.5 first and the
        // temperature is then TSAT(21.5), so the entered 100 deg C is replaced.
        StateRecord record = entered(30.0f, 100.0f, 1);
        MessageLine messages;
        solveState(record, 0.5f, messages);
        EXPECT_EQ(record.pressure, 21.5f);
        EXPECT_TRUE(sameBits(record.temperature, TSAT(21.5f, scratch)));
        EXPECT_EQ(record.region, Region::Saturated);
        EXPECT_EQ(record.iterations, 0);
    }
    {
        // The mirror case: FLAG 2 keeps the temperature, limited from 10 to 18, and replaces the
        // pressure.
        StateRecord record = entered(1.0f, 10.0f, 2);
        MessageLine messages;
        solveState(record, 0.5f, messages);
        EXPECT_EQ(record.temperature, 18.0f);
        EXPECT_TRUE(sameBits(record.pressure, PSAT(18.0f, scratch)));
        EXPECT_EQ(record.region, Region::Saturated);
    }
}

TEST(SolveState, RegionOfPressureAndTemperature) {
    struct Case {
        float P;
        float T;
        Region region;
    };
    // The last two rows sit 1 deg C either side of the boiling point at atmospheric pressure, near
    // 100 deg C.
    const Case cases[] = {
        {10.0f, 200.0f, Region::Subcooled},
        {1.0f, 300.0f, Region::Superheated},
        {0.101325f, 99.0f, Region::Subcooled},
        {0.101325f, 101.0f, Region::Superheated},
    };
    for (const Case& c : cases) {
        StateRecord record = entered(c.P, c.T, 0);
        MessageLine messages;
        solveState(record, 0.5f, messages);
        EXPECT_EQ(record.region, c.region) << c.P << " MPa, " << c.T << " deg C";
        EXPECT_EQ(record.pressure, c.P);
        EXPECT_EQ(record.temperature, c.T);
        EXPECT_EQ(record.iterations, 0);
    }
}

TEST(SolveState, CountOfAnEarlierInversionDoesNotSurvive) {
    StateRecord record = entered(1.0f, 200.0f, 6);
    // Exactly the upper enthalpy limit, which is inclusive, so the inversion works with the value
    // as entered.
    record.properties.h = 3000.0f;
    record.tolerance = 1e-5f;
    record.iterations = 50;
    MessageLine messages;
    solveState(record, 0.5f, messages);
    // An ASSERT, because the zero expected at the end would prove nothing if the inversion had
    // counted no steps.
    ASSERT_GT(record.iterations, 0);

    record.pressure = 1.0f;
    record.temperature = 300.0f;
    record.flag = 0;
    solveState(record, 0.5f, messages);
    EXPECT_EQ(record.iterations, 0);
}

TEST(SolveState, PressureAndTemperatureExactlyOnTheSaturationLine) {
    // Entered as P & T, but P is the saturation pressure of T to the last bit:
    // neither single-phase set applies, and the state is shown as the saturated
    // one at P with no mixture value known.
    MessageLine scratch;
    const float T = 150.0f;
    // Taken from PSAT itself, since a pressure typed as a decimal would almost surely miss the
    // line by some bits.
    const float P = PSAT(T, scratch);
    StateRecord record = entered(P, T, 0);
    MessageLine messages;
    solveState(record, 0.5f, messages);

    // The reference: the same pressure entered as saturated, with choice 0 for no known mixture
    // value.
    StateRecord saturated = entered(P, T, 1);
    saturated.choice = 0;
    MessageLine saturatedMessages;
    solveState(saturated, 0.5f, saturatedMessages);

    // The driver rewrites the flag from 0 to 1, so a caller finds a different flag from the one it
    // entered.
    EXPECT_EQ(record.flag, 1);
    EXPECT_EQ(record.choice, 0);
    EXPECT_EQ(record.region, Region::Saturated);
    EXPECT_TRUE(sameBits(record.temperature, TSAT(P, scratch)));
    EXPECT_EQ(record.solverMessage, saturated.solverMessage);
    EXPECT_EQ(messages, saturatedMessages);
    // Comparing bytes lets fields without a value match too, as a NaN equals itself in this way.
    EXPECT_EQ(std::memcmp(&record.properties, &saturated.properties, sizeof record.properties), 0);
    EXPECT_EQ(std::memcmp(&record.derivatives, &saturated.derivatives, sizeof record.derivatives),
              0);
    EXPECT_EQ(std::memcmp(&record.transport, &saturated.transport, sizeof record.transport), 0);
    // Two records left entirely at zero would pass the comparisons above; this shows that the
    // saturated set was really calculated.
    EXPECT_NE(record.properties.vLiquid, 0.0f);
}

}  // namespace
}  // namespace h2oprops
