// The values of a state answer in the order they are written, each with its
// field description: what the JSON, CSV and text forms all write, so that the
// three name, order and spell every value alike.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/eval/batch.h"
#include "h2oprops/solver/fields.h"
#include "h2oprops/solver/selection.h"

namespace h2oprops::batch {

/// The scalars of stateFields(), each told by its name once.
enum class Scalar {
    Pressure,
    Temperature,
    Flag,
    Choice,
    ChoiceValue,
    Tolerance,
    Iterations,
    Region,
    SolverMessage,
    Converged,
    Limited
};
struct PlacedScalar {
    const FieldInfo* field;
    Scalar scalar;
};
/// The scalars of stateFields() in its order, with their kinds.
std::span<const PlacedScalar> placedScalars();

/// Hands one scalar of stateFields() of a state to `v`.
template <class Visitor>
void visitScalar(const StateAnswer& state, const PlacedScalar& placed, Visitor&& v) {
    const StateRecord& r = state.record;
    const FieldInfo& field = *placed.field;
    switch (placed.scalar) {
        case Scalar::Pressure:
            v.number(field, r.pressure);
            break;
        case Scalar::Temperature:
            v.number(field, r.temperature);
            break;
        case Scalar::Flag:
            v.integer(field, r.flag);
            break;
        case Scalar::Choice:
            v.integer(field, r.choice);
            break;
        case Scalar::ChoiceValue:
            v.number(field, r.choiceValue);
            break;
        case Scalar::Tolerance:
            v.number(field, r.tolerance);
            break;
        case Scalar::Iterations:
            v.integer(field, r.iterations);
            break;
        case Scalar::Region:
            v.text(field, regionName(r.region));
            break;
        case Scalar::SolverMessage:
            v.text(field, withoutBlanks(r.solverMessage.view()));
            break;
        case Scalar::Converged:
            v.boolean(field, converged(r));
            break;
        case Scalar::Limited:
            v.texts(field, std::span<const std::string_view>(state.limited));
            break;
    }
}

/// The scalar of stateFields() that `field` describes, or null.
const PlacedScalar* placedScalarOf(const FieldInfo* field);

/// Hands the members of the inversion to `v`, when the answer has them.
template <class Visitor>
void visitInversion(const StateAnswer& state, Visitor&& v) {
    if (!state.method) return;
    const std::span<const FieldInfo> fields = inversionFields();
    const InversionOutcome& o = state.inversion;
    std::array<std::string_view, 3> others;
    std::size_t count = 0;
    if (o.others.liquid) others[count++] = phaseName(Phase::Liquid);
    if (o.others.mixture) others[count++] = phaseName(Phase::Mixture);
    if (o.others.vapour) others[count++] = phaseName(Phase::Vapour);
    v.text(fields[0], methodName(*state.method));
    v.text(fields[1], outcomeName(o.outcome));
    v.text(fields[2], limitName(o.limit));
    v.texts(fields[3], std::span<const std::string_view>(others.data(), count));
    v.boolean(fields[4], o.severalInPhase);
    v.text(fields[5], state.pair);
}

/// Hands every written value of a state to `v`, in the order of the JSON
/// object: v.number(field, float), v.integer(field, int64), v.text(field,
/// text), v.boolean(field, bool), v.texts(field, list of texts), and
/// v.open(group) and v.close() around each value group. Texts are the
/// message lines without their leading and trailing blanks. Every format
/// writes a state through this one walk, so that all three agree.
///
/// A state asked for in part (fields=) gives its identity, the fields asked
/// for in their order (a value of a group outside its group), messageLine and
/// the inversion's members; no range warnings, which would need the whole
/// state evaluated again.
template <class Visitor>
void visitState(const StateAnswer& state, Visitor&& v) {
    const StateRecord& r = state.record;
    if (state.selection) {
        for (const FieldInfo* field : identityFields())
            visitScalar(state, *placedScalarOf(field), v);
        for (const SelectedField& field : state.selection->fields()) {
            if (field.inGroup()) {
                v.number(*field.info, field.value(r));
            } else if (const PlacedScalar* placed = placedScalarOf(field.info)) {
                visitScalar(state, *placed, v);
            }
        }
        v.text(messageLineField(), withoutBlanks(state.messages.view()));
        visitInversion(state, v);
        return;
    }
    // A visitor with a scalars() or a group() of its own takes the scalars,
    // or each group, at once.
    if constexpr (requires { v.scalars(state); }) {
        v.scalars(state);
    } else {
        for (const PlacedScalar& placed : placedScalars()) visitScalar(state, placed, v);
    }
    const auto group = [&v](std::string_view name, const auto& values, auto fields) {
        if constexpr (requires { v.group(name, values, fields); }) {
            v.group(name, values, fields);
        } else {
            v.open(name);
            for (const auto& field : fields) v.number(field.info, values.*field.member);
            v.close();
        }
    };
    group(propertiesGroup, r.properties, propertyFields());
    group(derivativesGroup, r.derivatives, derivativeFields());
    group(transportGroup, r.transport, transportFields());
    v.text(messageLineField(), withoutBlanks(state.messages.view()));
    visitInversion(state, v);
    v.texts(warningsField(), std::span<const std::string_view>(state.warnings));
}

}  // namespace h2oprops::batch
