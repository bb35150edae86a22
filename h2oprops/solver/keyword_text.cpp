#include "h2oprops/solver/keyword_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>
#include <vector>

#include "h2oprops/solver/keywords.h"
#include "h2oprops/solver/quoted_text.h"
#include "h2oprops/solver/typed_real.h"

namespace h2oprops {
namespace {

// A leading plus sign is allowed; from_chars itself takes only a minus.
std::string_view withoutPlus(std::string_view token) {
    if (token.size() > 1 && token[0] == '+' && token[1] != '-' && token[1] != '+') {
        return token.substr(1);
    }
    return token;
}

}  // namespace

NumberReading readReal(std::string_view token, float& value) {
    // A single digit, as most numbers of a positional request, is its own
    // float.
    if (token.size() == 1 && token[0] >= '0' && token[0] <= '9') {
        value = static_cast<float>(token[0] - '0');
        return NumberReading::Ok;
    }
    const std::string_view digits = withoutPlus(token);
    float x = 0;
    const std::size_t length = readNearestFloat(digits, x);
    if (length == 0 || length != digits.size()) return NumberReading::NotNumber;
    // Only a value beyond the largest float has none; one below the smallest
    // is read as the zero or subnormal it rounds to.
    if (std::isinf(x)) return NumberReading::OutOfRange;
    value = x;
    return NumberReading::Ok;
}

NumberReading readInteger(std::string_view token, std::int32_t& value) {
    if (token.size() == 1 && token[0] >= '0' && token[0] <= '9') {
        value = token[0] - '0';
        return NumberReading::Ok;
    }
    const std::string_view digits = withoutPlus(token);
    std::int32_t n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n, 10);
    if (end == digits.data() + digits.size()) {
        if (ec == std::errc::result_out_of_range) return NumberReading::OutOfRange;
        if (ec == std::errc()) {
            value = n;
            return NumberReading::Ok;
        }
    }
    float real = 0;
    return readReal(token, real) == NumberReading::NotNumber ? NumberReading::NotNumber
                                                             : NumberReading::Fraction;
}

std::string quotedToken(std::string_view token) {
    std::string out(1, '\'');
    out += excerpt(token);
    out += '\'';
    return out;
}

std::string readingProblem(NumberReading reading, std::string_view what, std::string_view token) {
    switch (reading) {
        case NumberReading::Ok:
            return {};
        case NumberReading::NotNumber:
            return std::string(what) + " is not a number: " + quotedToken(token);
        case NumberReading::OutOfRange:
            return std::string(what) + " is out of range: " + quotedToken(token);
        case NumberReading::Fraction:
            return std::string(what) + " must be an integer, not " + quotedToken(token);
    }
    return {};
}

std::optional<KeywordRequest> readKeywordRequest(std::span<const std::string_view> words,
                                                 std::string& error) {
    auto refused = [&error](std::string text) {
        error = std::move(text);
        return std::nullopt;
    };
    std::optional<std::int32_t> flag;
    // Kept as excerpts, which a refusal quotes; a good word is its own excerpt.
    std::optional<std::string> method;
    std::optional<std::string> phase;
    std::optional<std::string> side;
    // The inputs of a request of the usual few words stay on the stack; a
    // longer one's go into a list of their own.
    std::array<NamedInput, 6> nearInputs;
    std::vector<NamedInput> farInputs;
    if (words.size() > nearInputs.size()) farInputs.resize(words.size());
    NamedInput* const kept = farInputs.empty() ? nearInputs.data() : farInputs.data();
    std::size_t inputCount = 0;
    for (const std::string_view word : words) {
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos || equals == 0) {
            return refused("state: " + quotedToken(word) +
                           " is not NAME=VALUE (a keyword request is state flag=N NAME=VALUE ...)");
        }
        const std::string_view name = word.substr(0, equals);
        const std::string_view text = word.substr(equals + 1);
        if (name == "flag") {
            if (flag) return refused("keyword flag given twice");
            std::int32_t n = 0;
            if (const NumberReading read = readInteger(text, n); read != NumberReading::Ok) {
                return refused(readingProblem(read, "flag", text));
            }
            flag = n;
        } else if (name == methodKeyword || name == phaseKeyword || name == sideKeyword) {
            std::optional<std::string>& given =
                name == methodKeyword ? method : (name == phaseKeyword ? phase : side);
            if (given) return refused("keyword " + std::string(name) + " given twice");
            if (text.empty()) return refused("state: " + std::string(name) + "= needs a value");
            given = excerpt(text);
        } else if (const KeywordInfo* keyword = findKeyword(name); keyword == nullptr) {
            // Named as unknown by the keyword rules, after a bad FLAG; its
            // excerpt is no keyword either, since it differs from the name
            // only by a backslash or "...".
            kept[inputCount++] = {excerpt(name), 0.0f};
        } else if (keyword->kind == KeywordKind::Integer) {
            std::int32_t n = 0;
            if (const NumberReading read = readInteger(text, n); read != NumberReading::Ok) {
                return refused(readingProblem(read, name, text));
            }
            kept[inputCount++] = {std::string(name), n};
        } else {
            float x = 0;
            if (const NumberReading read = readReal(text, x); read != NumberReading::Ok) {
                return refused(readingProblem(read, name, text));
            }
            kept[inputCount++] = {std::string(name), x};
        }
    }
    const std::span<const NamedInput> inputs(kept, inputCount);
    if (!flag) {
        // Without a FLAG the pair of known values decides: a FLAG's pair is
        // that FLAG's request, another is solved by the bracketed search.
        std::int32_t pairFlag = -1;
        error.clear();
        const std::optional<PairEntry> pair = pairFromInputs(inputs, pairFlag, error);
        if (!error.empty()) return std::nullopt;
        if (pair) {
            KeywordRequest request{StateEntry{}, std::nullopt, pair};
            request.options = pairOptionsFromWords(*pair->pair, method.value_or(""),
                                                   phase.value_or(""), side.value_or(""), error);
            if (!request.options) return std::nullopt;
            return request;
        }
        flag = pairFlag;
    }
    std::optional<StateEntry> entry = entryFromInputs(*flag, inputs, error);
    if (!entry) return std::nullopt;
    KeywordRequest request{*entry, std::nullopt, std::nullopt};
    request.options = optionsFromWords(*flag, method.value_or(""), phase.value_or(""), error);
    if (request.options && side) request.options = withSideWord(*request.options, *side, error);
    if (!request.options) return std::nullopt;
    return request;
}

std::optional<KeywordRequest> readKeywordRequest(std::span<const std::string> words,
                                                 std::string& error) {
    const std::vector<std::string_view> views(words.begin(), words.end());
    return readKeywordRequest(std::span<const std::string_view>(views), error);
}

}  // namespace h2oprops
