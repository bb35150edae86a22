// The record of a calculation as values to write, and as JSON.
#include "app/eval/cells.h"
#include "app/eval/json.h"

namespace h2oprops::batch {
namespace {

// The scalars of stateFields(), in its order.
CellValue scalar(std::string_view name, const StateAnswer& state) {
    const StateRecord& r = state.record;
    if (name == "pressure") return r.pressure;
    if (name == "temperature") return r.temperature;
    if (name == "flag") return std::int64_t{r.flag};
    if (name == "choice") return std::int64_t{r.choice};
    if (name == "choiceValue") return r.choiceValue;
    if (name == "tolerance") return r.tolerance;
    if (name == "iterations") return std::int64_t{r.iterations};
    if (name == "region") return regionName(r.region);
    if (name == "solverMessage") return stripped(r.solverMessage.view());
    if (name == "converged") return converged(r);
    return state.limited;  // limited, the last of them
}

template <class Group>
void addGroup(std::vector<Cell>& cells, std::string_view name, const Group& group,
              std::span<const GroupField<Group>> fields) {
    for (const auto& field : fields) cells.push_back({&field.info, name, group.*field.member});
}

}  // namespace

std::string_view stripped(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

std::vector<Cell> stateCells(const StateAnswer& state) {
    std::vector<Cell> cells;
    for (const FieldInfo& field : stateFields()) {
        cells.push_back({&field, {}, scalar(field.name, state)});
    }
    addGroup(cells, propertiesGroup, state.record.properties, propertyFields());
    addGroup(cells, derivativesGroup, state.record.derivatives, derivativeFields());
    addGroup(cells, transportGroup, state.record.transport, transportFields());
    cells.push_back({&messageLineField(), {}, stripped(state.messages.view())});
    if (state.method) {
        const std::span<const FieldInfo> fields = inversionFields();
        const InversionOutcome& o = state.inversion;
        std::vector<std::string_view> others;
        if (o.others.liquid) others.push_back(phaseName(Phase::Liquid));
        if (o.others.mixture) others.push_back(phaseName(Phase::Mixture));
        if (o.others.vapour) others.push_back(phaseName(Phase::Vapour));
        cells.push_back({&fields[0], {}, methodName(*state.method)});
        cells.push_back({&fields[1], {}, outcomeName(o.outcome)});
        cells.push_back({&fields[2], {}, limitName(o.limit)});
        cells.push_back({&fields[3], {}, std::move(others)});
        cells.push_back({&fields[4], {}, o.severalInPhase});
        cells.push_back({&fields[5], {}, state.pair});
    }
    return cells;
}

std::string stateJson(const StateAnswer& state) {
    auto add = [](JsonObject& object, const Cell& cell) {
        const std::string_view name = cell.field->name;
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, float>) {
                    object.number(name, v);
                } else if constexpr (std::is_same_v<V, std::int64_t>) {
                    object.integer(name, v);
                } else if constexpr (std::is_same_v<V, bool>) {
                    object.boolean(name, v);
                } else if constexpr (std::is_same_v<V, std::string_view>) {
                    object.text(name, v);
                } else {
                    object.texts(name, v);
                }
            },
            cell.value);
    };
    const std::vector<Cell> cells = stateCells(state);
    JsonObject object;
    for (std::size_t i = 0; i < cells.size();) {
        if (cells[i].group.empty()) {
            add(object, cells[i++]);
            continue;
        }
        // A value group: its run of cells as one nested object.
        const std::string_view group = cells[i].group;
        JsonObject nested;
        for (; i < cells.size() && cells[i].group == group; ++i) add(nested, cells[i]);
        object.raw(group, std::move(nested).finish());
    }
    return std::move(object).finish();
}

}  // namespace h2oprops::batch
