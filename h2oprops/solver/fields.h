// The fields of a calculated state as front ends write them: each field's
// name (the record's member name, also its JSON name), its unit, and where the
// screens show it. The batch front end writes its JSON, CSV and text forms and
// its `fields` request from these tables, and bindings take their attribute
// names and units from them, so every door names a value alike.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "h2oprops/solver/state_record.h"

namespace h2oprops {

/// What a written field holds.
enum class FieldKind : std::int32_t {
    Real,     ///< a float
    Integer,  ///< a 32-bit integer
    Region,   ///< the region, written by regionName
    Text,     ///< a message line, written without leading and trailing blanks
    Boolean,  ///< converged
    Names,    ///< limited: a list of input names
};

struct FieldInfo {
    std::string_view name;  ///< member and JSON name, lower camel case
    std::string_view unit;  ///< as the screens label it; empty for a pure number
    FieldKind kind = FieldKind::Real;
    std::int32_t screen = 0;  ///< 1 to 3, or 0 when no screen shows the field
    std::int32_t row = 0;     ///< row of that screen, 0 when none
    std::string_view label;   ///< the label of that row, blanks collapsed
    std::string_view column;  ///< the column heading or term, when the row has several
};

/// A real of one value group, with the member that holds it.
template <class Group>
struct GroupField {
    FieldInfo info;
    float Group::*member;
};

/// The members of a written state before its three value groups, in the order
/// they are written: the scalars of the record (without the console's own
/// screenNumber and answer), then converged and limited.
std::span<const FieldInfo> stateFields();

/// The members a state answer of the keyword form with `method=` writes after
/// all others: method, outcome ("found", "no-state", "ambiguous" or, for
/// Newton, "not-converged"), limit (the bound a no-state answer ran into),
/// others (the phases that also hold a state of the pair), severalInPhase and
/// pair (the known pair, "h,P" or "P,s", as pairTable names it).
std::span<const FieldInfo> inversionFields();

/// The member written after the three groups: messageLine, the correlations'
/// warning line of the calculation (not a member of the record).
const FieldInfo& messageLineField();

/// The list of the range warnings of the state returned (rangeWarnings).
const FieldInfo& warningsField();

/// The three value groups, each in the order of its members.
std::span<const GroupField<PropertyValues>> propertyFields();
std::span<const GroupField<DerivativeValues>> derivativeFields();
std::span<const GroupField<TransportValues>> transportFields();

/// The name of a group as written: "properties", "derivatives", "transport".
inline constexpr std::string_view propertiesGroup = "properties";
inline constexpr std::string_view derivativesGroup = "derivatives";
inline constexpr std::string_view transportGroup = "transport";

/// A lower camel case name in snake case, the spelling of Python attributes:
/// hLiquid -> h_liquid, drhoDpLiquid -> drho_dp_liquid, psatOfT -> psat_of_t.
std::string snakeCase(std::string_view camelCase);

}  // namespace h2oprops
