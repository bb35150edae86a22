// Distances between floats in units in the last place, for verification tables.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace h2oprops::testing {

/// Number of representable floats between a and b (0 when bit-identical;
/// +0 and -0 are one apart). NaNs are infinitely far from everything.
inline std::int64_t ulpDistance(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return INT64_MAX;
    auto key = [](float x) {
        std::int32_t i;
        std::memcpy(&i, &x, sizeof i);
        // Map the sign-magnitude bit pattern onto a monotonic integer line.
        return i < 0 ? -static_cast<std::int64_t>(i & 0x7fffffff) - 1
                     : static_cast<std::int64_t>(i);
    };
    const std::int64_t d = key(a) - key(b);
    return d < 0 ? -d : d;
}

/// The float nearest to a decimal text, as a listed value is meant.
inline float listed(const char* text) {
    return std::strtof(text, nullptr);
}

}  // namespace h2oprops::testing
