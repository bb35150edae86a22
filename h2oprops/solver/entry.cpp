#include "h2oprops/solver/entry.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "h2oprops/correlations/catalogue.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/solver/solver.h"

namespace h2oprops {

void storeChoice(StateRecord& record) {
    PropertyValues& props = record.properties;
    switch (record.choice) {
        case 1:
            props.rho = record.choiceValue;
            break;
        case 2:
            props.h = record.choiceValue;
            break;
        case 3:
            props.quality = record.choiceValue;
            break;
        case 4:
            props.voidFraction = record.choiceValue;
            break;
        default:
            record.choice = 0;  // DUMMY: no mixture value is known
            break;
    }
}

void storeEntry(const StateEntry& entry, StateRecord& record) {
    // The first prompt of the dialogue.
    record.pressure = entry.pressure;
    record.temperature = entry.temperature;
    record.properties.volume = entry.volume;
    record.flag = entry.flag;

    // The second question, chosen by the FLAG.
    if (entry.flag == 1 || entry.flag == 2) {
        // On the saturation line whatever the solver finds.
        record.region = Region::Saturated;
        record.choice = entry.choice;
        record.choiceValue = entry.choiceValue;
        storeChoice(record);
    } else if (entry.flag >= 3 && entry.flag <= 7) {
        record.properties.rho = entry.rho;
        record.properties.h = entry.h;
        record.tolerance = entry.tolerance;
        record.iterations = entry.maxIterations;
    }
}

namespace {

// The saturation values of the solved state; a warning of either call is the
// last one of the calculation. A record without a state gives NaN for an
// unknown it does not hold.
void storeSaturationOfSolved(StateRecord& record, Calculation& calc) {
    record.properties.psatOfT = PSAT(record.temperature, calc);
    record.properties.tsatOfP = TSAT(record.pressure, calc);
}

}  // namespace

void solveEntered(StateRecord& record, MessageLine& messages) {
    Calculation calc(messages);
    context::solveState(record, relaxationFactor, calc);
    storeSaturationOfSolved(record, calc);
}

void solveEntry(const StateEntry& entry, StateRecord& record, MessageLine& messages) {
    storeEntry(entry, record);
    solveEntered(record, messages);
}

InversionOutcome solveEntered(StateRecord& record, const SolveOptions& options,
                              MessageLine& messages) {
    if (options.method == InversionMethod::Bracketed) {
        const InversionOutcome outcome =
            solveStateBracketed(record, options.phase, options.side, messages);
        Calculation calc(messages);
        storeSaturationOfSolved(record, calc);
        return outcome;
    }
    solveEntered(record, messages);
    InversionOutcome outcome;
    if (!converged(record)) outcome.outcome = Outcome::NotConverged;
    return outcome;
}

InversionOutcome solveEntry(const StateEntry& entry, const SolveOptions& options,
                            StateRecord& record, MessageLine& messages) {
    storeEntry(entry, record);
    return solveEntered(record, options, messages);
}

namespace {

// A name's first eight characters as a number.
std::uint64_t nameKey(std::string_view name) {
    std::uint64_t key = 0;
    if (!name.empty())
        std::memcpy(&key, name.data(), std::min<std::size_t>(name.size(), sizeof key));
    return key;
}

// The distinct warnings heard, in the order of the correlation table (a
// warning names its correlation first: " VGSUB: PRESSURE ..."), so that the
// list does not depend on the order of the calls that wrote them.
std::vector<std::string_view> inTableOrder(const std::vector<std::string_view>& heard) {
    if (heard.empty()) return {};
    const std::span<const CorrelationInfo> table = correlationTable();
    // The names as numbers in their order, each with its place in the
    // table: a name is found by a binary search of the numbers and a
    // comparison of the names.
    static const std::vector<std::pair<std::uint64_t, std::size_t>> keys = [&table] {
        std::vector<std::pair<std::uint64_t, std::size_t>> out;
        for (std::size_t i = 0; i < table.size(); ++i) out.emplace_back(nameKey(table[i].name), i);
        std::sort(out.begin(), out.end());
        return out;
    }();
    const auto rank = [&table](std::string_view warning) {
        const std::size_t first = warning.find_first_not_of(' ');
        const std::string_view name = warning.substr(first, warning.find(':') - first);
        const std::uint64_t key = nameKey(name);
        for (auto at = std::lower_bound(keys.begin(), keys.end(), std::pair{key, std::size_t{0}});
             at != keys.end() && at->first == key; ++at) {
            if (table[at->second].name == name) return at->second;
        }
        return table.size();
    };
    // Each distinct warning is ranked once and goes in after every warning
    // of a lower or equal rank: the order of the table, and among equal
    // ranks the order heard. A calculation hears a few warnings, so the
    // ranks stay on the stack unless it heard many.
    std::vector<std::string_view> warnings;
    warnings.reserve(heard.size());
    // (Left unset: a rank is written before it is read.)
    std::array<std::size_t, 32> nearRanks;
    std::vector<std::size_t> farRanks;
    if (heard.size() > nearRanks.size()) farRanks.resize(heard.size());
    std::size_t* const ranks = farRanks.empty() ? nearRanks.data() : farRanks.data();
    for (const std::string_view warning : heard) {
        // The same warning is most often the same literal.
        if (std::find_if(warnings.begin(), warnings.end(), [warning](std::string_view known) {
                return known.data() == warning.data() ? known.size() == warning.size()
                                                      : known == warning;
            }) != warnings.end()) {
            continue;
        }
        const std::size_t r = rank(warning);
        std::size_t at = warnings.size();
        while (at > 0 && ranks[at - 1] > r) {
            ranks[at] = ranks[at - 1];
            --at;
        }
        ranks[at] = r;
        warnings.insert(warnings.begin() + static_cast<std::ptrdiff_t>(at), warning);
    }
    return warnings;
}

bool inFixedRanges(float P, float T) {
    float p = P, t = T;
    clampPressure(p);
    clampTemperature(t);
    return p == P && t == T;
}

}  // namespace

std::vector<std::string_view> rangeWarnings(const StateRecord& record) {
    std::vector<std::string_view> heard;
    // The evaluation writes into a copy, on a line of its own: the record and
    // the message line of the calculation stay as the calculation left them.
    StateRecord evaluated = record;
    MessageLine line;
    Calculation calc(line);
    calc.listen(heard);
    switch (record.region) {
        case Region::Subcooled:
            evaluateSubcooled(evaluated, record.pressure, record.temperature, calc);
            break;
        case Region::Superheated:
            evaluateSuperheated(evaluated, record.pressure, record.temperature, calc);
            break;
        case Region::Saturated:
            evaluateTwoPhase(evaluated, record.pressure, record.choice, calc);
            break;
        default:
            return {};
    }
    storeSaturationOfSolved(evaluated, calc);
    return inTableOrder(heard);
}

EntryResult solveEntryResult(const StateEntry& entry, const SolveOptions& options,
                             StateRecord& record, MessageLine& messages) {
    return solveEntryResult(entry, options, Interruption{}, record, messages);
}

EntryResult solveEntryResult(const StateEntry& entry, const SolveOptions& options,
                             Interruption interruption, StateRecord& record,
                             MessageLine& messages) {
    EntryResult result;
    result.method = options.method;
    // A FLAG 0 state inside the fixed ranges is evaluated at the very P and T
    // typed: its calculation (PSAT(T), TSAT(P), the region's set, PSAT(T) and
    // TSAT(P) again) is the final evaluation, so its warnings are heard as it
    // runs rather than by evaluating the state again. The calculation is
    // solveEntry's, bit for bit.
    if (entry.flag == 0 && options.method == InversionMethod::Newton &&
        inFixedRanges(entry.pressure, entry.temperature)) {
        // Room for what such a calculation hears (each fit at most once or
        // twice), so that the list grows once.
        std::vector<std::string_view> heard;
        heard.reserve(16);
        storeEntry(entry, record);
        Calculation calc(messages);
        calc.listen(heard);
        context::solveState(record, relaxationFactor, calc);
        storeSaturationOfSolved(record, calc);
        if (!converged(record)) result.outcome.outcome = Outcome::NotConverged;
        // On the saturation line the state is evaluated at TSAT(P), not at the
        // T typed: evaluated again.
        result.warnings =
            record.region == Region::Saturated ? rangeWarnings(record) : inTableOrder(heard);
        return result;
    }
    PartialRequest whole;
    whole.interruption = interruption;
    result.outcome = solveEntry(entry, options, whole, record, messages);
    if (result.outcome.outcome != Outcome::NoState) result.warnings = rangeWarnings(record);
    return result;
}

InversionOutcome solveEntry(const StateEntry& entry, const SolveOptions& options,
                            const PartialRequest& partial, StateRecord& record,
                            MessageLine& messages) {
    storeEntry(entry, record);
    if (options.method == InversionMethod::Bracketed) {
        if (partial.fits == allFits) return solveEntered(record, options, messages);
        const InversionOutcome outcome =
            solveStateBracketed(record, options.phase, options.side, partial.fits, messages);
        Calculation calc(messages);
        calc.restrictFits(partial.fits);
        if (calc.evaluates(Correlation::PSAT) || calc.evaluates(Correlation::TSAT)) {
            storeSaturationOfSolved(record, calc);
        }
        return outcome;
    }
    Calculation calc(messages);
    calc.restrictFits(partial.fits);
    calc.setInterruption(partial.interruption);
    context::solveState(record, relaxationFactor, calc);
    if (calc.evaluates(Correlation::PSAT) || calc.evaluates(Correlation::TSAT)) {
        storeSaturationOfSolved(record, calc);
    }
    // Only an inversion (FLAG 3 to 7 as entered) can stop without converging.
    InversionOutcome outcome;
    if (entry.flag >= 3 && !converged(record)) outcome.outcome = Outcome::NotConverged;
    return outcome;
}

ListenedOutcome solveEntryListening(const StateEntry& entry, const SolveOptions& options,
                                    const PartialRequest& partial, HeardWarnings& heard,
                                    StateRecord& record, MessageLine& messages) {
    ListenedOutcome result;
    if (entry.flag != 0 || options.method != InversionMethod::Newton || partial.fits != allFits ||
        !inFixedRanges(entry.pressure, entry.temperature)) {
        result.outcome = solveEntry(entry, options, partial, record, messages);
        return result;
    }
    // solveEntry's path for these, with the calculation listened to.
    storeEntry(entry, record);
    Calculation calc(messages);
    calc.setInterruption(partial.interruption);
    heard.bits = 0;
    heard.complete = true;
    calc.listen(heard);
    context::solveState(record, relaxationFactor, calc);
    storeSaturationOfSolved(record, calc);
    // On the saturation line the state is evaluated at TSAT(P), not at the
    // T typed. A FLAG 0 state always converges.
    result.listened = record.region != Region::Saturated && heard.complete &&
                      heard.book->oneOfEachCorrelation(heard.bits);
    return result;
}

std::vector<std::string_view> rangeWarnings(const WarningBook& book, std::uint64_t bits) {
    std::vector<std::string_view> heard;
    for (; bits != 0; bits &= bits - 1) {
        heard.push_back(book.text(static_cast<std::size_t>(std::countr_zero(bits))));
    }
    return inTableOrder(heard);
}

std::string_view regionName(Region region) {
    switch (region) {
        case Region::NoState:
            return "none";
        case Region::Subcooled:
            return "subcooled";
        case Region::Saturated:
            return "saturated";
        case Region::Superheated:
            return "superheated";
    }
    return "unknown";
}

bool converged(const StateRecord& record) {
    // An inversion that holds no state (the bracketed method's no-state
    // answer) has not found one either.
    if (record.region == Region::NoState && !record.solverMessage.isBlank()) return false;
    // The solver blanks its line at the start of every calculation, and only
    // a stopped iteration writes one of these two.
    const std::string_view message = record.solverMessage.trimmed();
    return message != iterationLimitMessage && message != fitUndefinedMessage;
}

}  // namespace h2oprops
