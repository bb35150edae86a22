/*
 * Turns the named values and option words of a request into the entry and options of a
 * calculation, or into a one-line refusal in `error`. With a FLAG, entryFromInputs checks the
 * names against that FLAG's row of the rule table, then stores the values. Without one,
 * pairFromInputs derives the pair from the known values and either fills a PairEntry or hands back
 * a FLAG, whose request is then read by entryFromInputs. The method, phase and side words are read
 * separately from the numbers. The limitedInputs functions work on a finished entry and compare
 * its known values with their limited copies.
 */
#include "h2oprops/solver/keywords.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <span>
#include <utility>

#include "h2oprops/solver/solver.h"

namespace h2oprops {
namespace {

// The names and the table describe the same keywords in the same order.
constexpr bool namesMatchTable() {
    // The lengths are compared first so that the loop cannot index past the end of a shorter
    // table.
    if (std::size(keywordNames) != std::size(keywordTable)) return false;
    for (std::size_t i = 0; i < std::size(keywordNames); ++i) {
        if (keywordNames[i] != keywordTable[i].name) return false;
    }
    return true;
}
// Stops the build when a keyword joins one list but not the other: entryFromInputs looks names up
// in keywordNames, while pairFromInputs goes through findKeyword and keywordTable, and both must
// know the same names.
static_assert(namesMatchTable());

// Mixture values of FLAG 1 and 2, in the order of the dialogue's second
// choice (1 RHO, 2 h, 3 X, 4 VOID).
constexpr std::array<std::string_view, 4> mixtureNames{"rho", "h", "x", "void"};

// What one FLAG takes: the known values it needs and the ones it may be given.
struct FlagRule {
    std::string_view pair;  // as the FLAG table of the screens names it
    std::vector<std::string_view> needed;
    std::vector<std::string_view> optional;
    // When set, the mixture names are accepted without being listed in `needed` or `optional`.
    bool mixture = false;  // at most one of mixtureNames
};

// The row is picked by position, so the rows must stay in FLAG order and the caller must have
// checked that `flag` is 0 to 7. The table is built on the first call and shared afterwards, which
// keeps the returned reference valid.
const FlagRule& ruleOf(std::int32_t flag) {
    static const std::array<FlagRule, 8> rules{{
        {"P & T", {"P", "T"}, {"V"}, false},
        {"P, saturated", {"P"}, {"V"}, true},
        {"T, saturated", {"T"}, {"V"}, true},
        {"den. & h", {"rho", "h"}, {"P", "T", "V", "tol", "maxiter"}, false},
        {"den. & P", {"rho", "P"}, {"T", "V", "tol", "maxiter"}, false},
        {"den. & T", {"rho", "T"}, {"P", "V", "tol", "maxiter"}, false},
        {"h & P", {"h", "P"}, {"T", "V", "tol", "maxiter"}, false},
        {"h & T", {"h", "T"}, {"P", "V", "tol", "maxiter"}, false},
    }};
    return rules[static_cast<std::size_t>(flag)];
}

// The names are a few letters: compared a character at a time, with no call
// to compare memory.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// Takes anything with begin and end, so the same search serves the keywordNames array, a rule's
// vector and the filled part of a NameList.
template <class Names>
bool containsName(const Names& names, std::string_view name) {
    return std::any_of(std::begin(names), std::end(names),
                       [name](std::string_view known) { return sameName(known, name); });
}

bool contains(const std::vector<std::string_view>& names, std::string_view name) {
    return containsName(names, name);
}

// The separator goes in front of every name but the first: h and P with " and " give "h and P". No
// names give an empty text.
std::string joined(std::span<const std::string_view> names, std::string_view separator) {
    std::string out;
    for (const std::string_view name : names) {
        if (!out.empty()) out += separator;
        out += name;
    }
    return out;
}

// "FLAG 6 (h & P) takes h and P; optional T, V, tol, maxiter"
std::string whatItTakes(std::int32_t flag) {
    const FlagRule& rule = ruleOf(flag);
    std::string out = "FLAG " + std::to_string(flag) + " (" + std::string(rule.pair) + ") takes " +
                      joined(rule.needed, " and ");
    std::vector<std::string_view> optional = rule.optional;
    if (rule.mixture) {
        out += ", at most one of rho, h, x, void";
    }
    // Every rule lists at least V as optional, so this part of the text is never left hanging.
    out += "; optional " + joined(optional, ", ");
    return out;
}

std::string allNames() {
    std::vector<std::string_view> names(std::begin(keywordNames), std::end(keywordNames));
    return joined(names, ", ");
}

// The distinct keyword names of a request, in the order given: at most one
// each of the keywords.
class NameList {
  public:
    // Does not check for room. The array has one slot per keyword, which suffices as long as
    // callers add only known names and none twice. The views point into the caller's strings, so
    // the list must not outlive the inputs.
    void push_back(std::string_view name) { names_[size_++] = name; }
    bool contains(std::string_view name) const {
        return containsName(std::span<const std::string_view>(names_.data(), size_), name);
    }
    std::size_t size() const { return size_; }
    // Covers only the filled slots; the rest of the array holds empty views that must not be
    // searched or printed.
    std::span<const std::string_view> names() const { return {names_.data(), size_}; }

