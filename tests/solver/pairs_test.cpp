// The pairs without a FLAG, (P, s), (T, s), (P, e), (T, e): fed the values of
// FLAG 0 and FLAG 1 states in every region, the bracketed search answers the
// direct evaluation of a state that holds the pair; the keyword rule of a
// state asked for without a FLAG, and its refusals.
#include "h2oprops/solver/pairs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "h2oprops/solver/entry.h"
#include "h2oprops/solver/keywords.h"
#include "solver/pair_trips.h"

namespace h2oprops {
namespace {

StateRecord direct(std::int32_t flag, float P, float second) {
    StateEntry entry;
    entry.flag = flag;
    entry.pressure = P;
    entry.volume = 1.0f;
    if (flag == 0) {
        entry.temperature = second;
    } else {
        entry.choice = 3;
        entry.choiceValue = second;
    }
    StateRecord record;
    MessageLine messages;
    solveEntry(entry, record, messages);
    return record;
}

template <class Group>
bool sameBits(const Group& a, const Group& b) {
    return std::memcmp(&a, &b, sizeof(Group)) == 0;
}

TEST(Pairs, EveryNewPairFindsAStateOfItsValuesShownAsItsDirectEvaluation) {
    std::vector<StateRecord> originals;
    for (const float P : {0.1f, 0.5f, 1.0f, 3.0f, 8.0f, 15.0f}) {
        for (const float T : {100.0f, 150.0f, 200.0f, 250.0f, 300.0f, 350.0f, 400.0f, 440.0f}) {
            originals.push_back(direct(0, P, T));
        }
        for (const float x : {0.0f, 0.3f, 0.9f}) originals.push_back(direct(1, P, x));
    }
    int found = 0;
    for (const StateRecord& o : originals) {
        for (const char* name : {"P,s", "T,s", "P,e", "T,e", "h,s", "rho,e"}) {
            const PairInfo* pair = nullptr;
            for (const PairInfo& p : pairTable()) {
                if (p.name == name) pair = &p;
            }
            ASSERT_NE(pair, nullptr);
            const auto valueOf = valueIn;
            const Quantity matched =
                pair->nested() ? (pair->first == pair->matched ? pair->second : pair->first)
                               : pair->matched;
            const float known = valueOf(o, matched);
            // The saturation temperature of a mixture is not its own T.
            if (o.region == Region::Saturated && pair->fixed == Quantity::Temperature) continue;
            PairEntry entry{pair, valueOf(o, pair->first), valueOf(o, pair->second)};
            StateRecord record;
            MessageLine messages;
            const InversionOutcome outcome =
                solvePair(entry, Phase::Any, JumpSide::Any, record, messages);
            const std::string what = std::string(name) + " of P " + std::to_string(o.pressure) +
                                     " T " + std::to_string(o.temperature);
            ASSERT_NE(outcome.outcome, Outcome::NoState)
                << what << ": " << record.solverMessage.trimmed();
            for (const Quantity q : {pair->first, pair->second}) {
                const float want = valueOf(o, q);
                EXPECT_LE(std::fabs(valueOf(record, q) - want), 1e-4f * std::fabs(want) + 1e-4f)
                    << what << " " << quantityKeyword(q);
            }
            (void)known;
            // Shown exactly as the direct evaluation shows the state found.
            const StateRecord again = record.region == Region::Saturated
                                          ? direct(1, record.pressure, record.properties.quality)
                                          : direct(0, record.pressure, record.temperature);
            EXPECT_TRUE(sameBits(record.properties, again.properties)) << what;
            found += outcome.outcome == Outcome::Found;
        }
    }
    EXPECT_GT(found, 0);
}

// Over the round-trip grid every answered state holds the pair, and every
// no-state answer names the bound it reached.
TEST(Pairs, RoundTripsOverTheGridAnswerOnlyStatesOfThePair) {
    for (const StateRecord& o : pairtrip::originals()) {
        for (const PairInfo* pair : pairtrip::newPairs()) {
            if (!pairtrip::hasPair(*pair, o)) continue;
            const pairtrip::Trial t = pairtrip::run(*pair, o);
            EXPECT_NE(t.result, pairtrip::Result::NotThePair)
                << pair->name << " of P " << o.pressure << " T " << o.temperature << ": P "
                << t.record.pressure << " T " << t.record.temperature;
            if (t.result == pairtrip::Result::NoState) {
                EXPECT_NE(t.outcome.limit, Limit::None) << pair->name;
                EXPECT_FALSE(t.record.solverMessage.isBlank()) << pair->name;
            }
        }
    }
}

// The nested pairs find every state of the grid that their values single
// out: the original itself or, where the pair has several, an ambiguous
// answer that names the others. Near the line, the lowest pressure of a fit,
// the limits and the critical point a coarse scan passes over such a state;
// below 0.005 MPa, within a few kelvin of the line, the vapour's inner fit
// turns, and a pressure holds two vapour temperatures of the inner value.
TEST(Pairs, NestedPairsLoseNoStateTheirValuesSingleOut) {
    for (const char* name : {"h,s", "rho,e"}) {
        const PairInfo* pair = nullptr;
        for (const PairInfo* p : pairtrip::newPairs()) {
            if (p->name == name) pair = p;
        }
        ASSERT_NE(pair, nullptr);
        for (const StateRecord& o : pairtrip::originals()) {
            if (!pairtrip::hasPair(*pair, o) || !pairtrip::singlesOut(o)) continue;
            const pairtrip::Trial t = pairtrip::run(*pair, o);
            EXPECT_NE(t.result, pairtrip::Result::NoState)
                << name << " of P " << o.pressure << " T " << o.temperature << " region "
                << static_cast<int>(o.region) << " quality " << o.properties.quality << ": "
                << t.record.solverMessage.trimmed();
        }
    }
}

// A nested pair leaves the liquid unsearched where another region holds a
// state and the pair's values lie beyond any liquid state's (above the
// highest liquid enthalpy or energy, below the lowest density, above the
// highest entropy): beside the hottest liquid and the densest mixtures, where
// those bounds are nearest, every liquid state that the liquid alone finds
// is still returned or named among the others.
TEST(Pairs, NestedPairsNameEveryLiquidStateBesideTheirBounds) {
    std::vector<StateRecord> originals;
    for (const float T : {330.0f, 345.0f, 355.0f, 357.0f}) {
        for (const float P : {0.0f, 18.0f, 21.5f}) {
            // 0: just above the saturation pressure of T.
            const float Ps = direct(0, 1.0f, T).properties.psatOfT;
            originals.push_back(direct(0, P > 0 ? P : Ps * 1.001f, T));
        }
    }
    for (const float P : {12.0f, 15.0f, 17.0f, 18.0f, 19.0f}) {
        for (const float x : {0.0f, 0.02f, 0.05f}) originals.push_back(direct(1, P, x));
    }
    int liquids = 0;
    for (const StateRecord& o : originals) {
        for (const PairInfo* pair : pairtrip::newPairs()) {
            if (!pair->nested()) continue;
            PairEntry entry{pair, valueIn(o, pair->first), valueIn(o, pair->second)};
            MessageLine messages;
            StateRecord any;
            const InversionOutcome outcome =
                solvePair(entry, Phase::Any, JumpSide::Any, any, messages);
            StateRecord liquid;
            if (solvePair(entry, Phase::Liquid, JumpSide::Any, liquid, messages).outcome ==
                Outcome::NoState) {
                continue;
            }
            ++liquids;
            if (any.region == Region::Subcooled) continue;
            const bool same = std::fabs(any.pressure - liquid.pressure) <= 1e-5f * any.pressure &&
                              std::fabs(any.temperature - liquid.temperature) <= 1e-3f;
            EXPECT_TRUE(same || outcome.others.liquid)
                << pair->name << " of P " << o.pressure << " T " << o.temperature
                << ": liquid at P " << liquid.pressure << " T " << liquid.temperature
                << " not named";
        }
    }
    EXPECT_GT(liquids, 0);
}

// Where a fit turns within one scan interval and crosses the known value and
// back, no interval changes sign: the turn is sought beside the scan point
// nearest to zero. At 17.99 MPa the vapour entropy fit has no value up to
// about 357.5 deg C and falls to a least value at about 358.02 deg C, so that
// the entropy of the vapour at 357.99 deg C is met again 0.05 K higher; at
// 0.003 MPa the vapour energy falls to its least value at 26.89 deg C, the
// state asked for.
TEST(Pairs, AFitThatTurnsWithinAScanIntervalStillGivesItsStates) {
    struct Row {
        const char* pair;
        float first;
        float second;
        Outcome outcome;
        float below;  // the temperature found, and with side=above
        float above;
    };
    const Row rows[] = {
        {"P,s", 17.99f, 5.20308208f, Outcome::Ambiguous, 357.989f, 358.045f},
        {"P,e", 0.00297620636f, 2656.51465f, Outcome::Found, 26.89f, 26.89f},
    };
    for (const Row& row : rows) {
        const PairInfo* pair = nullptr;
        for (const PairInfo* p : pairtrip::newPairs()) {
            if (p->name == row.pair) pair = p;
        }
        ASSERT_NE(pair, nullptr);
        const PairEntry entry{pair, row.first, row.second};
        for (const JumpSide side : {JumpSide::Any, JumpSide::Above}) {
            StateRecord record;
            MessageLine messages;
            const InversionOutcome outcome = solvePair(entry, Phase::Any, side, record, messages);
            EXPECT_EQ(outcome.outcome, row.outcome) << row.pair;
            EXPECT_EQ(record.region, Region::Superheated) << row.pair;
            const float T = side == JumpSide::Above ? row.above : row.below;
            EXPECT_NEAR(record.temperature, T, 0.005f) << row.pair;
            EXPECT_TRUE(pairtrip::holds(valueIn(record, pair->second), row.second)) << row.pair;
        }
    }
}

TEST(Pairs, WithoutAFlagTheKnownValuesNameThePair) {
    struct Row {
        std::vector<NamedInput> inputs;
        std::int32_t flag;    // -1: a pair without a FLAG
        const char* refused;  // nullptr when taken
    };
    const std::vector<Row> rows = {
        {{{"P", 1.0f}, {"h", 2900.0f}}, 6, nullptr},
        {{{"rho", 5.0f}, {"h", 2900.0f}, {"tol", 1e-5f}}, 3, nullptr},
        {{{"T", 300.0f}, {"P", 1.0f}}, 0, nullptr},
        {{{"s", 7.0f}, {"P", 1.0f}, {"V", 2.0f}}, -1, nullptr},
        {{{"T", 300.0f}, {"e", 2600.0f}}, -1, nullptr},
        {{{"P", 1.0f}}, -1, "names exactly two known values"},
        {{{"P", 1.0f}, {"T", 300.0f}, {"h", 2900.0f}}, -1, "got 3 (P, T, h)"},
        {{{"s", 7.0f}, {"e", 2500.0f}}, -1, "s and e are not a known pair"},
        {{{"h", 2900.0f}, {"s", 7.0f}}, -1, nullptr},
        {{{"P", 1.0f}, {"s", 7.0f}, {"maxiter", std::int32_t{9}}}, -1, "not maxiter"},
        {{{"P", 1.0f}, {"s", 7.0f}, {"Q", 1.0f}}, -1, "unknown keyword 'Q'"},
    };
    for (const Row& row : rows) {
        std::int32_t flag = -2;
        std::string error;
        const std::optional<PairEntry> entry = pairFromInputs(row.inputs, flag, error);
        if (row.refused != nullptr) {
            EXPECT_NE(error.find(row.refused), std::string::npos) << error;
            EXPECT_FALSE(entry);
            continue;
        }
        EXPECT_EQ(error, "");
        EXPECT_EQ(flag, row.flag);
        EXPECT_EQ(entry.has_value(), row.flag < 0);
    }
    // The values reach the pair in its own order.
    std::int32_t flag = 0;
    std::string error;
    const std::vector<NamedInput> inputs = {{"s", 7.0f}, {"P", 1.0f}, {"V", 2.0f}};
    const std::optional<PairEntry> entry = pairFromInputs(inputs, flag, error);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->pair->name, "P,s");
    EXPECT_EQ(entry->first, 1.0f);
    EXPECT_EQ(entry->second, 7.0f);
    EXPECT_EQ(entry->volume, 2.0f);
}

TEST(Pairs, EveryPairIsOneRowAndEveryFlagPairHasItsFlag) {
    for (const PairInfo& pair : pairTable()) {
        EXPECT_EQ(findPair(pair.second, pair.first), &pair) << pair.name;
        EXPECT_EQ(std::string(pair.name), std::string(quantityKeyword(pair.first)) + "," +
                                              std::string(quantityKeyword(pair.second)));
        if (pair.flag >= 0) {
            EXPECT_EQ(pairOfFlag(pair.flag), &pair);
        }
    }
    EXPECT_EQ(pairOfFlag(1), nullptr);
}

}  // namespace
}  // namespace h2oprops
