// Writes the comparison of the two inversion methods over the round-trip grid
// as a Markdown table: per FLAG and region of the original state, how many
// cases each method returned to the original, stopped at its maximum, or
// answered with another state, and how many the bracketed method reported as
// having no state or more than one.
//
//   build/inversion_comparison            the table
//   build/inversion_comparison --cases    one line per case not found again
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <tuple>

#include "solver/jump_cases.h"
#include "solver/pair_trips.h"
#include "solver/round_trips.h"

namespace {

using namespace h2oprops;
using namespace h2oprops::roundtrip;

// Tally of the cases whose known values are the original's own, used for one FLAG and region and
// again for the sum of them. Each method adds to at most one of its own columns per case.
struct Counts {
    int cases = 0;
    int newtonFound = 0;
    int newtonMaximum = 0;
    int newtonWrong = 0;
    int bracketedFound = 0;
    int bracketedNoState = 0;
    int bracketedAmbiguous = 0;
    int bracketedWrong = 0;
};

// Cases whose known values are not the original's own: how often each method
// answers with a state of the pair, and how often with something else.
// (Then the pairs at the fits' piece ends, per FLAG: inside a jump's gap, in a
// band met on both sides, just outside; how many the bracketed method answers
// with the right outcome and reason.)
struct Others {
    // The three Newton counts add up to this number, and so do the three bracketed ones, because
    // each chain of tests in the second add ends in an else.
    int cases = 0;
    int newtonOfThePair = 0;
    int newtonMaximum = 0;
    int newtonNotOfThePair = 0;
    int bracketedOfThePair = 0;
    int bracketedNoState = 0;
    int bracketedNotOfThePair = 0;
};

// Each comparison adds 0 or 1, so a case Newton found and the bracketed method gave no state for
// raises cases, newtonFound and bracketedNoState by one. A result without a column here, such as
// NoState from Newton, raises cases alone, so a method's columns can sum to less than cases.
void add(Counts& k, const Trial& newton, const Trial& bracketed) {
    ++k.cases;
    k.newtonFound += newton.result == Result::Found;
    k.newtonMaximum += newton.result == Result::Maximum;
    k.newtonWrong += newton.result == Result::Wrong;
    k.bracketedFound += bracketed.result == Result::Found;
    k.bracketedNoState += bracketed.result == Result::NoState;
    k.bracketedAmbiguous += bracketed.result == Result::Ambiguous;
    k.bracketedWrong += bracketed.result == Result::Wrong;
}

// Found and Wrong are not consulted here, since they do not say whether an answer fits a pair that
// is not the original's own. The record itself is tested against the pair instead.
void add(Others& k, const Case& c, const Trial& newton, const Trial& bracketed) {
    ++k.cases;
    // Tested first, so that the record of a run stopped at its maximum counts neither for nor
    // against the pair.
    if (newton.result == Result::Maximum) {
        ++k.newtonMaximum;
    } else if (reproducesPair(c, newton.record)) {
        ++k.newtonOfThePair;
    } else {
        ++k.newtonNotOfThePair;
    }
    // Only NoState has a column of its own. An Ambiguous result goes on to the test of its record
    // and is counted by whether that reproduces the pair.
    if (bracketed.result == Result::NoState) {
        ++k.bracketedNoState;
    } else if (reproducesPair(c, bracketed.record)) {
        ++k.bracketedOfThePair;
    } else {
        ++k.bracketedNotOfThePair;
    }
}

// The default also takes in any enumerator added later, which would be listed as ambiguous until
// it gets its own case.
const char* resultName(Result r) {
    switch (r) {
        case Result::Found:
            return "found";
        case Result::Maximum:
            return "maximum";
        case Result::Wrong:
            return "wrong";
        case Result::NoState:
            return "no-state";
        default:
            return "ambiguous";
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Only the first argument is looked at, and anything other than --cases gives the tables.
    const bool listCases = argc > 1 && std::strcmp(argv[1], "--cases") == 0;
    // Keyed by FLAG, then by the region's number, which also sets the order of the printed rows. A
    // combination that no case falls in gets no row.
    std::map<std::tuple<int, int>, Counts> table;
    std::map<int, Others> others;
    Counts total;
    for (const Case& c : grid()) {
        const Trial newton = run(c, InversionMethod::Newton);
        const Trial bracketed = run(c, InversionMethod::Bracketed);
        // Decides which table the case belongs to. The total takes in only the own cases, so the
        // row "all" leaves out those counted in others.
        const bool own = pairIsTheOriginals(c);
        if (own) {
            add(table[{c.flag, static_cast<int>(c.original.region)}], newton, bracketed);
            add(total, newton, bracketed);
        } else {
            add(others[c.flag], c, newton, bracketed);
        }
        // The bracketed result alone selects the lines: a case that only Newton missed is not
        // listed, while one with own 0 can be. The region printed is that of the bracketed answer,
        // not of the original.
        if (listCases && bracketed.result != Result::Found) {
            std::printf("%s own %d: newton %s; bracketed %s P %.9g T %.9g region %d [%s]\n",
                        c.group.c_str(), own, resultName(newton.result),
                        resultName(bracketed.result), bracketed.record.pressure,
                        bracketed.record.temperature, static_cast<int>(bracketed.record.region),
                        std::string(bracketed.record.solverMessage.trimmed()).c_str());
        }
    }
    // The whole grid has been run by now, and the tables are left out so that the output holds
    // nothing but case lines.
    if (listCases) return 0;
    std::printf(
        "| FLAG | region | cases | Newton found | Newton maximum | Newton wrong state "
        "| bracketed found | bracketed no-state | bracketed ambiguous | bracketed wrong "
        "state |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    // The region comes as text so that the closing row can pass "all". The order of the arguments
    // must match the heading printed above.
    auto row = [](const char* flag, const std::string& region, const Counts& k) {
        std::printf("| %s | %s | %d | %d | %d | %d | %d | %d | %d | %d |\n", flag, region.c_str(),
                    k.cases, k.newtonFound, k.newtonMaximum, k.newtonWrong, k.bracketedFound,
                    k.bracketedNoState, k.bracketedAmbiguous, k.bracketedWrong);
    };
    for (const auto& [key, k] : table) {
        row(std::to_string(std::get<0>(key)).c_str(),
            regionLabel(static_cast<Region>(std::get<1>(key))), k);
    }
    row("all", "all", total);
    std::printf("\nCases whose known values are not the original's own:\n\n");
    std::printf(
        "| FLAG | cases | Newton: a state of the pair | Newton maximum | Newton: not a "
        "state of the pair | bracketed: a state of the pair | bracketed no-state | "
        "bracketed: not a state of the pair |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (const auto& [flag, k] : others) {
        std::printf("| %d | %d | %d | %d | %d | %d | %d | %d |\n", flag, k.cases, k.newtonOfThePair,
                    k.newtonMaximum, k.newtonNotOfThePair, k.bracketedOfThePair, k.bracketedNoState,
                    k.bracketedNotOfThePair);
    }
    // The first three split the pairs by expected outcome, while right counts across all three and
    // is to be read against their sum.
    struct AtJumps {
        int gap = 0;
        int band = 0;
        int outside = 0;
        int right = 0;
    };
    std::map<int, AtJumps> atJumps;
    for (const jumps::Case& c : jumps::cases()) {
        AtJumps& k = atJumps[c.flag];
        k.gap += c.expect == jumps::Expect::Gap;
        k.band += c.expect == jumps::Expect::Several;
        k.outside += c.expect == jumps::Expect::Found;
        // Receives the explanation from jumps::right, which is dropped here, as only the verdict
        // is counted.
        std::string why;
        k.right += jumps::right(c, why);
    }
    std::printf("\nPairs at the fits' piece ends (bracketed, the phase imposed):\n\n");
    std::printf(
        "| FLAG | in a jump's gap | in a band of two states | just outside | right outcome and "
        "reason |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const auto& [flag, k] : atJumps) {
        std::printf("| %d | %d | %d | %d | %d |\n", flag, k.gap, k.band, k.outside, k.right);
    }

    // The pairs without a FLAG over the originals of the grid.
    struct PairCounts {
        int cases = 0;
        int original = 0;
        int other = 0;
        int ambiguous = 0;
        int noState = 0;
        // A part of noState, not a further outcome: with 10 cases, 7 original and 3 noState, a
        // lost of 2 means two of those three.
        int lost = 0;
        int notThePair = 0;
    };
    // The first key is the pair's index in pairs, so rows follow the order of that list rather
    // than the names, and the list must stay unchanged until the rows are printed.
    std::map<std::tuple<int, int>, PairCounts> byPair;
    const std::vector<const PairInfo*> pairs = pairtrip::newPairs();
    for (const StateRecord& o : pairtrip::originals()) {
        for (std::size_t p = 0; p < pairs.size(); ++p) {
            // Skipped before anything is counted, so cases holds only originals that have this
            // pair.
            if (!pairtrip::hasPair(*pairs[p], o)) continue;
            const pairtrip::Trial t = pairtrip::run(*pairs[p], o);
            PairCounts& k = byPair[{static_cast<int>(p), static_cast<int>(o.region)}];
            ++k.cases;
            k.original += t.result == pairtrip::Result::Original;
            k.other += t.result == pairtrip::Result::OtherState;
            k.ambiguous += t.result == pairtrip::Result::Ambiguous;
            k.noState += t.result == pairtrip::Result::NoState;
            // singlesOut is asked only after a no-state result, as the && stops at any other.
            k.lost += t.result == pairtrip::Result::NoState && pairtrip::singlesOut(o);
            k.notThePair += t.result == pairtrip::Result::NotThePair;
        }
    }
    std::printf("\nPairs without a FLAG (bracketed) from the originals of the grid:\n\n");
    std::printf(
        "| pair | region | cases | found, the original | found, another state of the pair | "
        "ambiguous | no-state | of them singled out | not a state of the pair |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    for (const auto& [key, k] : byPair) {
        std::printf("| %s | %s | %d | %d | %d | %d | %d | %d | %d |\n",
                    std::string(pairs[static_cast<std::size_t>(std::get<0>(key))]->name).c_str(),
                    regionLabel(static_cast<Region>(std::get<1>(key))).c_str(), k.cases, k.original,
                    k.other, k.ambiguous, k.noState, k.lost, k.notThePair);
    }
    // The counts do not affect the exit code, so a script has to read the tables to notice a
    // change.
    return 0;
}
