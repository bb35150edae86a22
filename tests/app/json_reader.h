// A strict reader for the one-line JSON objects of h2oprops-eval. Numbers keep
// their text, so that a test can check the exact decimal written.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace h2oprops::testing {

// Parses one JSON text by recursive descent into a tree of JsonValue nodes. The reader holds a
// view of the text and one position that only moves forward: value() looks at the next character,
// calls string(), number() or word(), and calls itself for what an array or object contains. A
// false result means the text is refused and may leave the position and the output half changed,
// so callers must give up at once, as parse() does. The finished tree holds its own strings, so it
// outlives the text it was read from.
struct JsonMember;

// Only the fields that belong to the kind are filled and the others keep their defaults, so a
// fresh value is a JSON null. The type contains itself through vectors, which may be declared
// while JsonMember is still incomplete.
struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object } kind = Kind::Null;
    std::string text;  // a number's decimal or a string's contents
    bool boolean = false;
    std::vector<JsonValue> items;
    std::vector<JsonMember> members;  // in written order

    // These two are defined below JsonMember because their bodies need the complete type. The
    // pointer leads into this object's own members and lasts only as long as they stay unchanged.
    const JsonValue* find(std::string_view key) const;
    std::vector<std::string> keys() const;
};

// A member of an object. Its own type rather than a std::pair, which clang
// cannot instantiate inside the class it is a member of.
struct JsonMember {
    std::string name;
    JsonValue value;
};

// The first match wins: {"a":1,"a":2} keeps both members and answers 1 for "a". A value that is no
// object has no members and gives nullptr.
inline const JsonValue* JsonValue::find(std::string_view key) const {
    for (const auto& [name, value] : members) {
        if (name == key) return &value;
    }
    return nullptr;
}

// A repeated name is listed as often as it was written.
inline std::vector<std::string> JsonValue::keys() const {
    std::vector<std::string> out;
    for (const JsonMember& member : members) out.push_back(member.name);
    return out;
}

class JsonReader {
  public:
    /// The value of the whole text, or nothing when it is not exactly one
    /// JSON value (surrounding blanks allowed).
    static std::optional<JsonValue> parse(std::string_view text) {
        JsonReader reader(text);
        JsonValue value;
        if (!reader.value(value, 0)) return std::nullopt;
        reader.blanks();
        // Anything left after the value refuses the whole text: "1 2" stops at position 2 of 3.
        if (reader.at_ != text.size()) return std::nullopt;
        return value;
    }

  private:
    explicit JsonReader(std::string_view text) : text_(text) {}

