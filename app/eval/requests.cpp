// Reading requests: tokens, strict numbers, and the reply to each line.
#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <ios>
#include <istream>
#include <ostream>
#include <streambuf>
#include <system_error>
#include <vector>

#include "app/eval/batch.h"
#include "h2oprops/solver/keyword_text.h"
#include "h2oprops/solver/keywords.h"

namespace h2oprops::batch {
namespace {

// A line is read word by word and never held whole, so a line of any length
// costs no more than these: the words a request may have (and one more, to
// tell a surplus), each up to a length no number needs. The longest requests
// are a positional state (the name and ten numbers) and a keyword state (the
// name, flag, every keyword once, method and phase).
constexpr std::size_t keptWords = std::max<std::size_t>(11, 4 + std::size(keywordTable)) + 1;
constexpr std::size_t maximumWordLength = 4096;

/// The words of one line: the first few kept, all of them counted.
struct LineWords {
    std::vector<std::string> kept;
    std::size_t count = 0;
    bool cut = false;  // a kept word was longer than maximumWordLength

    void add(char c, bool& inWord) {
        if (isRequestBlank(c)) {
            inWord = false;
            return;
        }
        if (!inWord) {
            inWord = true;
            ++count;
            if (kept.size() < keptWords) kept.emplace_back();
        }
        if (count > keptWords) return;
        if (kept.back().size() < maximumWordLength) {
            kept.back() += c;
        } else {
            cut = true;
        }
    }
};

ErrorAnswer failure(std::string message) {
    return {std::move(message)};
}

std::string plural(std::size_t n, std::string_view word) {
    return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

Answer correlationRequest(const CorrelationInfo& correlation,
                          std::span<const std::string> arguments, std::size_t argumentCount) {
    const auto arity = static_cast<std::size_t>(correlation.arity());
    if (argumentCount != arity) {
        return failure(std::string(correlation.name) + " takes " + plural(arity, "argument") +
                       ", got " + std::to_string(argumentCount));
    }
    CorrelationAnswer answer;
    answer.correlation = &correlation;
    for (std::size_t i = 0; i < arity; ++i) {
        const std::string what =
            "argument " + std::to_string(i + 1) + " of " + std::string(correlation.name);
        const std::string error =
            readingProblem(readReal(arguments[i], answer.args[i]), what, arguments[i]);
        if (!error.empty()) return failure(error);
    }
    // The warning line is blank before every request.
    answer.value = arity == 1 ? correlation.one(answer.args[0], answer.messages)
                              : correlation.two(answer.args[0], answer.args[1], answer.messages);
    return answer;
}

Answer solved(const StateEntry& entry) {
    StateAnswer answer;
    solveEntry(entry, answer.record, answer.messages);
    answer.limited = limitedInputs(entry);
    return answer;
}

// A keyword request that names its method: the answer says what it found.
Answer solved(const StateEntry& entry, const SolveOptions& options) {
    StateAnswer answer;
    answer.inversion = solveEntry(entry, options, answer.record, answer.messages);
    answer.method = options.method;
    answer.limited = limitedInputs(entry);
    return answer;
}

std::string badFlag(std::int32_t flag) {
    return "FLAG must be 0 to 7, got " + std::to_string(flag);
}

// state P T VOLUME FLAG CHOICE VALUE RHO H TOLERANCE MAXITER
Answer positionalState(std::span<const std::string> arguments, std::size_t argumentCount) {
    static constexpr std::array<std::string_view, 10> names{
        "P", "T", "VOLUME", "FLAG", "CHOICE", "VALUE", "RHO", "H", "TOLERANCE", "MAXITER"};
    if (argumentCount != names.size()) {
        return failure(
            "state takes 10 numbers (P T VOLUME FLAG CHOICE VALUE RHO H TOLERANCE "
            "MAXITER) or keywords (flag=N P=... T=...), got " +
            plural(argumentCount, "number"));
    }

    StateEntry entry;
    float* const reals[] = {
        &entry.pressure,    &entry.temperature, &entry.volume, nullptr,          nullptr,
        &entry.choiceValue, &entry.rho,         &entry.h,      &entry.tolerance, nullptr};
    std::int32_t* const integers[] = {nullptr, nullptr, nullptr, &entry.flag, &entry.choice,
                                      nullptr, nullptr, nullptr, nullptr,     &entry.maxIterations};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const NumberReading result = reals[i] != nullptr ? readReal(arguments[i], *reals[i])
                                                         : readInteger(arguments[i], *integers[i]);
        const std::string error = readingProblem(result, names[i], arguments[i]);
        if (!error.empty()) return failure(error);
    }
    // A FLAG outside 0 to 7 names no known pair: the solver would evaluate
    // nothing and leave a record of zeros.
    if (entry.flag < 0 || entry.flag > 7) return failure(badFlag(entry.flag));
    return solved(entry);
}

// state flag=N NAME=VALUE ...
Answer keywordState(std::span<const std::string> arguments, std::size_t argumentCount) {
    // The kept words hold flag and every keyword once, and one more to tell
    // a repeat; a longer line cannot be a good request.
    if (argumentCount > arguments.size()) {
        std::string names;
        for (const KeywordInfo& keyword : keywordTable) names += ", " + std::string(keyword.name);
        names += ", " + std::string(methodKeyword) + ", " + std::string(phaseKeyword);
        return failure("state takes flag and at most one each of" + names.substr(1) + ", got " +
                       plural(argumentCount, "word"));
    }
    std::string error;
    const std::optional<KeywordRequest> request = readKeywordRequest(arguments, error);
    if (!request) return failure(error);
    if (!request->options) return solved(request->entry);
    return solved(request->entry, *request->options);
}

Answer stateRequest(std::span<const std::string> arguments, std::size_t argumentCount) {
    const bool keywords = std::any_of(arguments.begin(), arguments.end(), [](const std::string& w) {
        return w.find('=') != std::string::npos;
    });
    return keywords ? keywordState(arguments, argumentCount)
                    : positionalState(arguments, argumentCount);
}

Answer tableRequest(std::string_view name, std::size_t argumentCount, Answer table) {
    if (argumentCount != 0) {
        return failure(std::string(name) + " takes no arguments, got " +
                       std::to_string(argumentCount));
    }
    return table;
}

/// Reads the words of one line (up to its line feed). Returns false at the
/// end of the input when nothing was read.
bool readWords(std::streambuf& in, LineWords& line) {
    line = LineWords{};
    bool any = false;
    bool inWord = false;
    for (;;) {
        const int c = in.sbumpc();
        if (c == std::char_traits<char>::eof()) return any;
        any = true;
        if (c == '\n') return true;
        line.add(static_cast<char>(c), inWord);
    }
}

std::optional<Answer> evaluateWords(const LineWords& line) {
    if (line.count == 0 || line.kept.front().front() == '#') return std::nullopt;
    if (line.cut) {
        return failure("a word longer than " + std::to_string(maximumWordLength) + " characters");
    }
    const std::string& name = line.kept.front();
    const std::span<const std::string> arguments(line.kept.data() + 1, line.kept.size() - 1);
    const std::size_t argumentCount = line.count - 1;
    if (name == "state") return stateRequest(arguments, argumentCount);
    if (name == "fields") return tableRequest(name, argumentCount, FieldsAnswer{});
    if (name == "correlations") return tableRequest(name, argumentCount, CorrelationsAnswer{});
    if (const CorrelationInfo* correlation = findCorrelation(name)) {
        return correlationRequest(*correlation, arguments, argumentCount);
    }
    return failure("unknown request " + quotedToken(name) +
                   " (a correlation name such as TSAT, state, fields or correlations)");
}

}  // namespace

std::optional<Answer> evaluateLine(std::string_view text) {
    LineWords line;
    bool inWord = false;
    for (const char c : text) line.add(c, inWord);
    return evaluateWords(line);
}

namespace {

// A write that fails ends the run at once: computing on for no reader would
// waste the time and end with a status that claims success.
int writeFailed(std::ostream& err, int error) {
    err << "h2oprops-eval: cannot write the output";
    if (error != 0) err << ": " << std::error_code(error, std::generic_category()).message();
    err << '\n';
    return 1;
}

}  // namespace

int runBatch(std::istream& in, std::ostream& out, std::ostream& err, Format format) {
    Writer writer(format, out, err);
    bool anyFailed = false;
    LineWords line;
    long long lineNumber = 0;
    std::streambuf* const source = in.rdbuf();
    for (;;) {
        bool more = false;
        try {
            more = source != nullptr && readWords(*source, line);
        } catch (const std::ios_base::failure& failure) {
            // A file stream reports a failed read (a directory, a closed
            // descriptor) by an exception; every request before it is answered.
            errno = 0;
            out.flush();
            if (!out) return writeFailed(err, errno);
            const std::string reason = failure.code().category() == std::iostream_category()
                                           ? std::string(failure.what())
                                           : failure.code().message();
            err << "h2oprops-eval: cannot read the input: " << reason << '\n';
            return 1;
        }
        if (!more) break;
        ++lineNumber;
        const std::optional<Answer> answer = evaluateWords(line);
        if (!answer) continue;
        errno = 0;
        anyFailed = writer.write(*answer, lineNumber) || anyFailed;
        // A script that talks to the program line by line gets each answer
        // before it sends the next request; a file is still written in bulk.
        if (source->in_avail() <= 0) out.flush();
        if (!out) return writeFailed(err, errno);
    }
    errno = 0;
    out.flush();
    if (!out) return writeFailed(err, errno);
    return anyFailed ? 1 : 0;
}

int runRequests(std::span<const std::string> requests, std::ostream& out, std::ostream& err,
                Format format) {
    Writer writer(format, out, err);
    bool anyFailed = false;
    long long number = 0;
    for (const std::string& request : requests) {
        ++number;
        const std::optional<Answer> answer = evaluateLine(request);
        if (!answer) continue;
        errno = 0;
        anyFailed = writer.write(*answer, number) || anyFailed;
        if (!out) return writeFailed(err, errno);
    }
    errno = 0;
    out.flush();
    if (!out) return writeFailed(err, errno);
    return anyFailed ? 1 : 0;
}

}  // namespace h2oprops::batch
