// A keyword request as words of text: `flag=6`, `P=1`, `h=2900`. Every door
// that takes a request as text reads its numbers and its words alike, so the
// same text is the same calculation, or the same refusal, whichever door it
// came through.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "h2oprops/solver/entry.h"
#include "h2oprops/solver/pairs.h"

namespace h2oprops {

/// Whether a character separates the words of a request.
constexpr bool isRequestBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

/// How the reading of one number ended.
enum class NumberReading : std::int32_t { Ok, NotNumber, OutOfRange, Fraction };

/// A finite real in C's notation (a leading plus allowed), rounded once to
/// float; inf and nan are not numbers here.
NumberReading readReal(std::string_view token, float& value);

/// A decimal 32-bit integer (a leading plus allowed); a real is a Fraction.
NumberReading readInteger(std::string_view token, std::int32_t& value);

/// The token in quotes as error texts show it: its excerpt (at most 40
/// columns, every byte that is not a printable character escaped).
std::string quotedToken(std::string_view token);

/// The refusal of a token that was not read, naming `what` was being read
/// ("P", "argument 1 of TSAT"); empty for Ok.
std::string readingProblem(NumberReading reading, std::string_view what, std::string_view token);

/// What the words of a keyword request ask for. `options` is always set
/// (Newton when no method is named), so every keyword answer reports its
/// method and what it found.
struct KeywordRequest {
    StateEntry entry;
    std::optional<SolveOptions> options;
    /// Set for a pair without a FLAG ((P, s), (h, s), (rho, e), ...), which
    /// the bracketed search solves (solvePair); `entry` is then unused.
    std::optional<PairEntry> pair;
};

/// The words `[flag=N] NAME=VALUE ... [method=M] [phase=X] [side=S]` read by
/// the keyword rules (entryFromInputs, optionsFromWords; without flag= the two
/// known values name the pair, pairFromInputs), or nothing with `error` set
/// to a one-line text that names the problem.
std::optional<KeywordRequest> readKeywordRequest(std::span<const std::string_view> words,
                                                 std::string& error);
/// The same for words held as strings.
std::optional<KeywordRequest> readKeywordRequest(std::span<const std::string> words,
                                                 std::string& error);

}  // namespace h2oprops
