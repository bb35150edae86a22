// The bracketed inversion over a dense grid of round trips: compressed liquid,
// mixtures and superheated vapour at 28 pressures from 0.002 to 21.5 MPa
// (the limits, 18 MPa where the liquid fits change form, the near-critical
// range), each at its lowest and highest temperature, spread evenly, and just
// off the saturation line, fed back to FLAG 3 to 7.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "solver/round_trips.h"

namespace h2oprops {
namespace {

using namespace roundtrip;

Phase phaseOf(Region region) {
    switch (region) {
        case Region::Subcooled:
            return Phase::Liquid;
        case Region::Saturated:
            return Phase::Mixture;
        default:
            return Phase::Vapour;
    }
}

// An ambiguous answer is true when every phase it names holds a state of the
// pair, and imposing the original's phase gives the original back (or, when
// that phase itself holds several, a state of the pair).
void checkAmbiguous(const Case& c, const Trial& r) {
    const PhaseSet& others = r.outcome.others;
    const std::pair<bool, Phase> named[] = {
        {others.liquid, Phase::Liquid},
        {others.mixture, Phase::Mixture},
        {others.vapour, Phase::Vapour},
    };
    for (const auto& [listed, phase] : named) {
        if (!listed) continue;
        const Trial other = run(c, InversionMethod::Bracketed, phase);
        EXPECT_NE(other.result, Result::NoState) << c.group << " imposed " << phaseName(phase);
        EXPECT_TRUE(reproducesPair(c, other.record)) << c.group << " imposed " << phaseName(phase);
    }
    const Trial own = run(c, InversionMethod::Bracketed, phaseOf(c.original.region));
    if (own.result == Result::Ambiguous) {
        EXPECT_TRUE(own.outcome.severalInPhase) << c.group;
        EXPECT_TRUE(reproducesPair(c, own.record)) << c.group;
    } else {
        EXPECT_EQ(own.result, Result::Found)
            << c.group << " with its own phase imposed: P " << own.record.pressure << " T "
            << own.record.temperature;
    }
}

TEST(RoundTripGrid, BracketedFindsTheStateOrSaysWhyNot) {
    int cases = 0;
    int own = 0;
    int found = 0;
    int ambiguous = 0;
    int noState = 0;
    for (const Case& c : grid()) {
        ++cases;
        const Trial r = run(c, InversionMethod::Bracketed);
        // Whatever the pair, a state answered is a state of the pair.
        if (r.result != Result::NoState) {
            EXPECT_TRUE(reproducesPair(c, r.record))
                << c.group << ": returned P " << r.record.pressure << " T " << r.record.temperature
                << " region " << regionLabel(r.record.region);
        } else {
            EXPECT_EQ(r.record.region, Region::NoState) << c.group;
            EXPECT_FALSE(r.record.solverMessage.isBlank()) << c.group;
        }
        found += r.result == Result::Found;
        ambiguous += r.result == Result::Ambiguous;
        noState += r.result == Result::NoState;
        if (!pairIsTheOriginals(c)) continue;
        ++own;
        switch (r.result) {
            case Result::Found:
                break;
            case Result::Ambiguous:
                checkAmbiguous(c, r);
                break;
            case Result::Wrong:
                ADD_FAILURE() << c.group << ": returned P " << r.record.pressure << " T "
                              << r.record.temperature << " region " << regionLabel(r.record.region);
                break;
            default:
                ADD_FAILURE() << c.group << ": " << r.record.solverMessage.trimmed();
                break;
        }
    }
    std::printf(
        "%d round trips, %d with the original's own pair; found %d, ambiguous %d, "
        "no state %d\n",
        cases, own, found, ambiguous, noState);
    // The grid is dense: every region, every FLAG and both limits take part.
    EXPECT_GT(cases, 5000);
}

// The tolerance is how narrow the bracket around the unknown ends, not
// whether the pair has a state: a looser one may give a less exact state of
// the pair, never none where the default finds one.
TEST(RoundTripGrid, ALooserToleranceNeverLosesAState) {
    const float tolerances[] = {1e-7f, 1e-4f, 0.05f, 0.1f, 1.0f};
    for (const Case& c : grid()) {
        if (!pairIsTheOriginals(c)) continue;
        const Trial usual = run(c, InversionMethod::Bracketed);
        if (usual.result == Result::NoState) continue;
        for (const float tol : tolerances) {
            StateRecord record = entered(c);
            record.tolerance = tol;
            MessageLine messages;
            const InversionOutcome outcome = solveEntered(
                record, SolveOptions{InversionMethod::Bracketed, Phase::Any}, messages);
            ASSERT_NE(outcome.outcome, Outcome::NoState)
                << c.group << " tol " << tol << ": " << record.solverMessage.trimmed();
            if (outcome.outcome != Outcome::Found || usual.result != Result::Found ||
                record.region != usual.record.region) {
                continue;
            }
            // The state lies within the tolerance of the one the default finds.
            const bool pressureUnknown = c.flag == 3 || c.flag == 5 || c.flag == 7;
            const float x = pressureUnknown ? record.pressure : record.temperature;
            const float y = pressureUnknown ? usual.record.pressure : usual.record.temperature;
            EXPECT_LE(std::fabs(x - y), 2.0f * (tol + tolerance) * std::fabs(y) + 4.0f * ulp(y))
                << c.group << " tol " << tol;
        }
    }
}

}  // namespace
}  // namespace h2oprops
