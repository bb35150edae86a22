// Every calculation a script can ask for, over a dense grid of every FLAG,
// every choice and values from below to above every limit, as a script may
// send them (zero, negative, NaN, infinities) and on the lines where the fits
// meet (the saturation line, the near-critical region, the corner above
// 17.87 MPa where the superheated entropy fit has no value): none crashes or
// hangs, and each leaves a record the screens can show.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "h2oprops/correlations/message_line.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/solver/entry.h"
#include "h2oprops/solver/state_record.h"

namespace h2oprops {
namespace {

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

const std::vector<float> pressures = {-inf,   -1, 0,     1e-4f,  0.002f, 0.01f, 0.1f, 1,
                                      5,      10, 15,    17,     17.87f, 17.9f, 18,   18.64f,
                                      19.21f, 20, 21.5f, 22.09f, 25,     1e30f, inf,  nan};
const std::vector<float> temperatures = {-inf, -50, 0,   18,     50,  100, 150,     200,
                                         250,  300, 350, 357.6f, 360, 370, 374.15f, 380,
                                         400,  450, 500, 1e30f,  inf, nan};
const std::vector<float> densities = {-inf, -1,  0,   1e-4f, 0.01f, 0.5f, 1,    10,   50,  100, 200,
                                      322,  400, 600, 800,   900,   1000, 1100, 2000, inf, nan};
const std::vector<float> enthalpies = {-inf, -1,   0,    100,  500,  1000, 1500, 1800,
                                       2000, 2100, 2500, 2800, 3000, 3500, inf,  nan};
const std::vector<float> tolerances = {0, 1e-5f, 1};
// Every tolerance with the small maxima; the largest maximum of the grid with
// the tolerance a user types, since with tolerance 0 it mostly runs in full
// and would make the sweep minutes long.
const std::vector<std::int32_t> maxima = {-1, 0, 1, 10};
constexpr std::int32_t largestMaximum = 1000;
const std::vector<float> choiceValues = {-inf, -1, 0, 0.5f, 1, 2, 10, 500, 1000, 2000, inf, nan};

bool printable(std::string_view line) {
    if (line.size() != MessageLine::width) return false;
    for (const char c : line) {
        if (c < 0x20 || c > 0x7e) return false;
    }
    return true;
}

struct Worst {
    double seconds = 0;
    std::string entry;
};

class Sweep {
  public:
    // One calculation from a fresh record, as a front end does it, and the
    // properties every calculation must keep.
    void run(const StateEntry& e) {
        StateRecord record;
        MessageLine messages;
        const auto start = std::chrono::steady_clock::now();
        solveEntry(e, record, messages);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++states_;

        const std::string shown = describe(e);
        const bool inversion = e.flag >= 3 && e.flag <= 7;
        const std::int32_t bound = !inversion ? 0 : e.maxIterations <= 0 ? 1 : e.maxIterations;
        EXPECT_GE(record.iterations, 0) << shown;
        EXPECT_LE(record.iterations, bound) << shown;
        // Inside the limits; on the saturation line the variable that follows
        // the other is the curve's value at a limited one, which at the ends
        // of the range lies just outside (TSAT(0.002) is 17.52 deg C).
        MessageLine ignored;
        const bool pressureInside = record.pressure >= 0.002f && record.pressure <= 21.5f;
        const bool temperatureInside = record.temperature >= 18.0f && record.temperature <= 450.0f;
        const bool saturated = record.region == Region::Saturated;
        EXPECT_TRUE(pressureInside || (saturated && temperatureInside &&
                                       record.pressure == PSAT(record.temperature, ignored)))
            << shown << ": P = " << record.pressure;
        EXPECT_TRUE(temperatureInside || (saturated && pressureInside &&
                                          record.temperature == TSAT(record.pressure, ignored)))
            << shown << ": T = " << record.temperature;
        if (e.flag >= 0 && e.flag <= 7) {
            EXPECT_TRUE(record.region == Region::Subcooled || record.region == Region::Saturated ||
                        record.region == Region::Superheated)
                << shown << ": region " << static_cast<int>(record.region);
        } else {
            // No known pair: nothing is evaluated and the record keeps its region.
            EXPECT_EQ(record.region, Region::NoState) << shown;
        }
        EXPECT_TRUE(printable(record.solverMessage.view())) << shown;
        EXPECT_TRUE(printable(messages.view())) << shown;

        Worst& worst = e.maxIterations <= 1000 || !inversion ? bounded_ : unbounded_;
        if (seconds > worst.seconds) worst = {seconds, shown};
        if (inversion && record.iterations > 0) {
            perIteration_[e.flag].first += seconds;
            perIteration_[e.flag].second += record.iterations;
        }
    }

    void report() const {
        std::printf("swept %lld states; slowest with at most 1000 iterations: %.3f ms (%s)\n",
                    states_, bounded_.seconds * 1e3, bounded_.entry.c_str());
        if (!unbounded_.entry.empty()) {
            std::printf("slowest with 10^6 iterations: %.3f s (%s)\n", unbounded_.seconds,
                        unbounded_.entry.c_str());
        }
        for (const auto& [flag, cost] : perIteration_) {
            std::printf("FLAG %d: %.2f us per iteration over %lld iterations\n", flag,
                        cost.first / static_cast<double>(cost.second) * 1e6, cost.second);
        }
        ::testing::Test::RecordProperty("states", std::to_string(states_));
        ::testing::Test::RecordProperty("slowest_bounded_ms",
                                        std::to_string(bounded_.seconds * 1e3));
    }

  private:
    static std::string describe(const StateEntry& e) {
        char text[200];
        std::snprintf(text, sizeof text, "state %g %g 1 %d %d %g %g %g %g %d", e.pressure,
                      e.temperature, e.flag, e.choice, e.choiceValue, e.rho, e.h, e.tolerance,
                      e.maxIterations);
        return text;
    }

