// A calculation asked for by name: `flag=6 P=1 h=2900` instead of the ten
// numbers of the dialogue in their order. These are the rules every front end
// that takes keywords shares: which names each FLAG takes, the defaults of the
// ones it may leave out, and which entered values the solver's fixed ranges
// will move.
//
//   FLAG 0  P and T
//   FLAG 1  P, and at most one of rho, h, x, void (the mixture value)
//   FLAG 2  T, and at most one of rho, h, x, void
//   FLAG 3  rho and h;  start values P and T
//   FLAG 4  rho and P;  start value T
//   FLAG 5  rho and T;  start value P
//   FLAG 6  h and P;    start value T
//   FLAG 7  h and T;    start value P
//
// Every FLAG also takes V (default 1 m^3); FLAG 3 to 7 take tol (default 1e-6)
// and maxiter (default 200). A start value left out, and every value the FLAG
// does not take, is entered as 0, the value a user types at the prompts, so a
// keyword request is exactly the dialogue's calculation of the same entry.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "h2oprops/solver/entry.h"
#include "h2oprops/solver/pairs.h"

namespace h2oprops {

/// One keyword and its value: a real for every name but maxiter, which is an
/// integer (a real given for it is refused; an integer given for a real name
/// is taken as that real).
struct NamedInput {
    std::string name;
    std::variant<float, std::int32_t> value;
};

/// Every name the keyword form knows, in the order the dialogue asks for them.
inline constexpr std::string_view keywordNames[] = {"P",    "T",   "V",       "rho", "h", "x",
                                                    "void", "tol", "maxiter", "s",   "e"};

/// How a front end reads a keyword's value from text.
enum class KeywordKind : std::int32_t {
    Real,     ///< a finite number, stored as float
    Integer,  ///< a 32-bit integer; a fraction is refused
};

/// What a keyword is, for reading it and for describing it in help texts.
/// A new keyword joins this table (and the rules of the FLAGs that take it).
struct KeywordInfo {
    std::string_view name;
    KeywordKind kind = KeywordKind::Real;
    std::string_view unit;     ///< empty for a pure number
    std::string_view meaning;  ///< a few words
};

inline constexpr KeywordInfo keywordTable[] = {
    {"P", KeywordKind::Real, "MPa", "pressure"},
    {"T", KeywordKind::Real, "deg C", "temperature"},
    {"V", KeywordKind::Real, "m^3", "volume of the system"},
    {"rho", KeywordKind::Real, "kg/m^3", "density"},
    {"h", KeywordKind::Real, "kJ/kg", "specific enthalpy"},
    {"x", KeywordKind::Real, "", "quality (vapour mass fraction)"},
    {"void", KeywordKind::Real, "", "void fraction (vapour volume fraction)"},
    {"tol", KeywordKind::Real, "", "relative tolerance of the iteration"},
    {"maxiter", KeywordKind::Integer, "", "maximum number of iterations"},
    {"s", KeywordKind::Real, "kJ/kg K", "specific entropy (a pair without a FLAG)"},
    {"e", KeywordKind::Real, "kJ/kg", "specific internal energy (a pair without a FLAG)"},
};

/// The keyword of that name (case as written above), or nothing.
constexpr const KeywordInfo* findKeyword(std::string_view name) {
    for (const KeywordInfo& info : keywordTable) {
        if (info.name == name) return &info;
    }
    return nullptr;
}

/// The defaults of the names a FLAG may leave out.
inline constexpr float defaultVolume = 1.0f;      // m^3
inline constexpr float defaultTolerance = 1e-6f;  // relative
inline constexpr std::int32_t defaultMaxIterations = 200;

/// The entry that `flag` and the named inputs describe, or nothing with
/// `error` set to a one-line text that names the problem: a FLAG outside 0 to
/// 7, an unknown, repeated, missing or surplus keyword, a value that is not a
/// finite number, or a real given for maxiter.
std::optional<StateEntry> entryFromInputs(std::int32_t flag, std::span<const NamedInput> inputs,
                                          std::string& error);

/// The two words of the keyword form beside the numbers, for FLAG 3 to 7:
/// `method=newton` (the default, the interactive program's iteration) or
/// `method=bracketed`, and with the bracketed method `phase=liquid`,
/// `phase=mixture` or `phase=vapour` to impose the phase of the answer.
inline constexpr std::string_view methodKeyword = "method";
inline constexpr std::string_view phaseKeyword = "phase";

/// A third word with the bracketed method: `side=below` or `side=above` asks,
/// where the phase searched holds several states of the pair, for the one of
/// the lowest or the highest unknown (without it, the lowest), and where a
/// fit jumps over the pair, for the state at the jump's low or high end
/// instead of no state.
inline constexpr std::string_view sideKeyword = "side";

/// The options that the words give (an empty view for a word not given), or
/// nothing with `error` set to a text that names the problem: an unknown
/// method or phase, either word for FLAG 0 to 2, or a phase without
/// method=bracketed.
std::optional<SolveOptions> optionsFromWords(std::int32_t flag, std::string_view method,
                                             std::string_view phase, std::string& error);

/// The options with the side that the word names, or nothing with `error` set:
/// a side other than below or above, or one without method=bracketed.
std::optional<SolveOptions> withSideWord(SolveOptions options, std::string_view side,
                                         std::string& error);

/// A state asked for without a FLAG: the known values name exactly two of P,
/// T, rho, h, s, e, and the pair they form (pairTable) decides. A pair that a
/// FLAG takes is that FLAG's request (`state P=1 h=2900` is FLAG 6), read by
/// entryFromInputs with its rules; `flag` is set to it and nothing is
/// returned. A pair without a FLAG ((P, s), (T, s), (P, e), (T, e), (h, s),
/// (rho, e)) takes besides its two values only V and tol: its entry is
/// returned and `flag` is -1. Otherwise nothing, with `error` naming the problem: one, three or
/// more known values, two that form no known pair, or a keyword the pair does not take.
std::optional<PairEntry> pairFromInputs(std::span<const NamedInput> inputs, std::int32_t& flag,
                                        std::string& error);

/// The options of a pair without a FLAG from the words: always the bracketed
/// method (method=bracketed may be given, method=newton is refused), with the
/// phase and the side as for FLAG 3 to 7.
std::optional<SolveOptions> pairOptionsFromWords(const PairInfo& pair, std::string_view method,
                                                 std::string_view phase, std::string_view side,
                                                 std::string& error);

/// The known pressure or temperature of a pair entry that the fixed ranges
/// move to a bound ("P" or "T"), as limitedInputs names them.
std::vector<std::string_view> limitedInputs(const PairEntry& entry);

/// The names (P, T, h, rho, in that order) of the known values of the entry
/// that the solver's fixed ranges move to a bound: pressure 0.002 to 21.5 MPa,
/// temperature 18 to 450 deg C, enthalpy 0 to 3000 kJ/kg, density 0.0001 to
/// 1100 kg/m^3. Only the values the FLAG is given as known count (for FLAG 1
/// and 2 also a mixture density or enthalpy); start values and values the FLAG
/// does not use are left out. Empty when nothing was moved.
std::vector<std::string_view> limitedInputs(const StateEntry& entry);

}  // namespace h2oprops
