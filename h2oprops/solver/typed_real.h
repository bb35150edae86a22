// How a typed real becomes a float, the one rule of every door that reads
// numbers as text (the interactive program's prompts, h2oprops-eval's
// requests): the decimal is rounded once to the nearest float. A value too
// small for a float becomes a subnormal or a zero of its sign, as the
// arithmetic itself would make it; only a value that rounds beyond the
// largest float has no float, and becomes an infinity of its sign for the
// door to refuse as out of range.
#pragma once

#include <cstddef>
#include <string_view>

namespace h2oprops {

/// Reads the decimal at the start of `text`: an optional minus sign, digits
/// with an optional point (digits on at least one side), an optional exponent
/// (e or E and an optionally signed integer). Returns how many characters it
/// took, 0 when no decimal starts there (infinities and NaN are no decimals),
/// and leaves `value` as it was then.
std::size_t readNearestFloat(std::string_view text, float& value);

}  // namespace h2oprops
