#include "h2oprops/correlations/saturated_liquid.h"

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

const float justAboveOne = std::nextafter(1.0f, 2.0f);

TEST(SaturatedLiquid, TypicalValuesAtOneMegapascal) {
    const VerificationRow rows[] = {
        {"VF", VF, 1.0f, 0.0011274698f, ""},
        {"HF", HF, 1.0f, 763.06207f, ""},
        {"SF", SF, 1.0f, 2.140244f, ""},
        {"DF", DF, 1.0f, 886.94171f, ""},
        {"CPF", CPF, 1.0f, 4.4025307f, ""},
        {"VISCF", VISCF, 1.0f, 149.52879f, ""},
        {"DVFDP", DVFDP, 1.0f, 5.9201284e-05f, ""},
        {"DHFDP", DHFDP, 1.0f, 189.07004f, ""},
        {"DSFDP", DSFDP, 1.0f, 0.41911381f, ""},
    };
    checkTable(rows);
}

TEST(SaturatedLiquid, ListedPiecesAndRangeEdges) {
    const VerificationRow rows[] = {
        // 1 MPa closes the 0.275 to 1 piece; the next float above opens the next one.
        {"VF", VF, justAboveOne, 0.0011267607f, ""},
        // The volume is linear from 3.88 (exclusive) to 8.84 MPa, so its slope is
        // constant there; 3.88 itself still belongs to the power piece below.
        {"DVFDP", DVFDP, 5.0f, 0.000032836717f, ""},
        {"DVFDP", DVFDP, 8.84f, 0.000032836717f, ""},
        {"DVFDP", DVFDP, 3.88f, 3.2828651e-05f, ""},
        // Range ends are in range; just outside, the clamped value and a warning.
        {"CPF", CPF, 0.03f, 4.183526f, ""},
        {"CPF", CPF, 0.029f, 4.183526f, " CPF: PRESSURE LESS THAN 0.03 MPa"},
        {"VISCF", VISCF, 21.45f, 49.769211f, ""},
        {"VISCF", VISCF, 21.5f, 49.769211f, " VISCF: PRESSURE GREATER THAN 21.45 MPa"},
        {"DSFDP", DSFDP, 21.5f, 0.097749002f, ""},
        {"DSFDP", DSFDP, 21.6f, 0.097749002f, " DSFDP: PRESSURE GREATER THAN 21.5 MPa"},
    };
    checkTable(rows);
}

// The clamped values whose sub-expressions are held as single-precision
// constants are not the edge piece at the bound: CPF's exponent 15.903281 puts
// it one unit in the last place below the piece at 21.5 MPa, and SF's base 20.85
// is the last piece at 21.25 MPa, well below its value at 21.5 MPa.
TEST(SaturatedLiquid, ClampedValuesHeldAsTheirOwnConstants) {
    const VerificationRow rows[] = {
        {"CPF", CPF, 21.5f, 47.809277f, ""},
        {"CPF", CPF, 21.6f, 47.809273f, " CPF: PRESSURE GREATER THAN 21.5 MPa"},
        {"SF", SF, 21.5f, 4.1540833f, ""},
        {"SF", SF, 21.6f, 4.1299567f, " SF: PRESSURE GREATER THAN 21.5 MPa"},
    };
    checkTable(rows);
}

