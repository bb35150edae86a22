#include "app/eval/json.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

#include "app/eval/decimal_layout.h"
#include "h2oprops/solver/quoted_text.h"

namespace h2oprops::batch {

char* nonZeroDecimal(char* at, float x) {
    return layDecimal(at, x);
}

std::string shortestDecimal(float x) {
    OutputText out;
    appendDecimal(out, x);
    return std::string(out.view());
}

char* Decimals::fill(char* at, std::uint32_t magnitude, Slot& slot) {
    return keep(at, magnitude, slot);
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
