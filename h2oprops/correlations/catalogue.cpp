/*
 * Keeps a constant table that describes each correlation by name, function pointer, quantity, unit
 * and argument ranges, and answers lookups from it. Small constexpr builders fill the rows, one
 * builder for each combination of arguments and saturation limit, so a row states only what
 * differs. Callers can walk the whole table, find a row by name, and pass a row on to have its
 * range written as text. Nothing here evaluates a correlation or changes after initialisation, so
 * the calls can come in any order.
 */
#include "h2oprops/correlations/catalogue.h"

#include <algorithm>
#include <charconv>

#include "h2oprops/correlations/saturated_liquid.h"
#include "h2oprops/correlations/saturated_vapour.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/correlations/subcooled_derivatives.h"
#include "h2oprops/correlations/subcooled_liquid.h"
#include "h2oprops/correlations/superheated_derivatives.h"
#include "h2oprops/correlations/superheated_vapour.h"

namespace h2oprops {
namespace {

using One = float (*)(float, MessageLine&);
using Two = float (*)(float, float, MessageLine&);

constexpr CorrelationArgument pressure(float lower, float upper) {
    return {"P", "MPa", lower, upper};
}
constexpr CorrelationArgument temperature(float lower, float upper) {
    return {"T", "deg C", lower, upper};
}

// The row is filled by position: the one-argument pointer comes first and the two-argument one
// stays null. The second argument is left value-initialised, so a reader must stop at the row's
// arity.
constexpr CorrelationInfo ofP(std::string_view name, One f, std::string_view quantity,
                              std::string_view unit, float lower, float upper) {
    return {name, f, nullptr, quantity, unit, {pressure(lower, upper), {}}, SaturationLimit::None,
            true};
}
// Differs from `ofP` only in its argument, which is a temperature in deg C.
constexpr CorrelationInfo ofT(std::string_view name, One f, std::string_view quantity,
                              std::string_view unit, float lower, float upper) {
    return {
        name, f, nullptr, quantity, unit, {temperature(lower, upper), {}}, SaturationLimit::None,
        true};
}

// Subcooled liquid: from the saturation pressure of T up to 18 MPa.
constexpr CorrelationInfo liquid(std::string_view name, Two f, std::string_view quantity,
                                 std::string_view unit, float lowestT, bool limitsItself = true) {
    // The pressure's lower bound of 0 is only a placeholder: the limit that applies depends on T,
    // and `PressureAtLeastPsat` makes `validRange` print PSAT(T) in its place. P must stay first
    // and T second, because that test goes by position.
    return {name,
            nullptr,
            f,
            quantity,
            unit,
            {pressure(0, 18), temperature(lowestT, 357.03f)},
            SaturationLimit::PressureAtLeastPsat,
            limitsItself};
}

// Superheated vapour: from the saturation temperature of P up to Tmax.
constexpr CorrelationInfo vapour(std::string_view name, Two f, std::string_view quantity,
                                 std::string_view unit, float lowestP, float highestP,
                                 float highestT, bool limitsItself = true) {
    // Here the temperature's 0 is the placeholder, printed as TSAT(P), while both pressure bounds
    // are real numbers.
    return {name,
            nullptr,
            f,
            quantity,
            unit,
            {pressure(lowestP, highestP), temperature(0, highestT)},
            SaturationLimit::TemperatureAtLeastTsat,
            limitsItself};
}

// Gives the bare `false` at the end of a row a readable name; rows that omit it take the default,
// true.
constexpr bool unlimited = false;

// The element type and the size are deduced from the rows, so adding one needs no count. The rows
// follow the order of the `Correlation` enumerators, which nothing here enforces, so a new
// correlation should take the same place in both.
const std::array table{
    // Saturation curve and its slopes.
    ofT("PSAT", PSAT, "saturation pressure", "MPa", 18, 373),
    ofP("TSAT", TSAT, "saturation temperature", "deg C", 0.002f, 21.5f),
    ofT("DPDT", DPDT, "slope of the saturation pressure", "MPa/K", 18, 373),
    ofP("DTDP", DTDP, "slope of the saturation temperature", "K/MPa", 0.002f, 21.5f),
    // Saturated liquid, of the pressure.
    ofP("VF", VF, "saturated liquid specific volume", "m^3/kg", 0.002f, 21.5f),
    ofP("HF", HF, "saturated liquid enthalpy", "kJ/kg", 0.002f, 21.5f),
    ofP("SF", SF, "saturated liquid entropy", "kJ/kg K", 0.002f, 21.5f),
    ofP("DF", DF, "saturated liquid density", "kg/m^3", 0.002f, 21.5f),
    ofP("CPF", CPF, "saturated liquid specific heat", "kJ/kg K", 0.03f, 21.5f),
    ofP("VISCF", VISCF, "saturated liquid viscosity", "10^-6 kg/m s", 0.035f, 21.45f),
    ofP("DVFDP", DVFDP, "slope of VF along saturation", "(m^3/kg)/MPa", 0.002f, 21.5f),
    ofP("DHFDP", DHFDP, "slope of HF along saturation", "(kJ/kg)/MPa", 0.002f, 21.5f),
    ofP("DSFDP", DSFDP, "slope of SF along saturation", "(kJ/kg K)/MPa", 0.002f, 21.5f),
    // Saturated vapour, of the pressure.
    ofP("VG", VG, "saturated vapour specific volume", "m^3/kg", 0.002f, 21.5f),
    ofP("HG", HG, "saturated vapour enthalpy", "kJ/kg", 0.002f, 21.5f),
    ofP("SG", SG, "saturated vapour entropy", "kJ/kg K", 0.002f, 21.5f),
    ofP("DG", DG, "saturated vapour density", "kg/m^3", 0.002f, 21.5f),
    ofP("CPG", CPG, "saturated vapour specific heat", "kJ/kg K", 0.05f, 20.4f),
    ofP("VISCG", VISCG, "saturated vapour viscosity", "10^-6 kg/m s", 0.04f, 21.35f),
    ofP("DVGDP", DVGDP, "slope of VG along saturation", "(m^3/kg)/MPa", 0.002f, 21.5f),
    ofP("DHGDP", DHGDP, "slope of HG along saturation", "(kJ/kg)/MPa", 0.002f, 21.5f),
    ofP("DSGDP", DSGDP, "slope of SG along saturation", "(kJ/kg K)/MPa", 0.002f, 21.5f),
    // Subcooled liquid, of pressure and temperature.
    liquid("VFSUB", VFSUB, "subcooled liquid specific volume", "m^3/kg", 91.79f),
    liquid("HFSUB", HFSUB, "subcooled liquid enthalpy", "kJ/kg", 91.79f),
    liquid("SFSUB", SFSUB, "subcooled liquid entropy", "kJ/kg K", 89.96f),
    liquid("DFSUB", DFSUB, "subcooled liquid density", "kg/m^3", 91.79f),
    liquid("CPFSUB", CPFSUB, "subcooled liquid specific heat", "kJ/kg K", 89.96f),
    // Their derivatives, in the range of the fit they differentiate.
    liquid("DHFSUBDP", DHFSUBDP, "dHFSUB/dP at constant T", "(kJ/kg)/MPa", 91.79f, unlimited),
    liquid("DHFSUBDT", DHFSUBDT, "dHFSUB/dT at constant P", "(kJ/kg)/K", 91.79f, unlimited),
    liquid("DDFSUBDP", DDFSUBDP, "dDFSUB/dP at constant T", "(kg/m^3)/MPa", 91.79f, unlimited),
    liquid("DDFSUBDT", DDFSUBDT, "dDFSUB/dT at constant P", "(kg/m^3)/K", 91.79f, unlimited),
    liquid("DSFSUBDP", DSFSUBDP, "dSFSUB/dP at constant T", "(kJ/kg K)/MPa", 89.96f),
    liquid("DSFSUBDT", DSFSUBDT, "dSFSUB/dT at constant P", "(kJ/kg K)/K", 89.96f, unlimited),
    // Superheated vapour, of pressure and temperature.
    vapour("VGSUB", VGSUB, "superheated vapour specific volume", "m^3/kg", 0.085f, 18, 450),
    vapour("HGSUB", HGSUB, "superheated vapour enthalpy", "kJ/kg", 0.075f, 18, 450),
    vapour("SGSUB", SGSUB, "superheated vapour entropy", "kJ/kg K", 0.07f, 18, 450),
    vapour("DGSUP", DGSUP, "superheated vapour density", "kg/m^3", 0.085f, 18, 450),
    vapour("CPGSUB", CPGSUB, "superheated vapour specific heat", "kJ/kg K", 0.07f, 14, 400),
    // Their derivatives; those of the density go through DGSUP, which limits.
    vapour("DHGSUBDP", DHGSUBDP, "dHGSUB/dP at constant T", "(kJ/kg)/MPa", 0.075f, 18, 450,
           unlimited),
    vapour("DHGSUBDT", DHGSUBDT, "dHGSUB/dT at constant P", "(kJ/kg)/K", 0.075f, 18, 450,
           unlimited),
    vapour("DDGSUPDP", DDGSUPDP, "dDGSUP/dP at constant T", "(kg/m^3)/MPa", 0.085f, 18, 450),
    vapour("DDGSUPDT", DDGSUPDT, "dDGSUP/dT at constant P", "(kg/m^3)/K", 0.085f, 18, 450),
    vapour("DSGSUBDP", DSGSUBDP, "dSGSUB/dP at constant T", "(kJ/kg K)/MPa", 0.07f, 18, 450,
           unlimited),
    vapour("DSGSUBDT", DSGSUBDT, "dSGSUB/dT at constant P", "(kJ/kg K)/K", 0.07f, 18, 450,
           unlimited),
};

// Without a precision, `to_chars` gives the shortest text that reads back as the same float, so
// 0.002f prints as 0.002 and 18 as 18. Widening x to double first would bring out the digits of
// its rounding error. No terminating null is written, so the returned end pointer sets the
// string's length.
std::string decimal(float x) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, x).ptr);
}

}  // namespace

