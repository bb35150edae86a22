// JSON objects on one line. Numbers are the shortest decimals that read back
// to the same float; NaN and infinities, which JSON cannot hold, are written
// as null and named in a "nonFinite" list closing their object.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace h2oprops::batch {

/// The shortest decimal of a finite float that converts back to it exactly.
std::string shortestDecimal(float x);

/// Appends the shortest decimal of a finite float to `out`, with no string
/// of its own: the form every format writes a number in.
void appendDecimal(std::string& out, float x);

/// Appends an integer in decimal to `out`.
void appendInteger(std::string& out, std::int64_t n);

/// A text as a JSON string literal, quotes included. Printable characters
/// are written as themselves, controls as \u escapes of their code points,
/// and a byte that is no UTF-8 character as the \u escape of its value, so
/// any input gives valid JSON.
std::string quoted(std::string_view text);
void appendQuoted(std::string& out, std::string_view text);

/// Writes JSON objects, nested up to a few levels, at the end of a text the
/// caller owns and reuses, so that an answer costs no allocation of its own.
/// Member names are the program's own identifiers, written as they are.
class JsonWriter {
  public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    /// Opens the outer object, or a member that is an object.
    void open();
    void open(std::string_view key);
    /// Closes the innermost object, after its nonFinite list if any.
    void close();

    void number(std::string_view key, float x);
    void numbers(std::string_view key, std::span<const float> xs);
    void integer(std::string_view key, std::int64_t value);
    void text(std::string_view key, std::string_view value);
    void texts(std::string_view key, std::span<const std::string_view> values);
    void boolean(std::string_view key, bool value);
    /// A value already written as JSON (a nested object or a list).
    void raw(std::string_view key, std::string_view json);

  private:
    struct Level {
        bool empty = true;
        std::vector<std::string_view> nonFinite;
    };
    void key(std::string_view name);
    /// Writes x, or null when it is not finite; returns whether it was finite.
    bool value(float x);

    std::string& out_;
    std::array<Level, 4> levels_;
    std::size_t depth_ = 0;  // levels open
};

/// One object of its own: a JsonWriter over a text it holds.
class JsonObject {
  public:
    JsonObject() : writer_(out_) { writer_.open(); }

    void number(std::string_view key, float x) { writer_.number(key, x); }
    void numbers(std::string_view key, std::span<const float> xs) { writer_.numbers(key, xs); }
    void integer(std::string_view key, std::int64_t value) { writer_.integer(key, value); }
    void text(std::string_view key, std::string_view value) { writer_.text(key, value); }
    void texts(std::string_view key, std::span<const std::string_view> values) {
        writer_.texts(key, values);
    }
    void boolean(std::string_view key, bool value) { writer_.boolean(key, value); }
    void raw(std::string_view key, std::string_view json) { writer_.raw(key, json); }

    /// The object with its closing brace (and the nonFinite list, if any).
    std::string finish() && {
        writer_.close();
        return std::move(out_);
    }

  private:
    std::string out_;
    JsonWriter writer_;
};

}  // namespace h2oprops::batch
