#include "h2oprops/solver/typed_real.h"

#include <charconv>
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
