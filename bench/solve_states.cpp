// The library's own solve of many FLAG 0 states, for the Python benchmark to
// time states() against in the same run: reads N, then N pressures and N
// temperatures as float32 from standard input, then one letter for each pass
// to time: 'd' solves every state as states() does (a fresh record and
// warning line each, then the inputs the ranges moved), each record dropped;
// 'k' the same into a vector of records allocated in the pass, as a caller
// that keeps the results does. Each pass's seconds are printed on a line of
// their own as soon as it is done, so that the caller can take turns with its
// own timings and compare passes made side by side.
//
//     h2oprops_solve_states < states.bin
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <vector>

#include "h2oprops/correlations/message_line.h"
#include "h2oprops/solver/entry.h"
#include "h2oprops/solver/keywords.h"
#include "h2oprops/solver/state_record.h"

namespace {

using namespace h2oprops;

struct Passes {
    std::vector<StateEntry> entries;
    float sum = 0;
    std::size_t limited = 0;

    // Every state solved, each record dropped.
    double dropped() {
        const auto start = std::chrono::steady_clock::now();
        for (const StateEntry& entry : entries) {
            StateRecord record;
            MessageLine messages;
            solveEntry(entry, SolveOptions{}, record, messages);
            limited += limitedInputs(entry).size();
            sum += record.properties.h;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        return took.count();
    }

    // Every state solved into a vector of records allocated in the pass.
    double kept() {
        const std::size_t n = entries.size();
        const auto start = std::chrono::steady_clock::now();
        std::vector<StateRecord> records(n);
        std::vector<MessageLine> lines(n);
        for (std::size_t i = 0; i < n; ++i) {
            solveEntry(entries[i], SolveOptions{}, records[i], lines[i]);
            limited += limitedInputs(entries[i]).size();
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (n > 0) sum += records[n / 2].properties.h;
        return took.count();
    }
};

}  // namespace

int main() {
    std::uint64_t n = 0;
    if (std::fread(&n, sizeof n, 1, stdin) != 1) return 2;
    std::vector<float> P(n);
    std::vector<float> T(n);
    if (std::fread(P.data(), sizeof(float), n, stdin) != n) return 2;
    if (std::fread(T.data(), sizeof(float), n, stdin) != n) return 2;
    Passes passes;
    passes.entries.resize(n);
    for (std::uint64_t i = 0; i < n; ++i) {
        passes.entries[i].flag = 0;
        passes.entries[i].pressure = P[i];
        passes.entries[i].temperature = T[i];
        passes.entries[i].volume = defaultVolume;
    }
    for (int c = std::getchar(); c != EOF; c = std::getchar()) {
        if (c != 'd' && c != 'k') continue;
        const double seconds = c == 'd' ? passes.dropped() : passes.kept();
        std::cout << seconds << std::endl;
    }
    // Keeps the results alive.
    std::cerr << (passes.sum == 0 && passes.limited == 0 ? "all zero\n" : "");
    return 0;
}
