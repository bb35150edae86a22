// Passes of one inversion over the benchmark's originals, as one process: for
// instruction counts (callgrind) and whole-process timings of a pair without
// a FLAG against bracketed FLAG 6 (farm-bench --vs).
//
//   h2oprops_pair_passes PAIR PASSES
//
// PAIR is a pair without a FLAG as a request names it (h,s or rho,e, ...) or
// 6 for the bracketed FLAG 6 entries. One pass first (it spreads the bounds
// the pairs use), then PASSES passes in h2oprops_measured_passes, which
// `valgrind --tool=callgrind --toggle-collect=h2oprops_measured_passes` counts.
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "h2oprops/correlations/message_line.h"
#include "h2oprops/solver/bracketed.h"
#include "h2oprops/solver/pairs.h"
#include "h2oprops/solver/solver.h"
#include "inversion_entries.h"

namespace {

using namespace h2oprops;

struct Passes {
    std::vector<StateRecord> flagSix;
    std::vector<PairEntry> pairs;
};

void pass(const Passes& work, MessageLine& messages) {
    const SolveOptions options{InversionMethod::Bracketed, Phase::Any};
    for (const StateRecord& e : work.flagSix) {
        StateRecord record = e;
        solveEntered(record, options, messages);
    }
    for (const PairEntry& e : work.pairs) {
        StateRecord record;
        solvePair(e, Phase::Any, JumpSide::Any, record, messages);
    }
}

}  // namespace

extern "C" __attribute__((noinline)) void h2oprops_measured_passes(const Passes* work, int passes) {
    MessageLine messages;
    for (int p = 0; p < passes; ++p) pass(*work, messages);
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: h2oprops_pair_passes PAIR PASSES\n");
        return 2;
    }
    const std::string_view name = argv[1];
    const int passes = std::atoi(argv[2]);
    Passes work;
    if (name == "6") {
        work.flagSix = entries(6);
    } else {
        const PairInfo* chosen = nullptr;
        for (const PairInfo& pair : pairTable()) {
            if (pair.flag < 0 && pair.name == name) chosen = &pair;
        }
        if (chosen == nullptr) {
            std::fprintf(stderr, "h2oprops_pair_passes: no pair without a FLAG named %s\n",
                         argv[1]);
            return 2;
        }
        for (const StateRecord& o : originalStates()) {
            work.pairs.push_back({chosen, valueIn(o, chosen->first), valueIn(o, chosen->second)});
        }
    }
    MessageLine messages;
    pass(work, messages);
    h2oprops_measured_passes(&work, passes);
    std::printf("%zu entries, %d passes\n", work.flagSix.size() + work.pairs.size(), passes);
    return 0;
}
