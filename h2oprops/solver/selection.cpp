/*
 * Resolves field names into a selection: the fields to report and the union of the correlation
 * fits they depend on. A name is looked up in the three value groups first, then among the state
 * fields and the message line. The address of the description found then serves as the field's
 * identity, for spotting repeats and for leaving out fields that every answer holds anyway. For
 * the rest, one table leads from the written name to roles and a second from roles to fit bits.
 */
#include "h2oprops/solver/selection.h"

#include <array>
#include <cstdint>

namespace h2oprops {
namespace {

// The fits of the single-phase property set, each in the role it plays for
// both phases: the liquid fit and the vapour fit (or the one saturation
// slope, or the saturation values of the solved state).
enum Role : std::uint32_t {
    // Each role has its own bit, so that a value needing several can be written as their union.
    volume = 1U << 0,
    enthalpy = 1U << 1,
    entropy = 1U << 2,
    drhoDt = 1U << 3,
    dhDt = 1U << 4,
    dsDt = 1U << 5,
    drhoDp = 1U << 6,
    dhDp = 1U << 7,
    dsDp = 1U << 8,
    heat = 1U << 9,
    viscosity = 1U << 10,
    slopeOfT = 1U << 11,  // DPDT
    slopeOfP = 1U << 12,  // DTDP
    saturation = 1U << 13,
};

struct RoleFits {
    Role role;
    FitSet fits;
};

constexpr FitSet both(Correlation liquid, Correlation vapour) {
    return fitBit(liquid) | fitBit(vapour);
}

using C = Correlation;
// A name does not tell which phase the state will be in, so a role selects the fits of both; the
// single-phase evaluation then calls those of the phase that exists.
constexpr std::array<RoleFits, 14> roleFits{{
    {volume, both(C::VFSUB, C::VGSUB)},
    {enthalpy, both(C::HFSUB, C::HGSUB)},
    {entropy, both(C::SFSUB, C::SGSUB)},
    {drhoDt, both(C::DDFSUBDT, C::DDGSUPDT)},
    {dhDt, both(C::DHFSUBDT, C::DHGSUBDT)},
    {dsDt, both(C::DSFSUBDT, C::DSGSUBDT)},
    {drhoDp, both(C::DDFSUBDP, C::DDGSUPDP)},
    {dhDp, both(C::DHFSUBDP, C::DHGSUBDP)},
    {dsDp, both(C::DSFSUBDP, C::DSGSUBDP)},
    {heat, both(C::CPFSUB, C::CPGSUB)},
    {viscosity, both(C::VISCF, C::VISCG)},
    {slopeOfT, fitBit(C::DPDT)},
    {slopeOfP, fitBit(C::DTDP)},
    {saturation, both(C::PSAT, C::TSAT)},
}};

// What each value of the groups is computed from in a single phase; a name
// not listed needs no fit. The Jacobian of (rho, h) in (P, T) takes the four
// derivatives, cv and the speed of sound take cp, v and both density slopes.
constexpr std::uint32_t jacobian = drhoDt | dhDt | drhoDp | dhDp;
constexpr std::uint32_t heatAndSlopes = heat | volume | drhoDt | drhoDp;

struct NeededRoles {
    std::string_view name;
    std::uint32_t roles;
};

// The roles of a value must cover the conditions under which evaluateSinglePhase sets it, or the
// member keeps what the record held. For example, dpCoefMass is set only when volume, enthalpy and
// both temperature derivatives are evaluated. The names must match the written field names
// exactly, since an unmatched one yields no fits and no error.
constexpr std::array<NeededRoles, 68> needs{{
    {"vLiquid", volume},
    {"vVapour", volume},
    {"rhoLiquid", volume},
    {"rhoVapour", volume},
    {"hLiquid", enthalpy},
    {"hVapour", enthalpy},
    {"sLiquid", entropy},
    {"sVapour", entropy},
    {"eLiquid", volume | enthalpy},
    {"eVapour", volume | enthalpy},
    {"mass", volume},
    {"enthalpyTotal", volume | enthalpy},
    {"entropyTotal", volume | entropy},
    {"energyTotal", volume | enthalpy},
    {"rho", volume},
    {"v", volume},
    {"h", enthalpy},
    {"s", entropy},
    {"e", volume | enthalpy},
    {"psatOfT", saturation},
    {"tsatOfP", saturation},
    {"drhoDpLiquid", drhoDp},
    {"drhoDtLiquid", drhoDt},
    {"drhoDpVapour", drhoDp},
    {"drhoDtVapour", drhoDt},
    {"dhDpLiquid", dhDp},
    {"dhDtLiquid", dhDt},
    {"dhDpVapour", dhDp},
    {"dhDtVapour", dhDt},
    {"dpDrho", jacobian},
    {"dpDh", jacobian},
    {"dtDrho", jacobian},
    {"dtDh", jacobian},
    {"dpCoefMass", volume | enthalpy | drhoDt | dhDt},
    {"dpCoefEnthalpy", drhoDt},
    {"dpCoefVolume", volume | dhDt},
    {"dpCoefVapourMass", jacobian},
    {"dpCoefLiquidMass", jacobian},
    {"dtsatDp", slopeOfP},
    {"dpsatDt", slopeOfT},
    {"drhoDp", drhoDp},
    {"drhoDt", drhoDt},
    {"dhDp", dhDp},
    {"dhDt", dhDt},
    {"dsDpLiquid", dsDp},
    {"dsDtLiquid", dsDt},
    {"dsDpVapour", dsDp},
    {"dsDtVapour", dsDt},
    {"dsDp", dsDp},
    {"dsDt", dsDt},
    {"cpLiquid", heat},
    {"cpVapour", heat},
    {"muLiquid", viscosity},
    {"muVapour", viscosity},
    {"betaLiquid", volume | drhoDt},
    {"betaVapour", volume | drhoDt},
    {"kappaLiquid", volume | drhoDp},
    {"kappaVapour", volume | drhoDp},
    {"cp", heat},
    {"mu", viscosity},
    {"beta", volume | drhoDt},
    {"kappa", volume | drhoDp},
    {"soundLiquid", heatAndSlopes},
    {"soundVapour", heatAndSlopes},
    {"sound", heatAndSlopes},
    {"cvLiquid", heatAndSlopes},
    {"cvVapour", heatAndSlopes},
    {"cv", heatAndSlopes},
}};

// Joins the fits of each role the name needs: "e" needs volume and enthalpy, which gives VFSUB,
// VGSUB, HFSUB and HGSUB.
FitSet fitsOf(std::string_view name) {
    for (const NeededRoles& need : needs) {
        if (need.name != name) continue;
        FitSet fits = 0;
        for (const RoleFits& role : roleFits) {
            if ((need.roles & role.role) != 0) fits |= role.fits;
        }
        return fits;
    }
    return 0;  // volume, voidFraction and the record's own scalars
}

bool named(std::string_view name, const FieldInfo& field) {
    return name == field.name || name == snakeCase(field.name);
}

// Finds a state field by its written name only, or gives null. The pointer is kept and compared
// later, so the entries of stateFields() must stay in place.
const FieldInfo* stateField(std::string_view name) {
    for (const FieldInfo& field : stateFields()) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

// Searches one group. The slot says which of the three member pointers in SelectedField belongs to
// this group, so a match sets that one and leaves the other two null. Without a match, out is
// untouched and the next group can be tried with it.
template <class Group>
bool findInGroup(std::string_view name, std::span<const GroupField<Group>> fields,
                 float Group::*SelectedField::*slot, SelectedField& out) {
    for (const GroupField<Group>& field : fields) {
        if (!named(name, field.info)) continue;
        out.info = &field.info;
        out.*slot = field.member;
        return true;
    }
    return false;
}

}  // namespace

// Requires inGroup() to be true: the last return uses the transport pointer without testing it,
// and for a plain state field all three are null.
float SelectedField::value(const StateRecord& record) const {
    if (property != nullptr) return record.properties.*property;
    if (derivative != nullptr) return record.derivatives.*derivative;
    return record.transport.*transport;
}

// The array is static because the returned span only refers to it. Its order is the order in which
// answers hold these fields.
std::span<const FieldInfo* const> identityFields() {
    static const std::array<const FieldInfo*, 4> identity{
        stateField("pressure"), stateField("temperature"), stateField("region"),
        stateField("converged")};
    return identity;
}

// Stops at the first name that fails and returns no partial selection; error is written only on
// failure.
std::optional<FieldSelection> FieldSelection::fromNames(std::span<const std::string_view> names,
                                                        std::string& error) {
    if (names.empty()) {
        error = "fields= names no field";
        return std::nullopt;
    }
    FieldSelection selection;
    // Kept apart from fields_, which omits the identity fields and messageLine, so that naming
    // pressure twice is still refused.
    std::vector<const FieldInfo*> seen;
    for (const std::string_view name : names) {
        SelectedField field;
        // The chain stops at the first group that matches; the state fields are searched only when
        // all three fail.
        if (!findInGroup(name, propertyFields(), &SelectedField::property, field) &&
            !findInGroup(name, derivativeFields(), &SelectedField::derivative, field) &&
            !findInGroup(name, transportFields(), &SelectedField::transport, field)) {
            for (const FieldInfo& info : stateFields()) {
                if (named(name, info)) field.info = &info;
            }
            if (named(name, messageLineField())) field.info = &messageLineField();
        }
        if (field.info == nullptr) {
            error = "unknown field '" + std::string(name) + "' (the fields request lists them)";
            return std::nullopt;
        }
        for (const FieldInfo* other : seen) {
            // Comparing descriptions instead of spellings makes hLiquid followed by h_liquid a
            // repeat.
            if (other == field.info) {
                error = "field '" + std::string(name) + "' given twice";
                return std::nullopt;
            }
        }
        seen.push_back(field.info);
        bool identity = field.info == &messageLineField();
        for (const FieldInfo* held : identityFields()) identity = identity || held == field.info;
        // These fields add neither an entry nor a fit, so a request for pressure alone succeeds
        // with an empty list and fits of 0.
        if (identity) continue;
        // The lookup takes the written name from the description, not the one typed: h_liquid is
        // absent from the needs table and would select no fits.
        selection.fits_ |= fitsOf(field.info->name);
        selection.fields_.push_back(field);
    }
    return selection;
}

}  // namespace h2oprops
