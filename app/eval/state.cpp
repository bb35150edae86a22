// The record of a calculation as values to write, and as JSON.
#include <array>
#include <span>
#include <vector>

#include "app/eval/cells.h"
#include "app/eval/json.h"

namespace h2oprops::batch {
namespace {

Scalar scalarNamed(std::string_view name) {
    if (name == "pressure") return Scalar::Pressure;
    if (name == "temperature") return Scalar::Temperature;
    if (name == "flag") return Scalar::Flag;
    if (name == "choice") return Scalar::Choice;
    if (name == "choiceValue") return Scalar::ChoiceValue;
    if (name == "tolerance") return Scalar::Tolerance;
    if (name == "iterations") return Scalar::Iterations;
    if (name == "region") return Scalar::Region;
    if (name == "solverMessage") return Scalar::SolverMessage;
    if (name == "converged") return Scalar::Converged;
    return Scalar::Limited;  // the last of them
}

// JSON: the walk written straight into the text.
struct JsonVisitor {
    JsonWriter& json;

    void number(const FieldInfo& f, float x) { json.number(f.name, x); }
    void integer(const FieldInfo& f, std::int64_t n) { json.integer(f.name, n); }
    void text(const FieldInfo& f, std::string_view t) { json.text(f.name, t); }
    void boolean(const FieldInfo& f, bool b) { json.boolean(f.name, b); }
    void texts(const FieldInfo& f, std::span<const std::string_view> list) {
        json.texts(f.name, list);
    }
    void open(std::string_view name) { json.open(name); }
    void close() { json.close(); }
};

}  // namespace

std::span<const PlacedScalar> placedScalars() {
    static const std::vector<PlacedScalar> scalars = [] {
        std::vector<PlacedScalar> out;
        for (const FieldInfo& field : stateFields()) {
            out.push_back({&field, scalarNamed(field.name)});
        }
        return out;
    }();
    return scalars;
}

const PlacedScalar* placedScalarOf(const FieldInfo* field) {
    for (const PlacedScalar& placed : placedScalars()) {
        if (placed.field == field) return &placed;
    }
    return nullptr;
}

std::string_view stripped(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

void appendStateJson(std::string& out, const StateAnswer& state, const Place& place) {
    JsonWriter json(out);
    json.open();
    visitState(state, JsonVisitor{json});
    if (!place.file.empty()) json.text("file", place.file);
    json.integer("line", place.line);
    json.close();
}

std::string stateJson(const StateAnswer& state, const Place& place) {
    std::string out;
    appendStateJson(out, state, place);
    return out;
}

}  // namespace h2oprops::batch
