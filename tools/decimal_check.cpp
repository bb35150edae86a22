// Checks the batch front end's decimals of floats against std::to_chars for
// every finite non-zero float, both signs: 2^32 bit patterns less the zeros,
// infinities and NaNs, shared among threads. Prints each difference (the
// first 20) and the count; exits 1 when there is any. Run it once after any
// change to how the digits are found or laid out (a few minutes on 8 cores):
//   build/decimal_check [threads]
#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "app/eval/output_text.h"

int main(int argc, char** argv) {
    const unsigned threads = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1]))
                                      : std::max(1u, std::thread::hardware_concurrency());
    constexpr std::uint64_t total = std::uint64_t{1} << 32;
    constexpr std::uint64_t chunk = std::uint64_t{1} << 20;
    std::atomic<std::uint64_t> next{0};
    std::atomic<std::uint64_t> differences{0};
    std::atomic<std::uint64_t> checked{0};
    std::mutex printing;
    auto work = [&] {
        std::uint64_t mine = 0;
        for (std::uint64_t start; (start = next.fetch_add(chunk)) < total;) {
            for (std::uint64_t b = start; b < start + chunk; ++b) {
                const auto bits = static_cast<std::uint32_t>(b);
                if ((bits & 0x7f800000u) == 0x7f800000u || (bits & 0x7fffffffu) == 0) continue;
                const auto x = std::bit_cast<float>(bits);
                char expected[32], got[32];
                const char* expectedEnd =
                    std::to_chars(expected, expected + sizeof expected, x).ptr;
                const char* gotEnd = h2oprops::batch::nonZeroDecimal(got, x);
                ++mine;
                const auto n = static_cast<std::size_t>(expectedEnd - expected);
                if (static_cast<std::size_t>(gotEnd - got) == n &&
                    std::memcmp(expected, got, n) == 0)
                    continue;
                if (differences.fetch_add(1) < 20) {
                    const std::lock_guard lock(printing);
                    std::printf("0x%08x: to_chars %.*s, written %.*s\n", bits, static_cast<int>(n),
                                expected, static_cast<int>(gotEnd - got), got);
                }
            }
        }
        checked += mine;
    };
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i) pool.emplace_back(work);
    for (std::thread& t : pool) t.join();
    std::printf("%llu floats checked, %llu written otherwise than std::to_chars\n",
                static_cast<unsigned long long>(checked.load()),
                static_cast<unsigned long long>(differences.load()));
    return differences.load() == 0 ? 0 : 1;
}
