// Writing answers: JSON objects, CSV rows under a header, or aligned text.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <type_traits>

#include "app/eval/cells.h"
#include "app/eval/json.h"

namespace h2oprops::batch {
namespace {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

std::string joined(std::span<const std::string_view> names, std::string_view separator) {
    std::string out;
    for (const std::string_view name : names) {
        if (!out.empty()) out += separator;
        out += name;
    }
    return out;
}

// A number as CSV and text write it: the decimal JSON would write; a value
// JSON writes as null is left empty in CSV (a spreadsheet reads an empty
// cell as no value) and spelled nan or inf in text.
std::string decimal(float x, bool forText) {
    if (std::isfinite(x)) return shortestDecimal(x);
    if (!forText) return {};
    if (std::isnan(x)) return "nan";
    return x < 0 ? "-inf" : "inf";
}

std::string cellText(const CellValue& value, bool forText) {
    return std::visit(
        Overloaded{
            [&](float x) { return decimal(x, forText); },
            [](std::int64_t n) { return std::to_string(n); },
            [](bool b) { return std::string(b ? "true" : "false"); },
            [](std::string_view s) { return std::string(s); },
            [](const std::vector<std::string_view>& names) { return joined(names, " "); },
        },
        value);
}

// A CSV field, quoted when it holds a separator, a quote or a line break.
std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

void csvRow(std::ostream& out, std::span<const std::string> fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out << ',';
        out << csvField(fields[i]);
    }
    out << '\n';
}

// "pressure [MPa]", or the bare name of a field without a unit.
std::string headed(const FieldInfo& field) {
    std::string out(field.name);
    if (!field.unit.empty()) {
        out += " [";
        out += field.unit;
        out += ']';
    }
    return out;
}

// The one-line JSON forms of the answers other than a state.

std::string correlationJson(const CorrelationAnswer& answer) {
    JsonObject object;
    object.text("name", answer.correlation->name);
    object.numbers("args",
                   std::span<const float>(answer.args.data(),
                                          static_cast<std::size_t>(answer.correlation->arity())));
    object.number("value", answer.value);
    object.text("message", answer.messages.trimmed());
    return std::move(object).finish();
}

std::string fieldJson(const FieldInfo& field, std::string_view group) {
    JsonObject object;
    object.text("name", field.name);
    object.text("group", group);
    object.text("unit", field.unit);
    object.integer("screen", field.screen);
    object.integer("row", field.row);
    object.text("label", field.label);
    object.text("column", field.column);
    return std::move(object).finish();
}

std::string argumentJson(const CorrelationArgument& argument) {
    JsonObject object;
    object.text("name", argument.name);
    object.text("unit", argument.unit);
    object.number("lower", argument.lower);
    object.number("upper", argument.upper);
    return std::move(object).finish();
}

std::string correlationInfoJson(const CorrelationInfo& correlation) {
    JsonObject object;
    object.text("name", correlation.name);
    object.text("quantity", correlation.quantity);
    object.text("unit", correlation.unit);
    std::string arguments = "[";
    for (std::int32_t i = 0; i < correlation.arity(); ++i) {
        if (i > 0) arguments += ',';
        arguments += argumentJson(correlation.arguments[static_cast<std::size_t>(i)]);
    }
    arguments += ']';
    object.raw("args", arguments);
    object.text("range", validRange(correlation));
    object.boolean("limits", correlation.limitsItself);
    return std::move(object).finish();
}

// The fields of a state in the order they are written, with their groups.
struct PlacedField {
    const FieldInfo* field;
    std::string_view group;
};

template <class Group>
void addFields(std::vector<PlacedField>& out, std::string_view group,
               std::span<const GroupField<Group>> fields) {
    for (const auto& field : fields) out.push_back({&field.info, group});
}

std::vector<PlacedField> placedFields() {
    std::vector<PlacedField> out;
    for (const FieldInfo& field : stateFields()) out.push_back({&field, {}});
    addFields(out, propertiesGroup, propertyFields());
    addFields(out, derivativesGroup, derivativeFields());
    addFields(out, transportGroup, transportFields());
    out.push_back({&messageLineField(), {}});
    return out;
}

std::string argumentsText(std::span<const float> args) {
    std::string out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) out += ' ';
        out += decimal(args[i], true);
    }
    return out;
}

// "T [deg C]" or "P [MPa] T [deg C]"
std::string argumentNames(const CorrelationInfo& correlation) {
    std::string out;
    for (std::int32_t i = 0; i < correlation.arity(); ++i) {
        const CorrelationArgument& a = correlation.arguments[static_cast<std::size_t>(i)];
        if (!out.empty()) out += ' ';
        out += std::string(a.name) + " [" + std::string(a.unit) + "]";
    }
    return out;
}

}  // namespace

Writer::Writer(Format format, std::ostream& out, std::ostream& err)
    : format_(format), out_(out), err_(err) {}

void Writer::header(Table table) {
    if (format_ != Format::Csv || table_ == table) return;
    table_ = table;
    std::vector<std::string> names;
    switch (table) {
        case Table::States:
            for (const PlacedField& placed : placedFields()) names.push_back(headed(*placed.field));
            break;
        case Table::Correlations:
            names = {"name", "args", "value", "message"};
            break;
        case Table::Fields:
            names = {"name", "group", "unit", "screen", "row", "label", "column"};
            break;
        case Table::CorrelationList:
            names = {"name", "quantity", "unit", "args", "range"};
            break;
        case Table::None:
            return;
    }
    csvRow(out_, names);
}

