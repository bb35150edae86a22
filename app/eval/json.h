// JSON objects on one line. Numbers are the shortest decimals that read back
// to the same float; NaN and infinities, which JSON cannot hold, are written
// as null and named in a "nonFinite" list closing their object.
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/eval/output_text.h"

namespace h2oprops::batch {

/// The shortest decimal of a finite float that converts back to it exactly.
std::string shortestDecimal(float x);

/// Appends an integer in decimal to `out`.
void appendInteger(OutputText& out, std::int64_t n);

/// A text as a JSON string literal, quotes included. Printable characters
/// are written as themselves, controls as \u escapes of their code points,
/// and a byte that is no UTF-8 character as the \u escape of its value, so
/// any input gives valid JSON.
std::string quoted(std::string_view text);
void appendQuoted(OutputText& out, std::string_view text);

/// A member name as JSON writes it after the member before, `,"name":`,
/// made once and kept in a block of a fixed width so that it is copied
/// whole. Empty (size 0) for a name too long for the block.
struct JsonKey {
    static constexpr std::size_t width = 32;
    std::array<char, width + 1> text{};  // one more, read from after the comma
    std::size_t size = 0;                // with the comma
};
JsonKey jsonKey(std::string_view name);

/// The name of a member, with its key made beforehand when there is one.
struct JsonName {
    JsonName(std::string_view name) : name(name) {}
    JsonName(const char* name) : name(name) {}
    JsonName(std::string_view name, const JsonKey* made) : name(name), made(made) {}
    std::string_view name;
    const JsonKey* made = nullptr;
};

/// Writes JSON objects, nested up to a few levels, at the end of a text the
/// caller owns and reuses, so that an answer costs no allocation of its own.
/// Member names are the program's own identifiers, written as they are.
/// With `decimals`, each distinct number of the text is spelt once.
class JsonWriter {
  public:
    explicit JsonWriter(OutputText& out, Decimals* decimals = nullptr)
        : out_(out), decimals_(decimals) {}

    /// Opens the outer object, or a member that is an object.
    void open();
    void open(const JsonName& key);
    /// Closes the innermost object, after its nonFinite list if any.
    void close();

    void number(const JsonName& key, float x);
    void numbers(const JsonName& key, std::span<const float> xs);
    void integer(const JsonName& key, std::int64_t value);
    void text(const JsonName& key, std::string_view value);
    void texts(const JsonName& key, std::span<const std::string_view> values);
    void boolean(const JsonName& key, bool value);
    /// A value already written as JSON (a nested object or a list).
    void raw(const JsonName& key, std::string_view json);

    /// `count` numbers with keys made beforehand, the i-th keyed `keys[i]`,
    /// named name(i) and valued value(i): a run written through a cursor of
    /// its own into room made once, as number() would write them one by one.
    template <class Value, class Name>
    void madeNumbers(const JsonKey* keys, std::size_t count, Value value, Name name);

    /// Members of a fixed shape written through a cursor of the caller's,
    /// with keys made beforehand: room for at most `most` characters, then a
    /// putKey() and a put of the value for each member, then endRun() with
    /// where they end. What a run writes is what key() and the member
    /// functions above would write, without a call for each member.
    char* beginRun(std::size_t most) { return out_.room(most); }
    /// A made key at `at`, with no comma before the first member of its
    /// object; at most JsonKey::width characters.
    char* putKey(char* at, const JsonKey& made) {
        Level& level = levels_[depth_ - 1];
        const std::size_t skip = level.empty ? 1 : 0;
        level.empty = false;
        std::memcpy(at, made.text.data() + skip, JsonKey::width);
        return at + made.size - skip;
    }
    /// A number named `name` at `at` (Decimals::room characters), null when
    /// it is not finite.
    char* putNumber(char* at, std::string_view name, float x) {
        if (!std::isfinite(x)) {
            std::memcpy(at, "null", 4);
            levels_[depth_ - 1].nonFinite.push_back(name);
            return at + 4;
        }
        return decimals_ != nullptr ? decimals_->put(at, x) : putDecimal(at, x);
    }
    /// An integer at `at`, with room for 20 characters.
    static char* putInteger(char* at, std::int64_t n) { return std::to_chars(at, at + 20, n).ptr; }
    void endRun(const char* end) { out_.wrote(end); }

  private:
    struct Level {
        bool empty = true;
        std::vector<std::string_view> nonFinite;
    };
    void key(const JsonName& name);
    /// Writes x, or null when it is not finite; returns whether it was finite.
    bool value(float x);

    OutputText& out_;
    Decimals* decimals_;
    std::array<Level, 4> levels_;
    std::size_t depth_ = 0;  // levels open
};

[[gnu::always_inline]] inline void JsonWriter::key(const JsonName& name) {
    Level& level = levels_[depth_ - 1];
    const bool first = level.empty;
    level.empty = false;
    if (name.made != nullptr && name.made->size > 0) {
        const std::size_t skip = first ? 1 : 0;  // no comma before the first
        out_.appendBlock<JsonKey::width>(name.made->text.data() + skip, name.made->size - skip);
        return;
    }
    if (!first) out_ += ',';
    out_ += '"';
    out_ += name.name;
    out_ += "\":";
}

inline bool JsonWriter::value(float x) {
    if (!std::isfinite(x)) {
        out_ += "null";
        return false;
    }
    if (decimals_ != nullptr) {
        decimals_->append(out_, x);
    } else {
        appendDecimal(out_, x);
    }
    return true;
}

inline void JsonWriter::number(const JsonName& name, float x) {
    key(name);
    if (!value(x)) levels_[depth_ - 1].nonFinite.push_back(name.name);
}

template <class Value, class Name>
void JsonWriter::madeNumbers(const JsonKey* keys, std::size_t count, Value value, Name name) {
    if (count == 0) return;
    Level& level = levels_[depth_ - 1];
    // Each member takes at most a key's block and a number's room.
    char* at = out_.room(count * (JsonKey::width + Decimals::room));
    // The same run with the kept decimals or without, so that the loop asks
    // which only once.
    const auto run = [&](auto put) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t skip = i == 0 && level.empty ? 1 : 0;  // no comma before the first
            std::memcpy(at, keys[i].text.data() + skip, JsonKey::width);
            at += keys[i].size - skip;
            const float x = value(i);
            if (!std::isfinite(x)) {
                std::memcpy(at, "null", 4);
                at += 4;
                level.nonFinite.push_back(name(i));
            } else {
                at = put(at, x);
            }
        }
    };
    if (decimals_ != nullptr) {
        run([this](char* to, float x) { return decimals_->put(to, x); });
    } else {
        run([](char* to, float x) { return putDecimal(to, x); });
    }
    level.empty = false;
    out_.wrote(at);
}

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
        return std::string(out_.view());
    }

  private:
    OutputText out_;
    JsonWriter writer_;
};

}  // namespace h2oprops::batch
