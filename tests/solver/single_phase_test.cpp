// The single-phase sets: compressed liquid and superheated vapour from P and T,
// with the other phase's column zero and the intensive column a copy.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "h2oprops/correlations/precision.h"
#include "h2oprops/correlations/saturated_liquid.h"
#include "h2oprops/correlations/saturated_vapour.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/correlations/subcooled_derivatives.h"
#include "h2oprops/correlations/subcooled_liquid.h"
#include "h2oprops/correlations/superheated_derivatives.h"
#include "h2oprops/correlations/superheated_vapour.h"
#include "h2oprops/solver/solver.h"
#include "support/ulp.h"

namespace h2oprops {
namespace {

using testing::ulpDistance;

using Evaluator = void (*)(StateRecord&, float, float, MessageLine&);

// Runs the two single-phase evaluators on records and checks the results against direct calls to
// the fits, against listed values and against arithmetic repeated from the record's own fields.
// The records come from evaluated, which puts old values in both phase columns first, so a field
// that an evaluator leaves alone shows up. Column holds pointers to members, which lets the same
// loops fill and check either phase. Comparisons are exact through EXPECT_BITS, except where
// listed digits, rounding or a physical estimate call for a margin. Warnings are checked through
// the MessageLine handed to the evaluator, and direct fit calls write to a separate one.
constexpr float volume = 0.75f;  // m^3
// Must not be zero: the column of the absent phase is expected to end as zero, and a zero here
// would hide an evaluator that never writes it.
constexpr float earlier = 7.0f;  // a value left by an earlier calculation

// The fields of one phase column that the set of the other phase must zero.
struct Column {
    // Pointers to members name a field without a record; record.properties.*f then reaches that
    // field in whichever record is at hand.
    std::vector<float PropertyValues::*> properties;
    std::vector<float DerivativeValues::*> derivatives;
    std::vector<float TransportValues::*> transport;
};

// The order inside the lists is free, since the fields are treated alike. A vapour field left out
// here would be neither filled beforehand nor checked for zero.
const Column vapourColumn{
    {&PropertyValues::vVapour, &PropertyValues::rhoVapour, &PropertyValues::hVapour,
     &PropertyValues::sVapour, &PropertyValues::eVapour},
    {&DerivativeValues::drhoDpVapour, &DerivativeValues::drhoDtVapour,
     &DerivativeValues::dhDpVapour, &DerivativeValues::dhDtVapour, &DerivativeValues::dsDpVapour,
     &DerivativeValues::dsDtVapour, &DerivativeValues::dpCoefVapourMass},
    {&TransportValues::cpVapour, &TransportValues::muVapour, &TransportValues::betaVapour,
     &TransportValues::kappaVapour, &TransportValues::soundVapour, &TransportValues::cvVapour},
};

// Mirrors vapourColumn field for field; a field added to one phase belongs in both tables.
const Column liquidColumn{
    {&PropertyValues::vLiquid, &PropertyValues::rhoLiquid, &PropertyValues::hLiquid,
     &PropertyValues::sLiquid, &PropertyValues::eLiquid},
    {&DerivativeValues::drhoDpLiquid, &DerivativeValues::drhoDtLiquid,
     &DerivativeValues::dhDpLiquid, &DerivativeValues::dhDtLiquid, &DerivativeValues::dsDpLiquid,
     &DerivativeValues::dsDtLiquid, &DerivativeValues::dpCoefLiquidMass},
    {&TransportValues::cpLiquid, &TransportValues::muLiquid, &TransportValues::betaLiquid,
     &TransportValues::kappaLiquid, &TransportValues::soundLiquid, &TransportValues::cvLiquid},
};

// Writes one value through the three lists; fields outside the column, such as the intensive ones,
// stay as they are.
void fill(StateRecord& record, const Column& column, float value) {
    for (auto f : column.properties) record.properties.*f = value;
    for (auto f : column.derivatives) record.derivatives.*f = value;
    for (auto f : column.transport) record.transport.*f = value;
}

// A record that carries an earlier state's values in both phase columns.
StateRecord evaluated(Evaluator evaluate, float P, float T, MessageLine& messages) {
    StateRecord record;
    // Set before the evaluation because mass and the total enthalpy, energy and entropy scale with
    // it.
    record.properties.volume = volume;
    fill(record, liquidColumn, earlier);
    fill(record, vapourColumn, earlier);
    // One half is neither the 0 expected for liquid nor the 1 expected for vapour, so both fields
    // have to be overwritten to pass.
    record.properties.quality = 0.5f;
    record.properties.voidFraction = 0.5f;
    evaluate(record, P, T, messages);
    return record;
}

// For tests that look at the values alone; the warnings go to a local line and are dropped.
StateRecord evaluated(Evaluator evaluate, float P, float T) {
    MessageLine messages;
    return evaluated(evaluate, P, T, messages);
}

// Sends the expected text through a MessageLine of its own, so that both sides of a comparison
// have the form that write and str give them. The empty text for "no warning" takes the same path.
std::string padded(std::string_view text) {
    MessageLine line;
    line.write(text);
    return line.str();
}

// A macro, so that a failure prints the source text of the checked expression. It ends without a
// semicolon, which lets a caller append more text with <<. The arguments appear a second time in
// the message, where they are evaluated again if the check fails.
#define EXPECT_BITS(got, expected)                                         \
    EXPECT_EQ(ulpDistance((got), (expected)), 0)                           \
        << #got << " = " << ::testing::PrintToString(got) << ", expected " \
        << ::testing::PrintToString(expected)

// A state with the listed values of its fits. NaN: the value is listed to
// fewer digits and checked by its own test. The superheated and subcooled fit
// tables hold some of these within 2 ulp (their reference arithmetic kept some
// intermediates at another precision), so the set is checked bit for bit
// against direct calls and within that margin against the listed values; a
// swapped argument or a wrong fit would be far off.
struct Listed {
    const char* name;
    Evaluator evaluate;
    // Selects both the column that is read and the family of fits called for comparison, so it has
    // to agree with evaluate.
    bool liquid;
    float P, T;
    float v, h, s, cp;
    // Slopes of h, rho and s with respect to P or T: hP is compared with dhDp, rhoT with drhoDt.
    float hP, hT, rhoP, rhoT, sP, sT;
    std::string_view warning;
};

// NaN marks a gap in the table. It is unequal even to itself, so it has to be found with isnan and
// not with ==.
constexpr float unlisted = NAN;
constexpr int listedMargin = 2;  // ulp

// The subcooled rows list the six slopes and leave v, h, s and cp open. Those four are still
// compared bit for bit with direct fit calls.
const Listed listedStates[] = {
    {"superheated 1 MPa 300 C", evaluateSuperheated, false, 1.0f, 300.0f, 0.25747126f, 3054.166f,
     7.1199665f, 2.1170313f, -14.336619f, 2.1548743f, 3.9521565f, -0.0073189992f, -0.48464906f,
     0.0036586691f, ""},
    // The saturation slope at the state's own 400 deg C is beyond its range.
    {"superheated 10 MPa 400 C", evaluateSuperheated, false, 10.0f, 400.0f, 0.02656406f, 3110.2678f,
     6.2116723f, 3.3673251f, -22.735165f, 3.3821163f, 4.5331883f, -0.10201218f, -0.072757907f,
     0.0044751624f, " DPDT: TEMPERATURE GREATER THAN 373.0 deg C"},
    {"subcooled 10 MPa 200 C", evaluateSubcooled, true, 10.0f, 200.0f, unlisted, unlisted, unlisted,
     unlisted, 0.39999998f, 4.4520073f, 0.77142859f, -1.1683425f, -0.0015117646f, 0.0092372494f,
     ""},
    {"subcooled 1 MPa 100 C", evaluateSubcooled, true, 1.0f, 100.0f, unlisted, unlisted, unlisted,
     unlisted, 0.77174717f, 4.1841645f, 0.41818181f, -0.72176927f, -0.00080370368f, 0.011221848f,
     ""},
};

TEST(SinglePhase, PhaseColumnHoldsTheFitsAndTheIntensiveColumnCopiesIt) {
    for (const Listed& c : listedStates) {
        SCOPED_TRACE(c.name);
        MessageLine messages;
        // Belongs to the evaluator alone; its final content is compared with the row's warning at
        // the end of the loop.
        const StateRecord r = evaluated(c.evaluate, c.P, c.T, messages);
        const PropertyValues& p = r.properties;
        const DerivativeValues& d = r.derivatives;
        const TransportValues& t = r.transport;
        const float v = c.liquid ? p.vLiquid : p.vVapour;
        const float rho = c.liquid ? p.rhoLiquid : p.rhoVapour;
        const float h = c.liquid ? p.hLiquid : p.hVapour;
        const float s = c.liquid ? p.sLiquid : p.sVapour;
        const float e = c.liquid ? p.eLiquid : p.eVapour;
        const float cp = c.liquid ? t.cpLiquid : t.cpVapour;
        const float hP = c.liquid ? d.dhDpLiquid : d.dhDpVapour;
        const float hT = c.liquid ? d.dhDtLiquid : d.dhDtVapour;
        const float rhoP = c.liquid ? d.drhoDpLiquid : d.drhoDpVapour;
        const float rhoT = c.liquid ? d.drhoDtLiquid : d.drhoDtVapour;
        const float sP = c.liquid ? d.dsDpLiquid : d.dsDpVapour;
        const float sT = c.liquid ? d.dsDtLiquid : d.dsDtVapour;

        // Takes the warnings of the direct fit calls below. Passing messages instead would
        // overwrite what the evaluator left there.
        MessageLine scratch;
        const float P = c.P, T = c.T;
        if (c.liquid) {
            EXPECT_BITS(v, VFSUB(P, T, scratch));
            EXPECT_BITS(h, HFSUB(P, T, scratch));
            EXPECT_BITS(s, SFSUB(P, T, scratch));
            EXPECT_BITS(cp, CPFSUB(P, T, scratch));
            EXPECT_BITS(hP, DHFSUBDP(P, T, scratch));
            EXPECT_BITS(hT, DHFSUBDT(P, T, scratch));
            EXPECT_BITS(rhoP, DDFSUBDP(P, T, scratch));
            EXPECT_BITS(rhoT, DDFSUBDT(P, T, scratch));
            EXPECT_BITS(sP, DSFSUBDP(P, T, scratch));
            EXPECT_BITS(sT, DSFSUBDT(P, T, scratch));
        } else {
            EXPECT_BITS(v, VGSUB(P, T, scratch));
            EXPECT_BITS(h, HGSUB(P, T, scratch));
            EXPECT_BITS(s, SGSUB(P, T, scratch));
            EXPECT_BITS(cp, CPGSUB(P, T, scratch));
            EXPECT_BITS(hP, DHGSUBDP(P, T, scratch));
            EXPECT_BITS(hT, DHGSUBDT(P, T, scratch));
            EXPECT_BITS(rhoP, DDGSUPDP(P, T, scratch));
            EXPECT_BITS(rhoT, DDGSUPDT(P, T, scratch));
            EXPECT_BITS(sP, DSGSUBDP(P, T, scratch));
            EXPECT_BITS(sT, DSGSUBDT(P, T, scratch));
        }
        // Pairs must keep got first and listed second, because the NaN test looks at the second
        // value.
        const std::pair<float, float> againstListed[] = {
            {v, c.v},   {h, c.h},       {s, c.s},       {cp, c.cp}, {hP, c.hP},
            {hT, c.hT}, {rhoP, c.rhoP}, {rhoT, c.rhoT}, {sP, c.sP}, {sT, c.sT}};
        for (const auto& [got, want] : againstListed) {
            if (std::isnan(want)) continue;
            EXPECT_LE(ulpDistance(got, want), listedMargin)
                << ::testing::PrintToString(got) << " against listed "
                << ::testing::PrintToString(want);
        }

        // The density is the reciprocal of the volume fit, and e = h - P v.
        EXPECT_BITS(rho, store(1.0L / ext(v)));
        // The factor 1000 turns MPa m^3/kg into kJ/kg. For steam at 1 MPa and 300 deg C, P v is
        // 257.471 and e = 3054.166 - 257.471 = 2796.695 kJ/kg. Grouping and the single store at
        // the end matter, since another order of rounding could change the last bit.
        EXPECT_BITS(e, store(ext(h) - ext(c.P) * ext(v) * 1000.0f));

        // From here the intensive column must repeat the present phase bit for bit, which holds
        // for copies but might not for values calculated a second time by another route.
        EXPECT_BITS(p.rho, rho);
        EXPECT_BITS(p.v, v);
        EXPECT_BITS(p.h, h);
        EXPECT_BITS(p.e, e);
        EXPECT_BITS(p.s, s);
        EXPECT_BITS(d.dhDp, hP);
        EXPECT_BITS(d.dhDt, hT);
        EXPECT_BITS(d.drhoDp, rhoP);
        EXPECT_BITS(d.drhoDt, rhoT);
        EXPECT_BITS(d.dsDp, sP);
        EXPECT_BITS(d.dsDt, sT);
        EXPECT_BITS(t.cp, cp);
        EXPECT_BITS(t.cv, c.liquid ? t.cvLiquid : t.cvVapour);
        EXPECT_BITS(t.mu, c.liquid ? t.muLiquid : t.muVapour);
        EXPECT_BITS(t.beta, c.liquid ? t.betaLiquid : t.betaVapour);
        EXPECT_BITS(t.kappa, c.liquid ? t.kappaLiquid : t.kappaVapour);
        EXPECT_BITS(t.sound, c.liquid ? t.soundLiquid : t.soundVapour);

        // With the volume of 0.75 m^3, steam at 1 MPa and 300 deg C has rho = 1 / 0.25747126 =
        // 3.8839 kg/m^3 and a mass of about 2.913 kg.
        EXPECT_BITS(p.mass, store(ext(rho) * ext(volume)));
        // Formed from rho, volume and h directly, while energy and entropy below start from the
        // mass already stored as float. Using p.mass here could differ in the last bit.
        EXPECT_BITS(p.enthalpyTotal, store(ext(rho) * ext(volume) * ext(h)));
        EXPECT_BITS(p.energyTotal, store(ext(e) * ext(p.mass)));
        EXPECT_BITS(p.entropyTotal, store(ext(s) * ext(p.mass)));
        EXPECT_EQ(messages.str(), padded(c.warning));
    }
}

// Covers values that the table above marks as unlisted. The margins are half a unit of the last
// listed digit: 855.391 is known to 0.001, so 0.0005 is allowed.
TEST(SinglePhase, SubcooledValuesAtTheListedDigits) {
    const StateRecord r = evaluated(evaluateSubcooled, 10.0f, 200.0f);
    EXPECT_NEAR(r.properties.vLiquid, 0.00114772f, 0.000000005);
    EXPECT_NEAR(r.properties.hLiquid, 855.391f, 0.0005);
    EXPECT_NEAR(r.properties.sLiquid, 2.31726f, 0.000005);
    EXPECT_NEAR(r.transport.cpLiquid, 4.43849f, 0.000005);
    EXPECT_NEAR(evaluated(evaluateSubcooled, 1.0f, 100.0f).properties.hLiquid, 419.676f, 0.0005);
}

TEST(SinglePhase, OtherPhaseColumnIsZero) {
    struct Case {
        const char* name;
        Evaluator evaluate;
        // A reference to one of the two tables at namespace scope, which outlive the cases.
        const Column& absent;
        float qualityAndVoid;
    };
    const Case cases[] = {
        {"subcooled", evaluateSubcooled, vapourColumn, 0.0f},
        {"superheated", evaluateSuperheated, liquidColumn, 1.0f},
    };
    for (const Case& c : cases) {
        // At 5 MPa water boils near 264 deg C, so one temperature lies on either side. Both
        // evaluators run at both, because the phase is fixed by the function called and the zeros
        // must not depend on the temperature.
        for (const float T : {150.0f, 320.0f}) {
            const StateRecord r = evaluated(c.evaluate, 5.0f, T);
            for (auto f : c.absent.properties)
                EXPECT_BITS(r.properties.*f, 0.0f) << c.name << " " << T;
            for (auto f : c.absent.derivatives)
                EXPECT_BITS(r.derivatives.*f, 0.0f) << c.name << " " << T;
            for (auto f : c.absent.transport)
                EXPECT_BITS(r.transport.*f, 0.0f) << c.name << " " << T;
            // A single phase has a definite quality and void fraction: 0 for liquid and 1 for
            // vapour.
            EXPECT_BITS(r.properties.quality, c.qualityAndVoid) << c.name;
            EXPECT_BITS(r.properties.voidFraction, c.qualityAndVoid) << c.name;
        }
    }
}

TEST(SinglePhase, InversionCoefficientsInvertTheJacobian) {
    const struct {
        Evaluator evaluate;
        float P, T;
    } states[] = {
        {evaluateSubcooled, 10.0f, 200.0f},   {evaluateSubcooled, 1.0f, 100.0f},
        {evaluateSubcooled, 15.0f, 300.0f},   {evaluateSuperheated, 1.0f, 300.0f},
        {evaluateSuperheated, 10.0f, 400.0f}, {evaluateSuperheated, 0.1f, 150.0f},
    };
    for (const auto& c : states) {
        const DerivativeValues d = evaluated(c.evaluate, c.P, c.T).derivatives;
        SCOPED_TRACE(::testing::Message() << c.P << " MPa " << c.T << " C");
        // Widened to double, so that the products and sums of the check add next to no rounding to
        // that of the float coefficients.
        const double rhoP = d.drhoDp, rhoT = d.drhoDt, hP = d.dhDp, hT = d.dhDt;
        // (dP, dT) from (dRho, dh), applied to the changes that a unit step of
        // P or T makes, must give back that unit step.
        auto near = [](double got, double want, double scale) {
            // The error is measured against the size of the terms, not against the result. Two of
            // the sums should cancel to 0, where a margin relative to the wanted value would allow
            // nothing.
            return std::fabs(got - want) <= 1e-5 * scale;
        };
        // A unit step of P must come back as dP = 1. For steam at 1 MPa and 300 deg C the terms
        // are about 1.01247 and -0.01247.
        EXPECT_TRUE(near(d.dpDrho * rhoP + d.dpDh * hP, 1,
                         std::fabs(d.dpDrho * rhoP) + std::fabs(d.dpDh * hP)));
        // A unit step of T must give no change of P: the two terms are equal in size and opposite
        // in sign.
        EXPECT_TRUE(near(d.dpDrho * rhoT + d.dpDh * hT, 0,
                         std::fabs(d.dpDrho * rhoT) + std::fabs(d.dpDh * hT)));
        EXPECT_TRUE(near(d.dtDrho * rhoP + d.dtDh * hP, 0,
                         std::fabs(d.dtDrho * rhoP) + std::fabs(d.dtDh * hP)));
        EXPECT_TRUE(near(d.dtDrho * rhoT + d.dtDh * hT, 1,
                         std::fabs(d.dtDrho * rhoT) + std::fabs(d.dtDh * hT)));
    }
}

TEST(SinglePhase, ClosedVolumeAndInversionCoefficientsOfSteam) {
    const StateRecord r = evaluated(evaluateSuperheated, 1.0f, 300.0f);
    const DerivativeValues& d = r.derivatives;
    const Ext rhoP = ext(d.drhoDpVapour), rhoT = ext(d.drhoDtVapour), hP = ext(d.dhDpVapour),
              hT = ext(d.dhDtVapour);
    const Ext rho = ext(r.properties.rho), h = ext(r.properties.h);
    // The determinant of the slopes of rho and h by P and T, here about 8.5164 - 0.1049 = 8.4115.
    // It is stored as float before the divisions below, and keeping it wider would give other last
    // bits.
    const float det = store(rhoP * hT - rhoT * hP);
    // The present phase holds the determinant itself in its mass coefficient, while the absent
    // phase holds zero.
    EXPECT_BITS(d.dpCoefVapourMass, det);
    EXPECT_BITS(d.dpCoefLiquidMass, 0.0f);
    EXPECT_BITS(d.dpCoefMass, store(rho * hT + h * rhoT));
    EXPECT_BITS(d.dpCoefEnthalpy, store(-rhoT));
    EXPECT_BITS(d.dpCoefVolume, store(-(rho * rho * hT)));
    // The four inverse slopes follow the rule for a 2 by 2 matrix: swap the diagonal, negate the
    // rest and divide by the determinant. Here dpDrho is about 2.15487 / 8.4115 = 0.2562.
    EXPECT_BITS(d.dpDrho, store(hT / ext(det)));
    EXPECT_BITS(d.dpDh, store(-(rhoT / ext(det))));
    EXPECT_BITS(d.dtDrho, store(-(hP / ext(det))));
    EXPECT_BITS(d.dtDh, store(rhoP / ext(det)));
}

TEST(SinglePhase, SaturationSlopesAtTheStatesOwnTemperatureAndPressure) {
    MessageLine scratch;
    for (const Evaluator evaluate : {evaluateSubcooled, evaluateSuperheated}) {
        const float P = evaluate == evaluateSubcooled ? 10.0f : 1.0f;
        const float T = evaluate == evaluateSubcooled ? 200.0f : 300.0f;
        const StateRecord r = evaluated(evaluate, P, T);
        EXPECT_BITS(r.derivatives.dpsatDt, DPDT(T, scratch));
        // Guards the check above. Both states lie well away from saturation, so the slope at
        // TSAT(P) is a different number and a mix-up of the two temperatures is noticed.
        EXPECT_NE(r.derivatives.dpsatDt, DPDT(TSAT(P, scratch), scratch));
        EXPECT_BITS(r.derivatives.dtsatDp, DTDP(P, scratch));
    }
}

TEST(SinglePhase, ViscosityDependsOnThePressureOnly) {
    MessageLine scratch;
    // Two liquid temperatures far apart at one pressure must give the same bits as one VISCF call,
    // which takes no temperature.
    const StateRecord cold = evaluated(evaluateSubcooled, 10.0f, 60.0f);
    const StateRecord hot = evaluated(evaluateSubcooled, 10.0f, 280.0f);
    EXPECT_BITS(cold.transport.muLiquid, VISCF(10.0f, scratch));
    EXPECT_BITS(hot.transport.muLiquid, VISCF(10.0f, scratch));
    const StateRecord low = evaluated(evaluateSuperheated, 1.0f, 200.0f);
    const StateRecord high = evaluated(evaluateSuperheated, 1.0f, 420.0f);
    EXPECT_BITS(low.transport.muVapour, VISCG(1.0f, scratch));
    EXPECT_BITS(high.transport.muVapour, VISCG(1.0f, scratch));
}

TEST(SinglePhase, ExpansionCompressibilityCvAndSoundOfSteam) {
    const StateRecord r = evaluated(evaluateSuperheated, 1.0f, 300.0f);
    const TransportValues& t = r.transport;
    const Ext rho = ext(r.properties.rhoVapour), v = ext(r.properties.vVapour);
    const Ext cp = ext(t.cpVapour), rhoP = ext(r.derivatives.drhoDpVapour),
              rhoT = ext(r.derivatives.drhoDtVapour);
    const float beta = store(-(rhoT / rho));
    // The slope is per MPa and 1e-6 makes it per Pa: 3.95216 / 3.88393 is about 1.0176 per MPa, or
    // 1.0176e-6 per Pa.
    const float kappa = store((rhoP / rho) * 1e-6f);
    EXPECT_BITS(t.betaVapour, beta);
    EXPECT_BITS(t.kappaVapour, kappa);
    // The state's own temperature in kelvin, with 273.16.
    const float Tk = store(ext(300.0f) + 273.16f);
    // Uses beta and kappa as already rounded to float. With beta near 0.0018844 the subtracted
    // term is about 0.515 kJ/kg K, leaving cv near 1.602; 0.001 turns J into kJ.
    EXPECT_BITS(t.cvVapour,
                store(cp - ((ext(beta) * ext(beta) * v * ext(Tk)) / ext(kappa)) * 0.001f));
    const float a = store(cp / ext(Tk));
    const Ext vg = v * rhoT;
    // The factors 1e-6 and 0.001 bring both terms of the denominator to the same units. Here they
    // are about 1.460e-8 and 3.55e-9, and with a near 0.0036936 the speed comes to about 578 m/s.
    EXPECT_BITS(t.soundVapour,
                store(squareRoot(magnitude(ext(a) / (rhoP * ext(a) * 1e-6f - vg * vg * 0.001f)))));
    // Near ideal gas: cp - cv close to R = 0.4615 kJ/kg K, sound near 550 m/s.
    EXPECT_NEAR(t.cpVapour - t.cvVapour, 0.46f, 0.1f);
    // A wide band around the estimate: it catches a wrong power of ten in the unit factors, which
    // the bitwise check would share if it repeated the mistake.
    EXPECT_GT(t.soundVapour, 500.0f);
    EXPECT_LT(t.soundVapour, 650.0f);
}

TEST(SinglePhase, LastOutOfRangeFitLeavesItsWarning) {
    struct Case {
        Evaluator evaluate;
        float P, T;
        std::string_view warning;
    };
    // Because a later warning replaces an earlier one, these rows also fix the order in which the
    // evaluators call their fits. Moving a call can change the text left behind without changing a
    // single property.
    const Case cases[] = {
        // The specific heat's base fit warns after the entropy slope's own
        // temperature warning; the viscosity at 5 MPa is in range.
        {evaluateSubcooled, 5.0f, 50.0f, " CPF: PRESSURE LESS THAN 0.03 MPa"},
        {evaluateSubcooled, 21.5f, 200.0f, " VISCF: PRESSURE GREATER THAN 21.45 MPa"},
        {evaluateSuperheated, 15.0f, 345.0f, " CPGSUB: PRESSURE GREATER THAN 14 MPa"},
        {evaluateSuperheated, 0.01f, 300.0f, " VISCG: PRESSURE LESS THAN 0.04 MPa"},
        // The saturation slope of the state's own temperature warns after the
        // six derivatives; the specific heat and viscosity are in range.
        {evaluateSuperheated, 10.0f, 400.0f, " DPDT: TEMPERATURE GREATER THAN 373.0 deg C"},
        {evaluateSubcooled, 10.0f, 200.0f, ""},
    };
    for (const Case& c : cases) {
        MessageLine messages;
        evaluated(c.evaluate, c.P, c.T, messages);
        EXPECT_EQ(messages.str(), padded(c.warning)) << c.P << " MPa " << c.T << " C";
    }
}

TEST(SinglePhase, SteamDensityIsTheReciprocalOfItsVolumeFit) {
    // At 0.01 MPa the separate density fit differs from 1/v; the set uses 1/v.
    const StateRecord r = evaluated(evaluateSuperheated, 0.01f, 300.0f);
    // Pins the volume fit to a literal first, so that the reciprocal below starts from a known
    // number.
    EXPECT_BITS(r.properties.vVapour, 13.827621f);
    EXPECT_BITS(r.properties.rhoVapour, store(1.0L / ext(13.827621f)));
    // The literal belongs to the separate density fit. The reciprocal of 13.827621 is about
    // 0.07232, far from it, so using the wrong source cannot pass unnoticed.
    EXPECT_NE(r.properties.rhoVapour, 0.29606754f);
}

}  // namespace
}  // namespace h2oprops