bool Writer::write(const Answer& answer, long long number) {
    if (const auto* error = std::get_if<ErrorAnswer>(&answer)) {
        if (format_ == Format::Json) {
            JsonObject object;
            object.text("error", error->message);
            object.integer("line", number);
            out_ << std::move(object).finish() << '\n';
        } else {
            // The table on standard output stays whole; the error goes beside it.
            out_.flush();
            err_ << "h2oprops-eval: line " << number << ": " << error->message << '\n';
            err_.flush();
        }
        return true;
    }

    if (const auto* state = std::get_if<StateAnswer>(&answer)) {
        if (format_ == Format::Json) {
            out_ << stateJson(*state) << '\n';
        } else if (format_ == Format::Csv) {
            header(Table::States);
            std::vector<std::string> row;
            for (const Cell& cell : stateCells(*state)) row.push_back(cellText(cell.value, false));
            csvRow(out_, row);
        } else {
            if (anyState_) out_ << '\n';
            anyState_ = true;
            const std::vector<Cell> cells = stateCells(*state);
            std::size_t nameWidth = 0;
            std::size_t valueWidth = 0;
            std::vector<std::string> values;
            for (const Cell& cell : cells) {
                values.push_back(cellText(cell.value, true));
                nameWidth = std::max(nameWidth, cell.field->name.size());
                valueWidth = std::max(valueWidth, values.back().size());
            }
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const FieldInfo& field = *cells[i].field;
                std::string line(field.name);
                line.resize(nameWidth + 2, ' ');
                line += values[i];
                if (!field.unit.empty()) {
                    line.resize(nameWidth + 2 + valueWidth + 2, ' ');
                    line += field.unit;
                }
                while (!line.empty() && line.back() == ' ') line.pop_back();
                out_ << line << '\n';
            }
        }
        return false;
    }

    if (const auto* correlation = std::get_if<CorrelationAnswer>(&answer)) {
        const CorrelationInfo& info = *correlation->correlation;
        const std::span<const float> args(correlation->args.data(),
                                          static_cast<std::size_t>(info.arity()));
        const std::string message(correlation->messages.trimmed());
        if (format_ == Format::Json) {
            out_ << correlationJson(*correlation) << '\n';
        } else if (format_ == Format::Csv) {
            header(Table::Correlations);
            const std::vector<std::string> row{std::string(info.name), argumentsText(args),
                                               decimal(correlation->value, false), message};
            csvRow(out_, row);
        } else {
            // TSAT 1 = 179.88 deg C
            std::string line = std::string(info.name) + " " + argumentsText(args) + " = " +
                               decimal(correlation->value, true);
            if (!info.unit.empty()) line += " " + std::string(info.unit);
            out_ << line << '\n';
            if (!message.empty()) out_ << "  " << message << '\n';
        }
        return false;
    }

    if (std::holds_alternative<FieldsAnswer>(answer)) {
        const std::vector<PlacedField> fields = placedFields();
        if (format_ == Format::Json) {
            for (const PlacedField& f : fields) out_ << fieldJson(*f.field, f.group) << '\n';
        } else if (format_ == Format::Csv) {
            header(Table::Fields);
            for (const PlacedField& f : fields) {
                const std::vector<std::string> row{
                    std::string(f.field->name),   std::string(f.group),
                    std::string(f.field->unit),   std::to_string(f.field->screen),
                    std::to_string(f.field->row), std::string(f.field->label),
                    std::string(f.field->column)};
                csvRow(out_, row);
            }
        } else {
            std::size_t nameWidth = 0;
            std::size_t unitWidth = 0;
            for (const PlacedField& f : fields) {
                nameWidth = std::max(nameWidth, f.field->name.size());
                unitWidth = std::max(unitWidth, f.field->unit.size());
            }
            for (const PlacedField& f : fields) {
                std::string line(f.field->name);
                line.resize(nameWidth + 2, ' ');
                line += f.field->unit;
                line.resize(nameWidth + 2 + unitWidth + 2, ' ');
                if (f.field->screen != 0) {
                    line += "screen " + std::to_string(f.field->screen) + " row " +
                            std::to_string(f.field->row);
                    if (!f.field->label.empty()) line += " " + std::string(f.field->label);
                    if (!f.field->column.empty()) line += ", " + std::string(f.field->column);
                }
                while (!line.empty() && line.back() == ' ') line.pop_back();
                out_ << line << '\n';
            }
        }
        return false;
    }

    // The correlations request.
    const std::span<const CorrelationInfo> table = correlationTable();
    if (format_ == Format::Json) {
        for (const CorrelationInfo& c : table) out_ << correlationInfoJson(c) << '\n';
    } else if (format_ == Format::Csv) {
        header(Table::CorrelationList);
        for (const CorrelationInfo& c : table) {
            const std::vector<std::string> row{std::string(c.name), std::string(c.quantity),
                                               std::string(c.unit), argumentNames(c),
                                               validRange(c)};
            csvRow(out_, row);
        }
    } else {
        // PSAT  saturation pressure [MPa] of T [deg C]; 18 <= T <= 450 deg C
        std::size_t nameWidth = 0;
        for (const CorrelationInfo& c : table) nameWidth = std::max(nameWidth, c.name.size());
        for (const CorrelationInfo& c : table) {
            std::string line(c.name);
            line.resize(nameWidth + 2, ' ');
            line += c.quantity;
            if (!c.unit.empty()) line += " [" + std::string(c.unit) + "]";
            line += " of " + argumentNames(c) + "; " + validRange(c);
            out_ << line << '\n';
        }
    }
    return false;
}

}  // namespace h2oprops::batch
