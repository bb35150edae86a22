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

namespace h2oprops {

/// One keyword and its value: a real for every name but maxiter, which is an
/// integer (a real given for it is refused; an integer given for a real name
/// is taken as that real).
struct NamedInput {
    std::string name;
    std::variant<float, std::int32_t> value;
};

/// Every name the keyword form knows, in the order the dialogue asks for them.
inline constexpr std::string_view keywordNames[] = {"P", "T",    "V",   "rho",    "h",
                                                    "x", "void", "tol", "maxiter"};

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

/// The names (P, T, h, rho, in that order) of the known values of the entry
/// that the solver's fixed ranges move to a bound: pressure 0.002 to 21.5 MPa,
/// temperature 18 to 450 deg C, enthalpy 0 to 3000 kJ/kg, density 0.0001 to
/// 1100 kg/m^3. Only the values the FLAG is given as known count (for FLAG 1
/// and 2 also a mixture density or enthalpy); start values and values the FLAG
/// does not use are left out. Empty when nothing was moved.
std::vector<std::string_view> limitedInputs(const StateEntry& entry);

}  // namespace h2oprops
