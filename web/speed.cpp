// The array call of the page natively: the states per second that
// h2o_web_states reaches for n FLAG 0 states, and a digest of every value it
// wrote, so that the timing script can tell that the page computed the same
// bits. The inputs are those the page's timing uses (web/page.js, speedInputs).
//
//   web_speed [N]    prints {"states":N,"seconds":S,"digest":"..."}
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "web/module.h"

namespace {

// FNV-1a over the bytes, as the page computes it.
std::uint32_t digest(const void* data, std::size_t size, std::uint32_t hash = 2166136261u) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 16777619u;
    return hash;
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t n = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100000;
    std::vector<float> pressures(n);
    std::vector<float> temperatures(n);
    for (std::size_t i = 0; i < n; ++i) {
        // In double, then rounded to float once, as JavaScript's Math.fround does.
        pressures[i] = static_cast<float>(0.01 + 0.1 * static_cast<double>(i % 211));
        temperatures[i] = static_cast<float>(18.0 + static_cast<double>(i % 431));
    }
    const std::size_t width = h2o_web_state_values();
    std::vector<float> values(n * width);
    std::vector<std::int32_t> regions(n);
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        h2o_web_states(0, pressures.data(), temperatures.data(), n, values.data(), regions.data());
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (run == 0 || seconds < best) best = seconds;
    }
    // Every NaN as one pattern: the bits of a NaN differ between processors
    // (the answers write each as null), those of every other value do not.
    for (float& v : values) {
        if (std::isnan(v)) v = std::bit_cast<float>(0x7fc00000u);
    }
    const std::uint32_t hash = digest(regions.data(), regions.size() * sizeof(std::int32_t),
                                      digest(values.data(), values.size() * sizeof(float)));
    std::printf("{\"states\":%zu,\"seconds\":%.6f,\"digest\":\"%08x\"}\n", n, best,
                static_cast<unsigned>(hash));
    return 0;
}
