// The one record of a calculation: what the user entered and every result.
#pragma once

#include <cstdint>

#include "h2oprops/correlations/message_line.h"

namespace h2oprops {

/// Phase region of a state. The solver stores only Subcooled, Saturated and
/// Superheated; NoState marks a record that has not been calculated yet. Any
/// other value is possible in the record and shows as "UNKNOWN".
enum class Region : std::int32_t {
    NoState = -1,
    Subcooled = 0,
    Saturated = 1,
    Superheated = 2,
};

/// Screen 1: specific and extensive properties (units as in the comments).
struct PropertyValues {
    float vLiquid = 0;        // m^3/kg
    float vVapour = 0;        // m^3/kg
    float rhoLiquid = 0;      // kg/m^3
    float rhoVapour = 0;      // kg/m^3
    float hLiquid = 0;        // kJ/kg
    float hVapour = 0;        // kJ/kg
    float sLiquid = 0;        // kJ/kg K
    float sVapour = 0;        // kJ/kg K
    float eLiquid = 0;        // kJ/kg, internal energy
    float eVapour = 0;        // kJ/kg
    float volume = 0;         // m^3, as entered
    float mass = 0;           // kg held in volume
    float enthalpyTotal = 0;  // kJ
    float entropyTotal = 0;   // kJ/K
    float energyTotal = 0;    // kJ
    float quality = 0;        // vapour mass fraction X
    float voidFraction = 0;   // vapour volume fraction
    float rho = 0;            // kg/m^3, intensive; the known density of FLAG 3 to 5
    float v = 0;              // m^3/kg
    float h = 0;              // kJ/kg, intensive; the known enthalpy of FLAG 3, 6, 7
    float s = 0;              // kJ/kg K
    float e = 0;              // kJ/kg
    float psatOfT = 0;        // MPa
    float tsatOfP = 0;        // deg C
};

/// Screen 2: derivatives, and six entropy derivatives no screen shows.
/// Temperature derivatives are per kelvin.
struct DerivativeValues {
    float drhoDpLiquid = 0;  // (kg/m^3)/MPa
    float drhoDtLiquid = 0;  // (kg/m^3)/K
    float drhoDpVapour = 0;
    float drhoDtVapour = 0;
    float dhDpLiquid = 0;  // (kJ/kg)/MPa
    float dhDtLiquid = 0;  // (kJ/kg)/K
    float dhDpVapour = 0;
    float dhDtVapour = 0;
    float dpDrho = 0;  // dP = dpDrho dRho + dpDh dh
    float dpDh = 0;
    float dtDrho = 0;  // dT = dtDrho dRho + dtDh dh
    float dtDh = 0;
    float dpCoefMass = 0;  // closed volume: dP = (cM dM + cH dH + cV dV) / (cG Mg + cF Mf)
    float dpCoefEnthalpy = 0;
    float dpCoefVolume = 0;
    float dpCoefVapourMass = 0;
    float dpCoefLiquidMass = 0;
    float dtsatDp = 0;  // K/MPa
    float dpsatDt = 0;  // MPa/K
    float drhoDp = 0;   // intensive
    float drhoDt = 0;
    float dhDp = 0;
    float dhDt = 0;
    float dsDpLiquid = 0;  // (kJ/kg K)/MPa
    float dsDtLiquid = 0;  // (kJ/kg K)/K
    float dsDpVapour = 0;
    float dsDtVapour = 0;
    float dsDp = 0;
    float dsDt = 0;
};

/// Screen 3: specific heats, viscosity, expansion, compressibility, sound.
struct TransportValues {
    float cpLiquid = 0;  // kJ/kg K
    float cpVapour = 0;
    float muLiquid = 0;  // 10^-6 kg/m s
    float muVapour = 0;
    float betaLiquid = 0;  // 1/K
    float betaVapour = 0;
    float kappaLiquid = 0;  // m^2/N
    float kappaVapour = 0;
    float cp = 0;
    float mu = 0;
    float beta = 0;
    float kappa = 0;
    float soundLiquid = 0;  // m/s
    float soundVapour = 0;
    float sound = 0;
    float cvLiquid = 0;  // kJ/kg K
    float cvVapour = 0;
    float cv = 0;
};

struct StateRecord {
    float pressure = 0;           // MPa; entered, then solved
    float temperature = 0;        // deg C; entered, then solved
    std::int32_t flag = 0;        // which two variables are known, 0 to 7
    std::int32_t choice = 0;      // FLAG 1, 2: 0 DUMMY, 1 RHO, 2 h, 3 X, 4 VOID
    float choiceValue = 0;        // the value typed with the choice
    float tolerance = 0;          // relative tolerance of the iterations
    std::int32_t iterations = 0;  // maximum on entry, count on return
    Region region = Region::NoState;
    MessageLine solverMessage;  // 70 characters, shown on screen 1
    float screenNumber = 1;     // current screen, 1 to 3 (the console's)
    char answer = ' ';          // last command character (the console's)
    PropertyValues properties;
    DerivativeValues derivatives;
    TransportValues transport;
};

}  // namespace h2oprops
