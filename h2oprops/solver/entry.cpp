#include "h2oprops/solver/entry.h"

#include <string_view>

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
