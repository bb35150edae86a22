#include "h2oprops/solver/typed_real.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace h2oprops {

std::size_t readNearestFloat(std::string_view text, float& value) {
    const std::size_t sign = text.starts_with('-') ? 1 : 0;
    // from_chars would also read "inf" and "nan", which are no typed values.
    if (text.size() == sign || (text[sign] != '.' && (text[sign] < '0' || text[sign] > '9'))) {
        return 0;
    }
    float x = 0;
    const char* const first = text.data();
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
    value = x;
    return static_cast<std::size_t>(end - first);
}

}  // namespace h2oprops
