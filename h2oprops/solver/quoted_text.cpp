/*
 * Decodes UTF-8 one character at a time and turns a word of arbitrary bytes into a bounded
 * quotation. The quoting loop asks the decoder for the character at its position, copies it when
 * it is valid and printable, and otherwise escapes one byte and resumes at the next.
 */
#include "h2oprops/solver/quoted_text.h"

namespace h2oprops {

Utf8Character firstCharacter(std::string_view text) {
    if (text.empty()) return {};
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {1, lead};
    // 0xc0, 0xc1 and 0xf5 on can only begin overlong or too large forms.
    const std::size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                               : lead >= 0xe0 && lead <= 0xef ? 3
                               : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                              : 0;
    if (length == 0 || text.size() < length) return {};
    // The mask drops the length marker of the lead byte: 0x1f for two bytes, 0x0f for three, 0x07
    // for four. For c3 a9 this leaves 3, and the loop gives 3 << 6 | 0x29 = 0xe9.
    char32_t point = lead & (0x7fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return {};
        point = point << 6 | (byte(i) & 0x3fu);
    }
    // Indexed by length: e0 80 80 decodes to 0, below 0x800, and is refused as overlong.
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < smallest[length] || (point >= 0xd800 && point <= 0xdfff) || point > 0x10ffff) {
        return {};
    }
    return {length, point};
}

std::string excerpt(std::string_view word, std::size_t limit) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    std::size_t columns = 0;
    std::size_t i = 0;
    while (i < word.size()) {
        const Utf8Character c = firstCharacter(word.substr(i));
        const bool shown = c.length > 0 && isPrintable(c.point);
        const std::size_t width = !shown ? 4 : word[i] == '\\' ? 2 : 1;
        // Testing before writing keeps an escape whole: with 38 of 40 columns used, a four-column
        // one ends the quotation. The dots come on top of the limit.
        if (columns + width > limit) break;
        columns += width;
        if (!shown) {
            const auto byte = static_cast<unsigned char>(word[i]);
            out += '\\';
            out += 'x';
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
            // Only one byte is consumed, so the valid control c2 85 comes out as \xc2\x85, its
            // second byte failing to decode alone.
            ++i;
        } else {
            if (word[i] == '\\') out += '\\';
            out.append(word.substr(i, c.length));
            i += c.length;
        }
    }
    if (i < word.size()) out.append("...");
    return out;
}

}  // namespace h2oprops