// The span views static storage, so it stays valid after the call and copies nothing.
std::span<const CorrelationInfo> correlationTable() {
    return table;
}

// A linear search for an exact, case-sensitive match: "PSAT" is found, "psat" is not. The result
// is null for an unknown name; otherwise it points into the table, and the caller must not free
// it.
const CorrelationInfo* findCorrelation(std::string_view name) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [name](const CorrelationInfo& c) { return c.name == name; });
    // The end test has to come first, since `&*found` dereferences the iterator to get a plain
    // pointer.
    return found == table.end() ? nullptr : &*found;
}

// Joins one clause per argument with commas. VGSUB gives "0.085 <= P <= 18 MPa, TSAT(P) <= T <=
// 450 deg C", and PSAT gives "18 <= T <= 373 deg C".
std::string validRange(const CorrelationInfo& correlation) {
    std::string out;
    for (std::int32_t i = 0; i < correlation.arity(); ++i) {
        const CorrelationArgument& a = correlation.arguments[static_cast<std::size_t>(i)];
        if (i > 0) out += ", ";
        // Index 0 is P and index 1 is T in each two-argument row, so at most one of the two
        // clauses has its lower bound replaced by a saturation curve.
        const bool onSaturation =
            (i == 0 && correlation.saturation == SaturationLimit::PressureAtLeastPsat) ||
            (i == 1 && correlation.saturation == SaturationLimit::TemperatureAtLeastTsat);
        if (onSaturation) {
            out += i == 0 ? "PSAT(T)" : "TSAT(P)";
        } else {
            out += decimal(a.lower);
        }
        // The views are turned into strings because `+` between a `std::string` and a
        // `std::string_view` is not available before C++26.
        out += " <= " + std::string(a.name) + " <= " + decimal(a.upper) + " " + std::string(a.unit);
    }
    return out;
}

}  // namespace h2oprops
