// The fast power leaves every calculation unchanged: solveState with the fast
// power and with the C library's powl fills the record with the same bits
// (every float, the iteration count, the region and the solver's message line)
// and leaves the same message line, for every FLAG over entries in all three
// regions and outside the ranges. H2O_PROOF_ARGUMENTS scales the run (the
// normal run takes 10^6 / 50 entries per FLAG).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "h2oprops/correlations/calculation.h"
#include "h2oprops/correlations/message_line.h"
#include "h2oprops/solver/solver.h"
#include "support/proof.h"

namespace h2oprops {
namespace {

using testing::Disagreements;
using testing::forEachIndex;
using testing::proofArguments;
using testing::unit;

float between(std::uint64_t seed, float low, float high, bool logarithmic) {
    const double u = unit(seed);
    if (logarithmic) return static_cast<float>(low * std::pow(high / low, u));
    return static_cast<float>(low + u * (high - low));
}

// The i-th entry of a FLAG: pressure, temperature, density and enthalpy drawn
// over and beyond the ranges (so every region and every clamp is met), the
// second choice of FLAG 1 and 2 in turn, tolerance 1e-6 and at most 200
// iterations.
StateRecord entry(std::int32_t flag, std::size_t i) {
    StateRecord record;
    const std::uint64_t seed = (static_cast<std::uint64_t>(flag) << 40) + 8 * i;
    record.flag = flag;
    record.pressure = between(seed, 0.0015f, 24.0f, true);
    record.temperature = between(seed + 1, 10.0f, 470.0f, false);
    record.properties.volume = 1.0f;
    record.properties.rho = between(seed + 2, 0.05f, 1050.0f, true);
    record.properties.h = between(seed + 3, -10.0f, 3100.0f, false);
    if (flag == 1 || flag == 2) {
        record.choice = static_cast<std::int32_t>(i % 5);
        const float fraction = between(seed + 4, 0.0f, 1.0f, false);
        if (record.choice == 3) record.properties.quality = fraction;
        if (record.choice == 4) record.properties.voidFraction = fraction;
    }
    record.tolerance = flag >= 3 ? 1e-6f : 0.0f;
    record.iterations = flag >= 3 ? 200 : 0;
    return record;
}

// The calculation as the library runs it (fast power, reuse) against the
// library as it was (powl, every repeated call computed again).
void compareWithLanded(std::int32_t flag, std::size_t n) {
    const Disagreements d = forEachIndex(n, [&](std::size_t i, Disagreements& tally) {
        const StateRecord start = entry(flag, i);
        StateRecord now;
        StateRecord landed;
        std::memcpy(&now, &start, sizeof start);
        std::memcpy(&landed, &start, sizeof start);
        MessageLine nowLine;
        MessageLine landedLine;
        Calculation nowCalc(nowLine, PowerKind::Fast, Reuse::On);
        Calculation landedCalc(landedLine, PowerKind::Libm, Reuse::Off);
        context::solveState(now, 0.5f, nowCalc);
        context::solveState(landed, 0.5f, landedCalc);
        if (std::memcmp(&now, &landed, sizeof now) != 0 || !(nowLine == landedLine)) {
            if (tally.count++ == 0) {
                char text[120];
                std::snprintf(text, sizeof text, "FLAG %d, P %.9g, T %.9g, rho %.9g, h %.9g", flag,
                              start.pressure, start.temperature, start.properties.rho,
                              start.properties.h);
                tally.first = text;
            }
        }
    });
    EXPECT_EQ(d.count, 0u) << "FLAG " << flag << ": " << d.first;
}

TEST(SolveStateWithReuse, EveryFlagGivesTheRecordAndMessagesOfRepeatedCalls) {
    for (std::int32_t flag = 0; flag <= 7; ++flag) compareWithLanded(flag, proofArguments() / 100);
}

TEST(SolveStateWithBothPowers, EveryFlagGivesTheSameRecordAndMessages) {
    const std::size_t perFlag = proofArguments() / 50;
    for (std::int32_t flag = 0; flag <= 7; ++flag) {
        const Disagreements d = forEachIndex(perFlag, [&](std::size_t i, Disagreements& tally) {
            // Both records start as the same bytes, padding included, so that
            // comparing their bytes compares every field.
            const StateRecord start = entry(flag, i);
            StateRecord fast;
            StateRecord libm;
            std::memcpy(&fast, &start, sizeof start);
            std::memcpy(&libm, &start, sizeof start);
            MessageLine fastLine;
            MessageLine libmLine;
            solveState(fast, 0.5f, fastLine, PowerKind::Fast);
            solveState(libm, 0.5f, libmLine, PowerKind::Libm);
            if (std::memcmp(&fast, &libm, sizeof fast) != 0 || !(fastLine == libmLine)) {
                if (tally.count++ == 0) {
                    char text[120];
                    std::snprintf(text, sizeof text, "FLAG %d, P %.9g, T %.9g, rho %.9g, h %.9g",
                                  flag, start.pressure, start.temperature, start.properties.rho,
                                  start.properties.h);
                    tally.first = text;
                }
            }
        });
        EXPECT_EQ(d.count, 0u) << d.first;
    }
}

}  // namespace
}  // namespace h2oprops
