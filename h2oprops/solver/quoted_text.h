// Texts from the input as the answers quote them: bytes of any kind come in,
// only characters a terminal shows as themselves go out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace h2oprops {

/// The UTF-8 character at the start of a text: its length in bytes, 0 when no
/// valid one starts there (a stray or cut byte, an overlong form, a surrogate,
/// a value beyond U+10FFFF), and its code point.
struct Utf8Character {
    std::size_t length = 0;
    char32_t point = 0;
};
Utf8Character firstCharacter(std::string_view text);

/// Whether a terminal shows the character as itself: neither a C0 nor a C1
/// control (some terminals obey C1 controls as escape sequences) nor DEL.
constexpr bool isPrintable(char32_t point) {
    return (point >= 0x20 && point < 0x7f) || point >= 0xa0;
}

/// Error texts quote at most this many columns of an offending word.
inline constexpr std::size_t quotedColumns = 40;

/// A word of a request as an error quotes it: its first 40 columns, and
/// "..." after them when there is more. A printable character takes one
/// column; every other byte is written as \xHH in four, and a backslash as
/// two, so that no control sequence and no byte that is not a character
/// reaches a terminal, and a JSON text holds the characters typed. A file
/// name is written whole, with a `columns` of SIZE_MAX.
std::string excerpt(std::string_view word, std::size_t columns = quotedColumns);

}  // namespace h2oprops
