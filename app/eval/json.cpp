#include "app/eval/json.h"

#include <charconv>
#include <cmath>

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
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        }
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
