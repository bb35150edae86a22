// The text of an answer as it is written, and the decimals of its numbers.
// Writing an answer is many small pieces (a member name, a number, a comma):
// each is put at the end through a cursor into storage that is kept from
// answer to answer, so that a piece costs neither an allocation nor a call.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace h2oprops::batch {

/// A text that grows at its end. Its storage only grows, so that once it has
/// held the longest answer no answer allocates.
class OutputText {
  public:
    void clear() {
        size_ = 0;
        ++version_;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const char* data() const { return storage_.data(); }
    std::string_view view() const { return {storage_.data(), size_}; }
    char back() const { return storage_[size_ - 1]; }
    void pop_back() {
        --size_;
        ++version_;
    }
    /// Changes whenever written text is taken back, so that what refers
    /// to the text by place (Decimals) knows when it no longer holds.
    std::uint64_t version() const { return version_; }

    /// Room for `n` more characters; returns where the first of them goes.
    /// What is written there counts once wrote() is told where it ends.
    char* room(std::size_t n) {
        if (storage_.size() - size_ < n) grow(n);
        return storage_.data() + size_;
    }
    void wrote(const char* end) { size_ = static_cast<std::size_t>(end - storage_.data()); }

    OutputText& operator+=(char c) {
        *room(1) = c;
        ++size_;
        return *this;
    }
    OutputText& operator+=(std::string_view text) {
        // An empty view may hold no pointer at all, which memcpy must not see.
        if (text.empty()) return *this;
        std::memcpy(room(text.size()), text.data(), text.size());
        size_ += text.size();
        return *this;
    }
    /// `n` copies of `c`.
    void append(std::size_t n, char c) {
        std::memset(room(n), c, n);
        size_ += n;
    }
    /// `n` characters of `text`, read as a whole block of `Width` characters
    /// (n <= Width): a copy the compiler makes in a move or two.
    template <std::size_t Width>
    void appendBlock(const char* text, std::size_t n) {
        std::memcpy(room(Width), text, Width);
        size_ += n;
    }

  private:
    void grow(std::size_t n) { storage_.resize(std::max(2 * storage_.size(), size_ + n + 256)); }

    std::string storage_;  // its size is the room; size_ the text
    std::size_t size_ = 0;
    std::uint64_t version_ = 0;
};

/// The room a number is written into: the longest (15 characters, sign
/// included) and the scratch its digits may leave past the end.
constexpr std::size_t decimalRoom = 24;

/// Writes the shortest decimal of a finite, non-zero float at `at`, which
/// has room for decimalRoom characters, as std::to_chars writes it; returns
/// its end. What lies past the end within the room may be overwritten.
char* nonZeroDecimal(char* at, float x);

/// Whether x is a whole number below 10^4 in magnitude, and which (in `n`).
/// Such a number is written as the integer, as to_chars would write it: the
/// spacing of floats there is below 1/1000, so no shorter decimal reads back
/// to it, and its fixed form is shorter than any scientific one.
inline bool smallWhole(float x, int& n) {
    if (!(std::fabs(x) < 10000)) return false;
    n = static_cast<int>(x);
    return static_cast<float>(n) == x;
}

/// Writes the shortest decimal of a finite float at `at`, with room for
/// decimalRoom characters; returns its end. Zero, the value of every field a state does
/// not have (the vapour of a liquid), and small whole numbers (a volume of 1)
/// are written as std::to_chars writes them, without its search for the
/// digits of a float.
inline char* putDecimal(char* at, float x) {
    if (x == 0) {
        if (std::signbit(x)) *at++ = '-';
        *at++ = '0';
        return at;
    }
    if (int n; smallWhole(x, n)) return std::to_chars(at, at + 8, n).ptr;
    return nonZeroDecimal(at, x);
}

/// Appends the shortest decimal of a finite float, with no string of its
/// own: the form every format writes a number in.
inline void appendDecimal(OutputText& out, float x) {
    out.wrote(putDecimal(out.room(decimalRoom), x));
}

/// The decimals of the numbers of the answers, each distinct magnitude's
/// digits found once. A state repeats many values (each phase value again as
/// the state's own, the saturation values twice, a derivative and its
/// negative in a coefficient, the zeros of every field it does not have), and
/// finding the digits is most of what writing a number costs: a repeat copies
/// the digits kept from the first time, after a minus sign of its own
/// (to_chars writes -x as a minus before the digits of x). The digits of a
/// magnitude are the same wherever they are written, so what is kept holds
/// from text to text: a slot per hash of the magnitude's bits, each holding
/// the last magnitude that came to it and its digits; zero is there from the
/// start. Every number takes the same steps but for a slot's hit or miss.
class Decimals {
  public:
    /// The most a number takes, and the room put() needs beyond it.
    static constexpr std::size_t room = decimalRoom;

    Decimals() {
        Slot& zero = slots_[slotOf(0)];
        zero.bits = 0;
        zero.size = 1;
        zero.text[0] = '0';
    }

    /// Appends the shortest decimal of a finite x, as appendDecimal does.
    void append(OutputText& out, float x) { out.wrote(put(out.room(room), x)); }

    /// The same written at `at`, with `room` characters free there; returns
    /// the end. For a run of numbers written through a cursor of the
    /// caller's, once room has been made for all of them. Inlined, so that a
    /// run of numbers keeps its cursor in a register.
    [[gnu::always_inline]] char* put(char* at, float x) {
        const auto bits = std::bit_cast<std::uint32_t>(x);
        // The sign without a branch: a minus written always, kept for a
        // negative number.
        *at = '-';
        at += bits >> 31;
        const std::uint32_t magnitude = bits & 0x7fffffffu;
        Slot& s = slots_[slotOf(magnitude)];
        if (s.bits != magnitude) return fill(at, magnitude, s);
        std::memcpy(at, s.text, sizeof s.text);
        return at + s.size;
    }

  private:
    static constexpr int slotBits = 8;
    static constexpr std::size_t slotCount = 1 << slotBits;  // far more than an answer's numbers
    struct Slot {
        std::uint32_t bits = 0xffffffffu;  // of the magnitude; no finite float's at first
        std::uint32_t size = 0;
        char text[16] = {};  // the digits (at most 14), and what followed them in their room
    };
    /// A multiplicative hash of the bits.
    static std::size_t slotOf(std::uint32_t magnitude) {
        return (magnitude * 0x9e3779b1u) >> (32 - slotBits);
    }
    /// Writes the digits of the magnitude at `at` and keeps them in `slot`;
    /// returns their end.
    static char* fill(char* at, std::uint32_t magnitude, Slot& slot);

    std::array<Slot, slotCount> slots_{};
};

}  // namespace h2oprops::batch
