#include <algorithm>

#include "h2oprops/correlations/saturation.h"
#include "h2oprops/solver/solver.h"

namespace h2oprops {
namespace {

// Upper bound first, then lower: a value inside [lower, upper] comes back bit
// for bit, and both bounds are reachable.
void clampTo(float& x, float lower, float upper) {
    x = std::min(upper, x);
    x = std::max(x, lower);
}

}  // namespace

void clampPressure(float& P) {
    clampTo(P, 0.002f, 21.5f);
}  // MPa
void clampTemperature(float& T) {
    clampTo(T, 18.0f, 450.0f);
}  // deg C
void clampEnthalpy(float& h) {
    clampTo(h, 0.0f, 3000.0f);
}  // kJ/kg
void clampDensity(float& rho) {
    clampTo(rho, 0.0001f, 1100.0f);
}  // kg/m^3

namespace context {

void startCalculation(StateRecord& record, Calculation& calc) {
    // Both lines start blank, so whatever they hold afterwards was written by
    // this calculation.
    record.solverMessage.blank();
    calc.messages().blank();

    // The saturation values of the state as typed, before any limiting: a
    // PSAT warning for an entered temperature out of range belongs to the user.
    PropertyValues& props = record.properties;
    // A calculation asked for in part without the saturation values leaves
    // out the one no FLAG's region rule reads.
    props.psatOfT = PSAT(record.temperature, calc);
    if (calc.evaluates(Correlation::TSAT)) props.tsatOfP = TSAT(record.pressure, calc);

    // Every input is limited, whether or not this FLAG reads it.
    clampPressure(record.pressure);
    clampTemperature(record.temperature);
    clampEnthalpy(props.h);
    clampDensity(props.rho);
}

void solveState(StateRecord& record, float relaxation, Calculation& calc) {
    startCalculation(record, calc);
    PropertyValues& props = record.properties;

    std::int32_t count = 0;
    switch (record.flag) {
        case 0:
            // The limited pressure against the saturation pressure of the
            // entered temperature.
            if (record.pressure > props.psatOfT) {
                record.region = Region::Subcooled;
                evaluateSubcooled(record, record.pressure, record.temperature, calc);
            } else if (record.pressure < props.psatOfT) {
                record.region = Region::Superheated;
                evaluateSuperheated(record, record.pressure, record.temperature, calc);
            } else {
                // Exactly on the saturation line: neither single-phase set
                // applies, so the state is shown as saturated liquid at P.
                record.flag = 1;
                record.choice = 0;
                record.region = Region::Saturated;
                record.temperature = TSAT(record.pressure, calc);
                evaluateTwoPhase(record, record.pressure, 0, calc);
            }
            break;
        case 1:
            record.region = Region::Saturated;
            record.temperature = TSAT(record.pressure, calc);
            evaluateTwoPhase(record, record.pressure, record.choice, calc);
            break;
        case 2:
            record.region = Region::Saturated;
            record.pressure = PSAT(record.temperature, calc);
            evaluateTwoPhase(record, record.pressure, record.choice, calc);
            break;
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
            count = solveInversion(record, relaxation, calc);
            break;
        default:
            // No known pair: nothing to evaluate.
            break;
    }
    record.iterations = count;
}

}  // namespace context

void solveState(StateRecord& record, float relaxation, MessageLine& messages) {
    Calculation calc(messages);
    solveState(record, relaxation, calc);
}

void solveState(StateRecord& record, float relaxation, MessageLine& messages, PowerKind power) {
    Calculation calc(messages, power);
    solveState(record, relaxation, calc);
}

}  // namespace h2oprops
