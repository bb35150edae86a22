// The saturated two-phase set: phase columns from the saturation-line fits, the
// mixture from each kind of known value, derivatives along the line, and the
// warning left by the last fit called out of range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "h2oprops/correlations/precision.h"
#include "h2oprops/correlations/saturated_liquid.h"
#include "h2oprops/correlations/saturated_vapour.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/solver/solver.h"
#include "support/ulp.h"

namespace h2oprops {
namespace {

using testing::ulpDistance;

// A volume other than 1 makes the totals differ from the specific values, so a total that left the
// volume out would be wrong by a factor of 2.5 and fail.
constexpr float volume = 2.5f;  // m^3

// A record with the known value of `choice` in its field, evaluated at P.
StateRecord saturated(float P, std::int32_t choice, float known, MessageLine& messages) {
    // The record starts from its defaults and gets just the volume and one known value. The
    // pressure goes in as an argument and record.pressure is not set here, so a test must use its
    // own P, not the record's.
    StateRecord record;
    record.properties.volume = volume;
    // The numbers are the same codes that evaluateTwoPhase takes: 1 density, 2 enthalpy, 3
    // quality, 4 void fraction. With another choice `known` is dropped and the record keeps its
    // defaults.
    switch (choice) {
        case 1:
            record.properties.rho = known;
            break;
        case 2:
            record.properties.h = known;
            break;
        case 3:
            record.properties.quality = known;
            break;
        case 4:
            record.properties.voidFraction = known;
            break;
        default:
            break;
    }
    evaluateTwoPhase(record, P, choice, messages);
    return record;
}

// For tests that do not look at the warnings of the fits: the message line ends with the call. The
// solver's own message is still in the returned record.
StateRecord saturated(float P, std::int32_t choice, float known = 0) {
    MessageLine messages;
    return saturated(P, choice, known, messages);
}

// Sending the expected text through a MessageLine gives it the same form as the line under test,
// so whole lines can be compared. Empty text stands for a line without a warning.
std::string padded(std::string_view text) {
    MessageLine line;
    line.write(text);
    return line.str();
}

// Passes when the two floats are zero ulps apart, so no rounding difference is tolerated. It is a
// macro so that a failure names the expression and the line of the test, and it ends without a
// semicolon so that callers can append `<< P`. A failing check evaluates the arguments a second
// time, so they must have no side effects.
#define EXPECT_BITS(got, expected)                                         \
    EXPECT_EQ(ulpDistance((got), (expected)), 0)                           \
        << #got << " = " << ::testing::PrintToString(got) << ", expected " \
        << ::testing::PrintToString(expected)

// Expected results are formed from operands widened by ext and rounded once by store. The
// comparison is exact, so the order of operations and the place of each rounding matter as much as
// the formula: a rearranged but algebraically equal expression may fail.
TEST(TwoPhase, PhaseColumnsHoldTheSaturationFitsAtOneMegapascal) {
    MessageLine messages;
    const StateRecord r = saturated(1.0f, 3, 0.4f, messages);
    const PropertyValues& p = r.properties;
    EXPECT_BITS(p.vLiquid, 0.0011274698f);
    EXPECT_BITS(p.hLiquid, 763.06207f);
    EXPECT_BITS(p.sLiquid, 2.140244f);
    EXPECT_BITS(p.vVapour, 0.19462538f);
    EXPECT_BITS(p.hVapour, 2777.6912f);
    EXPECT_BITS(p.sVapour, 6.5868101f);
    EXPECT_BITS(r.transport.cpLiquid, 4.4025307f);
    EXPECT_BITS(r.transport.cpVapour, 2.5560632f);
    EXPECT_BITS(r.transport.muLiquid, 149.52879f);
    EXPECT_BITS(r.transport.muVapour, 15.07362f);
    EXPECT_BITS(r.derivatives.dhDpLiquid, 189.07004f);
    EXPECT_BITS(r.derivatives.dhDpVapour, 37.066906f);
    // Densities are the reciprocals of the volumes, not the separate density fits.
    EXPECT_BITS(p.rhoLiquid, store(1.0L / ext(0.0011274698f)));
    // 1 / 0.19462538 is about 5.138, against about 886.94 for the liquid. Several tests below rely
    // on this wide gap between the phases.
    EXPECT_BITS(p.rhoVapour, store(1.0L / ext(0.19462538f)));
    // e = h - P v, with P v in MJ/kg.
    EXPECT_BITS(p.eLiquid, store(ext(763.06207f) - ext(1.0f) * ext(0.0011274698f) * 1000.0f));
    // The factor 1000 turns MJ/kg into the kJ/kg of the enthalpy. For the vapour 2777.69 - 194.63
    // gives about 2583.07; for the liquid the same term takes off only about 1.13.
    EXPECT_BITS(p.eVapour, store(ext(2777.6912f) - ext(1.0f) * ext(0.19462538f) * 1000.0f));
    // Slope of the liquid density from the listed slope of its volume.
    EXPECT_BITS(r.derivatives.drhoDpLiquid,
                store(-(ext(5.9201284e-05f) * ext(p.rhoLiquid) * ext(p.rhoLiquid))));
    // Two separate channels: `messages` takes the warnings of the fits, solverMessage the remarks
    // of the two-phase calculation. Both stay blank for a pressure inside the ranges and a known
    // quality.
    EXPECT_TRUE(messages.isBlank());
    EXPECT_TRUE(r.solverMessage.isBlank());
}

TEST(TwoPhase, VapourColumnAtOneTenthMegapascal) {
    const StateRecord r = saturated(0.1f, 3, 0.5f);
    EXPECT_BITS(r.properties.vVapour, 1.6943234f);
    EXPECT_BITS(r.properties.hVapour, 2675.7539f);
    EXPECT_BITS(r.properties.sVapour, 7.3603039f);
    EXPECT_BITS(r.transport.cpVapour, 2.0424812f);
    EXPECT_BITS(r.transport.muVapour, 12.261397f);
    EXPECT_BITS(r.derivatives.dhDpVapour, 447.92215f);
    // Negative, since the entropy of dry saturated steam falls as the pressure rises.
    EXPECT_BITS(r.derivatives.dsDpVapour, -3.3592401f);
    MessageLine scratch;
    // With rho = 1/v the slope is -rho^2 dv/dP. The saturated vapour volume shrinks with pressure,
    // so the minus sign makes the density slope positive. Calling DVGDP directly needs a message
    // line of its own, which is not checked.
    EXPECT_BITS(r.derivatives.drhoDpVapour,
                store(-(ext(DVGDP(0.1f, scratch)) * ext(r.properties.rhoVapour) *
                        ext(r.properties.rhoVapour))));
}

TEST(TwoPhase, DummyChoiceIsSaturatedLiquidWithItsMessage) {
    StateRecord record;
    record.properties.volume = volume;
    record.properties.quality = 0.7f;  // left from an earlier state
    record.properties.voidFraction = 0.9f;
    MessageLine messages;
    // Choice 0 names no known value. The quality of 0.7 and void fraction of 0.9 set above must
    // therefore be replaced by zero, or the mixture would be built from an earlier state.
    evaluateTwoPhase(record, 2.0f, 0, messages);
    const PropertyValues& p = record.properties;
    EXPECT_EQ(p.quality, 0.0f);
    EXPECT_EQ(p.voidFraction, 0.0f);
    EXPECT_BITS(p.rho, p.rhoLiquid);
    EXPECT_BITS(p.v, p.vLiquid);
    EXPECT_BITS(p.h, p.hLiquid);
    EXPECT_BITS(p.e, p.eLiquid);
    EXPECT_BITS(p.s, p.sLiquid);
    // The liquid density can stand in for the mixture's here because the checks above have shown
    // the two to have the same bits.
    EXPECT_BITS(p.mass, store(ext(p.rhoLiquid) * ext(volume)));
    EXPECT_BITS(p.enthalpyTotal, store(ext(p.rhoLiquid) * ext(volume) * ext(p.hLiquid)));
    EXPECT_BITS(p.energyTotal, store(ext(p.eLiquid) * ext(p.mass)));
    EXPECT_BITS(p.entropyTotal, store(ext(p.sLiquid) * ext(p.mass)));
    EXPECT_EQ(record.solverMessage.str(), padded(" PHASE QUANTITIES CALCULATED BASED ON X=0"));
    // At X = 0 the mixture's specific heats and viscosity are the liquid's.
    EXPECT_BITS(record.transport.cp, record.transport.cpLiquid);
    EXPECT_BITS(record.transport.cv, record.transport.cvLiquid);
    EXPECT_BITS(record.transport.mu, record.transport.muLiquid);
}

TEST(TwoPhase, QualityOneIsDrySteam) {
    for (const float P : {0.01f, 1.0f, 7.5f, 20.0f}) {
        const StateRecord r = saturated(P, 3, 1.0f);
        const PropertyValues& p = r.properties;
        // The lever sums are exact in extended precision at X = 1.
        EXPECT_BITS(p.v, p.vVapour) << P;
        EXPECT_BITS(p.rho, p.rhoVapour) << P;
        EXPECT_BITS(p.voidFraction, 1.0f) << P;
        EXPECT_BITS(p.h, p.hVapour) << P;
        EXPECT_BITS(p.e, p.eVapour) << P;
        EXPECT_BITS(p.s, p.sVapour) << P;
        EXPECT_BITS(r.transport.cp, r.transport.cpVapour) << P;
        EXPECT_BITS(r.transport.mu, r.transport.muVapour) << P;
        // A quality given by the caller leaves no remark, unlike the assumed quality of choice 0.
        EXPECT_TRUE(r.solverMessage.isBlank());
    }
}

TEST(TwoPhase, DensityAboveLiquidGivesNegativeQualityAndVoid) {
    // At 1 MPa the saturated liquid has a density of about 886.94, so 950 is denser than any
    // mixture. Then v = 0.00105263, the quality is 0.00007484 / -0.193498 = -0.000387, and the
    // void fraction is (886.94 - 950) / (886.94 - 5.14) = -0.0715. Neither is limited to 0.
    const StateRecord r = saturated(1.0f, 1, 950.0f);
    const PropertyValues& p = r.properties;
    EXPECT_LT(p.quality, 0.0f);
    EXPECT_LT(p.voidFraction, 0.0f);
    EXPECT_BITS(p.rho, 950.0f);  // the known value is kept
    EXPECT_BITS(p.v, store(1.0L / ext(950.0f)));
    // The quality starts from the stored v, already rounded to float, not from 1/950 in extended
    // precision. The void fraction below takes the densities directly.
    EXPECT_BITS(p.quality, store((ext(p.vLiquid) - ext(p.v)) / (ext(p.vLiquid) - ext(p.vVapour))));
    EXPECT_BITS(p.voidFraction,
                store((ext(p.rhoLiquid) - ext(950.0f)) / (ext(p.rhoLiquid) - ext(p.rhoVapour))));
    // Straight-line extrapolation below the liquid values.
    EXPECT_LT(p.h, p.hLiquid);
    // With the quality of -0.000387 this is 763.06 - 0.78, or about 762.28.
    EXPECT_BITS(p.h, store((ext(p.hVapour) - ext(p.hLiquid)) * ext(p.quality) + ext(p.hLiquid)));
}

TEST(TwoPhase, HalfVoidIsTheMeanDensity) {
    for (const float P : {0.05f, 3.0f, 15.0f}) {
        const StateRecord r = saturated(P, 4, 0.5f);
        const PropertyValues& p = r.properties;
        EXPECT_BITS(p.voidFraction, 0.5f);
        // Solving void = (rhoLiquid - rho) / (rhoLiquid - rhoVapour) for one half gives the mean.
        // With the 1 MPa densities it would be (886.94 + 5.14) / 2 = 446.04, hence v = 0.002242
        // and a quality of only about 0.0058.
        EXPECT_BITS(p.rho, store((ext(p.rhoLiquid) + ext(p.rhoVapour)) / 2));
        EXPECT_BITS(p.v, store(1.0L / ext(p.rho)));
        EXPECT_BITS(p.quality,
                    store((ext(p.vLiquid) - ext(p.v)) / (ext(p.vLiquid) - ext(p.vVapour))));
        // Half the volume is vapour, so the vapour mass share is small but positive.
        EXPECT_GT(p.quality, 0.0f);
        EXPECT_LT(p.quality, 0.5f);
    }
}

TEST(TwoPhase, EnthalpyKnownKeepsItAndFindsTheQuality) {
    MessageLine scratch;
    // h exactly at the vapour line divides hg - hf by itself.
    const float hg = HG(4.0f, scratch);
    // The quality is exactly 1 only because HG returns the very float that the evaluation stores
    // in hVapour for the same pressure.
    const StateRecord dry = saturated(4.0f, 2, hg);
    EXPECT_BITS(dry.properties.quality, 1.0f);
    EXPECT_BITS(dry.properties.h, hg);

    const StateRecord r = saturated(4.0f, 2, 1800.0f);
    const PropertyValues& p = r.properties;
    EXPECT_BITS(p.h, 1800.0f);
    EXPECT_BITS(p.quality,
                store((ext(1800.0f) - ext(p.hLiquid)) / (ext(p.hVapour) - ext(p.hLiquid))));
    // Each step starts from the stored result of the one before: the quality gives v, v gives rho,
    // and rho gives the void fraction. With a known density the chain runs the other way, from rho
    // to v.
    EXPECT_BITS(p.v, store((ext(p.vVapour) - ext(p.vLiquid)) * ext(p.quality) + ext(p.vLiquid)));
    EXPECT_BITS(p.rho, store(1.0L / ext(p.v)));
    EXPECT_BITS(p.voidFraction,
                store((ext(p.rhoLiquid) - ext(p.rho)) / (ext(p.rhoLiquid) - ext(p.rhoVapour))));
    EXPECT_BITS(p.e, store((ext(p.eVapour) - ext(p.eLiquid)) * ext(p.quality) + ext(p.eLiquid)));
    EXPECT_BITS(p.s, store((ext(p.sVapour) - ext(p.sLiquid)) * ext(p.quality) + ext(p.sLiquid)));
}

TEST(TwoPhase, ExtensiveValuesFromTheMixture) {
    const StateRecord r = saturated(0.5f, 3, 0.25f);
    const PropertyValues& p = r.properties;
    EXPECT_BITS(p.mass, store(ext(p.rho) * ext(volume)));
    // The total enthalpy uses rho V, not the rounded mass.
    EXPECT_BITS(p.enthalpyTotal, store(ext(p.rho) * ext(volume) * ext(p.h)));
    // Energy and entropy do take the mass as stored, so their rounding differs from that of the
    // total enthalpy.
    EXPECT_BITS(p.energyTotal, store(ext(p.e) * ext(p.mass)));
    EXPECT_BITS(p.entropyTotal, store(ext(p.s) * ext(p.mass)));
}

TEST(TwoPhase, OtherChoiceLeavesTheMixtureAsItWas) {
    StateRecord record;
    PropertyValues& p = record.properties;
    p.volume = 1.0f;
    p.quality = 0.3f;
    p.voidFraction = 0.8f;
    // These values contradict each other on purpose of the check: a density of 42 would mean v =
    // 0.0238, not 0.5. Had any of them been derived again from another, the comparisons below
    // would show it.
    p.rho = 42.0f;
    p.v = 0.5f;
    p.h = 1234.0f;
    p.s = 3.5f;
    p.e = 1100.0f;
    MessageLine messages;
    // 9 lies outside the choices 0 to 4. It is neither treated as saturated liquid nor reported in
    // the solver message.
    evaluateTwoPhase(record, 1.0f, 9, messages);
    EXPECT_EQ(p.quality, 0.3f);
    EXPECT_EQ(p.voidFraction, 0.8f);
    EXPECT_EQ(p.rho, 42.0f);
    EXPECT_EQ(p.v, 0.5f);
    EXPECT_EQ(p.h, 1234.0f);
    EXPECT_EQ(p.s, 3.5f);
    EXPECT_EQ(p.e, 1100.0f);
    EXPECT_TRUE(record.solverMessage.isBlank());
    // The rest is computed with the quality found in the record.
    EXPECT_BITS(record.transport.cp, store((1 - ext(0.3f)) * ext(record.transport.cpLiquid) +
                                           ext(record.transport.cpVapour) * ext(0.3f)));
}

TEST(TwoPhase, SaturationSlopesAtTheSaturationTemperature) {
    MessageLine scratch;
    for (const float P : {0.01f, 1.0f, 18.0f}) {
        const StateRecord r = saturated(P, 3, 0.6f);
        const float Ts = TSAT(P, scratch);
        EXPECT_BITS(r.properties.tsatOfP, Ts);
        EXPECT_BITS(r.derivatives.dtsatDp, DTDP(P, scratch));
        // DPDT takes a temperature, so it is evaluated at the rounded saturation temperature. The
        // two slopes come from separate calls, and neither is expected to be the exact reciprocal
        // of the other.
        EXPECT_BITS(r.derivatives.dpsatDt, DPDT(Ts, scratch));
    }
}

TEST(TwoPhase, TemperatureDerivativesArePressureDerivativesTimesTheSlope) {
    // 1.4 lies beyond dry steam: the relations must hold for an extrapolated quality too, as it is
    // not limited.
    for (const float X : {0.0f, 0.35f, 1.0f, 1.4f}) {
        const StateRecord r = saturated(2.5f, 3, X);
        const DerivativeValues& d = r.derivatives;
        // Along the saturation line P depends on T alone, so d/dT = d/dP times dP/dT. The factor
        // is the stored float, widened again.
        const Ext slope = ext(d.dpsatDt);
        EXPECT_BITS(d.drhoDt, store(ext(d.drhoDp) * slope)) << X;
        EXPECT_BITS(d.dhDt, store(ext(d.dhDp) * slope)) << X;
        EXPECT_BITS(d.dsDt, store(ext(d.dsDp) * slope)) << X;
        EXPECT_BITS(d.drhoDtLiquid, store(ext(d.drhoDpLiquid) * slope)) << X;
        EXPECT_BITS(d.drhoDtVapour, store(ext(d.drhoDpVapour) * slope)) << X;
        EXPECT_BITS(d.dhDtLiquid, store(ext(d.dhDpLiquid) * slope)) << X;
        EXPECT_BITS(d.dhDtVapour, store(ext(d.dhDpVapour) * slope)) << X;
        EXPECT_BITS(d.dsDtLiquid, store(ext(d.dsDpLiquid) * slope)) << X;
        EXPECT_BITS(d.dsDtVapour, store(ext(d.dsDpVapour) * slope)) << X;
        // The inverse derivatives change from P to T with dT/dP, and use the stored dtsatDp
        // instead of dividing by dpsatDt.
        EXPECT_BITS(d.dtDrho, store(ext(d.dpDrho) * ext(d.dtsatDp))) << X;
        EXPECT_BITS(d.dtDh, store(ext(d.dpDh) * ext(d.dtsatDp))) << X;
    }
}

TEST(TwoPhase, MixtureDerivativesAndClosedVolumeCoefficients) {
    MessageLine scratch;
    const float P = 6.0f;
    const StateRecord r = saturated(P, 3, 0.2f);
    const PropertyValues& p = r.properties;
    const DerivativeValues& d = r.derivatives;
    const Ext X = ext(0.2f);
    const Ext vf = ext(p.vLiquid), vg = ext(p.vVapour), hf = ext(p.hLiquid), hg = ext(p.hVapour),
              sf = ext(p.sLiquid), sg = ext(p.sVapour);
    // The slopes of the phases are taken from the fits themselves, so the mixture formulas below
    // are checked against independent inputs.
    const Ext dvf = ext(DVFDP(P, scratch)), dvg = ext(DVGDP(P, scratch));
    const Ext hfP = ext(DHFDP(P, scratch)), hgP = ext(DHGDP(P, scratch));
    const Ext sfP = ext(DSFDP(P, scratch)), sgP = ext(DSGDP(P, scratch));

    // This is the slope at constant density. To hold v fixed the quality must change by -(X (dvg -
    // dvf) + dvf) / (vg - vf) per unit of pressure, and that change times hg - hf is the middle
    // term.
    EXPECT_BITS(d.dhDp,
                store(hfP * (1 - X) - ((hg - hf) / (vg - vf)) * (X * (dvg - dvf) + dvf) + hgP * X));
    // The same quality shift at constant density, now weighted with the entropy difference.
    EXPECT_BITS(d.dsDp,
                store(sfP * (1 - X) - ((sg - sf) / (vg - vf)) * (X * (dvg - dvf) + dvf) + sgP * X));
    // The slope of v at constant h is rounded before it enters the density slope.
    const float dvdp =
        store((1 - X) * dvf - ((hgP - hfP) * X + hfP) * ((vg - vf) / (hg - hf)) + X * dvg);
    // Here the enthalpy is held constant instead, and rho = 1/v brings in the factor -rho^2.
    EXPECT_BITS(d.drhoDp, store(-(ext(p.rho) * ext(p.rho) * ext(dvdp))));

    EXPECT_BITS(d.dpCoefMass, store(hg * vf - hf * vg));
    EXPECT_BITS(d.dpCoefEnthalpy, store(vg - vf));
    EXPECT_BITS(d.dpCoefVolume, store(hf - hg));
    // The two mass coefficients combine a phase's enthalpy slope and volume slope. They use the
    // stored dpCoefEnthalpy, but the enthalpy difference hg - hf in extended precision.
    EXPECT_BITS(d.dpCoefVapourMass, store(ext(d.dpCoefEnthalpy) * hgP - (hg - hf) * dvg));
    EXPECT_BITS(d.dpCoefLiquidMass, store(ext(d.dpCoefEnthalpy) * hfP - (hg - hf) * dvf));

    // The quality-weighted sum equals (vg - vf) times dhDp algebraically. It is rounded to float
    // before either division below.
    const float den = store((1 - X) * ext(d.dpCoefLiquidMass) + X * ext(d.dpCoefVapourMass));
    EXPECT_BITS(d.dpDrho, store(-((ext(p.v) * ext(p.v) * ext(d.dpCoefVolume)) / ext(den))));
    // In exact arithmetic this is 1 / dhDp, as dpDrho is 1 / drhoDp. The rounding takes another
    // path, so a plain reciprocal need not match bit for bit.
    EXPECT_BITS(d.dpDh, store(ext(d.dpCoefEnthalpy) / ext(den)));
    // Physically: adding heat to a closed saturated volume raises its pressure.
    EXPECT_GT(d.dpDh, 0.0f);
}

TEST(TwoPhase, SpecificHeatsAndViscosityAreQualityWeightedSoundIsNot) {
    const float X = 0.3f;
    const StateRecord r = saturated(1.0f, 3, X);
    const TransportValues& t = r.transport;
    const Ext x = ext(X);
    EXPECT_BITS(t.cp, store((1 - x) * ext(t.cpLiquid) + ext(t.cpVapour) * x));
    EXPECT_BITS(t.cv, store((1 - x) * ext(t.cvLiquid) + ext(t.cvVapour) * x));
    EXPECT_BITS(t.mu, store((1 - x) * ext(t.muLiquid) + x * ext(t.muVapour)));

    // Each phase's Cv at the saturation temperature in kelvin (273.16).
    const float Tk = store(ext(r.properties.tsatOfP) + 273.16f);
    // The relation cv = cp - beta^2 v T / kappa. With kappa per Pa the second term is in J/(kg K),
    // and 0.001 brings it to the kJ of cp.
    EXPECT_BITS(t.cvLiquid, store(ext(t.cpLiquid) - ((ext(t.betaLiquid) * ext(t.betaLiquid) *
                                                      ext(r.properties.vLiquid) * ext(Tk)) /
                                                     ext(t.kappaLiquid)) *
                                                        0.001f));
    // The mixture sound speed comes from the mixture derivatives, not a mean.
    const float weighted = store((1 - x) * ext(t.soundLiquid) + x * ext(t.soundVapour));
    EXPECT_NE(t.sound, weighted);
    // Rounded to float before it enters the sound speed twice, in the numerator and in the
    // denominator.
    const float a = store(ext(t.cp) / ext(Tk));
    // Equal to minus the expansion coefficient apart from rounding; the sign disappears in the
    // square.
    const Ext wg = ext(r.properties.v) * ext(r.derivatives.drhoDt);
    // The factor 1e-6 turns the density slope from per MPa to per Pa, and 0.001 matches the kJ in
    // `a`. Taking the magnitude first keeps the root defined when the difference in the
    // denominator is negative.
    EXPECT_BITS(t.sound,
                store(squareRoot(magnitude(
                    ext(a) / (ext(r.derivatives.drhoDp) * ext(a) * 1e-6f - wg * wg * 0.001f)))));
}

TEST(TwoPhase, ExpansionAndCompressibilityFromTheDensitySlopes) {
    const StateRecord r = saturated(3.0f, 3, 0.5f);
    const TransportValues& t = r.transport;
    const DerivativeValues& d = r.derivatives;
    const PropertyValues& p = r.properties;
    // The minus sign makes the coefficient positive for a density that falls with temperature. The
    // slopes follow the saturation line, so these are not constant-pressure values.
    EXPECT_BITS(t.beta, store(-(ext(d.drhoDt) / ext(p.rho))));
    EXPECT_BITS(t.betaLiquid, store(-(ext(d.drhoDtLiquid) / ext(p.rhoLiquid))));
    EXPECT_BITS(t.betaVapour, store(-(ext(d.drhoDtVapour) / ext(p.rhoVapour))));
    // 1e-6 converts from per MPa to per Pa, the unit the Cv relation counts on.
    EXPECT_BITS(t.kappa, store((ext(d.drhoDp) / ext(p.rho)) * 1e-6f));
    EXPECT_BITS(t.kappaLiquid, store((ext(d.drhoDpLiquid) / ext(p.rhoLiquid)) * 1e-6f));
    EXPECT_BITS(t.kappaVapour, store((ext(d.drhoDpVapour) / ext(p.rhoVapour)) * 1e-6f));
    // Along saturation the liquid gets lighter, the vapour denser, as P rises.
    EXPECT_GT(t.betaLiquid, 0.0f);
    EXPECT_LT(t.betaVapour, 0.0f);
}

TEST(TwoPhase, LastOutOfRangeFitLeavesItsWarning) {
    struct Case {
        float P;
        std::string_view warning;
    };
    // Specific heats are called before viscosities, the vapour after the liquid.
    const Case cases[] = {
        {20.5f, " CPG: PRESSURE GREATER THAN 20.4 MPa"},
        {0.045f, " CPG: PRESSURE LESS THAN 0.05 MPa"},
        {0.03f, " VISCG: PRESSURE LESS THAN 0.04 MPa"},
        {21.4f, " VISCG: PRESSURE GREATER THAN 21.35 MPa"},
        {1.0f, ""},
    };
    // 0.045 is below the 0.05 limit of CPG but above the 0.04 of VISCG, so the CPG warning stays.
    // 0.03 is below both, and VISCG, called later, overwrites it. At the top 20.5 and 21.4 do the
    // same with the limits 20.4 and 21.35.
    for (const Case& c : cases) {
        // A new line for each case, so that a warning from one pressure cannot be mistaken for
        // that of the next, above all in the last case, which expects none.
        MessageLine messages;
        saturated(c.P, 3, 0.5f, messages);
        EXPECT_EQ(messages.str(), padded(c.warning)) << c.P;
    }
}

TEST(TwoPhase, ZeroDivisorsGiveInfinitiesWithoutTrapping) {
    // A density of zero (not limited here) makes v and the quality infinite.
    const StateRecord r = saturated(1.0f, 1, 0.0f);
    // 1/0 gives an infinite v, and the quality (vLiquid - inf) / (vLiquid - vVapour) is then
    // infinite as well. The solver message stays blank, so a caller learns of it from the values
    // alone.
    EXPECT_TRUE(std::isinf(r.properties.v));
    EXPECT_TRUE(std::isinf(r.properties.quality));
    EXPECT_TRUE(r.solverMessage.isBlank());
}

}  // namespace
}  // namespace h2oprops
