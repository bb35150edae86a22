// The bracketed inversions of FLAG 3 to 7: a second method beside the relaxed
// Newton iteration, for scripts and programs that need the state itself or a
// plain statement that the fits hold none.
//
// The fits, the fixed ranges and the final evaluation by region are those of
// the Newton iteration, so a state found here is shown exactly as the Newton
// iteration shows the same (P, T) and region. What differs is the search:
//
//   FLAG 4 to 7  the unknown is searched in each region's own interval (for
//                the temperature: 18 deg C to TSAT(P) for the liquid, at most
//                357.03 deg C, the highest of the liquid fits; TSAT(P)
//                to 450 deg C for the vapour; for the pressure: PSAT(T) to
//                21.5 MPa for the liquid, 0.002 MPa to PSAT(T) for the vapour)
//                by a coarse scan for sign changes and Brent's method inside
//                the bracket found, which never leaves it.
//   FLAG 3       nested searches: at each pressure the temperature that matches
//                the enthalpy inside the region's temperature interval, then
//                the pressure that matches the density; for the mixture the
//                pressure at which the mixture of the given density has the
//                given enthalpy.
//
// Each search stops when the bracket around the unknown is no wider than the
// record's tolerance times the unknown (a tolerance of 0 or less narrows it to
// adjacent floats); it needs no maximum number of iterations, and the record's
// maximum is not read. The tolerance says how exact a state is, not whether
// there is one: where a loose tolerance leaves no state (a bracket that wide
// may end where the residual is larger than a root keeps), the pair is
// searched again at 1e-6, so a looser tolerance gives a less exact state,
// never none.
//
// The region is decided as the Newton iteration decides it (FLAG 4 to 7: the
// known value against the saturated values; FLAG 3: the mixture when the pair
// lies inside the saturation dome, else the single phase), and the other
// regions are searched as well, so that a pair with more than one state is
// marked rather than answered with one of them silently. The scan sees two
// states of one region when they lie in different scan intervals, on the two
// sides of 18 MPa, or on the two sides of a jump of the saturated-liquid
// density fit, and, where a fit meets the saturation line away from the
// saturated value and the line lies within the tolerance of the pair, in the
// first scan interval beside the line, which is scanned again (the vapour
// enthalpy just above saturation below 0.075 MPa falls before it rises). Two
// states closer than that elsewhere would be answered with one of them,
// which holds the pair, without the mark.
//
// The fits the residuals call are made of pieces that need not meet, so a
// residual may jump where a piece ends (the saturated-vapour enthalpy by
// about 2.5 kJ/kg at 0.348 MPa, the subcooled enthalpy at a temperature whose
// saturation pressure ends a piece of HF). The search reads those places from
// the fits' own tables and looks at both sides of each inside its interval: a
// sign change across a jump is no state (NoState, limit FitJump, unless the
// jump is within the tolerance), and a residual that changes sign on both
// sides of one within a scan interval holds two states, marked as several in
// the phase.
#pragma once

#include <cstdint>
#include <string_view>

#include "h2oprops/correlations/calculation.h"
#include "h2oprops/correlations/message_line.h"
#include "h2oprops/solver/state_record.h"

namespace h2oprops {

/// Which inversion a calculation of FLAG 3 to 7 runs.
enum class InversionMethod : std::int32_t {
    Newton,     ///< the relaxed Newton iteration of the interactive program
    Bracketed,  ///< solveStateBracketed
};

/// The phase a caller imposes on a bracketed inversion. Any lets the region
/// rule choose; the others search only that region.
enum class Phase : std::int32_t {
    Any,
    Liquid,   ///< subcooled (compressed) liquid
    Mixture,  ///< saturated two-phase state
    Vapour,   ///< superheated vapour
};

/// How a bracketed inversion ended.
enum class Outcome : std::int32_t {
    Found,      ///< the one state with the known pair (in the imposed phase)
    NoState,    ///< no state with the pair lies within the limits
    Ambiguous,  ///< a state was found, but the pair has more than one
    /// The Newton iteration only: it stopped at its maximum number of
    /// iterations or at a fit without a value, and shows its last iterate.
    NotConverged,
};

/// The bound beyond which the state of a NoState answer would lie.
enum class Limit : std::int32_t {
    None,
    PressureLow,      ///< below 0.002 MPa
    PressureHigh,     ///< above 21.5 MPa
    TemperatureLow,   ///< below 18 deg C
    TemperatureHigh,  ///< above 450 deg C
    SaturationLine,   ///< on the other side of the saturation line (another phase)
    FitRange,         ///< a liquid above 357.03 deg C, beyond its fits
    /// The known value falls between the two values of a fit where it passes
    /// from one piece to the next: the fit jumps over it. With a side chosen
    /// (JumpSide), a Found answer with this limit is the state at that end
    /// of the jump, the nearest the fit comes to the known value there.
    FitJump,
};

/// Which of several states of one phase a bracketed inversion returns: the
/// lowest unknown (the first, as without a side), or the highest; in a jump's
/// gap, the state at the jump's low or high end instead of no state.
enum class JumpSide : std::int32_t {
    Any,
    Below,
    Above,
};

/// The phases in which a state with the same known pair exists.
struct PhaseSet {
    bool liquid = false;
    bool mixture = false;
    bool vapour = false;

