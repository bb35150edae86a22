// The library's own solve of many FLAG 0 states, for the Python benchmark to
// time states() against in the same run: reads N, then N pressures and N
// temperatures as float32 from standard input, solves every state as
// states() does (a fresh record and warning line each, then the inputs the
// ranges moved) and prints the best of three passes in seconds: first with
// each record dropped, then with every record kept in a vector allocated in
// the pass, as a caller that keeps the results does.
//
//     h2oprops_solve_states < states.bin
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <vector>

#include "h2oprops/correlations/message_line.h"
#include "h2oprops/solver/entry.h"
#include "h2oprops/solver/keywords.h"
#include "h2oprops/solver/state_record.h"

int main() {
    using namespace h2oprops;
    std::uint64_t n = 0;
    if (std::fread(&n, sizeof n, 1, stdin) != 1) return 2;
    std::vector<float> P(n);
    std::vector<float> T(n);
    if (std::fread(P.data(), sizeof(float), n, stdin) != n) return 2;
    if (std::fread(T.data(), sizeof(float), n, stdin) != n) return 2;
    std::vector<StateEntry> entries(n);
    for (std::uint64_t i = 0; i < n; ++i) {
        entries[i].flag = 0;
        entries[i].pressure = P[i];
        entries[i].temperature = T[i];
        entries[i].volume = defaultVolume;
    }
    double best = 1e300;
    float sum = 0;
    std::size_t limited = 0;
    for (int pass = 0; pass < 3; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        for (const StateEntry& entry : entries) {
            StateRecord record;
            MessageLine messages;
            solveEntry(entry, SolveOptions{}, record, messages);
            limited += limitedInputs(entry).size();
            sum += record.properties.h;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    double kept = 1e300;
    for (int pass = 0; pass < 3; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<StateRecord> records(n);
        std::vector<MessageLine> lines(n);
        for (std::uint64_t i = 0; i < n; ++i) {
            solveEntry(entries[i], SolveOptions{}, records[i], lines[i]);
            limited += limitedInputs(entries[i]).size();
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        kept = std::min(kept, took.count());
        sum += records[n / 2].properties.h;
    }
    std::cout << best << " " << kept << "\n";
    // Keeps the results alive.
    std::cerr << (sum == 0 && limited == 0 ? "all zero\n" : "");
    return 0;
}