TEST(SaturatedLiquid, ClampedValuesBelowTheRange) {
    // Zero and negative pressures take the lower clamp like any other low value.
    const VerificationRow rows[] = {
        {"VF", VF, 0.001f, 0.0010011052f, " VF: PRESSURE LESS THAN 0.002 MPa"},
        {"DF", DF, 0.001f, 998.89606f, " DF: PRESSURE LESS THAN 0.002 MPa"},
        {"HF", HF, 0.0f, 73.492249f, " HF: PRESSURE LESS THAN 0.002 MPa"},
        {"SF", SF, -1.0f, 0.26169434f, " SF: PRESSURE LESS THAN 0.002 MPa"},
        {"CPF", CPF, 0.0f, 4.183526f, " CPF: PRESSURE LESS THAN 0.03 MPa"},
        {"VISCF", VISCF, 0.034f, 389.87561f, " VISCF: PRESSURE LESS THAN 0.035 MPa"},
        {"DVFDP", DVFDP, 0.001f, 0.001750124f, " DVFDP: PRESSURE LESS THAN 0.002 MPa"},
        {"DHFDP", DHFDP, 0.0f, 32934.578f, " DHFDP: PRESSURE LESS THAN 0.002 MPa"},
        {"DSFDP", DSFDP, -0.5f, 112.46292f, " DSFDP: PRESSURE LESS THAN 0.002 MPa"},
    };
    checkTable(rows);
}

TEST(SaturatedLiquid, ClampedValuesAboveTheRange) {
    const VerificationRow rows[] = {
        {"VF", VF, 21.6f, 0.0023306548f, " VF: PRESSURE GREATER THAN 21.5 MPa"},
        {"DF", DF, 22.0f, 429.06396f, " DF: PRESSURE GREATER THAN 21.5 MPa"},
        {"HF", HF, 25.0f, 1928.9788f, " HF: PRESSURE GREATER THAN 21.5 MPa"},
        {"VISCF", VISCF, 30.0f, 49.769211f, " VISCF: PRESSURE GREATER THAN 21.45 MPa"},
        {"DVFDP", DVFDP, 21.6f, 0.00030811591f, " DVFDP: PRESSURE GREATER THAN 21.5 MPa"},
        {"DHFDP", DHFDP, 22.0f, 94.439751f, " DHFDP: PRESSURE GREATER THAN 21.5 MPa"},
    };
    checkTable(rows);
}

// At the range bounds themselves no warning is written.
TEST(SaturatedLiquid, RangeBoundsAreInRange) {
    const VerificationRow rows[] = {
        {"VF", VF, 0.002f, 0.0010011052f, ""},    {"DF", DF, 0.002f, 998.89606f, ""},
        {"HF", HF, 0.002f, 73.492249f, ""},       {"SF", SF, 0.002f, 0.26169434f, ""},
        {"VISCF", VISCF, 0.035f, 389.87561f, ""}, {"DVFDP", DVFDP, 0.002f, 0.001750124f, ""},
        {"DHFDP", DHFDP, 0.002f, 32934.578f, ""}, {"DSFDP", DSFDP, 0.002f, 112.46292f, ""},
        {"VF", VF, 21.5f, 0.0023306548f, ""},     {"DF", DF, 21.5f, 429.06396f, ""},
        {"HF", HF, 21.5f, 1928.9788f, ""},        {"DVFDP", DVFDP, 21.5f, 0.00030811591f, ""},
        {"DHFDP", DHFDP, 21.5f, 94.439751f, ""},
    };
    checkTable(rows);
}

// The density is one expression, 1/(volume formula), rounded once. At 20 MPa
// that differs by one unit in the last place from the reciprocal of the rounded
// volume, which is the fault this row shows.
TEST(SaturatedLiquid, DensityIsRoundedOnceNotTakenFromTheRoundedVolume) {
    MessageLine messages;
    const long double volume = static_cast<long double>(1.5490787e-11f) *
                                   std::pow(20.0L, static_cast<long double>(5.7205f)) +
                               static_cast<long double>(0.001605f);
    const float expected = static_cast<float>(1.0L / volume);
    const float fromRoundedVolume = static_cast<float>(1.0L / VF(20.0f, messages));
    ASSERT_NE(expected, fromRoundedVolume);
    EXPECT_EQ(DF(20.0f, messages), expected);
    EXPECT_TRUE(messages.isBlank());
}

