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

// Rows as columns two blanks apart, without trailing blanks. The last cell
// that a row fills does not widen its column, so a long message does not
// push the units of every other row away.
void writeAligned(std::ostream& out, const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths;
    for (const std::vector<std::string>& row : rows) {
        std::size_t last = row.size();
        while (last > 0 && row[last - 1].empty()) --last;
        if (widths.size() < row.size()) widths.resize(row.size(), 0);
        for (std::size_t i = 0; i + 1 < last; ++i) widths[i] = std::max(widths[i], row[i].size());
    }
    for (const std::vector<std::string>& row : rows) {
        std::string line;
        std::size_t start = 0;  // where cell i begins
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (line.size() < start) line.resize(start, ' ');
            line += row[i];
            start += widths[i] + 2;
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << '\n';
    }
}

// "screen 1 row 10: h kJ/kg, LIQUID PHASE", or empty for a field no screen shows.
std::string placeOf(const FieldInfo& field) {
    if (field.screen == 0) return {};
    std::string out =
        "screen " + std::to_string(field.screen) + " row " + std::to_string(field.row);
    if (!field.label.empty()) out += ": " + std::string(field.label);
    if (!field.column.empty()) out += ", " + std::string(field.column);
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
        case Table::InversionStates:
            for (const PlacedField& placed : placedFields()) names.push_back(headed(*placed.field));
            if (table == Table::InversionStates) {
                for (const FieldInfo& field : inversionFields()) names.push_back(headed(field));
            }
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
        case Table::PartialStates:  // written by writeState, from its cells
        case Table::None:
            return;
    }
    csvRow(out_, names);
}

bool Writer::write(const Answer& answer, long long number) {
    return std::visit(Overloaded{
                          [&](const ErrorAnswer& error) { return writeError(error, number); },
                          [&](const StateAnswer& state) { return writeState(state); },
                          [&](const CorrelationAnswer& c) { return writeCorrelation(c); },
                          [&](const FieldsAnswer&) { return writeFields(); },
                          [&](const CorrelationsAnswer&) { return writeCorrelationList(); },
                      },
                      answer);
}

bool Writer::writeError(const ErrorAnswer& error, long long number) {
    if (format_ == Format::Json) {
        JsonObject object;
        object.text("error", error.message);
        object.integer("line", number);
        out_ << std::move(object).finish() << '\n';
    } else {
        // The table on standard output stays whole; the error goes beside it.
        out_.flush();
        err_ << "h2oprops-eval: line " << number << ": " << error.message << '\n';
        err_.flush();
    }
    return true;
}

bool Writer::writeState(const StateAnswer& state) {
    if (format_ == Format::Json) {
        out_ << stateJson(state) << '\n';
        return false;
    }
    const std::vector<Cell> cells = stateCells(state);
    if (format_ == Format::Csv && state.selection) {
        std::vector<const FieldInfo*> columns;
        for (const Cell& cell : cells) columns.push_back(cell.field);
        if (table_ != Table::PartialStates || columns != partialColumns_) {
            table_ = Table::PartialStates;
            partialColumns_ = columns;
            std::vector<std::string> names;
            for (const FieldInfo* field : columns) names.push_back(headed(*field));
            csvRow(out_, names);
        }
    } else if (format_ == Format::Csv) {
        header(state.method ? Table::InversionStates : Table::States);
    }
    if (format_ == Format::Csv) {
        std::vector<std::string> row;
        for (const Cell& cell : cells) row.push_back(cellText(cell.value, false));
        csvRow(out_, row);
        return false;
    }
    if (anyState_) out_ << '\n';
    anyState_ = true;
    std::vector<std::vector<std::string>> rows;
    for (const Cell& cell : cells) {
        rows.push_back({std::string(cell.field->name), cellText(cell.value, true),
                        std::string(cell.field->unit)});
    }
    writeAligned(out_, rows);
    return false;
}

bool Writer::writeCorrelation(const CorrelationAnswer& answer) {
    if (format_ == Format::Json) {
        out_ << correlationJson(answer) << '\n';
        return false;
    }
    const CorrelationInfo& info = *answer.correlation;
    const std::span<const float> args(answer.args.data(), static_cast<std::size_t>(info.arity()));
    // CSV and text are new forms; they write the warning without its blanks,
    // as a state's messages are written.
    const std::string message(stripped(answer.messages.view()));
    if (format_ == Format::Csv) {
        header(Table::Correlations);
        const std::vector<std::string> row{std::string(info.name), argumentsText(args),
                                           decimal(answer.value, false), message};
        csvRow(out_, row);
        return false;
    }
    // TSAT 1 = 179.9248 deg C
    out_ << info.name << ' ' << argumentsText(args) << " = " << decimal(answer.value, true);
    if (!info.unit.empty()) out_ << ' ' << info.unit;
    out_ << '\n';
    if (!message.empty()) out_ << "  " << message << '\n';
    return false;
}

bool Writer::writeFields() {
    const std::vector<PlacedField> fields = placedFields();
    if (format_ == Format::Json) {
        for (const PlacedField& f : fields) out_ << fieldJson(*f.field, f.group) << '\n';
        return false;
    }
    if (format_ == Format::Csv) {
        header(Table::Fields);
        for (const PlacedField& f : fields) {
            const std::vector<std::string> row{
                std::string(f.field->name),   std::string(f.group),
                std::string(f.field->unit),   std::to_string(f.field->screen),
                std::to_string(f.field->row), std::string(f.field->label),
                std::string(f.field->column)};
            csvRow(out_, row);
        }
        return false;
    }
    std::vector<std::vector<std::string>> rows;
    for (const PlacedField& f : fields) {
        rows.push_back({std::string(f.field->name), std::string(f.field->unit), placeOf(*f.field)});
    }
    writeAligned(out_, rows);
    return false;
}

bool Writer::writeCorrelationList() {
    const std::span<const CorrelationInfo> table = correlationTable();
    if (format_ == Format::Json) {
        for (const CorrelationInfo& c : table) out_ << correlationInfoJson(c) << '\n';
        return false;
    }
    if (format_ == Format::Csv) {
        header(Table::CorrelationList);
        for (const CorrelationInfo& c : table) {
            const std::vector<std::string> row{std::string(c.name), std::string(c.quantity),
                                               std::string(c.unit), argumentNames(c),
                                               validRange(c)};
            csvRow(out_, row);
        }
        return false;
    }
    // PSAT  saturation pressure [MPa] of T [deg C]; 18 <= T <= 373 deg C
    std::vector<std::vector<std::string>> rows;
    for (const CorrelationInfo& c : table) {
        std::string what(c.quantity);
        if (!c.unit.empty()) what += " [" + std::string(c.unit) + "]";
        what += " of " + argumentNames(c) + "; " + validRange(c);
        rows.push_back({std::string(c.name), what});
    }
    writeAligned(out_, rows);
    return false;
}

}  // namespace h2oprops::batch
