#include "h2oprops/correlations/subcooled_derivatives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "correlations/verification.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/correlations/subcooled_liquid.h"

namespace h2oprops {
namespace {

using testing::checkTable;
using testing::earlierWarning;
using testing::ExactRow;
using testing::StateCorrelation;
using testing::ulpOf;
using testing::WarningRow;
using testing::where;

constexpr ExactRow listedValues[] = {
    {"DHFSUBDP", DHFSUBDP, 10.0f, 200.0f, "0.39999998", ""},
    // The reference values of the two temperature derivatives at (10, 200)
    // were produced with some intermediate kept at another precision than the
    // one rounding of each stored value used here; no single rule reproduces
    // them together with the other points, so they are held within 2 ulp.
    {"DHFSUBDT", DHFSUBDT, 10.0f, 200.0f, "4.4520073", "", 2},
    {"DDFSUBDP", DDFSUBDP, 10.0f, 200.0f, "0.77142859", ""},
    {"DDFSUBDT", DDFSUBDT, 10.0f, 200.0f, "-1.1683425", "", 2},
    {"DSFSUBDP", DSFSUBDP, 10.0f, 200.0f, "-0.0015117646", ""},
    {"DSFSUBDT", DSFSUBDT, 10.0f, 200.0f, "0.0092372494", ""},

    {"DHFSUBDP", DHFSUBDP, 1.0f, 100.0f, "0.77174717", ""},
    {"DHFSUBDT", DHFSUBDT, 1.0f, 100.0f, "4.1841645", ""},
    {"DDFSUBDP", DDFSUBDP, 1.0f, 100.0f, "0.41818181", ""},
    {"DDFSUBDT", DDFSUBDT, 1.0f, 100.0f, "-0.72176927", ""},
    {"DSFSUBDP", DSFSUBDP, 1.0f, 100.0f, "-0.00080370368", ""},
    {"DSFSUBDT", DSFSUBDT, 1.0f, 100.0f, "0.011221848", ""},

    // Below the temperature range: the slopes at 50 deg C itself, except the
    // entropy pressure derivative, which limits T to 89.96 like SFSUB.
    {"DHFSUBDP", DHFSUBDP, 5.0f, 50.0f, "0.87021941", ""},
    {"DDFSUBDP", DDFSUBDP, 5.0f, 50.0f, "0.32307693", ""},
    {"DSFSUBDP", DSFSUBDP, 5.0f, 50.0f, "-0.00076054846",
     " SFSUB: TEMPERATURE LESS THAN 89.96 deg C"},

    // Above 18 MPa: the pressure slopes do not depend on P; the enthalpy
    // temperature derivative uses P = 25 unlimited.
    {"DHFSUBDP", DHFSUBDP, 25.0f, 300.0f, "-1.0492754", ""},
    {"DHFSUBDP", DHFSUBDP, 15.0f, 300.0f, "-1.0492754", ""},
    {"DDFSUBDP", DDFSUBDP, 25.0f, 300.0f, "2.0666666", ""},
    {"DDFSUBDP", DDFSUBDP, 15.0f, 300.0f, "2.0666666", ""},
    {"DSFSUBDP", DSFSUBDP, 25.0f, 300.0f, "-0.004242857", " SFSUB: PRESSURE GREATER THAN 18 MPa"},
    {"DHFSUBDT", DHFSUBDT, 25.0f, 300.0f, "5.0979815", ""},
};

TEST(SubcooledDerivatives, ListedValues) {
    checkTable<ExactRow>(listedValues);
}

// Five routines differentiate the formula where the arguments are, so outside
// the property range they write nothing of their own; the entropy pressure
// derivative runs the entropy fit's chain and writes its four warnings.
constexpr WarningRow ownWarnings[] = {
    {"DSFSUBDP", DSFSUBDP, 0.01f, 200.0f, " SFSUB: PRESSURE LESS THAN SATURATION"},
    {"DSFSUBDP", DSFSUBDP, 20.0f, 300.0f, " SFSUB: PRESSURE GREATER THAN 18 MPa"},
    {"DSFSUBDP", DSFSUBDP, 5.0f, 80.0f, " SFSUB: TEMPERATURE LESS THAN 89.96 deg C"},
    {"DSFSUBDP", DSFSUBDP, 18.0f, 357.032f, " SFSUB: TEMPERATURE GREATER THAN 357.03 deg C"},
    {"DSFSUBDP", DSFSUBDP, 18.0f, 357.03f, ""},
    {"DSFSUBDP", DSFSUBDP, 5.0f, 89.96f, ""},
    // PSAT's low-temperature warning is overwritten by the chain.
    {"DSFSUBDP", DSFSUBDP, 1.0f, 10.0f, " SFSUB: TEMPERATURE LESS THAN 89.96 deg C"},

    {"DHFSUBDP", DHFSUBDP, 0.01f, 200.0f, ""},
    {"DHFSUBDT", DHFSUBDT, 0.01f, 200.0f, ""},
    {"DDFSUBDP", DDFSUBDP, 0.01f, 200.0f, ""},
    {"DDFSUBDT", DDFSUBDT, 0.01f, 200.0f, ""},
    {"DSFSUBDT", DSFSUBDT, 0.01f, 200.0f, ""},
    {"DHFSUBDT", DHFSUBDT, 20.0f, 300.0f, ""},
    {"DDFSUBDT", DDFSUBDT, 20.0f, 300.0f, ""},
    {"DSFSUBDT", DSFSUBDT, 20.0f, 300.0f, ""},
    {"DHFSUBDT", DHFSUBDT, 5.0f, 80.0f, ""},
    {"DDFSUBDT", DDFSUBDT, 5.0f, 80.0f, ""},
    {"DSFSUBDT", DSFSUBDT, 5.0f, 80.0f, ""},
    {"DHFSUBDT", DHFSUBDT, 18.0f, 357.032f, ""},
};

TEST(SubcooledDerivatives, OnlyTheEntropyPressureSlopeHasARange) {
    checkTable<WarningRow>(ownWarnings);
}

// The calls are made in a fixed order and the last writer stays.
constexpr WarningRow writerOrder[] = {
    // PSAT alone: the pressure slopes need no other correlation.
    {"DHFSUBDP", DHFSUBDP, 1.0f, 10.0f, " PSAT: TEMPERATURE LESS THAN 18.0 deg C"},
    {"DDFSUBDP", DDFSUBDP, 1.0f, 10.0f, " PSAT: TEMPERATURE LESS THAN 18.0 deg C"},
    {"DHFSUBDP", DHFSUBDP, 25.0f, 380.0f, " PSAT: TEMPERATURE GREATER THAN 373.0 deg C"},
    // Psat(372.5) lies above 21.5 MPa while 372.5 deg C is still on the
    // saturation curve: the saturated-liquid slope writes and DPDT does not.
    {"DHFSUBDT", DHFSUBDT, 20.0f, 372.5f, " DHFDP: PRESSURE GREATER THAN 21.5 MPa"},
    {"DDFSUBDT", DDFSUBDT, 20.0f, 372.5f, " DVFDP: PRESSURE GREATER THAN 21.5 MPa"},
    {"DSFSUBDT", DSFSUBDT, 20.0f, 372.5f, " DSFDP: PRESSURE GREATER THAN 21.5 MPa"},
    // Beyond the curve every call writes and DPDT, called last, stays.
    {"DHFSUBDT", DHFSUBDT, 25.0f, 380.0f, " DPDT: TEMPERATURE GREATER THAN 373.0 deg C"},
    {"DDFSUBDT", DDFSUBDT, 25.0f, 380.0f, " DPDT: TEMPERATURE GREATER THAN 373.0 deg C"},
    {"DSFSUBDT", DSFSUBDT, 25.0f, 380.0f, " DPDT: TEMPERATURE GREATER THAN 373.0 deg C"},
    // The chain runs after PSAT, and nothing is called after it.
    {"DSFSUBDP", DSFSUBDP, 25.0f, 380.0f, " SFSUB: PRESSURE GREATER THAN 18 MPa"},
};

TEST(SubcooledDerivatives, LastWriterOfTheMessageLineStays) {
    checkTable<WarningRow>(writerOrder);
}

// The entropy pressure slope is taken at the limited temperature, and at the
// given one whenever a pressure test fires first.
TEST(SubcooledDerivatives, EntropyPressureSlopeAtTheLimitedTemperature) {
    MessageLine messages;
    EXPECT_EQ(DSFSUBDP(5.0f, 50.0f, messages), DSFSUBDP(5.0f, 89.96f, messages));
    EXPECT_EQ(DSFSUBDP(18.0f, 357.032f, messages), DSFSUBDP(18.0f, 357.03f, messages));
    // Both pressure tests leave 50 deg C unlimited.
    const float hot = DSFSUBDP(20.0f, 50.0f, messages);
    EXPECT_EQ(DSFSUBDP(0.001f, 50.0f, messages), hot);
    EXPECT_NE(DSFSUBDP(5.0f, 50.0f, messages), hot);
    // The limited pressure does not enter the slope.
    EXPECT_EQ(DSFSUBDP(20.0f, 300.0f, messages), DSFSUBDP(10.0f, 300.0f, messages));
}

// At the poles of the slope functions the routines give the formula's IEEE
// result and no warning of their own.
TEST(SubcooledDerivatives, PolesGiveTheIeeeResult) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    MessageLine messages;
    messages.write(earlierWarning);
    EXPECT_EQ(DHFSUBDP(21.5f, 369.0f, messages), -inf);
    // Above saturation both terms of a temperature derivative grow without
    // bound, with opposite signs.
    EXPECT_TRUE(std::isnan(DHFSUBDT(21.5f, 369.0f, messages)));
    EXPECT_TRUE(std::isnan(DSFSUBDT(21.5f, 370.0f, messages)));
    EXPECT_EQ(messages.trimmed(), earlierWarning);
    EXPECT_EQ(DDFSUBDP(25.0f, 375.0f, messages), inf);
    EXPECT_EQ(messages.trimmed(), " PSAT: TEMPERATURE GREATER THAN 373.0 deg C");
    // Below saturation the temperature is used as given, right at the pole.
    EXPECT_EQ(DSFSUBDP(20.0f, 370.0f, messages), -inf);
    EXPECT_EQ(messages.trimmed(), " SFSUB: PRESSURE LESS THAN SATURATION");
}

// Inside the range each derivative agrees with a central difference of its
// property routine. The states keep Psat(T +- h) inside one piece of every
// saturated-liquid fit and of PSAT, since the fitted pieces do not join
// smoothly. The tolerance is what rounding of the two float results allows:
// twice their ulps over the step; the truncation error of the difference is
// far below it at these steps.
TEST(SubcooledDerivatives, AgreeWithCentralDifferencesOfTheProperties) {
    struct Pair {
        const char* derivative;
        StateCorrelation slope;
        StateCorrelation property;
        bool inTemperature;
    };
    constexpr Pair pairs[] = {
        {"DHFSUBDP", DHFSUBDP, HFSUB, false}, {"DHFSUBDT", DHFSUBDT, HFSUB, true},
        {"DDFSUBDP", DDFSUBDP, DFSUB, false}, {"DDFSUBDT", DDFSUBDT, DFSUB, true},
        {"DSFSUBDP", DSFSUBDP, SFSUB, false}, {"DSFSUBDT", DSFSUBDT, SFSUB, true},
    };
    constexpr float temperatures[] = {95.0f,  110.0f, 150.0f, 190.0f,
                                      230.0f, 270.0f, 325.0f, 345.0f};
    constexpr float pressures[] = {1.0f, 5.0f, 10.0f, 15.0f, 17.5f};
    constexpr float h = 0.25f;  // K or MPa
    int compared = 0;
    for (const Pair& pair : pairs) {
        for (const float T : temperatures) {
            for (const float P : pressures) {
                MessageLine messages;
                // Keep every evaluation subcooled, well above saturation.
                if (P < PSAT(T + 2.0f, messages) + 1.0f) continue;
                const long double slope = pair.slope(P, T, messages);
                const float plus = pair.inTemperature ? pair.property(P, T + h, messages)
                                                      : pair.property(P + h, T, messages);
                const float minus = pair.inTemperature ? pair.property(P, T - h, messages)
                                                       : pair.property(P - h, T, messages);
                const long double difference = (static_cast<long double>(plus) - minus) / (2 * h);
                const long double tolerance = 2 * (ulpOf(plus) + ulpOf(minus)) / (2 * h);
                EXPECT_NEAR(slope, difference, tolerance) << where(pair.derivative, P, T);
                EXPECT_TRUE(messages.isBlank()) << where(pair.derivative, P, T);
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 100);  // the grid is not emptied by the subcooling filter
}

}  // namespace
}  // namespace h2oprops