// Every interior interval end, with the side that owns it as the tables give it.
TEST(SaturatedLiquid, IntervalEndsBelongToTheirOwners) {
    const InteriorEnd ends[] = {
        {"VF", VF, 0.01468f, Owner::Above},       {"VF", VF, 0.275f, Owner::Above},
        {"VF", VF, 1.0f, Owner::Below},           {"VF", VF, 3.88f, Owner::Below},
        {"VF", VF, 8.84f, Owner::Below},          {"VF", VF, 14.463f, Owner::Below},
        {"VF", VF, 18.052f, Owner::Above},        {"VF", VF, 20.204f, Owner::Above},

        {"DF", DF, 0.01468f, Owner::Above},       {"DF", DF, 0.275f, Owner::Above},
        {"DF", DF, 1.0f, Owner::Below},           {"DF", DF, 3.88f, Owner::Below},
        {"DF", DF, 8.84f, Owner::Below},          {"DF", DF, 14.463f, Owner::Below},
        {"DF", DF, 18.052f, Owner::Above},        {"DF", DF, 20.204f, Owner::Above},

        {"HF", HF, 0.0173f, Owner::Above},        {"HF", HF, 0.1028f, Owner::Above},
        {"HF", HF, 0.942f, Owner::Above},         {"HF", HF, 4.02f, Owner::Above},
        {"HF", HF, 9.964f, Owner::Above},         {"HF", HF, 16.673f, Owner::Above},
        {"HF", HF, 20.396f, Owner::Above},

        {"SF", SF, 0.0812f, Owner::Above},        {"SF", SF, 1.666f, Owner::Above},
        {"SF", SF, 8.825f, Owner::Above},         {"SF", SF, 16.66f, Owner::Above},

        {"CPF", CPF, 0.671f, Owner::Below},       {"CPF", CPF, 2.606f, Owner::Below},
        {"CPF", CPF, 6.489f, Owner::Below},       {"CPF", CPF, 11.009f, Owner::Below},
        {"CPF", CPF, 14.946f, Owner::Below},      {"CPF", CPF, 18.079f, Owner::Below},

        {"VISCF", VISCF, 0.96f, Owner::Above},    {"VISCF", VISCF, 3.948f, Owner::Below},
        {"VISCF", VISCF, 9.514f, Owner::Above},   {"VISCF", VISCF, 15.074f, Owner::Above},
        {"VISCF", VISCF, 18.868f, Owner::Above},  {"VISCF", VISCF, 20.43f, Owner::Above},

        {"DVFDP", DVFDP, 0.01468f, Owner::Above}, {"DVFDP", DVFDP, 0.275f, Owner::Above},
        {"DVFDP", DVFDP, 1.0f, Owner::Below},     {"DVFDP", DVFDP, 3.88f, Owner::Below},
        {"DVFDP", DVFDP, 8.84f, Owner::Below},    {"DVFDP", DVFDP, 14.463f, Owner::Below},
        {"DVFDP", DVFDP, 18.052f, Owner::Above},  {"DVFDP", DVFDP, 20.204f, Owner::Above},

        {"DHFDP", DHFDP, 0.0173f, Owner::Above},  {"DHFDP", DHFDP, 0.1028f, Owner::Above},
        {"DHFDP", DHFDP, 0.942f, Owner::Above},   {"DHFDP", DHFDP, 4.02f, Owner::Above},
        {"DHFDP", DHFDP, 9.964f, Owner::Above},   {"DHFDP", DHFDP, 16.673f, Owner::Above},
        {"DHFDP", DHFDP, 20.396f, Owner::Above},

        {"DSFDP", DSFDP, 0.0812f, Owner::Above},  {"DSFDP", DSFDP, 1.666f, Owner::Above},
        {"DSFDP", DSFDP, 8.825f, Owner::Above},   {"DSFDP", DSFDP, 16.66f, Owner::Above},
    };
    checkOwnership(ends);
}

}  // namespace
}  // namespace h2oprops
