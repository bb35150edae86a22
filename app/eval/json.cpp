#include "app/eval/json.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

#include "h2oprops/solver/quoted_text.h"

#if H2O_EVAL_DRAGONBOX
#include <fmt/format.h>
#endif

namespace h2oprops::batch {

#if H2O_EVAL_DRAGONBOX

namespace {

constexpr std::uint32_t powersOfTen[] = {1,      10,      100,      1000,      10000,
                                         100000, 1000000, 10000000, 100000000, 1000000000};

// The number of decimal digits of n > 0 (at most 10): from its bits, about
// log10(2) = 1233 / 4096 digits a bit, and one more where that falls short.
// Found from n itself rather than from its digits, so that the choice of the
// form does not wait for them.
int digitCount(std::uint32_t n) {
    const int estimate = (std::bit_width(n) * 1233) >> 12;
    return estimate + (n >= powersOfTen[estimate] ? 1 : 0);
}

// "00", "01", ... "99": the two digits of each number below 100.
constexpr std::array<char, 200> digitPairs = [] {
    std::array<char, 200> out{};
    for (int i = 0; i < 100; ++i) {
        out[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        out[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return out;
}();

void putPair(char* at, std::uint32_t pair) {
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
void nineDigits(char* at, std::uint32_t n) {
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
// its integer is written instead. Inlined into the two that call it here
// (nonZeroDecimal and the filling of a slot), so that the digits of a number
// new to its slot take one call less.
[[gnu::always_inline]] inline char* layDecimal(char* at, float x) {
    const auto decimal = fmt::detail::dragonbox::to_decimal(std::fabs(x));
    if (std::signbit(x)) *at++ = '-';
    // The digits as the last n of nine (a significand has at most nine), so
    // that writing them takes the same steps for every float; each form
    // copies them in blocks of 8 or 16, the room past its end taking what a
    // block carries beyond it.
    char block[32] = {};
    const int n = digitCount(decimal.significand);
    nineDigits(block, decimal.significand);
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
    putPair(end + 2, static_cast<std::uint32_t>(magnitude));
    return end + 4;
}

}  // namespace

#else

namespace {

inline char* layDecimal(char* at, float x) {
    return std::to_chars(at, at + 23, x).ptr;
}

}  // namespace

#endif

char* nonZeroDecimal(char* at, float x) {
    return layDecimal(at, x);
}

std::string shortestDecimal(float x) {
    OutputText out;
    appendDecimal(out, x);
    return std::string(out.view());
}

char* Decimals::fill(char* at, std::uint32_t magnitude, Slot& slot) {
    // Zero only when another magnitude took its slot. A small whole number
    // goes through the digit search too: it is kept after its first time.
    *at = '0';
    char* const end = magnitude == 0 ? at + 1 : layDecimal(at, std::bit_cast<float>(magnitude));
    slot.bits = magnitude;
    slot.size = static_cast<std::uint32_t>(end - at);
    std::memcpy(slot.text, at, sizeof slot.text);  // within the number's room
    return end;
}

void appendInteger(OutputText& out, std::int64_t n) {
    char* at = out.room(24);
    out.wrote(std::to_chars(at, at + 24, n).ptr);
}

namespace {

// Whether a JSON text holds every byte of `text` as it is: printable ASCII
// but the quote and the backslash. Eight bytes at a time, each test asking
// of all eight at once whether any of them fails it (a byte whose top bit
// the subtraction borrows into is one below the bound, or zero after the
// exclusive or): no branch per byte.
bool plainText(std::string_view text) {
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t high = 0x8080808080808080u;
    const auto anyZero = [](std::uint64_t w) { return (w - ones) & ~w & high; };
    std::uint64_t bad = 0;
    std::size_t i = 0;
    const auto test = [&](std::uint64_t w) {
        bad |= ((w - 0x20 * ones) & ~w & high)  // a control character
               | (w & high)                     // a byte past ASCII
               | anyZero(w ^ (0x7f * ones))     // DEL
               | anyZero(w ^ ('"' * ones)) | anyZero(w ^ ('\\' * ones));
    };
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        test(w);
    }
    if (i < text.size()) {
        // The last eight again, overlapping the block before, or a short
        // text padded with blanks.
        std::uint64_t w = 0x20 * ones;
        if (text.size() >= 8) {
            std::memcpy(&w, text.data() + text.size() - 8, 8);
        } else {
            std::memcpy(&w, text.data(), text.size());
        }
        test(w);
    }
    return bad == 0;
}

}  // namespace

void appendQuoted(OutputText& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    // Most texts are plain ASCII (names, warnings): written at once, in
    // room made once for the text and its quotes.
    if (plainText(text)) {
        char* at = out.room(text.size() + 2);
        *at++ = '"';
        if (!text.empty()) std::memcpy(at, text.data(), text.size());
        at += text.size();
        *at++ = '"';
        out.wrote(at);
        return;
    }
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const Utf8Character character = firstCharacter(text.substr(i));
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (character.length > 0 && isPrintable(character.point)) {
            // A character of the text as itself: JSON texts are UTF-8.
            out += text.substr(i, character.length);
            i += character.length;
            continue;
        } else {
            // A control character as its code point; a byte that is no
            // character as the code point of the same number, since JSON
            // can name no byte.
            const char32_t point =
                character.length > 0 ? character.point : static_cast<unsigned char>(c);
            out += "\\u00";
            out += hex[point >> 4];
            out += hex[point & 0xf];
            i += character.length > 0 ? character.length : 1;
            continue;
        }
        ++i;
    }
    out += '"';
}

std::string quoted(std::string_view text) {
    OutputText out;
    appendQuoted(out, text);
    return std::string(out.view());
}

JsonKey jsonKey(std::string_view name) {
    JsonKey key;
    if (name.size() + 4 > JsonKey::width) return key;  // left to the general path
    key.text[0] = ',';
    key.text[1] = '"';
    std::copy(name.begin(), name.end(), key.text.begin() + 2);
    key.text[name.size() + 2] = '"';
    key.text[name.size() + 3] = ':';
    key.size = name.size() + 4;
    return key;
}

void JsonWriter::open() {
    out_ += '{';
    Level& level = levels_[depth_++];
    level.empty = true;
    level.nonFinite.clear();
}

void JsonWriter::open(const JsonName& name) {
    key(name);
    open();
}

void JsonWriter::close() {
    Level& level = levels_[--depth_];
    if (!level.nonFinite.empty()) {
        ++depth_;  // the list is a member of this object
        key("nonFinite");
        --depth_;
        out_ += '[';
        for (std::size_t i = 0; i < level.nonFinite.size(); ++i) {
            if (i > 0) out_ += ',';
            appendQuoted(out_, level.nonFinite[i]);
        }
        out_ += ']';
    }
    out_ += '}';
}

void JsonWriter::numbers(const JsonName& name, std::span<const float> xs) {
    key(name);
    out_ += '[';
    bool allFinite = true;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (i > 0) out_ += ',';
        allFinite = value(xs[i]) && allFinite;
    }
    out_ += ']';
    if (!allFinite) levels_[depth_ - 1].nonFinite.push_back(name.name);
}

void JsonWriter::integer(const JsonName& name, std::int64_t value) {
    key(name);
    appendInteger(out_, value);
}

void JsonWriter::text(const JsonName& name, std::string_view value) {
    key(name);
    appendQuoted(out_, value);
}

void JsonWriter::texts(const JsonName& name, std::span<const std::string_view> values) {
    key(name);
    out_ += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out_ += ',';
        appendQuoted(out_, values[i]);
    }
    out_ += ']';
}

void JsonWriter::boolean(const JsonName& name, bool value) {
    key(name);
    out_ += value ? "true" : "false";
}

void JsonWriter::raw(const JsonName& name, std::string_view json) {
    key(name);
    out_ += json;
}

}  // namespace h2oprops::batch
