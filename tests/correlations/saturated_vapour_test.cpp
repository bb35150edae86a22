// Verification of the saturated steam correlations against their listed values.
#include "h2oprops/correlations/saturated_vapour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "correlations/verification.h"
#include "h2oprops/correlations/precision.h"

namespace h2oprops {
namespace {

using testing::expectedLine;
using testing::InteriorEnd;
using testing::NamedCorrelation;
using testing::Owner;
using testing::ulpDistance;
using testing::VerificationRow;
using testing::where;

constexpr NamedCorrelation vgR{"VG", VG}, hgR{"HG", HG}, sgR{"SG", SG}, dgR{"DG", DG},
    cpgR{"CPG", CPG}, viscgR{"VISCG", VISCG}, dvgdpR{"DVGDP", DVGDP}, dhgdpR{"DHGDP", DHGDP},
    dsgdpR{"DSGDP", DSGDP};

constexpr std::string_view none = "";

// Values listed for the saturated steam fits, in range and clamped.
const VerificationRow verification[] = {
    // Atmospheric pressure, where every routine is in range.
    {vgR, 0.1f, "1.6943234", none},
    {hgR, 0.1f, "2675.7539", none},
    {sgR, 0.1f, "7.3603039", none},
    {dgR, 0.1f, "0.59020609", none},
    {cpgR, 0.1f, "2.0424812", none},
    {viscgR, 0.1f, "12.261397", none},
    {dhgdpR, 0.1f, "447.92215", none},
    {dsgdpR, 0.1f, "-3.3592401", none},
    {vgR, 1.0f, "0.19462538", none},
    {hgR, 1.0f, "2777.6912", none},
    {sgR, 1.0f, "6.5868101", none},
    {cpgR, 1.0f, "2.5560632", none},
    {viscgR, 1.0f, "15.07362", none},
    {dhgdpR, 1.0f, "37.066906", none},
    {vgR, 10.0f, "0.018056735", none},
    {hgR, 10.0f, "2724.7197", none},
    {sgR, 10.0f, "5.6148524", none},
    {cpgR, 10.0f, "6.8934851", none},
    // At the top of the range: the last piece, no warning.
    {hgR, 21.5f, "2289.0046", none},
    {sgR, 21.5f, "4.7324014", none},
    // The enthalpy slope's upper constant is the last piece at the bound.
    {dhgdpR, 21.5f, "-116.23977", none},
    // Below the range.
    {dgR, 0.001f, "0.014905411", " DG: PRESSURE LESS THAN 0.002 MPa"},
    {vgR, 0.001f, "67.089729", " VG: PRESSURE LESS THAN 0.002 MPa"},
    {hgR, 0.001f, "2533.0059", " HG: PRESSURE LESS THAN 0.002 MPa"},
    {sgR, 0.001f, "8.723609", " SG: PRESSURE LESS THAN 0.002 MPa"},
    {dhgdpR, 0.001f, "14641.179", " DHGDP: PRESSURE LESS THAN 0.002 MPa"},
    {dsgdpR, 0.001f, "-180.80865", " DSGDP: PRESSURE LESS THAN 0.002 MPa"},
    {cpgR, 0.04f, "1.9876488", " CPG: PRESSURE LESS THAN 0.05 MPa"},
    {viscgR, 0.03f, "11.463069", " VISCG: PRESSURE LESS THAN 0.04 MPa"},
    // A zero or negative pressure takes the lower clamp; no power of a
    // non-positive base is taken.
    {sgR, 0.0f, "8.723609", " SG: PRESSURE LESS THAN 0.002 MPa"},
    {dsgdpR, -1.0f, "-180.80865", " DSGDP: PRESSURE LESS THAN 0.002 MPa"},
    {cpgR, 0.0f, "1.9876488", " CPG: PRESSURE LESS THAN 0.05 MPa"},
    {dgR, -2.0f, "0.014905411", " DG: PRESSURE LESS THAN 0.002 MPa"},
    // Above the range. HG and SG are not their last piece at the bound.
    {dgR, 21.6f, "221.80722", " DG: PRESSURE GREATER THAN 21.5 MPa"},
    {vgR, 21.6f, "0.0045084194", " VG: PRESSURE GREATER THAN 21.5 MPa"},
    {hgR, 21.6f, "2280.9236", " HG: PRESSURE GREATER THAN 21.5 MPa"},
    {sgR, 21.6f, "4.7238388", " SG: PRESSURE GREATER THAN 21.5 MPa"},
    // The text names 21.55 MPa; the test is made at 21.5 MPa.
    {dhgdpR, 21.52f, "-116.23977", " DHGDP: PRESSURE GREATER THAN 21.55 MPa"},
    {dsgdpR, 21.6f, "-0.17007095", " DSGDP: PRESSURE GREATER THAN 21.5 MPa"},
    {cpgR, 20.5f, "49.739098", " CPG: PRESSURE GREATER THAN 20.4 MPa"},
    {viscgR, 21.4f, "30.230757", " VISCG: PRESSURE GREATER THAN 21.35 MPa"},
};

TEST(SaturatedVapour, ListedValuesBitForBit) {
    testing::checkTable(verification);
}

// The volume slope multiplies by VG^2 with VG rounded to float, as every
// correlation result is when another formula uses it. These three listed
// values come out only if VG's result enters unrounded, so they lie one or two
// units in the last place away; the rounding is kept.
const VerificationRow volumeSlope[] = {
    {dvgdpR, 0.1f, "-15.869416", none},
    {dvgdpR, 0.001f, "-31932.324", " DVGDP: PRESSURE LESS THAN 0.002 MPa"},
    {dvgdpR, 21.6f, "-0.0010329848", " DVGDP: PRESSURE GREATER THAN 21.5 MPa"},
};

TEST(SaturatedVapour, VolumeSlopeWithinTwoUlpOfListedValues) {
    for (const VerificationRow& row : volumeSlope) testing::checkRow(row, 2);
}

struct Range {
    NamedCorrelation routine;
    float lower, upper;  // MPa, both in range
};

const Range ranges[] = {
    {vgR, 0.002f, 21.5f},    {hgR, 0.002f, 21.5f},    {sgR, 0.002f, 21.5f},
    {dgR, 0.002f, 21.5f},    {cpgR, 0.05f, 20.4f},    {viscgR, 0.04f, 21.35f},
    {dvgdpR, 0.002f, 21.5f}, {dhgdpR, 0.002f, 21.5f}, {dsgdpR, 0.002f, 21.5f},
};

TEST(SaturatedVapour, RangeBoundsAreInRangeAndTheNextFloatOutsideIsNot) {
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.routine.name);
        for (float p : {r.lower, r.upper}) {
            MessageLine messages;
            const float value = r.routine.correlation(p, messages);
            EXPECT_TRUE(std::isfinite(value)) << p;
            EXPECT_TRUE(messages.isBlank()) << p << ": " << messages.trimmed();
        }
        const float below = std::nextafter(r.lower, 0.0f);
        const float above = std::nextafter(r.upper, std::numeric_limits<float>::infinity());
        for (float p : {below, above}) {
            MessageLine messages;
            r.routine.correlation(p, messages);
            EXPECT_EQ(messages.trimmed().substr(0, std::string_view(r.routine.name).size() + 3),
                      std::string(" ") + r.routine.name + ": ")
                << p;
        }
    }
}