    void blanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }
    // Blanks are skipped even when the character then does not match, which is what allows them
    // around braces, colons and commas.
    bool take(char c) {
        blanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // The position must not lie beyond the end, or substr throws; value() checks this first. What
    // follows the word is left to the caller: in "nullx" the x is refused as a leftover.
    bool word(std::string_view w) {
        if (text_.substr(at_, w.size()) != w) return false;
        at_ += w.size();
        return true;
    }
    static bool digit(char c) { return c >= '0' && c <= '9'; }

    bool number(std::string& out) {
        const std::size_t start = at_;
        auto digits = [&] {
            const std::size_t from = at_;
            while (at_ < text_.size() && digit(text_[at_])) ++at_;
            return at_ > from;
        };
        if (at_ < text_.size() && text_[at_] == '-') ++at_;
        // A leading zero stands alone, so "012" ends after the 0 and the caller then refuses the
        // "12".
        if (at_ < text_.size() && text_[at_] == '0') {
            ++at_;
        } else if (!digits()) {
            return false;
        }
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            if (!digits()) return false;
        }
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
            if (!digits()) return false;
        }
        out = std::string(text_.substr(start, at_ - start));
        return true;
    }

    // The rest of the UTF-8 character whose first byte `lead` was taken:
    // shortest form, no surrogate, at most U+10FFFF.
    bool utf8Tail(unsigned char lead, std::string& out) {
        const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
        if (length == 0 || at_ + length - 1 > text_.size()) return false;
        // The shift leaves the payload bits of the lead byte: mask 0x1f for two bytes, 0x0f for
        // three, 0x07 for four. The bytes E2 82 AC give 0x2, then 0x82, then 0x20AC.
        unsigned long point = lead & (0x7fu >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto c = static_cast<unsigned char>(text_[at_ + i - 1]);
            if ((c & 0xc0) != 0x80) return false;
            point = point << 6 | (c & 0x3fu);
        }
        // A character spelled longer than it needs is refused: C0 80 would be point 0, below the
        // 0x80 that two bytes start at.
        const unsigned long smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (point < smallest || (point >= 0xd800 && point <= 0xdfff) || point > 0x10ffff) {
            return false;
        }
        out += static_cast<char>(lead);
        out.append(text_.substr(at_, length - 1));
        at_ += length - 1;
        return true;
    }

    bool string(std::string& out) {
        if (!take('"')) return false;
        while (at_ < text_.size()) {
            // Read as unsigned, since a signed char would make bytes from 0x80 up negative and the
            // comparisons below wrong.
            const auto c = static_cast<unsigned char>(text_[at_++]);
            if (c == '"') return true;
            if (c < 0x20 || c == 0x7f) return false;  // the writer escapes these
            if (c >= 0x80) {
                // A character beyond ASCII, as valid UTF-8 and nothing else.
                if (!utf8Tail(c, out)) return false;
                continue;
            }
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (at_ >= text_.size()) return false;
            const char e = text_[at_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    if (at_ + 4 > text_.size()) return false;
                    unsigned code = 0;
                    for (int i = 0; i < 4; ++i) {
                        const char h = text_[at_++];
                        code <<= 4;
                        if (digit(h))
                            code |= unsigned(h - '0');
                        else if (h >= 'a' && h <= 'f')
                            code |= unsigned(h - 'a' + 10);
                        else if (h >= 'A' && h <= 'F')
                            code |= unsigned(h - 'A' + 10);
                        else
                            return false;
                    }
                    if (code > 0xff) return false;  // bytes only, in these tests
                    out += static_cast<char>(code);
                    break;
                }
                default:
                    return false;
            }
        }
        return false;
    }

    bool value(JsonValue& out, int depth) {
        // The outermost value has depth 0, so a number inside 16 arrays is read and one inside 17
        // is refused, which bounds the recursion.
        if (depth > 16) return false;
        blanks();
        if (at_ >= text_.size()) return false;
        const char c = text_[at_];
        if (c == '{') {
            ++at_;
            out.kind = JsonValue::Kind::Object;
            // The empty object is settled here because the loop demands a member after the brace
            // and after each comma; "{"a":1,}" therefore fails.
            if (take('}')) return true;
            do {
                std::string key;
                JsonValue member;
                if (!string(key) || !take(':') || !value(member, depth + 1)) return false;
                out.members.push_back({std::move(key), std::move(member)});
            } while (take(','));
            return take('}');
        }
        if (c == '[') {
            ++at_;
            out.kind = JsonValue::Kind::Array;
            if (take(']')) return true;
            do {
                JsonValue item;
                if (!value(item, depth + 1)) return false;
                out.items.push_back(std::move(item));
            } while (take(','));
            return take(']');
        }
        if (c == '"') {
            out.kind = JsonValue::Kind::String;
            return string(out.text);
        }
        if (word("null")) return true;
        if (word("true") || word("false")) {
            out.kind = JsonValue::Kind::Boolean;
            // The position is already past the word, so its last two letters decide: "ue" for
            // true, "se" for false.
            out.boolean = text_[at_ - 1] == 'e' && text_[at_ - 2] == 'u';
            return true;
        }
        // Whatever matched nothing above is tried as a number, and stray text fails there.
        out.kind = JsonValue::Kind::Number;
        return number(out.text);
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace h2oprops::testing
