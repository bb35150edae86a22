// Reading a float from a whole token, as std::from_chars reads it in its
// general format: an optional minus, digits with an optional point, an
// optional exponent, or inf, infinity, nan and nan(chars) in any case.
//
// Where the standard library has the floating from_chars (libstdc++, and so
// Linux, MinGW-w64 and macOS with a recent libc++), that is what reads; the
// libc++ of the WebAssembly tool chain lacks it, and there the token is
// checked against the same grammar and converted by strtof, whose value is
// the correctly rounded one as well. Both say a number is out of range alike:
// a finite token that overflows, or one with a digit other than zero that
// underflows to zero (a subnormal result is in range).
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <version>

namespace h2oprops::batch {

/// What became of a token read as a float.
enum class FloatText { Ok, NotNumber, OutOfRange };

namespace detail {

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

inline bool sameLetters(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
        if (c != lower[i]) return false;
    }
    return true;
}

/// True when the whole text is a special value: inf, infinity, nan, nan(chars).
inline bool isSpecial(std::string_view text) {
    if (sameLetters(text, "inf") || sameLetters(text, "infinity") || sameLetters(text, "nan")) {
        return true;
    }
    if (text.size() < 5 || !sameLetters(text.substr(0, 4), "nan(") || text.back() != ')')
        return false;
    for (const char c : text.substr(4, text.size() - 5)) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !isDigit(c) && c != '_') return false;
    }
    return true;
}

/// True when the whole text is a decimal number of the general format.
inline bool isDecimal(std::string_view text) {
    std::size_t i = 0;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponent = 0;
        while (i < text.size() && isDigit(text[i])) ++i, ++exponent;
        if (exponent == 0) return false;
    }
    return i == text.size();
}

}  // namespace detail

/// Reads the whole token without from_chars (see above).
inline FloatText readFloatByGrammar(std::string_view token, float& value) {
    const std::string_view body = !token.empty() && token[0] == '-' ? token.substr(1) : token;
    if (detail::isSpecial(body)) {
        const bool nan = body.size() >= 3 && detail::sameLetters(body.substr(0, 3), "nan");
        value = nan ? std::nanf("") : INFINITY;
        if (body.size() != token.size()) value = -value;
        return FloatText::Ok;
    }
    if (!detail::isDecimal(body)) return FloatText::NotNumber;
    const std::string text(token);
    errno = 0;
    const float x = std::strtof(text.c_str(), nullptr);
    if (std::isinf(x) || (x == 0 && errno == ERANGE)) return FloatText::OutOfRange;
    value = x;
    return FloatText::Ok;
}

/// Reads the whole token as a float.
inline FloatText readFloat(std::string_view token, float& value) {
#if defined(__cpp_lib_to_chars)
    float x = 0;
    const auto [end, ec] =
        std::from_chars(token.data(), token.data() + token.size(), x, std::chars_format::general);
    if (end != token.data() + token.size()) return FloatText::NotNumber;
    if (ec == std::errc::result_out_of_range) return FloatText::OutOfRange;
    if (ec != std::errc()) return FloatText::NotNumber;
    value = x;
    return FloatText::Ok;
#else
    return readFloatByGrammar(token, value);
#endif
}

}  // namespace h2oprops::batch
