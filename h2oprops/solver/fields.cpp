/*
 * Describes the values of a calculated state in constant tables and hands them out through small
 * accessors. Rows of the three value groups also carry a pointer to member, so one generic loop
 * can read the name, the unit and the value itself; the other rows are plain descriptions. The
 * accessors copy nothing: they return spans or references into static storage, which stay valid
 * for the whole run. Each table's order is the order a caller sees when it iterates. A separate
 * helper derives a second spelling from a name.
 */
#include "h2oprops/solver/fields.h"

#include <array>

namespace h2oprops {
namespace {

// Column headings of the value rows (screens 1 to 3, row 7).
constexpr std::string_view liquid = "LIQUID PHASE";
constexpr std::string_view vapour = "VAPOUR PHASE";
constexpr std::string_view intensive = "INTENSIVE";
// A row under this heading shares the label of the intensive value beside it, so the label may
// show another unit: mass is kg although its label reads "DEN kg/m^3". Take the unit from the unit
// member, not from the label.
constexpr std::string_view extensive = "EXTENSIVE";

// Builds a row of kind Real. The texts are kept as views, not copied, so pass string literals or
// other text that outlives the tables.
constexpr FieldInfo real(std::string_view name, std::string_view unit, std::int32_t screen,
                         std::int32_t row, std::string_view label, std::string_view column = {}) {
    // The initialiser is positional: its order has to follow the member order of FieldInfo.
    return FieldInfo{name, unit, FieldKind::Real, screen, row, label, column};
}

// Row 5 of every screen shows pressure, temperature, volume, FLAG and state
// under the headings of row 4; rows 14 and 15 of screen 1 carry no label.
constexpr std::array<FieldInfo, 11> scalars{{
    real("pressure", "MPa", 1, 5, "PRESSURE"),
    real("temperature", "deg C", 1, 5, "TEMPERATURE"),
    {"flag", "", FieldKind::Integer, 1, 5, "FLAG", {}},
    {"choice", "", FieldKind::Integer, 0, 0, {}, {}},
    real("choiceValue", "", 0, 0, {}),  // the unit of the value the choice names
    real("tolerance", "", 0, 0, {}),    // relative
    {"iterations", "", FieldKind::Integer, 1, 14, {}, {}},
    {"region", "", FieldKind::Region, 1, 5, "STATE", {}},
    {"solverMessage", "", FieldKind::Text, 1, 14, {}, {}},
    {"converged", "", FieldKind::Boolean, 0, 0, {}, {}},
    {"limited", "", FieldKind::Names, 0, 0, {}, {}},
}};

// Kept out of the scalars because it is written after the value groups and does not belong to the
// record, although it sits just below solverMessage's row 14.
constexpr FieldInfo messageLine{"messageLine", "", FieldKind::Text, 1, 15, {}, {}};

using P = PropertyValues;
// For a group g and a row r, g.*r.member reads the value, so the name and the pointer in a row
// must be kept in step by hand. The array size is part of the type: too many rows fail to compile,
// while too few would leave trailing rows with an empty name and a null pointer. Change the size
// together with the rows.
constexpr std::array<GroupField<P>, 24> properties{{
    {real("vLiquid", "m^3/kg", 1, 9, "v m^3/kg", liquid), &P::vLiquid},
    {real("vVapour", "m^3/kg", 1, 9, "v m^3/kg", vapour), &P::vVapour},
    {real("rhoLiquid", "kg/m^3", 1, 8, "DEN kg/m^3", liquid), &P::rhoLiquid},
    {real("rhoVapour", "kg/m^3", 1, 8, "DEN kg/m^3", vapour), &P::rhoVapour},
    {real("hLiquid", "kJ/kg", 1, 10, "h kJ/kg", liquid), &P::hLiquid},
    {real("hVapour", "kJ/kg", 1, 10, "h kJ/kg", vapour), &P::hVapour},
    {real("sLiquid", "kJ/kg K", 1, 12, "s kJ/kg K", liquid), &P::sLiquid},
    {real("sVapour", "kJ/kg K", 1, 12, "s kJ/kg K", vapour), &P::sVapour},
    {real("eLiquid", "kJ/kg", 1, 11, "e kJ/kg", liquid), &P::eLiquid},
    {real("eVapour", "kJ/kg", 1, 11, "e kJ/kg", vapour), &P::eVapour},
    {real("volume", "m^3", 1, 5, "VOLUME"), &P::volume},
    {real("mass", "kg", 1, 8, "DEN kg/m^3", extensive), &P::mass},
    {real("enthalpyTotal", "kJ", 1, 10, "h kJ/kg", extensive), &P::enthalpyTotal},
    {real("entropyTotal", "kJ/K", 1, 12, "s kJ/kg K", extensive), &P::entropyTotal},
    {real("energyTotal", "kJ", 1, 11, "e kJ/kg", extensive), &P::energyTotal},
    {real("quality", "", 1, 13, "QUALITY"), &P::quality},
    {real("voidFraction", "", 1, 13, "VOID"), &P::voidFraction},
    {real("rho", "kg/m^3", 1, 8, "DEN kg/m^3", intensive), &P::rho},
    {real("v", "m^3/kg", 1, 9, "v m^3/kg", intensive), &P::v},
    {real("h", "kJ/kg", 1, 10, "h kJ/kg", intensive), &P::h},
    {real("s", "kJ/kg K", 1, 12, "s kJ/kg K", intensive), &P::s},
    {real("e", "kJ/kg", 1, 11, "e kJ/kg", intensive), &P::e},
    {real("psatOfT", "MPa", 1, 6, "Psat(T)"), &P::psatOfT},
    {real("tsatOfP", "deg C", 1, 6, "Tsat(P)"), &P::tsatOfP},
}};

// Rows 12 to 15 of screen 2 are equations; the column is the term that the
// coefficient multiplies there. The closed-volume coefficients carry no unit
// on the screen.
using D = DerivativeValues;
// A label alone does not identify a value here. Row 12 holds four, told apart by label and column
// together: "dP=" with "*dRho" is dpDrho, "dT=" with "*dRho" is dtDrho.
constexpr std::array<GroupField<D>, 29> derivatives{{
    {real("drhoDpLiquid", "(kg/m^3)/MPa", 2, 8, "dRho/dP", liquid), &D::drhoDpLiquid},
    {real("drhoDtLiquid", "(kg/m^3)/K", 2, 9, "dRho/dT", liquid), &D::drhoDtLiquid},
    {real("drhoDpVapour", "(kg/m^3)/MPa", 2, 8, "dRho/dP", vapour), &D::drhoDpVapour},
    {real("drhoDtVapour", "(kg/m^3)/K", 2, 9, "dRho/dT", vapour), &D::drhoDtVapour},
    {real("dhDpLiquid", "(kJ/kg)/MPa", 2, 10, "dh/dP", liquid), &D::dhDpLiquid},
    {real("dhDtLiquid", "(kJ/kg)/K", 2, 11, "dh/dT", liquid), &D::dhDtLiquid},
    {real("dhDpVapour", "(kJ/kg)/MPa", 2, 10, "dh/dP", vapour), &D::dhDpVapour},
    {real("dhDtVapour", "(kJ/kg)/K", 2, 11, "dh/dT", vapour), &D::dhDtVapour},
    {real("dpDrho", "MPa/(kg/m^3)", 2, 12, "dP=", "*dRho"), &D::dpDrho},
    {real("dpDh", "MPa/(kJ/kg)", 2, 12, "dP=", "*dh"), &D::dpDh},
    {real("dtDrho", "K/(kg/m^3)", 2, 12, "dT=", "*dRho"), &D::dtDrho},
    {real("dtDh", "K/(kJ/kg)", 2, 12, "dT=", "*dh"), &D::dtDh},
    {real("dpCoefMass", "", 2, 13, "dP = (numerator)", "*dM"), &D::dpCoefMass},
    {real("dpCoefEnthalpy", "", 2, 13, "dP = (numerator)", "*dH"), &D::dpCoefEnthalpy},
    {real("dpCoefVolume", "", 2, 13, "dP = (numerator)", "*dV"), &D::dpCoefVolume},
    {real("dpCoefVapourMass", "", 2, 15, "dP = (denominator)", "* Mg"), &D::dpCoefVapourMass},
    {real("dpCoefLiquidMass", "", 2, 15, "dP = (denominator)", "* Mf"), &D::dpCoefLiquidMass},
    {real("dtsatDp", "K/MPa", 2, 6, "DTDP"), &D::dtsatDp},
    {real("dpsatDt", "MPa/K", 2, 6, "DPDT"), &D::dpsatDt},
    {real("drhoDp", "(kg/m^3)/MPa", 2, 8, "dRho/dP", intensive), &D::drhoDp},
    {real("drhoDt", "(kg/m^3)/K", 2, 9, "dRho/dT", intensive), &D::drhoDt},
    {real("dhDp", "(kJ/kg)/MPa", 2, 10, "dh/dP", intensive), &D::dhDp},
    {real("dhDt", "(kJ/kg)/K", 2, 11, "dh/dT", intensive), &D::dhDt},
    // The entropy derivatives are on no screen.
    {real("dsDpLiquid", "(kJ/kg K)/MPa", 0, 0, {}), &D::dsDpLiquid},
    {real("dsDtLiquid", "(kJ/kg K)/K", 0, 0, {}), &D::dsDtLiquid},
    {real("dsDpVapour", "(kJ/kg K)/MPa", 0, 0, {}), &D::dsDpVapour},
    {real("dsDtVapour", "(kJ/kg K)/K", 0, 0, {}), &D::dsDtVapour},
    {real("dsDp", "(kJ/kg K)/MPa", 0, 0, {}), &D::dsDp},
    {real("dsDt", "(kJ/kg K)/K", 0, 0, {}), &D::dsDt},
}};

// Screen 3 draws the micro sign, the sharp s (for beta) and the degree sign;
// the labels here spell them mu, beta and a blank, so that they stay ASCII.
using T = TransportValues;
// The order is not that of the screen: sound (row 13) comes before cv (row 9). A caller that lays
// out a screen has to go by the row member.
constexpr std::array<GroupField<T>, 18> transport{{
    {real("cpLiquid", "kJ/kg K", 3, 8, "Cp kJ/kg K", liquid), &T::cpLiquid},
    {real("cpVapour", "kJ/kg K", 3, 8, "Cp kJ/kg K", vapour), &T::cpVapour},
    {real("muLiquid", "10^-6 kg/m s", 3, 10, "mu kg/sm (*10^-6)", liquid), &T::muLiquid},
    {real("muVapour", "10^-6 kg/m s", 3, 10, "mu kg/sm (*10^-6)", vapour), &T::muVapour},
    {real("betaLiquid", "1/K", 3, 11, "beta 1/K", liquid), &T::betaLiquid},
    {real("betaVapour", "1/K", 3, 11, "beta 1/K", vapour), &T::betaVapour},
    {real("kappaLiquid", "m^2/N", 3, 12, "k m^2/N", liquid), &T::kappaLiquid},
    {real("kappaVapour", "m^2/N", 3, 12, "k m^2/N", vapour), &T::kappaVapour},
    {real("cp", "kJ/kg K", 3, 8, "Cp kJ/kg K", intensive), &T::cp},
    {real("mu", "10^-6 kg/m s", 3, 10, "mu kg/sm (*10^-6)", intensive), &T::mu},
    {real("beta", "1/K", 3, 11, "beta 1/K", intensive), &T::beta},
    {real("kappa", "m^2/N", 3, 12, "k m^2/N", intensive), &T::kappa},
    {real("soundLiquid", "m/s", 3, 13, "c m/s", liquid), &T::soundLiquid},
    {real("soundVapour", "m/s", 3, 13, "c m/s", vapour), &T::soundVapour},
    {real("sound", "m/s", 3, 13, "c m/s", intensive), &T::sound},
    {real("cvLiquid", "kJ/kg K", 3, 9, "Cv kJ/kg K", liquid), &T::cvLiquid},
    {real("cvVapour", "kJ/kg K", 3, 9, "Cv kJ/kg K", vapour), &T::cvVapour},
    {real("cv", "kJ/kg K", 3, 9, "Cv kJ/kg K", intensive), &T::cv},
}};

// A value group that gains a member must gain a row here as well.
static_assert(sizeof(PropertyValues) == properties.size() * sizeof(float));
// The size comparison holds only while the group consists of plain floats, here 29 of them. It
// counts rows and does not see which member a row points to.
static_assert(sizeof(DerivativeValues) == derivatives.size() * sizeof(float));
static_assert(sizeof(TransportValues) == transport.size() * sizeof(float));

}  // namespace

// These rows carry no member pointer because their values differ in type; a caller has to fetch
// each value itself and use kind to tell how to write it.
std::span<const FieldInfo> stateFields() {
    return scalars;
}

std::span<const FieldInfo> inversionFields() {
    // Static, because the returned span only refers to the array; an automatic one would be gone
    // once the function returns.
    static constexpr std::array<FieldInfo, 6> fields{{
        {"method", "", FieldKind::Text, 0, 0, {}, {}},
        {"outcome", "", FieldKind::Text, 0, 0, {}, {}},
        {"limit", "", FieldKind::Text, 0, 0, {}, {}},
        {"others", "", FieldKind::Names, 0, 0, {}, {}},
        {"severalInPhase", "", FieldKind::Boolean, 0, 0, {}, {}},
        {"pair", "", FieldKind::Text, 0, 0, {}, {}},
    }};
    return fields;
}

const FieldInfo& messageLineField() {
    return messageLine;
}

const FieldInfo& warningsField() {
    // Static for the same reason: the caller gets a reference, not a copy.
    static constexpr FieldInfo warnings{"warnings", "", FieldKind::Names, 0, 0, {}, {}};
    return warnings;
}

// The span carries its length, so a further row reaches callers that loop over it without a change
// to this signature.
std::span<const GroupField<PropertyValues>> propertyFields() {
    return properties;
}

std::span<const GroupField<DerivativeValues>> derivativeFields() {
    return derivatives;
}

std::span<const GroupField<TransportValues>> transportFields() {
    return transport;
}

// Puts an underscore before each capital and lowers it, one character at a time: dhDtVapour
// becomes dh_dt_vapour. A run of capitals is split letter by letter, AB giving _a_b, and an empty
// name stays empty.
std::string snakeCase(std::string_view camelCase) {
    std::string out;
    for (const char c : camelCase) {
        // Compares with the ASCII range instead of asking the locale. A leading capital would gain
        // a leading underscore too, so names are expected to start in lower case.
        if (c >= 'A' && c <= 'Z') {
            out += '_';
            // The offset in the alphabet is kept: 'L' - 'A' is 11, and 'a' + 11 is 'l'. The sum is
            // an int, hence the cast.
            out += static_cast<char>(c - 'A' + 'a');
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace h2oprops
