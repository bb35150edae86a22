// Partial derivatives of the superheated-vapour enthalpy, density and entropy.
//
// Each row starts from a line that already holds an earlier warning: the
// derivatives test no range of their own, so only the correlations they call
// may replace it.

#include "h2oprops/correlations/superheated_derivatives.h"

#include <gtest/gtest.h>

#include <cmath>

#include "correlations/verification.h"
#include "h2oprops/correlations/message_line.h"
#include "h2oprops/correlations/saturated_vapour.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/correlations/superheated_slopes.h"
#include "h2oprops/correlations/superheated_vapour.h"

namespace h2oprops {
namespace {

using testing::checkTable;
using testing::ExactRow;
using testing::StateCorrelation;
using testing::ulpOf;
using testing::WarningRow;
using testing::where;

// A number of reference values were produced by arithmetic that held some call
// results or sub-expressions at another precision than the rule used here
// (round a call's result to float, keep the rest of the formula extended);
// they lie one or two units in the last place away, and no single consistent
// rule reproduces them all.
constexpr int offPrecision = 2;

TEST(SuperheatedDerivatives, VerificationTable) {
    const ExactRow rows[] = {
        // The plain pressure derivative at (1, 300) would be about -24.74; the
        // listed value is that at the pressure moved toward saturation.
        {"DHGSUBDP", DHGSUBDP, 1.0f, 300.0f, "-14.336619", "", offPrecision},
        {"DHGSUBDT", DHGSUBDT, 1.0f, 300.0f, "2.1548743", ""},
        {"DDGSUPDP", DDGSUPDP, 1.0f, 300.0f, "3.9521565", "", offPrecision},
        {"DDGSUPDT", DDGSUPDT, 1.0f, 300.0f, "-0.0073189992", ""},
        {"DSGSUBDP", DSGSUBDP, 1.0f, 300.0f, "-0.48464906", "", offPrecision},
        {"DSGSUBDT", DSGSUBDT, 1.0f, 300.0f, "0.0036586691", ""},

        // Psat of 400 deg C is clamped at 373 deg C, and its warning stays.
        {"DHGSUBDP", DHGSUBDP, 10.0f, 400.0f, "-22.735165",
         " PSAT: TEMPERATURE GREATER THAN 373.0 deg C", offPrecision},
        {"DHGSUBDT", DHGSUBDT, 10.0f, 400.0f, "3.3821163", ""},
        {"DDGSUPDP", DDGSUPDP, 10.0f, 400.0f, "4.5331883", "", offPrecision},
        {"DDGSUPDT", DDGSUPDT, 10.0f, 400.0f, "-0.10201218", "", offPrecision},
        {"DSGSUBDP", DSGSUBDP, 10.0f, 400.0f, "-0.072757907", ""},
        {"DSGSUBDT", DSGSUBDT, 10.0f, 400.0f, "0.0044751624", ""},

        {"DHGSUBDT", DHGSUBDT, 15.0f, 345.0f, "9.1502447", "", offPrecision},
        {"DDGSUPDP", DDGSUPDP, 15.0f, 345.0f, "15.445756", "", offPrecision},
        {"DSGSUBDP", DSGSUBDP, 15.0f, 345.0f, "-0.14260995", "", offPrecision},

        // Below the range of DGSUP: the density factor is taken at the limited
        // 0.085 MPa, the bracket at 0.01 MPa itself.
        {"DDGSUPDP", DDGSUPDP, 0.01f, 300.0f, "232.69974", " DGSUP: PRESSURE LESS THAN 0.085 MPa",
         offPrecision},
    };
    checkTable(rows);
}

// No derivative limits its arguments; the warning that stays is that of the last
// called correlation that was out of its range, in the order the routine calls
// them (DHGSUBDP: TSAT, PSAT, DTDP, DHGDP; DDGSUPDP: TSAT, DTDP, DVGDP, DGSUP;
// DSGSUBDP: TSAT, DTDP, DSGDP).
TEST(SuperheatedDerivatives, WarningsComeOnlyFromTheCalledCorrelations) {
    const WarningRow cases[] = {
        // Outside every superheated range, yet nothing out of range is called.
        {"DHGSUBDP", DHGSUBDP, 19.0f, 370.0f, ""},
        {"DHGSUBDT", DHGSUBDT, 1.0f, 500.0f, ""},
        {"DHGSUBDT", DHGSUBDT, 19.0f, 500.0f, ""},
        {"DSGSUBDP", DSGSUBDP, 0.03f, 500.0f, ""},
        {"DSGSUBDT", DSGSUBDT, 1.0f, 100.0f, ""},
        // The moved pressure of 25 MPa is still above 21.5 MPa: DHGDP writes last.
        {"DHGSUBDP", DHGSUBDP, 25.0f, 500.0f, " DHGDP: PRESSURE GREATER THAN 21.55 MPa"},
        {"DHGSUBDT", DHGSUBDT, 25.0f, 500.0f, " TSAT: PRESSURE GREATER THAN 21.5"},
        {"DSGSUBDT", DSGSUBDT, 0.001f, 300.0f, " TSAT: PRESSURE LESS THAN 0.002 MPa"},
        {"DDGSUPDP", DDGSUPDP, 25.0f, 500.0f, " DGSUP: PRESSURE GREATER THAN 18 MPa"},
        {"DDGSUPDP", DDGSUPDP, 1.0f, 150.0f, " DGSUP: TEMPERATURE LESS THAN SATURATION"},
        {"DDGSUPDT", DDGSUPDT, 0.05f, 300.0f, " DGSUP: PRESSURE LESS THAN 0.085 MPa"},
        {"DDGSUPDT", DDGSUPDT, 1.0f, 460.0f, " DGSUP: TEMPERATURE GREATER THAN 450. deg C"},
        {"DSGSUBDP", DSGSUBDP, 25.0f, 500.0f, " DSGDP: PRESSURE GREATER THAN 21.5 MPa"},
    };
    checkTable(cases);
}

// At T = Tsat(P) every superheat term vanishes: the temperature derivatives are
// the slopes themselves, and the pressure derivative of the entropy is the
// saturated slope less the shift of Tsat times the slope.
TEST(SuperheatedDerivatives, AtSaturationOnlyTheSlopesRemain) {
    for (const float P : {0.1f, 0.5f, 2.0f, 7.0f, 13.0f}) {
        MessageLine messages;
        const float saturation = TSAT(P, messages);
        const Ext p = P;
        const Ext t = saturation;
        EXPECT_EQ(DHGSUBDT(P, saturation, messages), store(superheat::FH(p, t))) << P;
        EXPECT_EQ(DSGSUBDT(P, saturation, messages), store(superheat::FS(p, t))) << P;
        const Ext dsg = DSGDP(P, messages);
        const Ext slope = DTDP(P, messages);
        EXPECT_EQ(DSGSUBDP(P, saturation, messages), store(dsg - slope * superheat::FS(p, t))) << P;
        EXPECT_TRUE(messages.isBlank()) << P << ": " << messages.trimmed();
    }
}

// Inside the ranges and away from the interval ends of the saturated fits, each
// derivative agrees with a central difference of its property routine. The
// difference of two float results is good to about two units in the last place
// of the property over the step; steps of 0.1 % of P and 0.25 K to each side keep the
// truncation error below 1e-4 of the derivative. DHGSUBDP is left out: it is
// taken at a pressure moved toward saturation on purpose.
TEST(SuperheatedDerivatives, AgreeWithCentralDifferencesOverAGrid) {
    struct Pair {
        const char* routine;
        StateCorrelation property;
        StateCorrelation derivative;
        bool withPressure;
    };
    const Pair pairs[] = {
        {"DHGSUBDT", HGSUB, DHGSUBDT, false}, {"DDGSUPDP", DGSUP, DDGSUPDP, true},
        {"DDGSUPDT", DGSUP, DDGSUPDT, false}, {"DSGSUBDP", SGSUB, DSGSUBDP, true},
        {"DSGSUBDT", SGSUB, DSGSUBDT, false},
    };
    // Pressures clear of the interval ends of TSAT, DTDP, VG, DVGDP, HG, SG and
    // DSGDP by more than the step.
    const float pressures[] = {0.1f, 0.25f, 0.6f, 1.0f, 2.2f, 5.0f, 7.5f, 11.0f, 13.0f, 16.0f};
    for (const float P : pressures) {
        MessageLine scratch;
        const float saturation = TSAT(P, scratch);
        for (const float superheat : {10.0f, 30.0f, 60.0f, 120.0f}) {
            const float T = saturation + superheat;
            if (T > 440.0f) continue;
            for (const Pair& pair : pairs) {
                MessageLine messages;
                float below, above, fBelow, fAbove;
                if (pair.withPressure) {
                    below = P * 0.999f;
                    above = P * 1.001f;
                    fBelow = pair.property(below, T, messages);
                    fAbove = pair.property(above, T, messages);
                } else {
                    below = T - 0.25f;
                    above = T + 0.25f;
                    fBelow = pair.property(P, below, messages);
                    fAbove = pair.property(P, above, messages);
                }
                const double step = static_cast<double>(above) - below;
                const double difference = (static_cast<double>(fAbove) - fBelow) / step;
                const double derivative = pair.derivative(P, T, messages);
                const double lastPlace = ulpOf(fAbove);
                const double tolerance = 2.0 * lastPlace / step + 1e-4 * std::fabs(derivative);
                EXPECT_NEAR(derivative, difference, tolerance) << where(pair.routine, P, T);
                EXPECT_TRUE(messages.isBlank())
                    << where(pair.routine, P, T) << ": " << messages.trimmed();
            }
        }
    }
}

// Close to saturation at high pressure a radicand of the slopes is negative:
// the formula's NaN comes back and no warning is added.
TEST(SuperheatedDerivatives, NoValueNearSaturationAtHighPressure) {
    const ExactRow rows[] = {
        {"DHGSUBDT", DHGSUBDT, 20.0f, 370.0f, "", ""},
        {"DHGSUBDP", DHGSUBDP, 20.0f, 370.0f, "", ""},
        {"DSGSUBDT", DSGSUBDT, 20.0f, 370.0f, "", ""},
        {"DSGSUBDP", DSGSUBDP, 20.0f, 370.0f, "", ""},
    };
    for (const ExactRow& row : rows) {
        MessageLine messages;
        EXPECT_TRUE(std::isnan(row.routine.correlation(row.P, row.T, messages)))
            << where(row.routine.name, row.P, row.T);
        EXPECT_TRUE(messages.isBlank()) << where(row.routine.name, row.P, row.T);
    }
    // The density derivatives also call DGSUP, which limits 20 MPa to 18 MPa.
    MessageLine messages;
    EXPECT_TRUE(std::isnan(DDGSUPDT(20.0f, 368.0f, messages)));
    EXPECT_TRUE(std::isnan(DDGSUPDP(20.0f, 368.0f, messages)));
    EXPECT_EQ(messages.trimmed(), " DGSUP: PRESSURE GREATER THAN 18 MPa");
}

}  // namespace
}  // namespace h2oprops