    long long states_ = 0;
    Worst bounded_;
    Worst unbounded_;
    std::map<int, std::pair<double, long long>> perIteration_;
};

StateEntry entry(std::int32_t flag, float P, float T) {
    StateEntry e;
    e.pressure = P;
    e.temperature = T;
    e.volume = 1;
    e.flag = flag;
    return e;
}

// The start of an iteration that the FLAG does not fix, taken in turn from
// the grid, so every inversion starts from low, high and undefined values.
template <typename T>
T inTurn(const std::vector<T>& values, std::size_t& turn) {
    return values[turn++ % values.size()];
}

// Each part of the sweep is a test of its own, so that they run side by side;
// each states its figures.
TEST(Sweep, PressureAndTemperatureKnown) {
    Sweep sweep;
    // P and T known, the saturation line itself and the float on either side
    // of it, and a dense grid of the near-critical corner just above it.
    for (const float P : pressures) {
        for (const float T : temperatures) sweep.run(entry(0, P, T));
        MessageLine ignored;
        const float Ts = TSAT(P, ignored);
        for (const float T : {std::nextafter(Ts, -inf), Ts, std::nextafter(Ts, inf)}) {
            sweep.run(entry(0, P, T));
        }
    }
    for (float P = 17.5f; P <= 21.6f; P += 0.05f) {
        MessageLine ignored;
        const float Ts = TSAT(P, ignored);
        for (float dT = -1; dT <= 8; dT += 0.1f) sweep.run(entry(0, P, Ts + dT));
    }

    sweep.report();
}

TEST(Sweep, SaturatedByPressureOrTemperature) {
    Sweep sweep;
    std::size_t turn = 0;
    // Saturated by P or by T, every choice and its value.
    for (const std::int32_t flag : {1, 2}) {
        for (const float x : flag == 1 ? pressures : temperatures) {
            for (std::int32_t choice = -1; choice <= 5; ++choice) {
                for (const float value : choiceValues) {
                    StateEntry e = entry(flag, flag == 1 ? x : inTurn(pressures, turn),
                                         flag == 2 ? x : inTurn(temperatures, turn));
                    e.choice = choice;
                    e.choiceValue = value;
                    sweep.run(e);
                }
            }
        }
    }

    sweep.report();
}

class SweepInversion : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(SweepInversion, KnownPairOverItsGrid) {
    Sweep sweep;
    std::size_t turn = 0;
    // The inversions: the known pair over its grid with each tolerance and
    // maximum; the values the FLAG does not fix start the iteration.
    auto inversions = [&](std::int32_t flag, float StateEntry::*first,
                          const std::vector<float>& firstValues, float StateEntry::*second,
                          const std::vector<float>& secondValues) {
        for (const float a : firstValues) {
            for (const float b : secondValues) {
                auto run = [&](float tolerance, std::int32_t maximum) {
                    StateEntry e = entry(flag, inTurn(pressures, turn), inTurn(temperatures, turn));
                    e.rho = inTurn(densities, turn);
                    e.h = inTurn(enthalpies, turn);
                    e.*first = a;
                    e.*second = b;
                    e.tolerance = tolerance;
                    e.maxIterations = maximum;
                    sweep.run(e);
                };
                for (const float tolerance : tolerances) {
                    for (const std::int32_t maximum : maxima) run(tolerance, maximum);
                }
                run(1e-5f, largestMaximum);
            }
        }
    };
    switch (GetParam()) {
        case 3:
            inversions(3, &StateEntry::rho, densities, &StateEntry::h, enthalpies);
            break;
        case 4:
            inversions(4, &StateEntry::rho, densities, &StateEntry::pressure, pressures);
            break;
        case 5:
            inversions(5, &StateEntry::rho, densities, &StateEntry::temperature, temperatures);
            break;
        case 6:
            inversions(6, &StateEntry::h, enthalpies, &StateEntry::pressure, pressures);
            break;
        default:
            inversions(7, &StateEntry::h, enthalpies, &StateEntry::temperature, temperatures);
            break;
    }

    sweep.report();
}

INSTANTIATE_TEST_SUITE_P(Flags, SweepInversion, ::testing::Values(3, 4, 5, 6, 7));

TEST(Sweep, FlagsWithoutAMeaning) {
    Sweep sweep;
    // FLAGs without a meaning.
    for (const std::int32_t flag : {-1, 8, 1000, INT32_MIN, INT32_MAX}) {
        for (const float P : pressures) {
            for (const float T : temperatures) {
                StateEntry e = entry(flag, P, T);
                e.maxIterations = 1000;
                sweep.run(e);
            }
        }
    }

    sweep.report();
}

TEST(Sweep, AMillionIterationsEnd) {
    Sweep sweep;
    // A maximum of 10^6 ends when the tolerance is met, in the liquid and in
    // the vapour, and also when it never is: then every iteration runs.
    for (const std::int32_t flag : {3, 4, 5, 6, 7}) {
        for (const bool vapour : {false, true}) {
            StateEntry e = entry(flag, vapour ? 1.0f : 10.0f, vapour ? 300.0f : 100.0f);
            e.rho = vapour ? 4.0f : 960.0f;
            e.h = vapour ? 3050.0f : 425.0f;
            e.tolerance = 1e-6f;
            e.maxIterations = 1'000'000;
            sweep.run(e);
        }
    }
    StateEntry endless = entry(6, 10, 100);
    endless.h = 425;
    endless.tolerance = 0;
    endless.maxIterations = 1'000'000;
    sweep.run(endless);
    sweep.report();
}

}  // namespace
}  // namespace h2oprops
