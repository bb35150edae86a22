// The state solver: range limits, the driver, the region property sets and the
// inversions by relaxed Newton iteration.
#pragma once

#include <cstdint>
#include <string_view>

#include "h2oprops/correlations/calculation.h"
#include "h2oprops/correlations/message_line.h"
#include "h2oprops/solver/state_record.h"

namespace h2oprops {

/// What the inversions leave in the solver message line when they stop
/// without converging: at the maximum number of iterations, or because a fit
/// gave no number at an iterate.
inline constexpr std::string_view iterationLimitMessage = " MAXIMUM NUMBER OF ITERATIONS USED";
inline constexpr std::string_view fitUndefinedMessage =
    " ITERATION STOPPED: PROPERTY FIT UNDEFINED";

// Fixed ranges of the inputs and of every iterate. A value inside the range is
// left bit for bit unchanged; bounds are inclusive.
void clampPressure(float& P);     ///< 0.002 to 21.5 MPa
void clampTemperature(float& T);  ///< 18 to 450 deg C
void clampEnthalpy(float& h);     ///< 0 to 3000 kJ/kg
void clampDensity(float& rho);    ///< 0.0001 to 1100 kg/m^3

/// One calculation on the record: blanks both message lines, stores the
/// saturation values of the entered P and T, limits the inputs, decides the
/// region from the FLAG and fills the record. `relaxation` is the fraction of
/// each Newton step the inversions take (the console passes 0.5).
void solveState(StateRecord& record, float relaxation, MessageLine& messages);

/// The same calculation with the power chosen (both give the same floats).
void solveState(StateRecord& record, float relaxation, MessageLine& messages, PowerKind power);

/// Saturated two-phase state at pressure P; the mixture from `choice`
/// (0 none, 1 density, 2 enthalpy, 3 quality, 4 void fraction).
void evaluateTwoPhase(StateRecord& record, float P, std::int32_t choice, MessageLine& messages);

/// Subcooled liquid at (P, T); the vapour column receives zeros.
void evaluateSubcooled(StateRecord& record, float P, float T, MessageLine& messages);

/// Superheated vapour at (P, T); the liquid column receives zeros.
void evaluateSuperheated(StateRecord& record, float P, float T, MessageLine& messages);

/// dP = a dRho + b dH, dT = c dRho + d dH: the inverse of the linearised
/// density and enthalpy of one phase.
struct InverseJacobian {
    float a = 0;
    float b = 0;
    float c = 0;
    float d = 0;
};

InverseJacobian subcooledInverseJacobian(float P, float T, MessageLine& messages);
InverseJacobian superheatedInverseJacobian(float P, float T, MessageLine& messages);

/// The inversion of FLAG 3 to 7 on the limited record: sets pressure,
/// temperature and region, ends with the evaluator of the region found, and
/// returns the number of iterations performed.
std::int32_t solveInversion(StateRecord& record, float relaxation, MessageLine& messages);

// The same routines within a calculation that the caller owns (calculation.h):
// every correlation is computed once per argument within it.
namespace context {
/// What every calculation does first: blanks both message lines, stores the
/// saturation values of the entered P and T and limits the inputs.
void startCalculation(StateRecord& record, Calculation& calc);
void solveState(StateRecord& record, float relaxation, Calculation& calc);
void evaluateTwoPhase(StateRecord& record, float P, std::int32_t choice, Calculation& calc);
void evaluateSubcooled(StateRecord& record, float P, float T, Calculation& calc);
void evaluateSuperheated(StateRecord& record, float P, float T, Calculation& calc);
InverseJacobian subcooledInverseJacobian(float P, float T, Calculation& calc);
InverseJacobian superheatedInverseJacobian(float P, float T, Calculation& calc);
std::int32_t solveInversion(StateRecord& record, float relaxation, Calculation& calc);
}  // namespace context

}  // namespace h2oprops
