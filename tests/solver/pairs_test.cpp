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
        for (const char* name : {"P,s", "T,s", "P,e", "T,e"}) {
            const PairInfo* pair = nullptr;
            for (const PairInfo& p : pairTable()) {
                if (p.name == name) pair = &p;
            }
            ASSERT_NE(pair, nullptr);
            const bool entropy = pair->matched == Quantity::Entropy;
            const float known = entropy ? o.properties.s : o.properties.e;
            // The saturation temperature of a mixture is not its own T.
            if (o.region == Region::Saturated && pair->fixed == Quantity::Temperature) continue;
            PairEntry entry{pair, pair->fixed == Quantity::Pressure ? o.pressure : o.temperature,
                            known};
            StateRecord record;
            MessageLine messages;
            const InversionOutcome outcome =
                solvePair(entry, Phase::Any, JumpSide::Any, record, messages);
            const std::string what = std::string(name) + " of P " + std::to_string(o.pressure) +
                                     " T " + std::to_string(o.temperature);
            ASSERT_NE(outcome.outcome, Outcome::NoState)
                << what << ": " << record.solverMessage.trimmed();
            const float got = entropy ? record.properties.s : record.properties.e;
            EXPECT_LE(std::fabs(got - known), 1e-4f * std::fabs(known) + 1e-4f) << what;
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
        {{{"h", 2900.0f}, {"s", 7.0f}}, -1, "h and s are not a known pair"},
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
