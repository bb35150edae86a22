// The inversions of FLAG 3 to 7: region decisions, the shared stopping rules,
// round trips from a P & T state, and starts on the wrong side of saturation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "h2oprops/correlations/message_line.h"
#include "h2oprops/correlations/saturated_liquid.h"
#include "h2oprops/correlations/saturated_vapour.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/solver/solver.h"

namespace h2oprops {
namespace {

constexpr const char* maximumUsed = " MAXIMUM NUMBER OF ITERATIONS USED";

struct Inversion {
    std::int32_t flag;
    float P;  // start or known
    float T;
    float rho;
    float h;
    float tolerance;
    std::int32_t maximum;
};

StateRecord solve(const Inversion& in, MessageLine& messages) {
    StateRecord record;
    record.pressure = in.P;
    record.temperature = in.T;
    record.flag = in.flag;
    record.properties.rho = in.rho;
    record.properties.h = in.h;
    record.tolerance = in.tolerance;
    record.iterations = in.maximum;
    solveState(record, 0.5f, messages);
    return record;
}

StateRecord solve(const Inversion& in) {
    MessageLine messages;
    return solve(in, messages);
}

// The state of a P & T entry, whose density and enthalpy the inversions get back.
StateRecord pressureTemperature(float P, float T) {
    StateRecord record;
    record.pressure = P;
    record.temperature = T;
    MessageLine messages;
    solveState(record, 0.5f, messages);
    return record;
}

std::string message(const StateRecord& record) {
    return std::string(record.solverMessage.trimmed());
}

TEST(InversionRegion, ValueEqualToASaturatedOneIsOnTheLine) {
    MessageLine scratch;
    const float P = 5.0f;
    {
        // Density of the saturated liquid: the closed two-phase range takes it.
        const StateRecord r = solve({4, P, 100.0f, DF(P, scratch), 0.0f, 1e-5f, 50});
        EXPECT_EQ(r.region, Region::Saturated);
        EXPECT_EQ(r.iterations, 0);
        EXPECT_EQ(r.temperature, TSAT(P, scratch));
        EXPECT_TRUE(r.solverMessage.isBlank());
    }
    {
        // Enthalpy of the saturated vapour: HG - HF over itself is exactly one.
        const StateRecord r = solve({6, P, 100.0f, 0.0f, HG(P, scratch), 1e-5f, 50});
        EXPECT_EQ(r.region, Region::Saturated);
        EXPECT_EQ(r.iterations, 0);
        EXPECT_EQ(r.properties.quality, 1.0f);
    }
    {
        // With T known the line is met at Psat(T), which becomes the pressure.
        const float T = 200.0f;
        const float Ps = PSAT(T, scratch);
        const float hMid = (HF(Ps, scratch) + HG(Ps, scratch)) / 2;
        const StateRecord r = solve({7, 1.0f, T, 0.0f, hMid, 1e-5f, 50});
        EXPECT_EQ(r.region, Region::Saturated);
        EXPECT_EQ(r.iterations, 0);
        EXPECT_EQ(r.pressure, Ps);
        EXPECT_EQ(r.properties.psatOfT, PSAT(r.temperature, scratch));
    }
}

TEST(InversionStopping, MaximumEndsTheLoopWithItsMessage) {
    const StateRecord target = pressureTemperature(10.0f, 200.0f);
    const float h = target.properties.h;
    const float rho = target.properties.rho;
    struct Case {
        Inversion in;
        std::int32_t count;
    };
    const Case cases[] = {
        // A maximum of one: one pass and the message, even from the answer itself.
        {{6, 10.0f, 200.0f, 0.0f, h, 1.0f, 1}, 1},
        {{3, 10.0f, 200.0f, rho, h, 1.0f, 1}, 1},
        // A maximum of zero or less behaves as one.
        {{6, 10.0f, 150.0f, 0.0f, h, 1e-5f, 0}, 1},
        {{4, 10.0f, 150.0f, rho, 0.0f, 1e-5f, -3}, 1},
        // A tolerance of zero runs to the maximum (unless the residuals vanish
        // exactly, which the two-dimensional loop can reach).
        {{6, 10.0f, 150.0f, 0.0f, h, 0.0f, 40}, 40},
    };
    for (const Case& c : cases) {
        const StateRecord r = solve(c.in);
        EXPECT_EQ(r.iterations, c.count) << "FLAG " << c.in.flag;
        EXPECT_EQ(message(r), maximumUsed) << "FLAG " << c.in.flag;
        EXPECT_EQ(r.region, Region::Subcooled) << "FLAG " << c.in.flag;
    }
}

TEST(InversionStopping, ConvergenceBeforeTheMaximumLeavesNoMessage) {
    const StateRecord target = pressureTemperature(10.0f, 200.0f);
    const StateRecord r = solve({6, 10.0f, 150.0f, 0.0f, target.properties.h, 1e-5f, 200});
    EXPECT_GT(r.iterations, 1);
    EXPECT_LT(r.iterations, 200);
    EXPECT_TRUE(r.solverMessage.isBlank());
}

// A user's round trip: the density and enthalpy of a P & T state, entered with
// each FLAG from a start away from the answer, give back that P and T.
TEST(InversionRoundTrip, EachFlagRecoversPressureAndTemperature) {
    struct Target {
        float P;
        float T;
        float startP;
        float startT;
    };
    // Superheated targets keep their enthalpy below the 3000 kJ/kg limit of the
    // inputs, or the entered value would be another state's.
    const Target targets[] = {
        {10.0f, 200.0f, 8.0f, 180.0f},   // subcooled
        {15.0f, 300.0f, 12.0f, 280.0f},  // subcooled, near saturation
        {1.0f, 250.0f, 1.3f, 220.0f},    // superheated
        {5.0f, 300.0f, 4.0f, 290.0f},    // superheated, near saturation
    };
    for (const float tolerance : {1e-4f, 1e-6f}) {
        for (const Target& t : targets) {
            const StateRecord target = pressureTemperature(t.P, t.T);
            const float rho = target.properties.rho;
            const float h = target.properties.h;
            for (std::int32_t flag = 3; flag <= 7; ++flag) {
                // A liquid's enthalpy hardly depends on pressure: with T known, an
                // enthalpy just above HF(Psat) lies on the saturation line.
                if (flag == 7 && target.region == Region::Subcooled) continue;
                const bool knowsP = flag == 4 || flag == 6;
                const bool knowsT = flag == 5 || flag == 7;
                const float P = knowsP ? t.P : t.startP;
                const float T = knowsT ? t.T : t.startT;
                const StateRecord r = solve({flag, P, T, rho, h, tolerance, 500});
                const std::string where = "FLAG " + std::to_string(flag) + " at " +
                                          std::to_string(t.P) + " MPa, " + std::to_string(t.T) +
                                          " deg C, tolerance " + std::to_string(tolerance);
                EXPECT_EQ(r.region, target.region) << where;
                EXPECT_TRUE(r.solverMessage.isBlank()) << where;
                // The loop stops when the relative step is within the tolerance;
                // the state then lies within a few steps of the answer.
                const float slack = 20 * tolerance;
                EXPECT_NEAR(r.pressure, t.P, slack * t.P) << where;
                EXPECT_NEAR(r.temperature, t.T, slack * t.T) << where;
            }
        }
    }
}

TEST(InversionRoundTrip, SaturatedMixtureFromDensityAndEnthalpy) {
    // A two-phase mixture of known density and enthalpy, found from a start in
    // the subcooled region: the region follows the branch of the last pass.
    StateRecord mixture;
    mixture.pressure = 1.0f;
    mixture.flag = 1;
    mixture.choice = 3;
    mixture.properties.quality = 0.3f;
    MessageLine messages;
    solveState(mixture, 0.5f, messages);
    const float rho = mixture.properties.rho;
    const float h = mixture.properties.h;

    const StateRecord first = solve({3, 15.0f, 150.0f, rho, h, 1e-6f, 1});
    EXPECT_EQ(first.region, Region::Subcooled);

    const StateRecord r = solve({3, 15.0f, 150.0f, rho, h, 1e-6f, 500});
    EXPECT_EQ(r.region, Region::Saturated);
    EXPECT_TRUE(r.solverMessage.isBlank());
    EXPECT_NEAR(r.pressure, 1.0f, 1e-4f);
    MessageLine scratch;
    EXPECT_EQ(r.temperature, TSAT(r.pressure, scratch));
    // The given enthalpy is put back after every two-phase pass.
    EXPECT_EQ(r.properties.rho, rho);
    EXPECT_NEAR(r.properties.quality, 0.3f, 1e-3f);
}

TEST(InversionLimits, FarStartKeepsEveryIterateInRange) {
    const StateRecord target = pressureTemperature(15.0f, 250.0f);
    const float rho = target.properties.rho;
    for (std::int32_t maximum = 1; maximum <= 30; ++maximum) {
        const StateRecord r = solve({5, 0.01f, 250.0f, rho, 0.0f, 1e-6f, maximum});
        EXPECT_GE(r.pressure, 0.002f) << maximum;
        EXPECT_LE(r.pressure, 21.5f) << maximum;
        EXPECT_EQ(r.region, Region::Subcooled);
    }
    const StateRecord r = solve({5, 0.01f, 250.0f, rho, 0.0f, 1e-6f, 500});
    EXPECT_NEAR(r.pressure, 15.0f, 15.0f * 2e-5f);
}

// The vapour fits have no value below the saturation line. A start there (the
// unknown typed as 0, say) is moved onto the line, and the answer is the one
// from a good start.
TEST(InversionStart, VapourLoopsStartOnTheSaturationLine) {
    const StateRecord target = pressureTemperature(1.0f, 300.0f);
    const float rho = target.properties.rho;
    const float h = target.properties.h;
    struct Case {
        Inversion bad;
        Inversion good;
    };
    const Case cases[] = {
        {{6, 1.0f, 0.0f, 0.0f, h, 1e-6f, 200}, {6, 1.0f, 280.0f, 0.0f, h, 1e-6f, 200}},
        {{4, 1.0f, 0.0f, rho, 0.0f, 1e-6f, 200}, {4, 1.0f, 280.0f, rho, 0.0f, 1e-6f, 200}},
        {{7, 21.5f, 300.0f, 0.0f, h, 1e-6f, 200}, {7, 0.9f, 300.0f, 0.0f, h, 1e-6f, 200}},
        {{5, 21.5f, 300.0f, rho, 0.0f, 1e-6f, 200}, {5, 0.9f, 300.0f, rho, 0.0f, 1e-6f, 200}},
        {{3, 1.0f, 50.0f, rho, h, 1e-6f, 200}, {3, 0.9f, 280.0f, rho, h, 1e-6f, 200}},
    };
    for (const Case& c : cases) {
        const StateRecord bad = solve(c.bad);
        const StateRecord good = solve(c.good);
        const std::string where = "FLAG " + std::to_string(c.bad.flag);
        ASSERT_TRUE(std::isfinite(bad.pressure) && std::isfinite(bad.temperature)) << where;
        EXPECT_TRUE(std::isfinite(bad.properties.h)) << where;
        EXPECT_EQ(bad.region, Region::Superheated) << where;
        EXPECT_TRUE(bad.solverMessage.isBlank()) << where;
        EXPECT_NEAR(bad.pressure, good.pressure, 1e-5f * good.pressure) << where;
        EXPECT_NEAR(bad.temperature, good.temperature, 1e-5f * good.temperature) << where;
    }
}

// Close to saturation at high pressure the vapour slopes have no value (a root
// of a negative number). The loop stops in the pass that meets one, keeps that
// pass's P, T and region, and says why; nothing undefined is iterated on.
TEST(InversionStart, UndefinedFitStopsTheLoop) {
    MessageLine scratch;
    const float P = 20.0f;
    const float h = HG(P, scratch) + 20.0f;
    const float Ts = TSAT(P, scratch);
    struct Case {
        Inversion in;
        float T;  // where the pass stopped
    };
    const Case cases[] = {
        {{6, P, 0.0f, 0.0f, h, 1e-5f, 100}, Ts},
        {{3, P, 370.0f, 100.0f, h, 1e-5f, 100}, 370.0f},
    };
    for (const Case& c : cases) {
        const StateRecord r = solve(c.in);
        const std::string where = "FLAG " + std::to_string(c.in.flag);
        EXPECT_EQ(message(r), " ITERATION STOPPED: PROPERTY FIT UNDEFINED") << where;
        EXPECT_EQ(r.solverMessage.view().size(), 70u);
        EXPECT_EQ(r.iterations, 1) << where;
        EXPECT_EQ(r.region, Region::Superheated) << where;
        EXPECT_EQ(r.pressure, P) << where;
        EXPECT_EQ(r.temperature, c.T) << where;
    }
}

TEST(InversionStopping, UnboundedErrorAloneRunsToTheMaximum) {
    // An enthalpy limited to 0 makes |dH / h| infinite in every pass; the
    // residuals themselves stay finite, so the loop runs on to its maximum.
    const StateRecord r = solve({6, 1.0f, 50.0f, 0.0f, -5.0f, 1e-3f, 30});
    EXPECT_EQ(r.iterations, 30);
    EXPECT_EQ(message(r), maximumUsed);
    EXPECT_EQ(r.region, Region::Subcooled);
}

TEST(InverseJacobian, InvertsThePartialDerivativesOfEachPhase) {
    struct Case {
        InverseJacobian (*inverse)(float, float, MessageLine&);
        float P;
        float T;
    };
    const Case cases[] = {
        {subcooledInverseJacobian, 10.0f, 200.0f},
        {subcooledInverseJacobian, 1.0f, 50.0f},
        {superheatedInverseJacobian, 1.0f, 300.0f},
        {superheatedInverseJacobian, 10.0f, 400.0f},
    };
    for (const Case& c : cases) {
        // The coefficients are checked on the record, whose evaluators store the
        // partial derivatives: (a b; c d) times (rhoP rhoT; hP hT) is the unit.
        const StateRecord r = pressureTemperature(c.P, c.T);
        const DerivativeValues& d = r.derivatives;
        const bool liquid = r.region == Region::Subcooled;
        const double rhoP = liquid ? d.drhoDpLiquid : d.drhoDpVapour;
        const double rhoT = liquid ? d.drhoDtLiquid : d.drhoDtVapour;
        const double hP = liquid ? d.dhDpLiquid : d.dhDpVapour;
        const double hT = liquid ? d.dhDtLiquid : d.dhDtVapour;
        MessageLine messages;
        const InverseJacobian j = c.inverse(c.P, c.T, messages);
        EXPECT_NEAR(j.a * rhoP + j.b * hP, 1.0, 1e-5) << c.P << ", " << c.T;
        EXPECT_NEAR(j.a * rhoT + j.b * hT, 0.0, 1e-5 * std::fabs(j.a * rhoT)) << c.P;
        EXPECT_NEAR(j.c * rhoP + j.d * hP, 0.0, 1e-5 * std::fabs(j.c * rhoP)) << c.P;
        EXPECT_NEAR(j.c * rhoT + j.d * hT, 1.0, 1e-5) << c.P << ", " << c.T;
    }
}

}  // namespace
}  // namespace h2oprops