  private:
    std::array<std::string_view, std::size(keywordNames)> names_{};
    std::size_t size_ = 0;
};

// A value that the solver's range would move to one of its bounds (a NaN is
// always moved: the range gives a bound for it).
bool moved(float value, void (*limit)(float&)) {
    // `limit` works in place, so it gets a copy and the original stays for the comparison.
    // Comparing bit patterns avoids the rule that a NaN is unequal even to itself. With an upper
    // bound of 21.5, a pressure of 30 comes back as 21.5 and counts as moved, while 10 comes back
    // unchanged.
    float limited = value;
    limit(limited);
    return std::bit_cast<std::uint32_t>(limited) != std::bit_cast<std::uint32_t>(value);
}

}  // namespace

std::optional<StateEntry> entryFromInputs(std::int32_t flag, std::span<const NamedInput> inputs,
                                          std::string& error) {
    // Must come before ruleOf, which indexes its table with the FLAG unchecked.
    if (flag < 0 || flag > 7) {
        error = "FLAG must be 0 to 7, got " + std::to_string(flag);
        return std::nullopt;
    }
    const FlagRule& rule = ruleOf(flag);

    // Names first: each known, once, and taken by this FLAG. A name is one
    // of the keywords before it is kept, so each list has room for all.
    NameList seen;
    NameList mixture;
    for (const NamedInput& input : inputs) {
        const std::string_view name = input.name;
        if (!containsName(keywordNames, name)) {
            error =
                "unknown keyword '" + std::string(name) + "' (the keywords are " + allNames() + ")";
            return std::nullopt;
        }
        // Together with the keyword test above, this keeps the number of stored names within
        // NameList's capacity.
        if (seen.contains(name)) {
            error = "keyword " + std::string(name) + " given twice";
            return std::nullopt;
        }
        seen.push_back(name);
        // Only FLAG 1 and 2 treat rho and h as mixture values. For FLAG 3 to 7 they go through the
        // ordinary lists, and x or void is refused there because no such rule names it.
        const bool isMixture = rule.mixture && std::find(mixtureNames.begin(), mixtureNames.end(),
                                                         name) != mixtureNames.end();
        if (isMixture) {
            mixture.push_back(name);
        } else if (!contains(rule.needed, name) && !contains(rule.optional, name)) {
            error = "FLAG " + std::to_string(flag) + " does not take " + std::string(name) + ": " +
                    whatItTakes(flag);
            return std::nullopt;
        }
    }
    // Counted after the loop so that the message can name all the mixture values given, as in "got
    // rho and x".
    if (mixture.size() > 1) {
        error = "FLAG " + std::to_string(flag) + " takes at most one of rho, h, x, void, got " +
                joined(mixture.names(), " and ");
        return std::nullopt;
    }
    for (const std::string_view name : rule.needed) {
        if (!seen.contains(name)) {
            error = "FLAG " + std::to_string(flag) + " needs " + std::string(name) + ": " +
                    whatItTakes(flag);
            return std::nullopt;
        }
    }

    // Then the values, stored where the dialogue stores them.
    StateEntry entry;
    entry.flag = flag;
    entry.volume = defaultVolume;
    // FLAG 0 to 2 do not iterate and refuse tol and maxiter, so these two fields keep StateEntry's
    // initial values for them.
    if (flag >= 3) {
        entry.tolerance = defaultTolerance;
        entry.maxIterations = defaultMaxIterations;
    }
    for (const NamedInput& input : inputs) {
        const std::string_view name = input.name;
        if (name == "maxiter") {
            // The stored type decides, not the value: 200.0 held as a float is refused although it
            // is a whole number.
            if (!std::holds_alternative<std::int32_t>(input.value)) {
                error = "maxiter must be an integer";
                return std::nullopt;
            }
            entry.maxIterations = std::get<std::int32_t>(input.value);
            continue;
        }
        // An integer given for a real name is converted here, so P=1 and P=1.0 store the same
        // float.
        const float value = std::holds_alternative<float>(input.value)
                                ? std::get<float>(input.value)
                                : static_cast<float>(std::get<std::int32_t>(input.value));
        // Rejects NaN and the infinities before any field is filled from them.
        if (!std::isfinite(value)) {
            error = std::string(name) + " is not a finite number";
            return std::nullopt;
        }
        if (name == "P") {
            entry.pressure = value;
        } else if (name == "T") {
            entry.temperature = value;
        } else if (name == "V") {
            entry.volume = value;
        } else if (name == "tol") {
            entry.tolerance = value;
        } else if (rule.mixture) {
            // The second choice of FLAG 1 and 2: its number and its value.
            const auto at = std::find(mixtureNames.begin(), mixtureNames.end(), name);
            // The name is certain to be found: the checks above let FLAG 1 and 2 have only P or T,
            // V and the mixture names, and the earlier branches took the first three. Standing
            // before the rho and h branches, this one sends h=1500 under FLAG 1 to choice 2 with
            // choiceValue 1500, not to entry.h.
            entry.choice = static_cast<std::int32_t>(at - mixtureNames.begin()) + 1;
            entry.choiceValue = value;
        } else if (name == "rho") {
            entry.rho = value;
        } else if (name == "h") {
            entry.h = value;
        }
    }
    return entry;
}

std::optional<SolveOptions> optionsFromWords(std::int32_t flag, std::string_view method,
                                             std::string_view phase, std::string& error) {
    SolveOptions options;
    // With neither word given the defaults hold for any FLAG, so FLAG 0 to 2 pass here too.
    if (method.empty() && phase.empty()) return options;
    if (flag < 3 || flag > 7) {
        // When both words are given, the message names the method.
        const std::string_view word = method.empty() ? phaseKeyword : methodKeyword;
        error = "FLAG " + std::to_string(flag) + " does not take " + std::string(word) +
                ": only FLAG 3 to 7 are inverted";
        return std::nullopt;
    }
    if (method == methodName(InversionMethod::Bracketed)) {
        options.method = InversionMethod::Bracketed;
    } else if (!method.empty() && method != methodName(InversionMethod::Newton)) {
        error = "method must be newton or bracketed, got '" + std::string(method) + "'";
        return std::nullopt;
    }
    if (phase.empty()) return options;
    // A phase alone is refused as well, because a missing method word leaves the Newton default in
    // place.
    if (options.method != InversionMethod::Bracketed) {
        error = "phase=" + std::string(phase) + " needs method=bracketed";
        return std::nullopt;
    }
    for (const Phase p : {Phase::Liquid, Phase::Mixture, Phase::Vapour}) {
        if (phase == phaseName(p)) {
            options.phase = p;
            return options;
        }
    }
    error = "phase must be liquid, mixture or vapour, got '" + std::string(phase) + "'";
    return std::nullopt;
}

// Works on its own copy of the options, so a refusal leaves the caller's untouched. An empty
// `side` is not taken as a word left out; callers skip the call in that case, as
// pairOptionsFromWords does.
std::optional<SolveOptions> withSideWord(SolveOptions options, std::string_view side,
                                         std::string& error) {
    if (options.method != InversionMethod::Bracketed) {
        error = "side=" + std::string(side) + " needs method=bracketed";
        return std::nullopt;
    }
    for (const JumpSide s : {JumpSide::Below, JumpSide::Above}) {
        if (side == sideName(s)) {
            options.side = s;
            return options;
        }
    }
    error = "side must be below or above, got '" + std::string(side) + "'";
    return std::nullopt;
}

namespace {

std::string pairList() {
    std::vector<std::string_view> names;
    for (const PairInfo& pair : pairTable()) names.push_back(pair.name);
    return joined(names, " ");
}

}  // namespace

// Nothing returned has two meanings, told apart by `flag`: 0 or more means the request belongs to
// that FLAG and `error` was not written, -1 means a refusal described in `error`. Callers must
// look at `flag` before they report an error.
std::optional<PairEntry> pairFromInputs(std::span<const NamedInput> inputs, std::int32_t& flag,
                                        std::string& error) {
    flag = -1;
    std::vector<std::pair<Quantity, float>> known;
    std::vector<std::string_view> knownNames;
    for (const NamedInput& input : inputs) {
        if (findKeyword(input.name) == nullptr) {
            error = "unknown keyword '" + input.name + "' (the keywords are " + allNames() + ")";
            return std::nullopt;
        }
        Quantity quantity;
        // V, tol, maxiter, x and void name no quantity of a pair. They are passed over here and
        // judged once the pair is known.
        if (!quantityOfKeyword(input.name, quantity)) continue;
        // Without this test P=1 P=2 would count as two known values.
        if (contains(knownNames, input.name)) {
            error = "keyword " + input.name + " given twice";
            return std::nullopt;
        }
        knownNames.push_back(input.name);
        const float value = std::holds_alternative<float>(input.value)
                                ? std::get<float>(input.value)
                                : static_cast<float>(std::get<std::int32_t>(input.value));
        known.emplace_back(quantity, value);
    }
    // Start values count as known here, so h=2900 P=1 T=200 is refused as three values; a start
    // value needs flag= in the request.
    if (known.size() != 2) {
        error = "a state without flag= names exactly two known values of P, T, rho, h, s, e, got " +
                std::to_string(known.size()) +
                (known.empty() ? std::string() : " (" + joined(knownNames, ", ") + ")") +
                "; the pairs are " + pairList();
        return std::nullopt;
    }
    const PairInfo* pair = findPair(known[0].first, known[1].first);
    if (pair == nullptr) {
        error = joined(knownNames, " and ") + " are not a known pair; the pairs are " + pairList();
        return std::nullopt;
    }
    // The test includes 0 because P and T belong to FLAG 0. It returns before the other names are
    // judged, since the FLAG's own rules decide on them: maxiter is fine with h and P but not with
    // P and s.
    if (pair->flag >= 0) {
        flag = pair->flag;
        return std::nullopt;
    }
    PairEntry entry;
    entry.pair = pair;
    for (const NamedInput& input : inputs) {
        const float value = std::holds_alternative<float>(input.value)
                                ? std::get<float>(input.value)
                                : static_cast<float>(std::get<std::int32_t>(input.value));
        // Only names the pair takes are tested for being finite, so a surplus name gets the
        // message below that it is not taken.
        if (input.name == "V" || input.name == "tol" || contains(knownNames, input.name)) {
            if (!std::isfinite(value)) {
                error = input.name + " is not a finite number";
                return std::nullopt;
            }
        }
        if (input.name == "V") {
            entry.volume = value;
        } else if (input.name == "tol") {
            entry.tolerance = value;
        } else if (!contains(knownNames, input.name)) {
            error = "the pair " + std::string(pair->name) + " takes V and tol besides " +
                    joined(knownNames, " and ") + ", not " + input.name;
            return std::nullopt;
        }
    }
    // Values are placed by quantity, not by the order typed: s=6 P=1 finds the pair "P,s" and
    // stores first = 1, second = 6. The two quantities differ, so both fields are filled.
    for (const auto& [quantity, value] : known) {
        (quantity == pair->first ? entry.first : entry.second) = value;
    }
    return entry;
}

std::optional<SolveOptions> pairOptionsFromWords(const PairInfo& pair, std::string_view method,
                                                 std::string_view phase, std::string_view side,
                                                 std::string& error) {
    if (!method.empty() && method != methodName(InversionMethod::Bracketed)) {
        error = "the pair " + std::string(pair.name) +
                " is solved by the bracketed search only, got method=" + std::string(method);
        return std::nullopt;
    }
    // The words as FLAG 6 reads them with the bracketed method.
    std::optional<SolveOptions> options =
        optionsFromWords(6, methodName(InversionMethod::Bracketed), phase, error);
    // The side is read only after the phase was accepted, so an earlier refusal keeps its own text
    // in `error`.
    if (options && !side.empty()) options = withSideWord(*options, side, error);
    return options;
}

// Needs `entry.pair` to be set. Quantities other than pressure and temperature are not compared
// with a range here, so the pairs (h, s) and (rho, e) give an empty list.
std::vector<std::string_view> limitedInputs(const PairEntry& entry) {
    std::vector<std::string_view> names;
    for (const auto& [quantity, value] :
         {std::pair{entry.pair->first, entry.first}, std::pair{entry.pair->second, entry.second}}) {
        if (quantity == Quantity::Pressure && moved(value, clampPressure)) names.push_back("P");
        if (quantity == Quantity::Temperature && moved(value, clampTemperature)) {
            names.push_back("T");
        }
    }
    return names;
}

std::vector<std::string_view> limitedInputs(const StateEntry& entry) {
    bool pressure = false;
    bool temperature = false;
    bool enthalpy = false;
    bool density = false;
    switch (entry.flag) {
        case 0:
            pressure = temperature = true;
            break;
        case 1:
        case 2:
            // The two FLAGs share this case and differ only in which saturation value is known.
            pressure = entry.flag == 1;
            temperature = entry.flag == 2;
            // A mixture density or enthalpy passes through the same ranges.
            density = entry.choice == 1;
            enthalpy = entry.choice == 2;
            break;
        case 3:
            enthalpy = density = true;
            break;
        case 4:
            density = pressure = true;
            break;
        case 5:
            density = temperature = true;
            break;
        case 6:
            enthalpy = pressure = true;
            break;
        case 7:
            enthalpy = temperature = true;
            break;
        default:
            break;
    }
    const bool mixture = entry.flag == 1 || entry.flag == 2;
    // FLAG 1 and 2 keep their mixture value in choiceValue, whatever it means. At most one of
    // `density` and `enthalpy` is set for them, so it is tested against the range of its own kind;
    // a quality or void fraction is tested against neither.
    const float rho = mixture ? entry.choiceValue : entry.rho;
    const float h = mixture ? entry.choiceValue : entry.h;

    std::vector<std::string_view> names;
    // This fixed sequence sets the order of the names, whatever order the request had.
    if (pressure && moved(entry.pressure, clampPressure)) names.push_back("P");
    if (temperature && moved(entry.temperature, clampTemperature)) names.push_back("T");
    if (enthalpy && moved(h, clampEnthalpy)) names.push_back("h");
    if (density && moved(rho, clampDensity)) names.push_back("rho");
    return names;
}

}  // namespace h2oprops
