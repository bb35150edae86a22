#include "h2oprops/solver/typed_real.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

namespace h2oprops {
namespace {

#if !defined(__cpp_lib_to_chars)
// A standard library without a floating from_chars (libc++ before 20, the
// one of the WebAssembly build): the end of the decimal that from_chars would
// read in the general format, an optional minus, digits with an optional
// point, and an exponent only where digits follow its sign.
const char* endOfDecimal(const char* first, const char* last) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const char* p = first;
    if (p != last && *p == '-') ++p;
    bool anyDigit = false;
    for (; p != last && isDigit(*p); ++p) anyDigit = true;
    if (p != last && *p == '.') {
        for (++p; p != last && isDigit(*p); ++p) anyDigit = true;
    }
    if (!anyDigit) return first;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && isDigit(*q)) {
            while (q != last && isDigit(*q)) ++q;
            p = q;
        }
    }
    return p;
}
#endif

// The plain decimals of most requests ("0.117214589", "-83.5"): an optional
// minus, at most 19 digits and a point between two of them, nothing else.
// With its digits as the integer w and d of them after the point, the value
// is w / 10^d; both are doubles exactly while w < 2^53 and d <= 22, and the
// division rounds their quotient once. Every float and every midpoint of two
// floats is a double, so that quotient lies on the same side of each of them
// as the decimal itself and rounds to the same nearest float, unless it lies
// on a midpoint, where the decimal may lie to either side: those, like every
// other form, are left to the general reading. Returns whether it read.
bool readPlainDecimal(std::string_view text, float& value) {
    const bool negative = text.starts_with('-');
    const char* p = text.data() + (negative ? 1 : 0);
    const char* const last = text.data() + text.size();
    const auto isDigit = [](char c) { return static_cast<unsigned char>(c - '0') < 10; };
    std::uint64_t w = 0;
    const char* const start = p;
    for (; p != last && isDigit(*p); ++p) w = 10 * w + static_cast<std::uint64_t>(*p - '0');
    const auto whole = static_cast<std::size_t>(p - start);
    std::size_t afterPoint = 0;
    if (p != last) {
        if (whole == 0 || *p != '.') return false;
        const char* const fraction = ++p;
        for (; p != last && isDigit(*p); ++p) w = 10 * w + static_cast<std::uint64_t>(*p - '0');
        afterPoint = static_cast<std::size_t>(p - fraction);
        if (p != last || afterPoint == 0) return false;
    }
    if (whole == 0 || whole + afterPoint > 19) return false;
    constexpr std::uint64_t exactLimit = std::uint64_t{1} << 53;
    static constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (w > exactLimit || afterPoint >= std::size(powersOfTen)) return false;
    const double quotient = static_cast<double>(w) / powersOfTen[afterPoint];
    // A float keeps 24 of the double's 53 significant bits: a midpoint has
    // the 25th set and none below it. (Every quotient here is a normal float
    // or zero, between 10^-22 and 2^53.)
    const auto bits = std::bit_cast<std::uint64_t>(quotient);
    constexpr std::uint64_t below = (std::uint64_t{1} << 29) - 1;
    if ((bits & below) == (std::uint64_t{1} << 28)) return false;
    const auto x = static_cast<float>(quotient);
    value = negative ? -x : x;
    return true;
}

}  // namespace

std::size_t readNearestFloat(std::string_view text, float& value) {
    // A single digit is its own float (as 0, 1 of most requests).
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
        value = static_cast<float>(text[0] - '0');
        return 1;
    }
    const std::size_t sign = text.starts_with('-') ? 1 : 0;
    // from_chars would also read "inf" and "nan", which are no typed values.
    if (text.size() == sign || (text[sign] != '.' && (text[sign] < '0' || text[sign] > '9'))) {
        return 0;
    }
    float x = 0;
    if (readPlainDecimal(text, x)) {
        value = x;
        return text.size();
    }
    const char* const first = text.data();
#if !defined(__cpp_lib_to_chars)
    // strtof rounds the digits correctly, to zero or a subnormal below the
    // smallest float and to an infinity above the largest, as below.
    const char* const end = endOfDecimal(first, first + text.size());
    if (end == first) return 0;
    x = std::strtof(std::string(first, end).c_str(), nullptr);
#else
    const auto [end, ec] =
        std::from_chars(first, first + text.size(), x, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // from_chars gives no value beyond the range of a float either way;
        // strtof rounds the same digits as correctly and gives one: zero
        // below the subnormals, an infinity above the largest float. (The
        // programs keep the C locale, whose decimal point is the point.)
        x = std::strtof(std::string(first, end).c_str(), nullptr);
    } else if (ec != std::errc()) {
        return 0;
    }
#endif
    value = x;
    return static_cast<std::size_t>(end - first);
}

}  // namespace h2oprops