// Where the clamped value is the edge piece at the bound, a pressure just
// outside the range gives exactly the value at the bound.
struct EdgeClamp {
    NamedCorrelation routine;
    float bound;    // MPa, in range
    float outside;  // MPa, just beyond it
};

const EdgeClamp edgeClamps[] = {
    {vgR, 0.002f, 0.0019f},  {vgR, 21.5f, 21.6f},      {dgR, 0.002f, 0.0019f},
    {dgR, 21.5f, 21.6f},     {dvgdpR, 0.002f, 0.001f}, {dvgdpR, 21.5f, 30.0f},
    {hgR, 0.002f, 0.001f},   {dhgdpR, 0.002f, 0.001f}, {dhgdpR, 21.5f, 25.0f},
    {sgR, 0.002f, 0.0f},     {dsgdpR, 0.002f, 0.001f}, {dsgdpR, 21.5f, 21.6f},
    {viscgR, 0.04f, 0.001f},
};

TEST(SaturatedVapour, EdgePieceClampsEqualTheValueAtTheBound) {
    for (const EdgeClamp& c : edgeClamps) {
        SCOPED_TRACE(where(c.routine.name, c.bound));
        MessageLine messages;
        const float atBound = c.routine.correlation(c.bound, messages);
        const float clamped = c.routine.correlation(c.outside, messages);
        EXPECT_EQ(ulpDistance(clamped, atBound), 0) << atBound << " vs " << clamped;
    }
}

TEST(SaturatedVapour, ClampsThatAreNotTheLastPieceLieBelowIt) {
    MessageLine messages;
    EXPECT_LT(HG(21.6f, messages), HG(21.5f, messages) - 8.0f);
    EXPECT_LT(SG(21.6f, messages), SG(21.5f, messages) - 0.008f);
}

