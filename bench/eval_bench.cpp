// The batch front end over 10^5 state requests of every FLAG: the whole run
// (reading, solving, writing), the solving alone and the writing alone, each
// per request. The reading is the whole less the other two.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/eval/batch.h"
#include "app/eval/output_blocks.h"
#include "h2oprops/correlations/message_line.h"
#include "h2oprops/solver/entry.h"
#include "h2oprops/solver/keywords.h"
#include "h2oprops/solver/pairs.h"
#include "h2oprops/solver/state_record.h"

namespace {

using namespace h2oprops;

constexpr std::size_t requestCount = 100000;

struct Requests {
    std::string text;
    std::vector<StateEntry> entries;
};

// A reproducible mix: FLAG 0 twice as often as the others, pressures and
// temperatures over the ranges, the known density or enthalpy over the values
// that occur, tolerance 1e-6 and at most 200 iterations for the inversions.
Requests makeRequests() {
    std::mt19937_64 random(20261222);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const std::int32_t flags[] = {0, 0, 1, 2, 3, 4, 5, 6, 7};
    Requests r;
    r.entries.reserve(requestCount);
    for (std::size_t i = 0; i < requestCount; ++i) {
        StateEntry e;
        e.flag = flags[random() % std::size(flags)];
        e.pressure = static_cast<float>(0.01 * std::pow(20.0 / 0.01, u(random)));
        e.temperature = static_cast<float>(20.0 + 420.0 * u(random));
        e.volume = 1.0f;
        if (e.flag == 1 || e.flag == 2) {
            e.choice = 3;
            e.choiceValue = static_cast<float>(u(random));
        }
        if (e.flag >= 3) {
            e.rho = static_cast<float>(0.1 * std::pow(1000.0 / 0.1, u(random)));
            e.h = static_cast<float>(100.0 + 2900.0 * u(random));
            e.tolerance = 1e-6f;
            e.maxIterations = 200;
        }
        char line[200];
        std::snprintf(line, sizeof line, "state %.9g %.9g %.9g %d %d %.9g %.9g %.9g %.9g %d\n",
                      e.pressure, e.temperature, e.volume, e.flag, e.choice, e.choiceValue, e.rho,
                      e.h, e.tolerance, e.maxIterations);
        r.text += line;
        r.entries.push_back(e);
    }
    return r;
}

const Requests& requests() {
    static const Requests r = makeRequests();
    return r;
}

void perRequest(benchmark::State& state) {
    state.counters["per_request"] = benchmark::Counter(
        static_cast<double>(requestCount),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void evalWhole(benchmark::State& state) {
    const Requests& r = requests();
    for (auto _ : state) {
        std::istringstream in(r.text);
        std::ostringstream out;
        std::ostringstream err;
        benchmark::DoNotOptimize(batch::runBatch(in, out, err, batch::Format::Json));
    }
    perRequest(state);
}
BENCHMARK(evalWhole)->Unit(benchmark::kMillisecond)->Iterations(3);

void evalSolving(benchmark::State& state) {
    const Requests& r = requests();
    for (auto _ : state) {
        for (const StateEntry& e : r.entries) {
            StateRecord record;
            MessageLine messages;
            solveEntry(e, record, messages);
            benchmark::DoNotOptimize(record);
        }
    }
    perRequest(state);
}
BENCHMARK(evalSolving)->Unit(benchmark::kMillisecond)->Iterations(3);

void evalWriting(benchmark::State& state) {
    const Requests& r = requests();
    std::vector<batch::StateAnswer> answers(r.entries.size());
    for (std::size_t i = 0; i < r.entries.size(); ++i)
        solveEntry(r.entries[i], answers[i].record, answers[i].messages);
    for (auto _ : state) {
        for (const batch::StateAnswer& answer : answers) {
            benchmark::DoNotOptimize(batch::stateJson(answer, batch::Place{{}, 1}));
        }
    }
    perRequest(state);
}
BENCHMARK(evalWriting)->Unit(benchmark::kMillisecond)->Iterations(3);

// FLAG 0 side by side, the figures of one run: the library's solve, the range
// warnings of the answer (an evaluation more), each format's writing of the
// answer and the whole request through the program (read, solve, warnings,
// write). Reading is the whole less the others.

// An output that takes every byte and keeps none, so that the figures are
// the writer's and not a growing buffer's.
class Discard : public std::streambuf {
  protected:
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

struct Flag0 {
    std::string text;
    std::vector<StateEntry> entries;
    std::vector<batch::StateAnswer> answers;
};

const Flag0& flag0() {
    static const Flag0 f = [] {
        Flag0 out;
        const Requests& r = requests();
        for (const StateEntry& e : r.entries) {
            if (e.flag != 0) continue;
            char line[120];
            std::snprintf(line, sizeof line, "state %.9g %.9g %.9g 0 0 0 0 0 0 0\n", e.pressure,
                          e.temperature, e.volume);
            out.text += line;
            out.entries.push_back(e);
            batch::StateAnswer answer;
            solveEntry(e, answer.record, answer.messages);
            answer.limited = limitedInputs(e);
            answer.warnings = rangeWarnings(answer.record);
            out.answers.push_back(std::move(answer));
        }
        return out;
    }();
    return f;
}

void perFlag0Request(benchmark::State& state) {
    state.counters["per_request"] = benchmark::Counter(
        static_cast<double>(flag0().entries.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void flag0Solve(benchmark::State& state) {
    for (auto _ : state) {
        for (const StateEntry& e : flag0().entries) {
            StateRecord record;
            MessageLine messages;
            solveEntry(e, record, messages);
            benchmark::DoNotOptimize(record);
        }
    }
    perFlag0Request(state);
}
BENCHMARK(flag0Solve)->Unit(benchmark::kMillisecond)->Iterations(5);

void flag0Warnings(benchmark::State& state) {
    for (auto _ : state) {
        for (const batch::StateAnswer& answer : flag0().answers) {
            benchmark::DoNotOptimize(rangeWarnings(answer.record));
        }
    }
    perFlag0Request(state);
}
BENCHMARK(flag0Warnings)->Unit(benchmark::kMillisecond)->Iterations(5);

void flag0Write(benchmark::State& state) {
    const auto format = static_cast<batch::Format>(state.range(0));
    Discard discard;
    std::ostream out(&discard), err(&discard);
    for (auto _ : state) {
        batch::Writer writer(format, out, err);
        long long line = 0;
        for (const batch::StateAnswer& answer : flag0().answers) {
            benchmark::DoNotOptimize(writer.write(answer, batch::Place{{}, ++line}));
        }
    }
    perFlag0Request(state);
}

void flag0Whole(benchmark::State& state) {
    const auto format = static_cast<batch::Format>(state.range(0));
    Discard discard;
    std::ostream out(&discard), err(&discard);
    for (auto _ : state) {
        std::istringstream in(flag0().text);
        benchmark::DoNotOptimize(batch::runBatch(in, out, err, format));
    }
    perFlag0Request(state);
}

// The formats by number: 0 JSON, 1 CSV, 2 text.
BENCHMARK(flag0Write)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(flag0Whole)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole FLAG 0 request of each format written to a file descriptor
// (/dev/null), so that the figure holds the output's system calls: through
// the file stream's own buffer (which writes each piece of 1024 bytes or more
// at once, so a JSON or text answer a write each), and through the blocks
// the program puts in front of its standard output. The two take turns block
// by block, as in flag0Rounds. Counters: us per request of each.
void flag0WholeToFile(benchmark::State& state) {
    const auto format = static_cast<batch::Format>(state.range(0));
    const Flag0& f = flag0();
    constexpr std::size_t block = 2000;
    std::vector<std::string> texts;
    for (std::size_t start = 0; start < f.text.size();) {
        std::size_t end = start;
        for (std::size_t n = 0; n < block && end < f.text.size(); ++n) {
            end = f.text.find('\n', end) + 1;
        }
        texts.push_back(f.text.substr(start, end - start));
        start = end;
    }
    std::ofstream file("/dev/null", std::ios::binary);
    std::ostringstream err;
    std::array<std::chrono::steady_clock::duration, 2> total{};
    std::size_t round = 0;
    for (auto _ : state) {
        for (const std::string& text : texts) {
            for (std::size_t k = 0; k < 2; ++k, ++round) {
                const std::size_t way = round % 2;
                const auto t0 = std::chrono::steady_clock::now();
                std::istringstream in(text);
                if (way == 0) {
                    benchmark::DoNotOptimize(batch::runBatch(in, file, err, format));
                } else {
                    const batch::BlockedOutput blocked(file);
                    benchmark::DoNotOptimize(batch::runBatch(in, file, err, format));
                }
                total[way] += std::chrono::steady_clock::now() - t0;
            }
            ++round;  // the other one first next time
        }
    }
    const double requests =
        static_cast<double>(state.iterations()) * static_cast<double>(f.entries.size());
    state.counters["streamBuffer"] =
        std::chrono::duration<double, std::micro>(total[0]).count() / requests;
    state.counters["blocks"] =
        std::chrono::duration<double, std::micro>(total[1]).count() / requests;
}
BENCHMARK(flag0WholeToFile)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same figures in rounds: each round takes a block of the FLAG 0 states
// through every phase in turn (the solve, each format's writing, each
// format's whole request, and the same in JSON for the keyword form of the
// request), the order turning from round to round, and each phase's time is
// summed over the rounds. On a shared machine whose speed drifts with the
// other work on it, every phase then sees the same drift, and the ratios of
// one run hold where figures taken a benchmark at a time apart would not.
// Counters: us per request of each phase.
void flag0Rounds(benchmark::State& state) {
    const Flag0& f = flag0();
    constexpr std::size_t block = 2000;
    // The requests of each block as lines, positional and keyword; the
    // keyword answers as the program makes them (they name the method and
    // what it found).
    std::vector<std::string> positionalTexts;
    std::vector<std::string> keywordTexts;
    for (std::size_t start = 0; start < f.entries.size(); start += block) {
        std::string positional;
        std::string keyword;
        for (std::size_t i = start; i < std::min(start + block, f.entries.size()); ++i) {
            const StateEntry& e = f.entries[i];
            char line[120];
            std::snprintf(line, sizeof line, "state %.9g %.9g %.9g 0 0 0 0 0 0 0\n", e.pressure,
                          e.temperature, e.volume);
            positional += line;
            std::snprintf(line, sizeof line, "state flag=0 P=%.9g T=%.9g\n", e.pressure,
                          e.temperature);
            keyword += line;
        }
        positionalTexts.push_back(std::move(positional));
        keywordTexts.push_back(std::move(keyword));
    }
    std::vector<batch::StateAnswer> keywordAnswers(f.entries.size());
    for (std::size_t i = 0; i < f.entries.size(); ++i) {
        batch::StateAnswer& answer = keywordAnswers[i];
        EntryResult result =
            solveEntryResult(f.entries[i], SolveOptions{}, answer.record, answer.messages);
        answer.inversion = result.outcome;
        answer.method = result.method;
        answer.pair = pairOfFlag(0)->name;
        answer.limited = limitedInputs(f.entries[i]);
        answer.warnings = std::move(result.warnings);
    }
    Discard discard;
    std::ostream out(&discard), err(&discard);
    constexpr batch::Format formats[] = {batch::Format::Json, batch::Format::Csv,
                                         batch::Format::Text};
    std::array<batch::Writer, 4> writers{
        batch::Writer(formats[0], out, err), batch::Writer(formats[1], out, err),
        batch::Writer(formats[2], out, err), batch::Writer(formats[0], out, err)};
    // solve, 3 writings, 3 whole requests, the keyword form's writing and
    // whole request (JSON)
    constexpr std::size_t phases = 9;
    std::array<std::chrono::steady_clock::duration, phases> total{};
    std::size_t round = 0;
    for (auto _ : state) {
        for (std::size_t b = 0; b < positionalTexts.size(); ++b, ++round) {
            const std::size_t start = b * block;
            const std::size_t end = std::min(start + block, f.entries.size());
            for (std::size_t k = 0; k < phases; ++k) {
                const std::size_t phase = (k + round) % phases;
                const auto t0 = std::chrono::steady_clock::now();
                if (phase == 0) {
                    for (std::size_t i = start; i < end; ++i) {
                        StateRecord record;
                        MessageLine messages;
                        solveEntry(f.entries[i], record, messages);
                        benchmark::DoNotOptimize(record);
                    }
                } else if (phase <= 3 || phase == 7) {
                    const bool keyword = phase == 7;
                    batch::Writer& writer = writers[keyword ? 3 : phase - 1];
                    const std::vector<batch::StateAnswer>& answers =
                        keyword ? keywordAnswers : f.answers;
                    for (std::size_t i = start; i < end; ++i) {
                        benchmark::DoNotOptimize(writer.write(
                            answers[i], batch::Place{{}, static_cast<long long>(i + 1)}));
                    }
                } else {
                    const bool keyword = phase == 8;
                    std::istringstream in(keyword ? keywordTexts[b] : positionalTexts[b]);
                    benchmark::DoNotOptimize(
                        batch::runBatch(in, out, err, keyword ? formats[0] : formats[phase - 4]));
                }
                total[phase] += std::chrono::steady_clock::now() - t0;
            }
        }
    }
    const double requests =
        static_cast<double>(state.iterations()) * static_cast<double>(f.entries.size());
    const char* names[phases] = {"solve",     "writeJson",        "writeCsv",
                                 "writeText", "wholeJson",        "wholeCsv",
                                 "wholeText", "writeKeywordJson", "wholeKeywordJson"};
    for (std::size_t k = 0; k < phases; ++k) {
        state.counters[names[k]] =
            std::chrono::duration<double, std::micro>(total[k]).count() / requests;
    }
}
BENCHMARK(flag0Rounds)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
