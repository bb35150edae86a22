#include "h2oprops/correlations/saturation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "correlations/verification.h"

namespace h2oprops {
namespace {

using testing::checkOwnership;
using testing::checkTable;
using testing::InteriorEnd;
using testing::Owner;
using testing::VerificationRow;

TEST(SaturationCurve, BoilingPointAtOneAtmosphere) {
    const VerificationRow rows[] = {
        {"PSAT", PSAT, 100.0f, 0.10134887f, ""},
        {"TSAT", TSAT, 0.101325f, 99.993401f, ""},
        {"DPDT", DPDT, 100.0f, 0.0036169102f, ""},
    };
    checkTable(rows);
}

TEST(SaturationCurve, SharedIntervalEndsWithListedValues) {
    const VerificationRow rows[] = {
        {"PSAT", PSAT, 299.407f, 8.5148325f, ""},  // the (T + 5)/185.0779 piece
        {"TSAT", TSAT, 0.359f, 139.75807f, ""},    // the 236.2315 piece
        {"TSAT", TSAT, 1.676f, 203.65424f, ""},    // the 207.9248 piece
        {"DPDT", DPDT, 300.0f, 0.12110172f, ""},   // the (T + 16)/195.1819 piece
    };
    checkTable(rows);
}

// At a range bound the call is in range; just past it the clamped value is
// returned with the warning. PSAT's lower clamp holds its base as the constant
// 0.4338796, one unit in the last place below the first piece at 18 deg C; the
// DTDP lower clamp uses the coefficient 36.471657 instead of the first piece's.
TEST(SaturationCurve, RangeBoundsAndClampedValues) {
    const VerificationRow rows[] = {
        {"PSAT", PSAT, 18.0f, 0.0020616946f, ""},
        {"PSAT", PSAT, 17.9f, 0.0020616944f, " PSAT: TEMPERATURE LESS THAN 18.0 deg C"},
        {"PSAT", PSAT, 373.1f, 21.785213f, " PSAT: TEMPERATURE GREATER THAN 373.0 deg C"},
        {"TSAT", TSAT, 0.001f, 17.520227f, " TSAT: PRESSURE LESS THAN 0.002 MPa"},
        {"TSAT", TSAT, 21.5f, 371.87778f, ""},
        {"TSAT", TSAT, 21.6f, 371.87778f, " TSAT: PRESSURE GREATER THAN 21.5"},
        {"DPDT", DPDT, 17.9f, 0.00013028721f, " DPDT: TEMPERATURE LESS THAN 18.0 deg C"},
        {"DPDT", DPDT, 400.0f, 0.25548878f, " DPDT: TEMPERATURE GREATER THAN 373.0 deg C"},
        {"DTDP", DTDP, 0.001f, 7879.7646f, " DTDP: PRESSURE LESS THAN 0.002 MPa"},
        {"DTDP", DTDP, 0.002f, 7879.7241f, ""},
        {"DTDP", DTDP, 21.6f, 3.955467f, " DTDP: PRESSURE GREATER THAN 21.5 MPa"},
    };
    checkTable(rows);
}

// No power is ever taken of a non-positive base: zero and negative arguments
// take the lower clamp.
TEST(SaturationCurve, ZeroAndNegativeArgumentsTakeTheLowerClamp) {
    const VerificationRow rows[] = {
        {"PSAT", PSAT, -40.0f, 0.0020616944f, " PSAT: TEMPERATURE LESS THAN 18.0 deg C"},
        {"TSAT", TSAT, 0.0f, 17.520227f, " TSAT: PRESSURE LESS THAN 0.002 MPa"},
        {"DPDT", DPDT, -273.0f, 0.00013028721f, " DPDT: TEMPERATURE LESS THAN 18.0 deg C"},
        {"DTDP", DTDP, -1.0f, 7879.7646f, " DTDP: PRESSURE LESS THAN 0.002 MPa"},
    };
    checkTable(rows);
}

// The last out-of-range call of a calculation is the warning that stays; an
// in-range call after it changes nothing.
TEST(SaturationCurve, LastWarningStays) {
    MessageLine messages;
    TSAT(25.0f, messages);
    PSAT(10.0f, messages);
    MessageLine expected;
    expected.write(" PSAT: TEMPERATURE LESS THAN 18.0 deg C");
    EXPECT_EQ(messages.view(), expected.view());
    EXPECT_EQ(PSAT(100.0f, messages), 0.10134887f);
    EXPECT_EQ(messages.view(), expected.view());
}

TEST(SaturationCurve, IntervalEndsBelongToTheirOwners) {
    const InteriorEnd ends[] = {
        {"PSAT", PSAT, 56.275f, Owner::Above},  {"PSAT", PSAT, 90.88f, Owner::Above},
        {"PSAT", PSAT, 139.781f, Owner::Above}, {"PSAT", PSAT, 203.662f, Owner::Above},
        {"PSAT", PSAT, 299.407f, Owner::Below}, {"PSAT", PSAT, 355.636f, Owner::Above},

        {"DPDT", DPDT, 56.275f, Owner::Above},  {"DPDT", DPDT, 90.88f, Owner::Above},
        {"DPDT", DPDT, 139.781f, Owner::Above}, {"DPDT", DPDT, 203.662f, Owner::Above},
        {"DPDT", DPDT, 299.407f, Owner::Below}, {"DPDT", DPDT, 355.636f, Owner::Above},

        {"TSAT", TSAT, 0.01672f, Owner::Above}, {"TSAT", TSAT, 0.0725f, Owner::Above},
        {"TSAT", TSAT, 0.359f, Owner::Below},   {"TSAT", TSAT, 1.676f, Owner::Below},
        {"TSAT", TSAT, 8.511f, Owner::Below},   {"TSAT", TSAT, 17.69f, Owner::Below},

        {"DTDP", DTDP, 0.01672f, Owner::Above}, {"DTDP", DTDP, 0.0725f, Owner::Above},
        {"DTDP", DTDP, 0.359f, Owner::Below},   {"DTDP", DTDP, 17.69f, Owner::Below},
    };
    checkOwnership(ends);
}

// At 1.676 and 8.511 MPa the neighbouring DTDP pieces agree within a few units
// in the last place, too close for the jump to show the owner; there the value
// is checked against both pieces' formulas, evaluated here as the table writes
// them.
TEST(SaturationCurve, TemperatureSlopeEndsWhereThePiecesNearlyAgree) {
    auto piece = [](float k, float p, float exponent) {
        return static_cast<float>(
            static_cast<long double>(k) *
            std::pow(static_cast<long double>(p), static_cast<long double>(exponent)));
    };
    struct End {
        float end;
        float owner;
        float other;
    };
    const End ends[] = {
        {1.676f, piece(43.512527f, 1.676f, -0.7907295f), piece(42.997612f, 1.676f, -0.7676783f)},
        {8.511f, piece(42.997612f, 8.511f, -0.7676783f), piece(43.754494f, 8.511f, -0.7758271f)},
    };
    for (const End& e : ends) {
        ASSERT_NE(e.owner, e.other) << e.end;
        MessageLine messages;
        EXPECT_EQ(DTDP(e.end, messages), e.owner) << "DTDP at " << e.end;
        EXPECT_TRUE(messages.isBlank());
    }
}

}  // namespace
}  // namespace h2oprops
