// One JSON object on one line. Numbers are the shortest decimals that read
// back to the same float; NaN and infinities, which JSON cannot hold, are
// written as null and named in a "nonFinite" list closing their object.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace h2oprops::batch {

/// The shortest decimal of a finite float that converts back to it exactly.
std::string shortestDecimal(float x);

/// A text as a JSON string literal, quotes included. Printable characters
/// are written as themselves, controls as \u escapes of their code points,
/// and a byte that is no UTF-8 character as the \u escape of its value, so
/// any input gives valid JSON.
std::string quoted(std::string_view text);

class JsonObject {
  public:
    void number(std::string_view key, float x);
    void numbers(std::string_view key, std::span<const float> xs);
    void integer(std::string_view key, std::int64_t value);
    void text(std::string_view key, std::string_view value);
    void texts(std::string_view key, std::span<const std::string_view> values);
    void boolean(std::string_view key, bool value);
    /// A value already written as JSON (a nested object).
    void raw(std::string_view key, std::string_view json);

    /// The object with its closing brace (and the nonFinite list, if any).
    std::string finish() &&;

  private:
    void key(std::string_view name);
    /// Writes x, or null when it is not finite; returns whether it was finite.
    bool value(float x);

    std::string out_ = "{";
    std::vector<std::string_view> nonFinite_;
};

}  // namespace h2oprops::batch
