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
#include "app/eval/float_text.h"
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

// Error texts quote at most this much of an offending token.
constexpr std::size_t quotedTokenLength = 40;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

/// The words of one line: the first few kept, all of them counted.
struct LineWords {
    std::vector<std::string> kept;
    std::size_t count = 0;
    bool cut = false;  // a kept word was longer than maximumWordLength

    void add(char c, bool& inWord) {
        if (isBlank(c)) {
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

std::string shown(std::string_view token) {
    std::string out(1, '\'');
    out.append(token.substr(0, quotedTokenLength));
    if (token.size() > quotedTokenLength) out.append("...");
    out.push_back('\'');
    return out;
}

enum class Parse { Ok, NotNumber, OutOfRange, Fraction };

// A leading plus sign is allowed; the float grammar itself takes only a minus.
std::string_view withoutPlus(std::string_view token) {
    if (token.size() > 1 && token[0] == '+' && token[1] != '-' && token[1] != '+') {
        return token.substr(1);
    }
    return token;
}

Parse parseReal(std::string_view token, float& value) {
    float x = 0;
    const FloatText read = readFloat(withoutPlus(token), x);
    if (read == FloatText::NotNumber) return Parse::NotNumber;
    if (read == FloatText::OutOfRange) return Parse::OutOfRange;
    // inf and nan are read too, and are not values of a state.
    if (!std::isfinite(x)) return Parse::NotNumber;
    value = x;
    return Parse::Ok;
}

Parse parseInteger(std::string_view token, std::int32_t& value) {
    const std::string_view digits = withoutPlus(token);
    std::int32_t n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n, 10);
    if (end == digits.data() + digits.size()) {
        if (ec == std::errc::result_out_of_range) return Parse::OutOfRange;
        if (ec == std::errc()) {
            value = n;
            return Parse::Ok;
        }
    }
    float real = 0;
    return parseReal(token, real) == Parse::NotNumber ? Parse::NotNumber : Parse::Fraction;
}

/// The problem with a token, or an empty text when it was read.
std::string problem(Parse result, std::string_view what, std::string_view token) {
    switch (result) {
        case Parse::Ok:
            return {};
        case Parse::NotNumber:
            return std::string(what) + " is not a number: " + shown(token);
        case Parse::OutOfRange:
            return std::string(what) + " is out of range: " + shown(token);
        case Parse::Fraction:
            return std::string(what) + " must be an integer, not " + shown(token);
    }
    return {};
}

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
            problem(parseReal(arguments[i], answer.args[i]), what, arguments[i]);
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
        const Parse result = reals[i] != nullptr ? parseReal(arguments[i], *reals[i])
                                                 : parseInteger(arguments[i], *integers[i]);
        const std::string error = problem(result, names[i], arguments[i]);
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
    std::optional<std::int32_t> flag;
    std::optional<std::string_view> method;
    std::optional<std::string_view> phase;
    std::vector<NamedInput> inputs;
    for (const std::string& word : arguments) {
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos || equals == 0) {
            return failure("state: " + shown(word) +
                           " is not NAME=VALUE (a keyword request is state flag=N NAME=VALUE ...)");
        }
        const std::string name = word.substr(0, equals);
        const std::string_view text = std::string_view(word).substr(equals + 1);
        if (name == "flag") {
            if (flag) return failure("keyword flag given twice");
            std::int32_t n = 0;
            const std::string error = problem(parseInteger(text, n), "flag", text);
            if (!error.empty()) return failure(error);
            flag = n;
        } else if (name == methodKeyword || name == phaseKeyword) {
            std::optional<std::string_view>& word = name == methodKeyword ? method : phase;
            if (word) return failure("keyword " + name + " given twice");
            if (text.empty()) return failure("state: " + name + "= needs a value");
            word = text;
        } else if (const KeywordInfo* keyword = findKeyword(name); keyword == nullptr) {
            // Named as unknown by the keyword rules, after a bad FLAG.
            inputs.push_back({name, 0.0f});
        } else if (keyword->kind == KeywordKind::Integer) {
            std::int32_t n = 0;
            const std::string error = problem(parseInteger(text, n), name, text);
            if (!error.empty()) return failure(error);
            inputs.push_back({name, n});
        } else {
            float x = 0;
            const std::string error = problem(parseReal(text, x), name, text);
            if (!error.empty()) return failure(error);
            inputs.push_back({name, x});
        }
    }
    if (!flag) return failure("state needs flag=N, N from 0 to 7");
    std::string error;
    const std::optional<StateEntry> entry = entryFromInputs(*flag, inputs, error);
    if (!entry) return failure(error);
    if (!method && !phase) return solved(*entry);
    const std::optional<SolveOptions> options =
        optionsFromWords(*flag, method.value_or(""), phase.value_or(""), error);
    if (!options) return failure(error);
    return solved(*entry, *options);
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
    return failure("unknown request " + shown(name) +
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
#if defined(__cpp_exceptions)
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
#else
        // Built without exceptions (WebAssembly): a failed read ends the input.
        more = source != nullptr && readWords(*source, line);
#endif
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
