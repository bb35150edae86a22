// Reading requests: tokens, strict numbers, and the reply to each line.
#include <array>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <streambuf>
#include <vector>

#include "app/eval/batch.h"
#include "app/eval/json.h"

namespace h2oprops::batch {
namespace {

// A line is read word by word and never held whole, so a line of any length
// costs no more than these: the words a request may have (and one more, to
// tell a surplus), each up to a length no number needs.
constexpr std::size_t keptWords = 12;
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

// A leading plus sign is allowed; from_chars itself takes only a minus.
std::string_view withoutPlus(std::string_view token) {
    if (token.size() > 1 && token[0] == '+' && token[1] != '-' && token[1] != '+') {
        return token.substr(1);
    }
    return token;
}

Parse parseReal(std::string_view token, float& value) {
    const std::string_view digits = withoutPlus(token);
    float x = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), x,
                                           std::chars_format::general);
    if (end != digits.data() + digits.size()) return Parse::NotNumber;
    if (ec == std::errc::result_out_of_range) return Parse::OutOfRange;
    // from_chars also reads "inf" and "nan", which are not values of a state.
    if (ec != std::errc() || !std::isfinite(x)) return Parse::NotNumber;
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

Reply failure(std::string_view message, long long lineNumber) {
    JsonObject object;
    object.text("error", message);
    object.integer("line", lineNumber);
    return {std::move(object).finish(), true};
}

std::string plural(std::size_t n, std::string_view word) {
    return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

Reply correlationRequest(const CorrelationInfo& correlation, std::span<const std::string> arguments,
                         std::size_t argumentCount, long long lineNumber) {
    const auto arity = static_cast<std::size_t>(correlation.arity());
    if (argumentCount != arity) {
        return failure(std::string(correlation.name) + " takes " + plural(arity, "argument") +
                           ", got " + std::to_string(argumentCount),
                       lineNumber);
    }
    std::array<float, 2> x{};
    for (std::size_t i = 0; i < arity; ++i) {
        const std::string what =
            "argument " + std::to_string(i + 1) + " of " + std::string(correlation.name);
        const std::string error = problem(parseReal(arguments[i], x[i]), what, arguments[i]);
        if (!error.empty()) return failure(error, lineNumber);
    }

    MessageLine messages;  // blank before every request
    const float value =
        arity == 1 ? correlation.one(x[0], messages) : correlation.two(x[0], x[1], messages);

    JsonObject object;
    object.text("name", correlation.name);
    object.numbers("args", std::span<const float>(x.data(), arity));
    object.number("value", value);
    object.text("message", messages.trimmed());
    return {std::move(object).finish(), false};
}

Reply stateRequest(std::span<const std::string> arguments, std::size_t argumentCount,
                   long long lineNumber) {
    static constexpr std::array<std::string_view, 10> names{
        "P", "T", "VOLUME", "FLAG", "CHOICE", "VALUE", "RHO", "H", "TOLERANCE", "MAXITER"};
    if (argumentCount != names.size()) {
        return failure(
            "state takes 10 numbers (P T VOLUME FLAG CHOICE VALUE RHO H TOLERANCE "
            "MAXITER), got " +
                std::to_string(argumentCount),
            lineNumber);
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
        if (!error.empty()) return failure(error, lineNumber);
    }

    StateRecord record;
    MessageLine messages;
    solveEntry(entry, record, messages);
    return {stateJson(record, messages), false};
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

std::optional<Reply> evaluateWords(const LineWords& line, long long lineNumber) {
    if (line.count == 0 || line.kept.front().front() == '#') return std::nullopt;
    if (line.cut) {
        return failure("a word longer than " + std::to_string(maximumWordLength) + " characters",
                       lineNumber);
    }
    const std::string& name = line.kept.front();
    const std::span<const std::string> arguments(line.kept.data() + 1, line.kept.size() - 1);
    const std::size_t argumentCount = line.count - 1;
    if (name == "state") return stateRequest(arguments, argumentCount, lineNumber);
    if (const CorrelationInfo* correlation = findCorrelation(name)) {
        return correlationRequest(*correlation, arguments, argumentCount, lineNumber);
    }
    return failure("unknown request " + shown(name), lineNumber);
}

}  // namespace

std::optional<Reply> evaluateLine(std::string_view text, long long lineNumber) {
    LineWords line;
    bool inWord = false;
    for (const char c : text) line.add(c, inWord);
    return evaluateWords(line, lineNumber);
}

int runBatch(std::istream& in, std::ostream& out) {
    bool anyFailed = false;
    LineWords line;
    long long lineNumber = 0;
    std::streambuf* const source = in.rdbuf();
    while (source != nullptr && readWords(*source, line)) {
        ++lineNumber;
        const std::optional<Reply> reply = evaluateWords(line, lineNumber);
        if (!reply) continue;
        anyFailed = anyFailed || reply->failed;
        out << reply->json << '\n';
        // A script that talks to the program line by line gets each answer
        // before it sends the next request; a file is still written in bulk.
        if (source->in_avail() <= 0) out.flush();
    }
    out.flush();
    return anyFailed ? 1 : 0;
}

}  // namespace h2oprops::batch
