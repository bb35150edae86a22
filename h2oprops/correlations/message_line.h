// The warning line of the correlations, and the solver's message line.
//
// Both are lines of exactly 70 characters: blanks, or one message written from
// column 1 and padded with blanks. Writing replaces the whole line, so the last
// warning of a calculation is the one that stays.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace h2oprops {

/// `text` without its trailing blanks. Most message lines are blank or
/// short, so their blanks are passed eight at a time.
inline std::string_view withoutTrailingBlanks(std::string_view text) {
    std::size_t n = text.size();
    while (n >= 8 && std::memcmp(text.data() + n - 8, "        ", 8) == 0) n -= 8;
    while (n > 0 && text[n - 1] == ' ') --n;
    return text.substr(0, n);
}

/// `text` without its leading and trailing blanks (how a message is shown
/// and written); a wholly blank text, as most message lines are, is empty.
inline std::string_view withoutBlanks(std::string_view text) {
    std::size_t first = 0;
    while (first + 8 <= text.size() && std::memcmp(text.data() + first, "        ", 8) == 0) {
        first += 8;
    }
    while (first < text.size() && text[first] == ' ') ++first;
    return withoutTrailingBlanks(text.substr(first));
}

class MessageLine {
  public:
    static constexpr std::size_t width = 70;

    MessageLine() { blank(); }

    /// Fills the line with blanks.
    void blank() { text_.fill(' '); }

    /// Replaces the line by the message from column 1, padded with blanks
    /// (a message longer than the line is cut at column 70).
    void write(std::string_view message) {
        blank();
        const std::size_t n = message.size() < width ? message.size() : width;
        for (std::size_t i = 0; i < n; ++i) text_[i] = message[i];
    }

    /// The whole line, 70 characters.
    std::string_view view() const { return {text_.data(), text_.size()}; }

    /// The line without its trailing blanks.
    std::string_view trimmed() const { return withoutTrailingBlanks(view()); }

    std::string str() const { return std::string(view()); }

    bool isBlank() const { return trimmed().empty(); }

    friend bool operator==(const MessageLine&, const MessageLine&) = default;

  private:
    std::array<char, width> text_{};
};

}  // namespace h2oprops
