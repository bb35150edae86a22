// The three field formats on arbitrary bit patterns and widths: a field is
// exactly w characters, and a value that is shown reads back as what it shows
// (a real within the rounding of its digits, an integer exactly).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_support.h"

using namespace h2oprops;
using namespace h2oprops::fuzz;

namespace {

std::string trimmed(const std::string& field) {
    const std::size_t first = field.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return field.substr(first, field.find_last_not_of(' ') + 1 - first);
}

bool allAsterisks(const std::string& field) {
    return !field.empty() && field.find_first_not_of('*') == std::string::npos;
}

void checkReal(float x, int w, int d) {
    const std::string field = formatReal(x, w, d);
    const std::string detail = std::to_string(x) + " in " + std::to_string(w) + "." +
                               std::to_string(d) + ": [" + field + "]";
    require(field.size() == static_cast<std::size_t>(w > 0 ? w : 0), "a real field is w wide",
            detail);
    const std::string text = trimmed(field);
    if (text.empty() || allAsterisks(field)) return;
    if (std::isnan(x)) {
        require(text == "NaN", "NaN is named", detail);
        return;
    }
    if (std::isinf(x)) {
        require(text == (x > 0 ? "Infinity" : "-Infinity"), "an infinity is named", detail);
        return;
    }
    require(field.back() == ' ' || text.find('E') != std::string::npos,
            "a fixed field ends in blanks", detail);
    if (d < 1) return;  // no digit is shown: nothing to read back
    char* end = nullptr;
    const long double shown = std::strtold(text.c_str(), &end);
    require(end != nullptr && *end == '\0', "the field reads back as a number", detail);
    // Rounded half up to min(d, 7) significant digits of |x| = 0.D1D2... 10^E.
    const long double magnitude = std::fabs(static_cast<long double>(x));
    if (magnitude == 0) {
        require(shown == 0, "zero reads back as zero", detail);
        return;
    }
    const int exponent = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    const int digits = d < 7 ? d : 7;
    const long double halfStep = 0.5L * std::pow(10.0L, exponent - digits);
    // The decimal step and the digits of a float cost a few parts in 10^18.
    require(std::fabs(shown - static_cast<long double>(x)) <=
                halfStep * (1 + 1e-9L) + magnitude * 1e-15L,
            "a real reads back within the rounding of its digits", detail);
}

void checkInteger(std::int32_t value, int w) {
    const std::string field = formatInteger(value, w);
    const std::string detail = std::to_string(value) + " in " + std::to_string(w);
    require(field.size() == static_cast<std::size_t>(w > 0 ? w : 0), "an integer field is w wide",
            detail);
    if (field.empty() || allAsterisks(field)) {
        require(std::to_string(value).size() > field.size() || field.empty(),
                "asterisks only when the digits do not fit", detail);
        return;
    }
    require(std::strtoll(field.c_str(), nullptr, 10) == value, "an integer reads back exactly",
            detail);
}

void checkText(std::string_view text, int w) {
    const std::string field = formatText(text, w);
    const std::size_t width = static_cast<std::size_t>(w > 0 ? w : 0);
    require(field.size() == width, "a text field is w wide");
    if (text.size() >= width) {
        require(field == text.substr(0, width), "a long text is cut to w");
    } else {
        require(field == std::string(width - text.size(), ' ') + std::string(text),
                "a short text gets blanks in front");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6) return 0;
    std::uint32_t bits = 0;
    std::memcpy(&bits, data, 4);
    // Widths and digits from below zero to beyond any screen.
    const int w = static_cast<int>(data[4] % 48) - 4;
    const int d = static_cast<int>(data[5] % 24) - 2;
    float x = 0;
    std::memcpy(&x, &bits, 4);
    checkReal(x, w, d);
    checkInteger(static_cast<std::int32_t>(bits), w);
    checkText(std::string_view(reinterpret_cast<const char*>(data) + 6, size - 6), w);
    return 0;
}
