// What a front end does with a typed entry: stores it into the record the way
// the input dialogue does, and runs the calculation of the entered state. The
// interactive program, the batch front end and any later front end call these,
// so an entry means the same whichever door it came through.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "h2oprops/correlations/calculation.h"
#include "h2oprops/correlations/message_line.h"
#include "h2oprops/solver/bracketed.h"
#include "h2oprops/solver/state_record.h"

namespace h2oprops {

/// The fraction of each Newton step the inversions take.
inline constexpr float relaxationFactor = 0.5f;

/// What the input dialogue asks for one calculation, in its order.
struct StateEntry {
    float pressure = 0;       // MPa
    float temperature = 0;    // deg C
    float volume = 0;         // m^3
    std::int32_t flag = 0;    // which two variables are known
    std::int32_t choice = 0;  // FLAG 1 and 2: which mixture value is known
    float choiceValue = 0;    // the value of that choice
    float rho = 0;            // kg/m^3, FLAG 3 to 7
    float h = 0;              // kJ/kg, FLAG 3 to 7
    float tolerance = 0;      // relative, FLAG 3 to 7
    std::int32_t maxIterations = 0;
};

/// The value typed with the second choice of FLAG 1 and 2 copied into the
/// mixture field that the choice names; a choice outside 1 to 4 becomes 0
/// (DUMMY) and nothing is copied.
void storeChoice(StateRecord& record);

/// The entry stored as the dialogue stores it: P, T, VOLUME and FLAG, then
/// what that FLAG's second question asks (the choice and its value for FLAG 1
/// and 2; density, enthalpy, tolerance and maximum for FLAG 3 to 7). Fields
/// the FLAG does not ask for keep what the record held.
void storeEntry(const StateEntry& entry, StateRecord& record);

/// The calculation of an entered state: solveState with the relaxation factor,
/// then the saturation values of the solved pressure and temperature.
void solveEntered(StateRecord& record, MessageLine& messages);

/// storeEntry, then solveEntered.
void solveEntry(const StateEntry& entry, StateRecord& record, MessageLine& messages);

/// How a calculation of FLAG 3 to 7 finds its state. The defaults are the
/// interactive program's: the relaxed Newton iteration. `phase` is read by the
/// bracketed method only (a front end should refuse it with Newton).
struct SolveOptions {
    InversionMethod method = InversionMethod::Newton;
    Phase phase = Phase::Any;
    JumpSide side = JumpSide::Any;  ///< read by the bracketed method only, as `phase`
};

/// The calculation of an entered state by the chosen method, followed by the
/// saturation values of the solved pressure and temperature.
/// - Newton: exactly solveEntered; the outcome is Found, or NotConverged when
///   the iteration stopped at its maximum or at a fit without a value.
/// - Bracketed: solveStateBracketed with `phase` and `side`; its outcome.
/// FLAG 0 to 2 are calculated alike by both and report Found.
InversionOutcome solveEntered(StateRecord& record, const SolveOptions& options,
                              MessageLine& messages);

/// storeEntry, then solveEntered with the options.
InversionOutcome solveEntry(const StateEntry& entry, const SolveOptions& options,
                            StateRecord& record, MessageLine& messages);

/// The range warnings of the state a calculation returned: each distinct
/// warning of the fits evaluated at the record's own pressure and temperature
/// (its region's property set, then PSAT of its temperature and TSAT of its
/// pressure), in the order of the correlation table. None for a record without
/// a state. Unlike the message line, which keeps the last warning of the whole
/// calculation (of a start value, say, or of an iterate), these speak of the
/// answer alone.
std::vector<std::string_view> rangeWarnings(const StateRecord& record);

/// What a door answers besides the record and its message line: the method
/// that ran, what it found, and the range warnings of the state it returned.
struct EntryResult {
    InversionMethod method = InversionMethod::Newton;
    InversionOutcome outcome;
    std::vector<std::string_view> warnings;
};

/// solveEntry with the options, and the result a door writes. A FLAG 0 state
/// inside the fixed ranges gives its warnings as it is calculated (the same
/// list as rangeWarnings), every other state by rangeWarnings, one evaluation
/// more.
EntryResult solveEntryResult(const StateEntry& entry, const SolveOptions& options,
                             StateRecord& record, MessageLine& messages);

/// solveEntryResult with a way to stop a long Newton iteration (as
/// PartialRequest's); with an empty one exactly the above. A caller that
/// stops one discards its result.
EntryResult solveEntryResult(const StateEntry& entry, const SolveOptions& options,
                             Interruption interruption, StateRecord& record, MessageLine& messages);

/// What a caller may ask of the Newton path beyond SolveOptions: `fits`, the
/// fits the final property set evaluates (FieldSelection::fits; the
/// saturation values of the solved state only with PSAT or TSAT among them),
/// and `interruption`, a way to stop a long iteration. The bracketed method
/// always computes the whole state.
struct PartialRequest {
    FitSet fits = allFits;
    Interruption interruption;
};

/// solveEntry with a partial request; with the defaults exactly solveEntry.
InversionOutcome solveEntry(const StateEntry& entry, const SolveOptions& options,
                            const PartialRequest& partial, StateRecord& record,
                            MessageLine& messages);

/// solveEntry with a partial request, listening to the calculation where it
/// is the state's final evaluation: a whole FLAG 0 state by Newton inside the
/// fixed ranges, off the saturation line, is evaluated at the very P and T
/// typed, so the warnings it hears are its range warnings. `listened` tells
/// whether `heard` holds them so (as bits of its book, no two of one
/// correlation, none left out); it is false for every other state, which
/// rangeWarnings then lists. The calculation and its outcome are solveEntry's,
/// bit for bit, either way.
struct ListenedOutcome {
    InversionOutcome outcome;
    bool listened = false;
};
ListenedOutcome solveEntryListening(const StateEntry& entry, const SolveOptions& options,
                                    const PartialRequest& partial, HeardWarnings& heard,
                                    StateRecord& record, MessageLine& messages);

/// The range warnings that solveEntryListening heard as `bits` of `book`,
/// as rangeWarnings lists them: in the order of the correlation table.
std::vector<std::string_view> rangeWarnings(const WarningBook& book, std::uint64_t bits);

/// The region as front ends write it: "subcooled", "saturated", "superheated",
/// "none" for a record not calculated, and "unknown" for a value the solver
/// never stores.
std::string_view regionName(Region region);

/// Whether the calculation found its state: false exactly when an inversion
/// of FLAG 3 to 7 returned none: the iteration stopped without converging
/// (its maximum number of iterations reached, or a fit without a value at an
/// iterate), or the bracketed method answered no-state (region NoState with
/// the reason on the solver's line); true for every other path.
bool converged(const StateRecord& record);

}  // namespace h2oprops
