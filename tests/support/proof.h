// Support of the tests that prove both powers give the same floats: the number
// of arguments, and a loop split over threads.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace h2oprops::testing {

/// Arguments per correlation: 10^6, or H2O_PROOF_ARGUMENTS for a longer run.
inline std::size_t proofArguments(std::size_t normal = 1'000'000) {
    if (const char* text = std::getenv("H2O_PROOF_ARGUMENTS")) {
        const long long n = std::atoll(text);
        if (n > 0) return static_cast<std::size_t>(n);
    }
    return normal;
}

/// A reproducible pseudo-random stream per index (splitmix64), so that the
/// threads of a run share no generator.
inline std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

/// A number in [0, 1) from the stream.
inline double unit(std::uint64_t seed) {
    return static_cast<double>(mix(seed) >> 11) * 0x1p-53;
}

/// The first disagreement of a run, and how many there were.
struct Disagreements {
    std::size_t count = 0;
    std::string first;
};

/// Runs check(i, disagreements) for i in [0, n) on up to eight threads, each
/// with its own tally, and returns the sum. `check` must touch nothing shared.
template <class Check>
Disagreements forEachIndex(std::size_t n, Check check) {
    const std::size_t threads =
        std::max<std::size_t>(1, std::min<std::size_t>(8, std::thread::hardware_concurrency()));
    std::vector<Disagreements> tallies(threads);
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (std::size_t i = t; i < n; i += threads) check(i, tallies[t]);
        });
    }
    for (std::thread& w : workers) w.join();
    Disagreements total;
    for (const Disagreements& d : tallies) {
        if (total.first.empty()) total.first = d.first;
        total.count += d.count;
    }
    return total;
}

}  // namespace h2oprops::testing
