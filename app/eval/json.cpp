#include "app/eval/json.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

#include "h2oprops/solver/quoted_text.h"

namespace h2oprops::batch {

char* nonZeroDecimal(char* at, float x) {
    return std::to_chars(at, at + 16, x).ptr;
}

std::string shortestDecimal(float x) {
    OutputText out;
    appendDecimal(out, x);
    return std::string(out.view());
}

void Decimals::restart(const OutputText& out) {
    text_ = &out;
    version_ = out.version();
    if (++generation_ == 0) {
        slots_.fill({});
        generation_ = 1;
    }
}

char* Decimals::fill(const OutputText& out, char* at, std::uint32_t magnitude, std::size_t slot) {
    char* const end = nonZeroDecimal(at, std::bit_cast<float>(magnitude));
    const auto place = static_cast<std::size_t>(at - out.data());
    if (place > UINT32_MAX - 64) return end;  // a place too far for the slot: not kept
    slots_[slot] = {magnitude, generation_, static_cast<std::uint32_t>(place),
                    static_cast<std::uint32_t>(end - at)};
    return end;
}

void appendInteger(OutputText& out, std::int64_t n) {
    char* at = out.room(24);
    out.wrote(std::to_chars(at, at + 24, n).ptr);
}

namespace {

// The bytes a JSON text holds as they are: printable ASCII but the quote and
// the backslash.
constexpr std::array<bool, 256> plainBytes = [] {
    std::array<bool, 256> plain{};
    for (std::size_t byte = 0x20; byte < 0x7f; ++byte) plain[byte] = byte != '"' && byte != '\\';
    return plain;
}();

}  // namespace

void appendQuoted(OutputText& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    // Most texts are plain ASCII (names, warnings): written at once.
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return plainBytes[static_cast<unsigned char>(c)]; })) {
        out += text;
        out += '"';
        return;
    }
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
