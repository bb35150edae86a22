// Calculations share nothing but what the caller passes: two threads, each
// with its own record and message line, give the serial results bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <latch>
#include <thread>
#include <vector>

#include "h2oprops/correlations/message_line.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/solver/solver.h"
#include "h2oprops/solver/state_record.h"

namespace h2oprops {
namespace {

struct Entry {
    float pressure, temperature;
    std::int32_t flag, choice;
    float quality, rho, h, tolerance;
    std::int32_t maxIterations;
};

// States of every path, several of them leaving a warning or a solver
// message, so that crossed message lines would show.
const std::vector<Entry> entries = {
    {1, 300, 0, 0, 0, 0, 0, 0, 0},              // superheated, no warning
    {5, 100, 0, 0, 0, 0, 0, 0, 0},              // subcooled
    {1, 500, 0, 0, 0, 0, 0, 0, 0},              // temperature above the curve
    {30, 0, 1, 0, 0, 0, 0, 0, 0},               // pressure above the range
    {7, 0, 1, 3, 0.25f, 0, 0, 0, 0},            // mixture of known quality
    {0, 10, 2, 0, 0, 0, 0, 0, 0},               // temperature below the range
    {1, 0, 6, 0, 0, 0, 3054.166f, 1e-5f, 50},   // enthalpy and pressure
    {1, 300, 6, 0, 0, 0, 3054.166f, 1e-5f, 1},  // stops at the maximum
    {0, 0, 3, 0, 0, 800, 1200, 1e-5f, 50},      // density and enthalpy
    {10, 0, 7, 0, 0, 0, 2900, 1e-5f, 50},       // enthalpy and temperature
};

void calculate(const Entry& e, StateRecord& record, MessageLine& messages) {
    record = StateRecord{};
    record.pressure = e.pressure;
    record.temperature = e.temperature;
    record.properties.volume = 1;
    record.flag = e.flag;
    if (e.flag == 1 || e.flag == 2) {
        record.region = Region::Saturated;
        record.choice = e.choice;
        if (e.choice == 3) record.properties.quality = e.quality;
    } else {
        record.properties.rho = e.rho;
        record.properties.h = e.h;
        record.tolerance = e.tolerance;
        record.iterations = e.maxIterations;
    }
    solveState(record, 0.5f, messages);
    record.properties.psatOfT = PSAT(record.temperature, messages);
    record.properties.tsatOfP = TSAT(record.pressure, messages);
}

struct Result {
    StateRecord record;
    MessageLine messages;
};

// Bitwise equality; the value groups hold floats only, so they have no padding.
static_assert(sizeof(PropertyValues) % sizeof(float) == 0);
bool sameBits(const Result& a, const Result& b) {
    auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return same(a.record.pressure, b.record.pressure) &&
           same(a.record.temperature, b.record.temperature) && a.record.flag == b.record.flag &&
           a.record.choice == b.record.choice && a.record.iterations == b.record.iterations &&
           a.record.region == b.record.region && a.record.solverMessage == b.record.solverMessage &&
           same(a.record.properties, b.record.properties) &&
           same(a.record.derivatives, b.record.derivatives) &&
           same(a.record.transport, b.record.transport) && a.messages == b.messages;
}

TEST(Threads, TwoThreadsOnDifferentStatesMatchTheSerialResults) {
    std::vector<Result> serial(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        calculate(entries[i], serial[i].record, serial[i].messages);
    }
    // The table is only a fair test if the states leave different messages.
    EXPECT_NE(serial[0].messages, serial[2].messages);
    EXPECT_NE(serial[6].record.solverMessage, serial[7].record.solverMessage);

    constexpr int rounds = 200;
    std::latch start(2);
    std::vector<int> mismatches(2, 0);
    auto worker = [&](int which) {
        StateRecord record;
        MessageLine messages;
        start.arrive_and_wait();
        for (int round = 0; round < rounds; ++round) {
            // The two threads walk the table in opposite directions, so that
            // they are on different states at the same time.
            for (std::size_t k = 0; k < entries.size(); ++k) {
                const std::size_t i = which == 0 ? k : entries.size() - 1 - k;
                calculate(entries[i], record, messages);
                if (!sameBits(Result{record, messages}, serial[i])) ++mismatches[which];
            }
        }
    };
    std::thread first(worker, 0);
    std::thread second(worker, 1);
    first.join();
    second.join();
    EXPECT_EQ(mismatches[0], 0);
    EXPECT_EQ(mismatches[1], 0);
}

}  // namespace
}  // namespace h2oprops