    bool empty() const { return !liquid && !mixture && !vapour; }
    friend bool operator==(const PhaseSet&, const PhaseSet&) = default;
};

/// What a bracketed inversion reports beside the record.
struct InversionOutcome {
    Outcome outcome = Outcome::Found;
    /// NoState: the bound the search ran into in the region searched (the
    /// region rule's region, or the imposed one).
    Limit limit = Limit::None;
    /// Ambiguous: the phases other than the returned one that also hold a
    /// state with the pair; impose one of them to get that state.
    PhaseSet others;
    /// Ambiguous: the returned phase itself holds more than one such state,
    /// for example a compressed liquid above 18 MPa, where the liquid fits no
    /// longer depend on the pressure.
    bool severalInPhase = false;

    friend bool operator==(const InversionOutcome&, const InversionOutcome&) = default;
};

/// "found", "no-state", "ambiguous" or "not-converged", as front ends write
/// the outcome.
std::string_view outcomeName(Outcome outcome);

/// "liquid", "mixture", "vapour", or "any".
std::string_view phaseName(Phase phase);

/// "pressure-low", "pressure-high", "temperature-low", "temperature-high",
/// "saturation-line", "fit-range", "fit-jump", or "" for None.
std::string_view limitName(Limit limit);

/// "below", "above", or "any".
std::string_view sideName(JumpSide side);

/// "newton" or "bracketed".
std::string_view methodName(InversionMethod method);

/// One calculation on the record, as solveState does it, with the bracketed
/// inversion for FLAG 3 to 7 (FLAG 0 to 2 and any other FLAG are calculated
/// exactly as solveState calculates them, and report Found).
///
/// On entry: P and T (the start values are not needed and are overwritten),
/// rho and h as the FLAG reads them, `tolerance` (relative, on the unknown);
/// `iterations` is not read. On return:
/// - Found or Ambiguous: pressure, temperature and region of the state and
///   everything the region's evaluator writes, as solveState leaves them for
///   that (P, T) and region; `iterations` holds the number of residual
///   evaluations the search made; Ambiguous also writes a line into
///   `solverMessage` that names the other phases.
/// - NoState: region NoState; the unknown pressure and/or temperature and
///   every calculated property, derivative and transport value are NaN; the
///   known values and the volume stay; `solverMessage` says which bound was
///   reached.
/// `messages` receives the warnings of the entered values (as solveState) and
/// of the final evaluation only; the fits called during the search write into
/// a line of their own.
InversionOutcome solveStateBracketed(StateRecord& record, Phase phase, MessageLine& messages);

/// The same with the side: where the phase searched holds several states,
/// Below returns the one of the lowest unknown (as Any does), Above the one of
/// the highest; where the known value falls in a jump's gap, the state at the
/// jump's low or high end (Found, limit FitJump, `solverMessage` naming the
/// jump) instead of NoState.
InversionOutcome solveStateBracketed(StateRecord& record, Phase phase, JumpSide side,
                                     MessageLine& messages);

/// The same with the state found asked for in part: its final evaluation
/// calls only `fits` (calculation.h), so each field they give is the whole
/// state's and the message line is the last warning of those fits. The
/// search itself is the same whatever is asked.
InversionOutcome solveStateBracketed(StateRecord& record, Phase phase, JumpSide side, FitSet fits,
                                     MessageLine& messages);

}  // namespace h2oprops
