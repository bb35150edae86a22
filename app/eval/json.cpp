#include "app/eval/json.h"

#include <charconv>
#include <cmath>

#include "h2oprops/solver/quoted_text.h"

namespace h2oprops::batch {

std::string shortestDecimal(float x) {
    // Shortest round-trip form; at most 15 characters for any float.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, result.ptr);
}

std::string quoted(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out = "\"";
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
    return out;
}

void JsonObject::key(std::string_view name) {
    if (out_.size() > 1) out_ += ',';
    out_ += quoted(name);
    out_ += ':';
}

bool JsonObject::value(float x) {
    const bool finite = std::isfinite(x);
    out_ += finite ? shortestDecimal(x) : "null";
    return finite;
}

void JsonObject::number(std::string_view name, float x) {
    key(name);
    if (!value(x)) nonFinite_.push_back(name);
}

void JsonObject::numbers(std::string_view name, std::span<const float> xs) {
    key(name);
    out_ += '[';
    bool allFinite = true;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (i > 0) out_ += ',';
        allFinite = value(xs[i]) && allFinite;
    }
    out_ += ']';
    if (!allFinite) nonFinite_.push_back(name);
}

void JsonObject::integer(std::string_view name, std::int64_t value) {
    key(name);
    out_ += std::to_string(value);
}

void JsonObject::text(std::string_view name, std::string_view value) {
    key(name);
    out_ += quoted(value);
}

void JsonObject::texts(std::string_view name, std::span<const std::string_view> values) {
    key(name);
    out_ += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out_ += ',';
        out_ += quoted(values[i]);
    }
    out_ += ']';
}

void JsonObject::boolean(std::string_view name, bool value) {
    key(name);
    out_ += value ? "true" : "false";
}

void JsonObject::raw(std::string_view name, std::string_view json) {
    key(name);
    out_ += json;
}

std::string JsonObject::finish() && {
    if (!nonFinite_.empty()) {
        key("nonFinite");
        out_ += '[';
        for (std::size_t i = 0; i < nonFinite_.size(); ++i) {
            if (i > 0) out_ += ',';
            out_ += quoted(nonFinite_[i]);
        }
        out_ += ']';
    }
    out_ += '}';
    return std::move(out_);
}

}  // namespace h2oprops::batch
