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

/// The decimals of the numbers of one answer, each distinct magnitude's
/// digits found once. A state repeats many values (each phase value again as
/// the state's own, the saturation values twice, a derivative and its
/// negative in a coefficient), and finding the digits is most of what
/// writing a number costs: a repeat copies the digits written the first
/// time, after a minus sign of its own (to_chars writes -x as a minus before
/// the digits of x). Keyed by the magnitude's bits. What it keeps is the
/// place of each text in the one OutputText it writes to, forgotten when
/// another text is written or that one is cleared; a Decimals and the text it
/// writes to live and die together.
class Decimals {
  public:
    /// The most a number takes, and the room put() needs beyond it.
    static constexpr std::size_t room = decimalRoom;

    /// Appends the shortest decimal of a finite x, as appendDecimal does.
    void append(OutputText& out, float x) { out.wrote(put(out, out.room(room), x)); }

    /// The same written at `at`, the end of `out`, with `room` characters
    /// free there; returns the end. For a run of numbers written through a
    /// cursor of the caller's, once room has been made for all of them.
    /// Inlined, so that a run of numbers keeps its cursor in a register.
    [[gnu::always_inline]] char* put(const OutputText& out, char* at, float x) {
        if (int n; x == 0 || smallWhole(x, n)) return putDecimal(at, x);
        if (&out != text_ || out.version() != version_) restart(out);
        const auto bits = std::bit_cast<std::uint32_t>(x);
        if (bits >> 31) *at++ = '-';
        const std::uint32_t magnitude = bits & 0x7fffffffu;
        // Open addressing from a multiplicative hash of the bits: an answer
        // fills at most about a third of the slots, so a search ends within
        // a slot or two. A table too crowded writes without keeping.
        std::size_t slot = (magnitude * 0x9e3779b1u) >> (32 - slotBits);
        for (int probe = 0; probe < 8; ++probe, slot = (slot + 1) % slotCount) {
            const Slot& s = slots_[slot];
            if (s.generation != generation_) return fill(out, at, magnitude, slot);
            if (s.bits == magnitude) {
                // A block of 16 read whole: within the storage, since the
                // text at s.at was written with that much room; it may reach
                // where this copy goes.
                std::memmove(at, out.data() + s.at, 16);
                return at + s.size;
            }
        }
        return nonZeroDecimal(at, std::bit_cast<float>(magnitude));
    }

  private:
    static constexpr int slotBits = 7;
    static constexpr std::size_t slotCount = 1 << slotBits;  // more than an answer's numbers
    struct Slot {
        std::uint32_t bits = 0;        // of the magnitude
        std::uint32_t generation = 0;  // of the text that filled it
        std::uint32_t at = 0;          // where its decimal is
        std::uint32_t size = 0;
    };
    /// Forgets every slot: `out` is another text, or text was taken back.
    void restart(const OutputText& out);
    /// Writes the digits of the magnitude at `at` in `out` and keeps their
    /// place in `slot`; returns their end.
    char* fill(const OutputText& out, char* at, std::uint32_t magnitude, std::size_t slot);

    std::array<Slot, slotCount> slots_{};
    std::uint32_t generation_ = 0;
    const OutputText* text_ = nullptr;
    std::uint64_t version_ = 0;  // of text_
};

}  // namespace h2oprops::batch
