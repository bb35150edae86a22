#include "app/eval/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "h2oprops/solver/quoted_text.h"

namespace h2oprops::batch {

std::string shortestDecimal(float x) {
    std::string out;
    appendDecimal(out, x);
    return out;
}

void appendDecimal(std::string& out, float x) {
    // Zero, the value of every field a state does not have (the vapour of a
    // liquid), as to_chars writes it, without its search for digits.
    if (x == 0) {
        out += std::signbit(x) ? "-0" : "0";
        return;
    }
    // Shortest round-trip form; at most 15 characters for any float.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    out.append(buffer, result.ptr);
}

void appendInteger(std::string& out, std::int64_t n) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    out.append(buffer, result.ptr);
}

void appendQuoted(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    // Most texts are plain ASCII (names, warnings): written at once.
    if (std::all_of(text.begin(), text.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\';
        })) {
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
            out.append(text.substr(i, character.length));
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
    std::string out;
    appendQuoted(out, text);
    return out;
}

void JsonWriter::open() {
    out_ += '{';
    Level& level = levels_[depth_++];
    level.empty = true;
    level.nonFinite.clear();
}

void JsonWriter::open(std::string_view name) {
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

void JsonWriter::key(std::string_view name) {
    Level& level = levels_[depth_ - 1];
    if (!level.empty) out_ += ',';
    level.empty = false;
    out_ += '"';
    out_ += name;
    out_ += "\":";
}

bool JsonWriter::value(float x) {
    if (!std::isfinite(x)) {
        out_ += "null";
        return false;
    }
    appendDecimal(out_, x);
    return true;
}

void JsonWriter::number(std::string_view name, float x) {
    key(name);
    if (!value(x)) levels_[depth_ - 1].nonFinite.push_back(name);
}

void JsonWriter::numbers(std::string_view name, std::span<const float> xs) {
    key(name);
    out_ += '[';
    bool allFinite = true;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (i > 0) out_ += ',';
        allFinite = value(xs[i]) && allFinite;
    }
    out_ += ']';
    if (!allFinite) levels_[depth_ - 1].nonFinite.push_back(name);
}

void JsonWriter::integer(std::string_view name, std::int64_t value) {
    key(name);
    appendInteger(out_, value);
}

void JsonWriter::text(std::string_view name, std::string_view value) {
    key(name);
    appendQuoted(out_, value);
}

void JsonWriter::texts(std::string_view name, std::span<const std::string_view> values) {
    key(name);
    out_ += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out_ += ',';
        appendQuoted(out_, values[i]);
    }
    out_ += ']';
}

void JsonWriter::boolean(std::string_view name, bool value) {
    key(name);
    out_ += value ? "true" : "false";
}

void JsonWriter::raw(std::string_view name, std::string_view json) {
    key(name);
    out_ += json;
}

}  // namespace h2oprops::batch
