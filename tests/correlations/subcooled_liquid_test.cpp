#include "h2oprops/correlations/subcooled_liquid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "correlations/verification.h"
#include "h2oprops/correlations/saturated_liquid.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/correlations/subcooled_derivatives.h"

namespace h2oprops {
namespace {

using testing::checkTable;
using testing::earlierWarning;
using testing::PrintedRow;
using testing::WarningRow;

// Reference values of the subcooled fits, listed to six significant digits.
constexpr PrintedRow listedValues[] = {
    {"VFSUB", VFSUB, 10.0f, 200.0f, "0.00114772", ""},
    {"HFSUB", HFSUB, 10.0f, 200.0f, "855.391", ""},
    {"SFSUB", SFSUB, 10.0f, 200.0f, "2.31726", ""},
    {"DFSUB", DFSUB, 10.0f, 200.0f, "871.294", ""},
    {"CPFSUB", CPFSUB, 10.0f, 200.0f, "4.43849", ""},
    {"HFSUB", HFSUB, 1.0f, 100.0f, "419.676", ""},
    {"DFSUB", DFSUB, 1.0f, 100.0f, "958.489", ""},
    // Below saturation: the saturated-liquid value at Psat(200).
    {"HFSUB", HFSUB, 0.01f, 200.0f, "852.012", " HFSUB: PRESSURE LESS THAN SATURATION"},
    {"DFSUB", DFSUB, 0.01f, 200.0f, "864.778", " DFSUB: PRESSURE LESS THAN SATURATION"},
    // Above 18 MPa: the fit at 18 MPa.
    {"HFSUB", HFSUB, 20.0f, 300.0f, "1333.98", " HFSUB: PRESSURE GREATER THAN 18 MPa"},
    {"DFSUB", DFSUB, 20.0f, 300.0f, "732.004", " DFSUB: PRESSURE GREATER THAN 18 MPa"},
    // Too cold: the slope at the lowest valid temperature, but the base still
    // at Psat(50) = 0.012323 MPa.
    {"HFSUB", HFSUB, 5.0f, 50.0f, "213.211", " HFSUB: TEMPERATURE LESS THAN 91.79 deg C"},
    {"DFSUB", DFSUB, 5.0f, 50.0f, "990.138", " DFSUB: TEMPERATURE LESS THAN 91.79 deg C"},
    {"SFSUB", SFSUB, 5.0f, 50.0f, "0.699354", " SFSUB: TEMPERATURE LESS THAN 89.96 deg C"},
    // The base specific heat, called last, is below its own range at 0.0123
    // MPa and overwrites the routine's temperature warning.
    {"CPFSUB", CPFSUB, 5.0f, 50.0f, "4.17699", " CPF: PRESSURE LESS THAN 0.03 MPa"},
};

TEST(SubcooledLiquid, ListedValues) {
    checkTable<PrintedRow>(listedValues);
}

// Each of the twenty warnings, reached by the first failing test of the chain.
// 357.032 deg C lies above the highest temperature while its saturation
// pressure (17.9994 MPa) is still below 18 MPa, the only states that reach the
// fourth test.
constexpr WarningRow ownWarnings[] = {
    {"DFSUB", DFSUB, 0.01f, 200.0f, " DFSUB: PRESSURE LESS THAN SATURATION"},
    {"DFSUB", DFSUB, 20.0f, 300.0f, " DFSUB: PRESSURE GREATER THAN 18 MPa"},
    {"DFSUB", DFSUB, 5.0f, 80.0f, " DFSUB: TEMPERATURE LESS THAN 91.79 deg C"},
    {"DFSUB", DFSUB, 18.0f, 357.032f, " DFSUB: TEMPERATURE GREATER THAN 357.03 deg C"},
    {"VFSUB", VFSUB, 0.01f, 200.0f, " VFSUB: PRESSURE LESS THAN SATURATION"},
    {"VFSUB", VFSUB, 20.0f, 300.0f, " VFSUB: PRESSURE GREATER THAN 18 MPa"},
    {"VFSUB", VFSUB, 5.0f, 80.0f, " VFSUB: TEMPERATURE LESS THAN 91.79 deg C"},
    {"VFSUB", VFSUB, 18.0f, 357.032f, " VFSUB: TEMPERATURE GREATER THAN 357.03 deg C"},
    {"HFSUB", HFSUB, 0.01f, 200.0f, " HFSUB: PRESSURE LESS THAN SATURATION"},
    {"HFSUB", HFSUB, 20.0f, 300.0f, " HFSUB: PRESSURE GREATER THAN 18 MPa"},
    {"HFSUB", HFSUB, 5.0f, 80.0f, " HFSUB: TEMPERATURE LESS THAN 91.79 deg C"},
    {"HFSUB", HFSUB, 18.0f, 357.032f, " HFSUB: TEMPERATURE GREATER THAN 357.03 deg C"},
    {"SFSUB", SFSUB, 0.01f, 200.0f, " SFSUB: PRESSURE LESS THAN SATURATION"},
    {"SFSUB", SFSUB, 20.0f, 300.0f, " SFSUB: PRESSURE GREATER THAN 18 MPa"},
    {"SFSUB", SFSUB, 5.0f, 80.0f, " SFSUB: TEMPERATURE LESS THAN 89.96 deg C"},
    {"SFSUB", SFSUB, 18.0f, 357.032f, " SFSUB: TEMPERATURE GREATER THAN 357.03 deg C"},
    {"CPFSUB", CPFSUB, 0.01f, 200.0f, " CPFSUB: PRESSURE LESS THAN SATURATION"},
    {"CPFSUB", CPFSUB, 20.0f, 300.0f, " CPFSUB: PRESSURE GREATER THAN 18 MPa"},
    {"CPFSUB", CPFSUB, 5.0f, 80.0f, " CPFSUB: TEMPERATURE LESS THAN 89.96 deg C"},
    {"CPFSUB", CPFSUB, 18.0f, 357.032f, " CPFSUB: TEMPERATURE GREATER THAN 357.03 deg C"},
};

TEST(SubcooledLiquid, EachRoutineWritesItsOwnFourWarnings) {
    checkTable<WarningRow>(ownWarnings);
}

// The bounds themselves are valid; the next float outside is not.
constexpr WarningRow rangeBounds[] = {
    {"HFSUB", HFSUB, 18.0f, 300.0f, ""},
    {"HFSUB", HFSUB, 18.000002f, 300.0f, " HFSUB: PRESSURE GREATER THAN 18 MPa"},
    {"DFSUB", DFSUB, 5.0f, 91.79f, ""},
    {"DFSUB", DFSUB, 5.0f, 91.789993f, " DFSUB: TEMPERATURE LESS THAN 91.79 deg C"},
    {"VFSUB", VFSUB, 5.0f, 91.79f, ""},
    {"HFSUB", HFSUB, 5.0f, 91.79f, ""},
    {"SFSUB", SFSUB, 5.0f, 89.96f, ""},
    {"SFSUB", SFSUB, 5.0f, 89.959991f, " SFSUB: TEMPERATURE LESS THAN 89.96 deg C"},
    {"CPFSUB", CPFSUB, 5.0f, 89.96f, ""},
    {"CPFSUB", CPFSUB, 18.0f, 357.03f, ""},
    {"CPFSUB", CPFSUB, 18.0f, 357.03003f, " CPFSUB: TEMPERATURE GREATER THAN 357.03 deg C"},
    {"SFSUB", SFSUB, 18.0f, 357.03f, ""},
};

TEST(SubcooledLiquid, BoundsAreInRange) {
    checkTable<WarningRow>(rangeBounds);
}

TEST(SubcooledLiquid, SaturationPressureItselfIsInRange) {
    for (const float T : {95.0f, 200.0f, 340.0f, 357.03f}) {
        MessageLine messages;
        const float Ps = PSAT(T, messages);
        messages.write(earlierWarning);
        HFSUB(Ps, T, messages);
        DFSUB(Ps, T, messages);
        SFSUB(Ps, T, messages);
        CPFSUB(Ps, T, messages);
        VFSUB(Ps, T, messages);
        EXPECT_EQ(messages.trimmed(), earlierWarning) << "at Psat(" << T << ")";
        const float below = std::nextafter(Ps, 0.0f);
        HFSUB(below, T, messages);
        EXPECT_EQ(messages.trimmed(), " HFSUB: PRESSURE LESS THAN SATURATION") << T;
    }
}

// Three routines may write, in this order: PSAT of the temperature as given,
// the range chain, the saturated-liquid base at Ps. The last writer stays.
constexpr WarningRow writerOrder[] = {
    // PSAT's low-temperature warning is overwritten by the routine's own.
    {"HFSUB", HFSUB, 1.0f, 10.0f, " HFSUB: TEMPERATURE LESS THAN 91.79 deg C"},
    {"SFSUB", SFSUB, 1.0f, 10.0f, " SFSUB: TEMPERATURE LESS THAN 89.96 deg C"},
    // Only the first failing test applies: with P below saturation the cold
    // temperature goes unreported.
    {"HFSUB", HFSUB, 0.01f, 50.0f, " HFSUB: PRESSURE LESS THAN SATURATION"},
    {"DFSUB", DFSUB, 0.001f, 50.0f, " DFSUB: PRESSURE LESS THAN SATURATION"},
    // Above 18 MPa a temperature above 357.03 is not limited either.
    {"HFSUB", HFSUB, 21.0f, 366.0f, " HFSUB: PRESSURE GREATER THAN 18 MPa"},
    // The base speaks last: below 0.03 MPa for CPF, above 21.5 MPa for all.
    {"CPFSUB", CPFSUB, 0.01f, 50.0f, " CPF: PRESSURE LESS THAN 0.03 MPa"},
    {"CPFSUB", CPFSUB, 1.0f, 10.0f, " CPF: PRESSURE LESS THAN 0.03 MPa"},
    {"HFSUB", HFSUB, 25.0f, 380.0f, " HF: PRESSURE GREATER THAN 21.5 MPa"},
    {"DFSUB", DFSUB, 20.0f, 372.5f, " DF: PRESSURE GREATER THAN 21.5 MPa"},
    {"VFSUB", VFSUB, 20.0f, 372.5f, " DF: PRESSURE GREATER THAN 21.5 MPa"},
    {"SFSUB", SFSUB, 20.0f, 372.5f, " SF: PRESSURE GREATER THAN 21.5 MPa"},
};

TEST(SubcooledLiquid, LastWriterOfTheMessageLineStays) {
    checkTable<WarningRow>(writerOrder);
}

// Below saturation the pressure excess is zero and the result is the
// saturated-liquid base at Psat(T) itself, whatever the temperature.
TEST(SubcooledLiquid, BelowSaturationReturnsTheBaseAtSaturation) {
    struct Pair {
        const char* routine;
        testing::StateCorrelation subcooled;
        testing::Correlation base;
    };
    constexpr Pair pairs[] = {
        {"HFSUB", HFSUB, HF}, {"SFSUB", SFSUB, SF}, {"DFSUB", DFSUB, DF}, {"CPFSUB", CPFSUB, CPF}};
    for (const Pair& pair : pairs) {
        for (const float T : {50.0f, 150.0f, 200.0f, 330.0f, 360.0f}) {
            MessageLine messages;
            const float Ps = PSAT(T, messages);
            EXPECT_EQ(pair.subcooled(0.01f, T, messages), pair.base(Ps, messages))
                << pair.routine << " at T = " << T;
        }
    }
}

// Above 18 MPa the pressure is limited and the temperature is not: inside the
// temperature range the result is the fit at 18 MPa, bit for bit.
TEST(SubcooledLiquid, AboveHighestPressureIsTheFitAtIt) {
    for (auto routine : {HFSUB, SFSUB, DFSUB, VFSUB, CPFSUB}) {
        for (const float T : {120.0f, 250.0f, 300.0f, 357.03f}) {
            MessageLine messages;
            EXPECT_EQ(routine(20.0f, T, messages), routine(18.0f, T, messages)) << T;
            EXPECT_EQ(routine(25.0f, T, messages), routine(18.0f, T, messages)) << T;
        }
    }
}

// A cold state above 18 MPa keeps its own temperature: the correction is the
// slope at 50 deg C (what DHFSUBDP evaluates) times 18 - Ps, not the slope at
// 91.79 deg C that the temperature limit would give.
TEST(SubcooledLiquid, AboveHighestPressureKeepsTheColdTemperature) {
    MessageLine messages;
    const float Ps = PSAT(50.0f, messages);
    const long double excess = 18.0L - Ps;
    const long double correction = HFSUB(20.0f, 50.0f, messages) - HF(Ps, messages);
    EXPECT_NEAR(correction / excess, DHFSUBDP(20.0f, 50.0f, messages), 1e-5);
    EXPECT_GT(std::fabs(correction / excess - DHFSUBDP(20.0f, 91.79f, messages)), 0.01);
}

// Where a slope has no value (its pole, or the negative base of the
// specific-heat power above 364 deg C) the routines give the formula's IEEE
// result and no warning beyond those of the chain.
TEST(SubcooledLiquid, NoValueBeyondTheSlopeDomains) {
    MessageLine messages;
    // 18 - Psat(369) is negative, times the -infinity of the enthalpy pole.
    EXPECT_EQ(HFSUB(21.5f, 369.0f, messages), std::numeric_limits<float>::infinity());
    EXPECT_EQ(messages.trimmed(), " HFSUB: PRESSURE GREATER THAN 18 MPa");
    EXPECT_TRUE(std::isnan(CPFSUB(21.0f, 366.0f, messages)));
    EXPECT_EQ(messages.trimmed(), " CPFSUB: PRESSURE GREATER THAN 18 MPa");
    // At the entropy pole a vanishing excess times infinity is NaN.
    EXPECT_TRUE(std::isnan(SFSUB(20.0f, 370.0f, messages)));
    EXPECT_EQ(messages.trimmed(), " SFSUB: PRESSURE LESS THAN SATURATION");
    // The density pole lies beyond the saturation curve: PSAT and DF clamp.
    EXPECT_EQ(DFSUB(25.0f, 375.0f, messages), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(messages.trimmed(), " DF: PRESSURE GREATER THAN 21.5 MPa");
}

// The specific volume is the reciprocal of the density formula rounded once,
// so the two agree to single precision everywhere, in range or not.
TEST(SubcooledLiquid, VolumeTimesDensityIsOne) {
    constexpr float pressures[] = {0.001f, 0.01f, 0.1f,  0.5f,  1.0f,  3.0f,
                                   7.5f,   10.0f, 15.0f, 18.0f, 21.5f, 25.0f};
    constexpr float temperatures[] = {10.0f,  50.0f,  91.79f, 100.0f,  150.0f, 200.0f,
                                      250.0f, 300.0f, 340.0f, 357.03f, 365.0f, 372.0f};
    const long double bound = std::ldexp(1.0L, -23);
    for (const float P : pressures) {
        for (const float T : temperatures) {
            MessageLine messages;
            const long double v = VFSUB(P, T, messages);
            const long double d = DFSUB(P, T, messages);
            EXPECT_LE(std::fabs(v * d - 1.0L), bound) << "at (" << P << ", " << T << ")";
        }
    }
}

// The density sum is rounded once: the volume is the reciprocal of the
// unrounded sum, not of the rounded density, and the two differ in the last bit
// at some states. Checked against the plain form of the fit over a dense grid.
TEST(SubcooledLiquid, VolumeIsTheReciprocalOfTheUnroundedDensitySum) {
    int points = 0;
    for (float T = 92.0f; T <= 357.0f; T += 1.25f) {
        for (float P = 0.5f; P <= 18.0f; P += 0.5f) {
            MessageLine messages;
            const float Ps = PSAT(T, messages);
            if (P < Ps) continue;
            const long double slope = 170.0f / (375.0f - static_cast<long double>(T)) - 0.2f;
            const long double sum = DF(Ps, messages) + (static_cast<long double>(P) - Ps) * slope;
            EXPECT_EQ(DFSUB(P, T, messages), static_cast<float>(sum)) << P << ", " << T;
            EXPECT_EQ(VFSUB(P, T, messages), static_cast<float>(1.0L / sum)) << P << ", " << T;
            ++points;
        }
    }
    EXPECT_GT(points, 3000);
}

}  // namespace
}  // namespace h2oprops
