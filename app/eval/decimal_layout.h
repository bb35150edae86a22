// The layout of a float's shortest decimal, as std::to_chars writes it, and
// the filling of a slot of Decimals with it. Kept apart from output_text.h,
// which every part of the front end includes, so that only the writers that
// lay digits out in place (a group's run of numbers) see the digit code and
// the header it takes.
#pragma once

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "app/eval/output_text.h"

#if H2O_EVAL_DRAGONBOX
#include <fmt/format.h>
#endif

namespace h2oprops::batch {

#if H2O_EVAL_DRAGONBOX

namespace layout {

inline constexpr std::uint32_t powersOfTen[] = {1,      10,      100,      1000,      10000,
                                                100000, 1000000, 10000000, 100000000, 1000000000};

// The number of decimal digits of n > 0 (at most 10): from its bits, about
// log10(2) = 1233 / 4096 digits a bit, and one more where that falls short.
// Found from n itself rather than from its digits, so that the choice of the
// form does not wait for them.
inline int digitCount(std::uint32_t n) {
    const int estimate = (std::bit_width(n) * 1233) >> 12;
    return estimate + (n >= powersOfTen[estimate] ? 1 : 0);
}

// "00", "01", ... "99": the two digits of each number below 100.
inline constexpr std::array<char, 200> digitPairs = [] {
    std::array<char, 200> out{};
    for (int i = 0; i < 100; ++i) {
        out[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        out[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return out;
}();

inline void putPair(char* at, std::uint32_t pair) {
    std::memcpy(at, digitPairs.data() + 2 * pair, 2);
}

// The nine digits of n < 10^9, zeros in front, at `at`: the first digit,
// then the other eight in the bytes of one word, in the order they are
// stored (the first in the lowest byte). The eight are split in two halves
// of four in the word's two 32-bit lanes, each half in two pairs in 16-bit
// lanes, each pair in two digits in bytes, every lane at once by the same
// multiplication: q = x / 100 for x below 10^4 is (x * 10486) >> 20, and
// x / 10 for x below 100 is (x * 103) >> 10, exact over those ranges, and
// no lane's product reaches the next lane's bits that the mask keeps.
inline void nineDigits(char* at, std::uint32_t n) {
    const std::uint32_t first = n / 100000000;
    const std::uint32_t rest = n - first * 100000000;
    const std::uint32_t high = rest / 10000;
    std::uint64_t x = high | (static_cast<std::uint64_t>(rest - high * 10000) << 32);
    std::uint64_t q = ((x * 10486) >> 20) & 0x0000007f0000007fu;
    x = q | ((x - q * 100) << 16);
    q = ((x * 103) >> 10) & 0x000f000f000f000fu;
    x = q | ((x - q * 10) << 8);
    x += 0x3030303030303030u;
    at[0] = static_cast<char>('0' + first);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(at + 1, &x, 8);
    } else {
        for (int i = 0; i < 8; ++i) at[1 + i] = static_cast<char>(x >> (8 * i));
    }
}

}  // namespace layout

// The plain form std::to_chars gives a float, laid out from the shortest
// digits that read back to it (fmt's Dragonbox finds them in about half the
// time to_chars takes for the whole): the n digits d of the significand,
// without trailing zeros, times 10^e. It is the fixed form or the scientific
// one, whichever is shorter, the fixed one on a tie; the scientific one is
// d.ddde+XX with at least two digits of exponent (a float's is below 100).
// A fixed form with no fraction is written exactly: below 2^24, where floats
// are at most 1 apart, the only whole number within half a spacing is the
// value itself, so that is d followed by e zeros; from 2^24 on a float is a
// whole number whose shortest digits may stop short of its last ones, and
// its integer is written instead. Inlined wherever it is called, so that the
// digits of a number new to its slot take no call of their own.

[[gnu::always_inline]] inline char* layDecimal(char* at, float x) {
    const auto decimal = fmt::detail::dragonbox::to_decimal(std::fabs(x));
    if (std::signbit(x)) *at++ = '-';
    // The digits as the last n of nine (a significand has at most nine), so
    // that writing them takes the same steps for every float; each form
    // copies them in blocks of 8 or 16, the room past its end taking what a
    // block carries beyond it.
    char block[32] = {};
    const int n = layout::digitCount(decimal.significand);
    layout::nineDigits(block, decimal.significand);
    const int e = decimal.exponent;
    const int scientific = n + (n > 1 ? 1 : 0) + 4;
    const int point = n + e;  // digits before the decimal point of the fixed form
    const char* const digits = block + 9 - n;
    if (e >= 0) {
        if (point <= scientific) {
            if (std::fabs(x) < 16777216.0f) {  // 2^24
                std::memcpy(at, digits, 16);
                std::memcpy(at + n, "00000000", 8);  // e is at most 5 here
                return at + point;
            }
            return std::to_chars(at, at + 16, static_cast<std::uint64_t>(std::fabs(x))).ptr;
        }
    } else if (point > 0) {
        if (n + 1 <= scientific) {
            // ddd.ddd: at most 8 digits on either side of the point.
            std::memcpy(at, digits, 8);
            at[point] = '.';
            std::memcpy(at + point + 1, digits + point, 8);
            return at + n + 1;
        }
    } else if (2 - point + n <= scientific) {
        // 0.000ddd, with at most three zeros after the point (more and the
        // scientific form is shorter).
        std::memcpy(at, "0.000000", 8);
        std::memcpy(at + 2 - point, digits, 16);
        return at + 2 - point + n;
    }
    // d.ddde+XX
    at[0] = digits[0];
    char* end = at + 1;
    if (n > 1) {
        at[1] = '.';
        std::memcpy(at + 2, digits + 1, 8);
        end = at + n + 1;
    }
    const int exponent = point - 1;
    const int magnitude = exponent < 0 ? -exponent : exponent;
    end[0] = 'e';
    end[1] = exponent < 0 ? '-' : '+';
    layout::putPair(end + 2, static_cast<std::uint32_t>(magnitude));
    return end + 4;
}

#else

inline char* layDecimal(char* at, float x) {
    return std::to_chars(at, at + 23, x).ptr;
}

#endif

[[gnu::always_inline]] inline char* Decimals::keep(char* at, std::uint32_t magnitude, Slot& slot) {
    // Zero only when another magnitude took its slot. A small whole number
    // goes through the digit search too: it is kept after its first time.
    *at = '0';
    char* const end = magnitude == 0 ? at + 1 : layDecimal(at, std::bit_cast<float>(magnitude));
    slot.bits = magnitude;
    slot.size = static_cast<std::uint32_t>(end - at);
    std::memcpy(slot.text, at, sizeof slot.text);  // within the number's room
    return end;
}

}  // namespace h2oprops::batch
