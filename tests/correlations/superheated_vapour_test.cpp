// Superheated steam: VGSUB, HGSUB, SGSUB, DGSUP and CPGSUB.
//
// Each row starts from a line that already holds an earlier warning, so an
// in-range call must leave it untouched and an out-of-range call must replace it
// with the warning of the last writer.

#include "h2oprops/correlations/superheated_vapour.h"

#include <gtest/gtest.h>

#include <cmath>

#include "correlations/verification.h"
#include "h2oprops/correlations/message_line.h"
#include "h2oprops/correlations/saturated_vapour.h"
#include "h2oprops/correlations/saturation.h"

namespace h2oprops {
namespace {

using testing::Correlation;
using testing::earlierWarning;
using testing::ExactRow;
using testing::expectedLine;
using testing::StateCorrelation;
using testing::ulpDistance;

// A few reference values were produced by arithmetic that held some
// intermediate results at another precision than the one rounding of the
// result used here; they lie one or two units in the last place away, and no
// single consistent rule reproduces them all.
constexpr int offPrecision = 2;

TEST(SuperheatedVapour, VerificationTable) {
    const ExactRow rows[] = {
        {"VGSUB", VGSUB, 1.0f, 300.0f, "0.25747126", ""},
        {"HGSUB", HGSUB, 1.0f, 300.0f, "3054.166", ""},
        {"SGSUB", SGSUB, 1.0f, 300.0f, "7.1199665", ""},
        {"DGSUP", DGSUP, 1.0f, 300.0f, "3.8839288", ""},
        {"CPGSUB", CPGSUB, 1.0f, 300.0f, "2.1170313", ""},

        {"VGSUB", VGSUB, 10.0f, 400.0f, "0.02656406", ""},
        {"HGSUB", HGSUB, 10.0f, 400.0f, "3110.2678", ""},
        {"SGSUB", SGSUB, 10.0f, 400.0f, "6.2116723", ""},
        {"DGSUP", DGSUP, 10.0f, 400.0f, "37.644848", ""},
        {"CPGSUB", CPGSUB, 10.0f, 400.0f, "3.3673251", "", offPrecision},

        {"VGSUB", VGSUB, 0.1f, 150.0f, "1.9357141", ""},
        {"HGSUB", HGSUB, 0.1f, 150.0f, "2774.302", ""},
        {"DGSUP", DGSUP, 0.1f, 150.0f, "0.5166052", ""},

        // Below saturation (Ts = 263.99 deg C) the result is the saturated base.
        {"VGSUB", VGSUB, 5.0f, 200.0f, "0.039489836", " VGSUB: TEMPERATURE LESS THAN SATURATION"},
        {"HGSUB", HGSUB, 5.0f, 200.0f, "2793.2996", " HGSUB: TEMPERATURE LESS THAN SATURATION"},

        // Above the temperature range the fit is taken at 450 (400) deg C.
        {"HGSUB", HGSUB, 1.0f, 500.0f, "3372.813", " HGSUB: TEMPERATURE GREATER THAN 450. deg C"},
        {"CPGSUB", CPGSUB, 1.0f, 500.0f, "2.1594915",
         " CPGSUB: TEMPERATURE GREATER THAN 400. deg C"},

        // Below the pressure range: the ideal-gas term of VGSUB divides by the
        // unlimited 0.01 MPa, so VGSUB is far from 1/DGSUP; CPG, called at
        // the unlimited pressure, writes last.
        {"VGSUB", VGSUB, 0.01f, 300.0f, "13.827621", " VGSUB: PRESSURE LESS THAN 0.085 MPa"},
        {"DGSUP", DGSUP, 0.01f, 300.0f, "0.29606754", " DGSUP: PRESSURE LESS THAN 0.085 MPa"},
        {"CPGSUB", CPGSUB, 0.01f, 300.0f, "1.9268633", " CPG: PRESSURE LESS THAN 0.05 MPa"},

        // Above the pressure range; the superheat counts from Tsat of 25 MPa
        // (itself clamped to 371.88 deg C), not of the limited 18 MPa.
        {"VGSUB", VGSUB, 25.0f, 500.0f, "0.014584649", " VGSUB: PRESSURE GREATER THAN 18 MPa"},
        {"DGSUP", DGSUP, 25.0f, 500.0f, "64.460426", " DGSUP: PRESSURE GREATER THAN 18 MPa",
         offPrecision},
        {"HGSUB", HGSUB, 25.0f, 500.0f, "3192.7754", " HGSUB: PRESSURE GREATER THAN 18 MPa"},
        {"CPGSUB", CPGSUB, 25.0f, 500.0f, "46.015133", " CPG: PRESSURE GREATER THAN 20.4 MPa",
         offPrecision},

        // Only the specific heat has the narrower 14 MPa limit.
        {"CPGSUB", CPGSUB, 15.0f, 345.0f, "11.535509", " CPGSUB: PRESSURE GREATER THAN 14 MPa"},
        {"HGSUB", HGSUB, 15.0f, 345.0f, "2637.4048", ""},
    };
    testing::checkTable(rows);
}

// Below saturation every routine returns its saturated-vapour base at P.
TEST(SuperheatedVapour, BelowSaturationIsTheSaturatedBase) {
    struct Case {
        const char* routine;
        StateCorrelation property;
        Correlation base;
        const char* warning;
    };
    const Case cases[] = {
        {"VGSUB", VGSUB, VG, " VGSUB: TEMPERATURE LESS THAN SATURATION"},
        {"HGSUB", HGSUB, HG, " HGSUB: TEMPERATURE LESS THAN SATURATION"},
        {"SGSUB", SGSUB, SG, " SGSUB: TEMPERATURE LESS THAN SATURATION"},
        {"CPGSUB", CPGSUB, CPG, " CPGSUB: TEMPERATURE LESS THAN SATURATION"},
    };
    for (const float P : {0.2f, 1.0f, 5.0f, 12.0f}) {
        for (const Case& c : cases) {
            MessageLine messages;
            MessageLine scratch;
            EXPECT_EQ(c.property(P, 100.0f, messages), c.base(P, scratch)) << c.routine << " " << P;
            EXPECT_EQ(messages.trimmed(), c.warning) << c.routine << " " << P;
        }
        MessageLine messages;
        MessageLine scratch;
        const float density = DGSUP(P, 100.0f, messages);
        EXPECT_LE(ulpDistance(density, 1.0f / VG(P, scratch)), 1) << "DGSUP " << P;
        EXPECT_EQ(messages.trimmed(), " DGSUP: TEMPERATURE LESS THAN SATURATION");
    }
}

// The four limits are tested as one chain on the arguments themselves: a
// pressure outside the range is reported even when the temperature is out of
// range too, and the temperature is then left as it is.
TEST(SuperheatedVapour, EachLimitWritesItsOwnWarning) {
    struct Case {
        StateCorrelation property;
        float P;
        float T;
        const char* warning;
    };
    const Case cases[] = {
        {VGSUB, 0.08f, 500.0f, " VGSUB: PRESSURE LESS THAN 0.085 MPa"},
        {VGSUB, 19.0f, 300.0f, " VGSUB: PRESSURE GREATER THAN 18 MPa"},
        {VGSUB, 1.0f, 150.0f, " VGSUB: TEMPERATURE LESS THAN SATURATION"},
        {VGSUB, 1.0f, 451.0f, " VGSUB: TEMPERATURE GREATER THAN 450. deg C"},
        {DGSUP, 0.08f, 500.0f, " DGSUP: PRESSURE LESS THAN 0.085 MPa"},
        {DGSUP, 19.0f, 300.0f, " DGSUP: PRESSURE GREATER THAN 18 MPa"},
        {DGSUP, 1.0f, 150.0f, " DGSUP: TEMPERATURE LESS THAN SATURATION"},
        {DGSUP, 1.0f, 451.0f, " DGSUP: TEMPERATURE GREATER THAN 450. deg C"},
        {HGSUB, 0.07f, 500.0f, " HGSUB: PRESSURE LESS THAN 0.075 MPa"},
        {HGSUB, 19.0f, 300.0f, " HGSUB: PRESSURE GREATER THAN 18 MPa"},
        {HGSUB, 1.0f, 150.0f, " HGSUB: TEMPERATURE LESS THAN SATURATION"},
        {HGSUB, 1.0f, 451.0f, " HGSUB: TEMPERATURE GREATER THAN 450. deg C"},
        {SGSUB, 0.06f, 500.0f, " SGSUB: PRESSURE LESS THAN 0.07 MPa"},
        {SGSUB, 19.0f, 300.0f, " SGSUB: PRESSURE GREATER THAN 18 MPa"},
        {SGSUB, 1.0f, 150.0f, " SGSUB: TEMPERATURE LESS THAN SATURATION"},
        {SGSUB, 1.0f, 451.0f, " SGSUB: TEMPERATURE GREATER THAN 450. deg C"},
        // 0.06 MPa is inside the range of CPG, so CPGSUB's own warning stays.
        {CPGSUB, 0.06f, 500.0f, " CPGSUB: PRESSURE LESS THAN 0.07 MPa"},
        {CPGSUB, 15.0f, 300.0f, " CPGSUB: PRESSURE GREATER THAN 14 MPa"},
        {CPGSUB, 1.0f, 150.0f, " CPGSUB: TEMPERATURE LESS THAN SATURATION"},
        {CPGSUB, 1.0f, 401.0f, " CPGSUB: TEMPERATURE GREATER THAN 400. deg C"},
    };
    for (const Case& c : cases) {
        MessageLine messages = expectedLine(earlierWarning);
        c.property(c.P, c.T, messages);
        EXPECT_EQ(messages.view(), expectedLine(c.warning).view())
            << c.P << " MPa, " << c.T << " deg C";
    }
}

// A pressure beyond the range of the saturation curve makes TSAT warn first;
// the routine's own pressure warning then replaces it.
TEST(SuperheatedVapour, OwnWarningReplacesTheSaturationWarning) {
    MessageLine messages;
    VGSUB(0.001f, 300.0f, messages);
    EXPECT_EQ(messages.trimmed(), " VGSUB: PRESSURE LESS THAN 0.085 MPa");
    HGSUB(22.0f, 500.0f, messages);
    EXPECT_EQ(messages.trimmed(), " HGSUB: PRESSURE GREATER THAN 18 MPa");
}

// The bounds themselves are valid: Pmin, Pmax, Tsat(P) and Tmax write nothing.
TEST(SuperheatedVapour, BoundsAreInRange) {
    struct Case {
        const char* routine;
        StateCorrelation property;
        float pMin, pMax, tMax;
    };
    const Case cases[] = {
        {"VGSUB", VGSUB, 0.085f, 18.0f, 450.0f},  {"DGSUP", DGSUP, 0.085f, 18.0f, 450.0f},
        {"HGSUB", HGSUB, 0.075f, 18.0f, 450.0f},  {"SGSUB", SGSUB, 0.07f, 18.0f, 450.0f},
        {"CPGSUB", CPGSUB, 0.07f, 14.0f, 400.0f},
    };
    for (const Case& c : cases) {
        for (const float P : {c.pMin, c.pMax}) {
            MessageLine scratch;
            const float saturation = TSAT(P, scratch);
            for (const float T : {saturation, c.tMax}) {
                MessageLine messages;
                c.property(P, T, messages);
                EXPECT_TRUE(messages.isBlank())
                    << c.routine << "(" << P << ", " << T << "): " << messages.trimmed();
            }
        }
    }
}

// At T = Tsat(P) the superheat is zero: the result is the saturated base, with
// no warning (the temperature is not below saturation).
TEST(SuperheatedVapour, AtSaturationTheCorrectionVanishes) {
    for (const float P : {0.1f, 0.5f, 2.0f, 7.0f, 13.0f}) {
        MessageLine messages;
        const float saturation = TSAT(P, messages);
        EXPECT_EQ(VGSUB(P, saturation, messages), VG(P, messages)) << P;
        EXPECT_EQ(HGSUB(P, saturation, messages), HG(P, messages)) << P;
        EXPECT_EQ(SGSUB(P, saturation, messages), SG(P, messages)) << P;
        EXPECT_EQ(CPGSUB(P, saturation, messages), CPG(P, messages)) << P;
        EXPECT_TRUE(messages.isBlank()) << P << ": " << messages.trimmed();
    }
}

// Inside the common range DGSUP is the reciprocal of VGSUB; the product of the
// two float results is 1 within the roundings of both.
TEST(SuperheatedVapour, DensityIsTheReciprocalOfVolumeInRange) {
    for (const float P : {0.085f, 0.3f, 1.0f, 3.0f, 6.0f, 10.0f, 15.0f, 18.0f}) {
        MessageLine messages;
        const float saturation = TSAT(P, messages);
        for (const float superheat : {0.0f, 5.0f, 40.0f, 150.0f}) {
            const float T = std::fmin(saturation + superheat, 450.0f);
            const double product =
                static_cast<double>(VGSUB(P, T, messages)) * DGSUP(P, T, messages);
            EXPECT_NEAR(product, 1.0, 2.5e-7) << P << " MPa, " << T << " deg C";
        }
        EXPECT_TRUE(messages.isBlank()) << P << ": " << messages.trimmed();
    }
}

// Close to saturation at the top of the pressure range the entropy slope has a
// negative radicand: the formula's NaN is returned, with no warning added.
TEST(SuperheatedVapour, EntropyWithoutAValueNearSaturationAtHighPressure) {
    MessageLine messages;
    EXPECT_TRUE(std::isnan(SGSUB(18.0f, 357.3f, messages)));
    EXPECT_TRUE(messages.isBlank()) << messages.trimmed();
}

}  // namespace
}  // namespace h2oprops