// Which piece owns an interval end. Adjacent pieces do not join exactly, so the
// value at the end continues smoothly towards its owner and jumps towards the
// other piece.
const InteriorEnd intervalEnds[] = {
    // Density, volume and volume slope share their intervals.
    {dgR, 0.2139f, Owner::Above},
    {dgR, 1.112f, Owner::Above},
    {dgR, 3.932f, Owner::Above},
    {dgR, 8.996f, Owner::Above},
    {dgR, 14.628f, Owner::Above},
    {dgR, 18.21f, Owner::Below},
    {dgR, 20.253f, Owner::Below},
    {vgR, 0.2139f, Owner::Above},
    {vgR, 1.112f, Owner::Above},
    {vgR, 3.932f, Owner::Above},
    {vgR, 8.996f, Owner::Above},
    {vgR, 14.628f, Owner::Above},
    {vgR, 18.21f, Owner::Below},
    {vgR, 20.253f, Owner::Below},
    {dvgdpR, 0.2139f, Owner::Above},
    {dvgdpR, 1.112f, Owner::Above},
    {dvgdpR, 3.932f, Owner::Above},
    {dvgdpR, 8.996f, Owner::Above},
    {dvgdpR, 14.628f, Owner::Above},
    {dvgdpR, 18.21f, Owner::Below},
    {dvgdpR, 20.253f, Owner::Below},
    // Enthalpy and its slope.
    {hgR, 0.1379f, Owner::Above},
    {hgR, 0.348f, Owner::Below},
    {hgR, 1.248f, Owner::Below},
    {hgR, 2.955f, Owner::Above},
    {hgR, 6.522f, Owner::Below},
    {hgR, 16.497f, Owner::Above},
    {hgR, 20.193f, Owner::Above},
    {dhgdpR, 0.1379f, Owner::Above},
    {dhgdpR, 0.348f, Owner::Below},
    {dhgdpR, 1.248f, Owner::Below},
    {dhgdpR, 2.955f, Owner::Above},
    {dhgdpR, 6.522f, Owner::Below},
    {dhgdpR, 16.497f, Owner::Above},
    {dhgdpR, 20.193f, Owner::Above},
    // Entropy and its slope.
    {sgR, 0.0916f, Owner::Above},
    {sgR, 1.48f, Owner::Below},
    {sgR, 8.05f, Owner::Below},
    {sgR, 15.64f, Owner::Below},
    {sgR, 20.0f, Owner::Below},
    {dsgdpR, 0.0916f, Owner::Above},
    {dsgdpR, 1.48f, Owner::Below},
    {dsgdpR, 8.05f, Owner::Below},
    {dsgdpR, 15.64f, Owner::Below},
    {dsgdpR, 20.0f, Owner::Below},
    // Specific heat.
    {cpgR, 0.599f, Owner::Below},
    {cpgR, 2.391f, Owner::Below},
    {cpgR, 5.661f, Owner::Below},
    {cpgR, 9.458f, Owner::Below},
    {cpgR, 12.9f, Owner::Below},
    {cpgR, 16.309f, Owner::Below},
    {cpgR, 18.743f, Owner::Below},
    // Viscosity.
    {viscgR, 2.207f, Owner::Below},
    {viscgR, 5.48f, Owner::Below},
    {viscgR, 9.585f, Owner::Above},
    {viscgR, 14.351f, Owner::Above},
    {viscgR, 18.385f, Owner::Above},
    {viscgR, 20.347f, Owner::Below},
};

TEST(SaturatedVapour, IntervalEndsBelongToTheirOwningPiece) {
    testing::checkOwnership(intervalEnds);
}

// The listed values on either side of an end, given to six figures.
TEST(SaturatedVapour, ValuesBesideIntervalEnds) {
    MessageLine messages;
    EXPECT_NEAR(VG(0.2139f, messages), 0.832791f, 5e-7f);
    EXPECT_NEAR(VG(std::nextafter(0.2139f, 0.0f), messages), 0.831287f, 5e-7f);
    EXPECT_NEAR(VISCG(5.48f, messages), 18.3708f, 5e-5f);
    EXPECT_NEAR(HG(16.497f, messages), 2563.30f, 5e-3f);
    EXPECT_NEAR(HG(std::nextafter(16.497f, 0.0f), messages), 2567.35f, 5e-3f);
}

// VG is 1/D(P) as one expression and DG is D(P): their product is one to
// single precision everywhere, clamped arguments included.
TEST(SaturatedVapour, VolumeTimesDensityIsOne) {
    MessageLine messages;
    for (float p = 0.0005f; p < 23.0f; p *= 1.01f) {
        const float product = store(ext(VG(p, messages)) * ext(DG(p, messages)));
        EXPECT_LE(ulpDistance(product, 1.0f), 1) << "P = " << p;
    }
}

TEST(SaturatedVapour, VolumeSlopeOutOfRangeWritesOnlyItsOwnWarning) {
    // Its call of VG is made at the bound, which is in range for VG.
    MessageLine messages;
    DVGDP(0.0015f, messages);
    EXPECT_EQ(messages.trimmed(), " DVGDP: PRESSURE LESS THAN 0.002 MPa");
    DVGDP(22.0f, messages);
    EXPECT_EQ(messages.trimmed(), " DVGDP: PRESSURE GREATER THAN 21.5 MPa");
}

TEST(SaturatedVapour, LastWarningStaysAndInRangeCallsLeaveIt) {
    MessageLine messages;
    CPG(0.01f, messages);
    VISCG(25.0f, messages);
    EXPECT_EQ(messages.view(), expectedLine(" VISCG: PRESSURE GREATER THAN 21.35 MPa").view());
    for (NamedCorrelation r : {vgR, hgR, sgR, dgR, cpgR, viscgR, dvgdpR, dhgdpR, dsgdpR}) {
        r.correlation(5.0f, messages);
    }
    EXPECT_EQ(messages.view(), expectedLine(" VISCG: PRESSURE GREATER THAN 21.35 MPa").view());
}

}  // namespace
}  // namespace h2oprops
