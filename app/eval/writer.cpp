// Writing answers: JSON objects, CSV rows under a header, or aligned text.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <type_traits>

#include "app/eval/cells.h"
#include "app/eval/json.h"
#include "app/eval/progress.h"
#include "h2oprops/solver/quoted_text.h"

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

// Whether a CSV field must be quoted: it holds a separator, a quote or a line
// break. A loop of its own: a search of the text for a set of characters
// looks for each character of the text in the set. A text of eight or more
// (a warning, a message) is asked eight bytes at a time, whether any of the
// eight is one of the four (a byte equal to one is zero after the exclusive
// or, and a zero byte is one the subtraction borrows into), the last eight
// again where they overlap the block before; a shorter one byte by byte.
bool needsQuotes(std::string_view text) {
    if (text.size() < 8) {
        for (const char c : text) {
            if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
        }
        return false;
    }
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t high = 0x8080808080808080u;
    const auto anyZero = [](std::uint64_t w) { return (w - ones) & ~w & high; };
    const auto anyOfThem = [&](std::uint64_t w) {
        return anyZero(w ^ (',' * ones)) | anyZero(w ^ ('"' * ones)) | anyZero(w ^ ('\r' * ones)) |
               anyZero(w ^ ('\n' * ones));
    };
    std::uint64_t found = 0;
    std::uint64_t w;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::memcpy(&w, text.data() + i, 8);
        found |= anyOfThem(w);
    }
    if (i < text.size()) {
        std::memcpy(&w, text.data() + text.size() - 8, 8);
        found |= anyOfThem(w);
    }
    return found != 0;
}

// A CSV field, quoted when it must be.
std::string csvField(std::string_view text) {
    if (!needsQuotes(text)) return std::string(text);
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

std::string correlationJson(const CorrelationAnswer& answer, const Place& place) {
    JsonObject object;
    object.text("name", answer.correlation->name);
    object.numbers("args",
                   std::span<const float>(answer.args.data(),
                                          static_cast<std::size_t>(answer.correlation->arity())));
    object.number("value", answer.value);
    object.text("message", answer.messages.trimmed());
    if (!place.file.empty()) object.text("file", place.file);
    object.integer("line", place.line);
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

namespace {

// The columns of the one table of a run's answers, after the file and line
// columns: a state's, its inversion members, its warnings, then a
// correlation's, then the error of a refused request. Every row has them all,
// each kind filling its own.
struct AnswerColumns {
    std::size_t state;      // the first of placedFields()
    std::size_t inversion;  // the first of inversionFields()
    std::size_t warnings;
    std::size_t correlation;  // name, args, value, message
    std::size_t error;
    std::size_t count;
};

AnswerColumns columnsFrom(std::size_t first) {
    AnswerColumns c{};
    c.state = first;
    c.inversion = c.state + placedFields().size();
    c.warnings = c.inversion + inversionFields().size();
    c.correlation = c.warnings + 1;
    c.error = c.correlation + 4;
    c.count = c.error + 1;
    return c;
}

// With the file column or without it, counted once.
const AnswerColumns& answerColumns(std::size_t first) {
    static const AnswerColumns withoutFile = columnsFrom(1);
    static const AnswerColumns withFile = columnsFrom(2);
    return first == 2 ? withFile : withoutFile;
}

constexpr std::string_view correlationColumns[] = {"name", "args", "value", "message"};

// A CSV row written cell by cell into a text: a cell is quoted only when it
// holds a separator, a quote or a line break.
struct CsvRow {
    OutputText& out;
    Decimals* decimals = nullptr;  // the row's numbers, each spelt once
    std::size_t column = 0;

    void separate() {
        if (column++ > 0) out += ',';
    }
    void cell(std::string_view text) {
        separate();
        if (!needsQuotes(text)) {
            out += text;
            return;
        }
        out += '"';
        for (const char c : text) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    /// Empty cells up to the column `next` (counted from 0).
    void skipTo(std::size_t next) {
        if (next <= column) return;
        out.append(next - column - (column == 0 ? 1 : 0), ',');
        column = next;
    }
    void number(float x) {
        separate();
        if (!std::isfinite(x)) return;  // a value JSON writes as null is empty
        if (decimals != nullptr) {
            decimals->append(out, x);
        } else {
            appendDecimal(out, x);
        }
    }
    /// `count` numbers, the i-th value(i), as number() would write them one
    /// by one: a run written through a cursor into room made once.
    template <class Value>
    void numbers(std::size_t count, Value value) {
        char* at = out.room(count * (1 + Decimals::room));
        // The same run with the kept decimals or without, so that the loop
        // asks which only once.
        const auto run = [&](auto put) {
            for (std::size_t i = 0; i < count; ++i) {
                if (column++ > 0) *at++ = ',';
                const float x = value(i);
                if (!std::isfinite(x)) continue;  // a value JSON writes as null is empty
                at = put(at, x);
            }
        };
        if (decimals != nullptr) {
            run([this](char* to, float x) { return decimals->put(to, x); });
        } else {
            run([](char* to, float x) { return putDecimal(to, x); });
        }
        out.wrote(at);
    }
    void integer(std::int64_t n) {
        separate();
        appendInteger(out, n);
    }
    void list(std::span<const std::string_view> texts, std::string_view between) {
        if (texts.empty()) return cell({});
        if (texts.size() == 1) return cell(texts[0]);
        if (!needsQuotes(between) && std::none_of(texts.begin(), texts.end(), needsQuotes)) {
            // Nothing to quote: the texts go in as they are, with no text of their own.
            separate();
            for (std::size_t i = 0; i < texts.size(); ++i) {
                if (i > 0) out += between;
                out += texts[i];
            }
            return;
        }
        cell(joined(texts, between));
    }
};

// A state in text: rows of name, value and unit, aligned as writeAligned
// aligns them, the values kept end to end in one text. The rows go into
// storage kept from answer to answer, grown when a state has more of them
// than any before, so that a row costs a few stores and no call.
struct TextRecord {
    OutputText& values;
    std::vector<TextRow>& rows;
    Decimals& decimals;
    std::size_t count = 0;  // rows of this state

    /// A row whose value ends `end` characters into `values`.
    [[gnu::always_inline]] void addEnding(std::string_view name, std::size_t end,
                                          std::string_view unit) {
        if (count == rows.size()) grow();
        rows[count++] = {name, end, unit};
    }
    [[gnu::noinline]] void grow() { rows.resize(2 * count + 64); }
    /// A row whose value is what `values` gained since the last row.
    void add(std::string_view name, std::string_view unit) { addEnding(name, values.size(), unit); }

    void write(OutputText& out) const {
        const std::span<const TextRow> written(rows.data(), count);
        // The last cell a row fills does not widen its column.
        std::size_t nameWidth = 0, valueWidth = 0, room = 0;
        std::size_t start = 0;
        for (const TextRow& row : written) {
            const std::size_t value = row.end - start;
            if (value > 0 || !row.unit.empty()) nameWidth = std::max(nameWidth, row.name.size());
            if (!row.unit.empty()) valueWidth = std::max(valueWidth, value);
            room += row.name.size() + value + row.unit.size();
            start = row.end;
        }
        // Written through a cursor into room made once: at most each row's
        // cells, both widths with their gaps and the line end, and a block
        // of blanks beyond.
        room += written.size() * (nameWidth + valueWidth + 5) + blankBlock.size();
        char* at = out.room(room);
        start = 0;
        for (const TextRow& row : written) {
            char* const first = at;
            at = copied(at, row.name);
            const std::string_view value(values.data() + start, row.end - start);
            start = row.end;
            if (!value.empty() || !row.unit.empty()) {
                at = copied(blanks(at, first + nameWidth + 2), value);
            }
            if (!row.unit.empty()) {
                at = copied(blanks(at, first + nameWidth + 2 + valueWidth + 2), row.unit);
            }
            while (at > first && at[-1] == ' ') --at;
            *at++ = '\n';
        }
        out.wrote(at);
    }

  private:
    static constexpr std::array<char, 32> blankBlock = [] {
        std::array<char, 32> out{};
        out.fill(' ');
        return out;
    }();
    // The cells are short (a name, a number, a unit): up to 16 characters
    // go as two copies of a fixed width that overlap in the middle, read
    // from within the text alone, so that a cell takes no call of the
    // library's copy.
    static char* copied(char* at, std::string_view text) {
        const std::size_t n = text.size();
        const char* const from = text.data();
        if (n >= 8 && n <= 16) {
            std::memcpy(at, from, 8);
            std::memcpy(at + n - 8, from + n - 8, 8);
        } else if (n >= 4 && n < 8) {
            std::memcpy(at, from, 4);
            std::memcpy(at + n - 4, from + n - 4, 4);
        } else if (n > 0 && n < 4) {
            at[0] = from[0];
            at[n / 2] = from[n / 2];
            at[n - 1] = from[n - 1];
        } else if (n > 16) {
            std::memcpy(at, from, n);
        }
        return at + n;  // an empty view may hold no pointer, and is not read
    }
    // Blanks from `at` up to `to`; a short run as a whole block, whose
    // blanks past `to` the next cells overwrite or the room holds.
    static char* blanks(char* at, char* to) {
        const auto n = static_cast<std::size_t>(to - at);
        std::memcpy(at, blankBlock.data(), blankBlock.size());
        if (n > blankBlock.size()) std::memset(at, ' ', n);
        return to;
    }
};

struct TextStateVisitor {
    TextRecord& record;

    void number(const FieldInfo& f, float x) {
        if (std::isfinite(x)) {
            record.decimals.append(record.values, x);
        } else {
            record.values += decimal(x, true);
        }
        record.add(f.name, f.unit);
    }
    /// A group's rows, as number() would write them one by one: the values
    /// through a cursor into room made once for all of them.
    template <class Group>
    void group(std::string_view, const Group& values, std::span<const GroupField<Group>> fields) {
        OutputText& text = record.values;
        char* at = text.room(fields.size() * Decimals::room);
        for (const GroupField<Group>& field : fields) {
            const float x = values.*field.member;
            if (std::isfinite(x)) {
                at = record.decimals.put(at, x);
            } else {
                const std::string_view spelt = std::isnan(x) ? "nan" : x < 0 ? "-inf" : "inf";
                std::memcpy(at, spelt.data(), spelt.size());
                at += spelt.size();
            }
            record.addEnding(field.info.name, static_cast<std::size_t>(at - text.data()),
                             field.info.unit);
        }
        text.wrote(at);
    }
    void integer(const FieldInfo& f, std::int64_t n) {
        appendInteger(record.values, n);
        record.add(f.name, f.unit);
    }
    void text(const FieldInfo& f, std::string_view t) {
        record.values += t;
        record.add(f.name, f.unit);
    }
    void boolean(const FieldInfo& f, bool b) { text(f, b ? "true" : "false"); }
    void texts(const FieldInfo& f, std::span<const std::string_view> list) {
        const std::string_view between = &f == &warningsField() ? "; " : " ";
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) record.values += between;
            record.values += list[i];
        }
        record.add(f.name, f.unit);
    }
    void open(std::string_view) {}
    void close() {}
};

// A state's cells in a CSV row of the answers' table: a positional answer,
// which has no inversion members, leaves their columns empty.
struct CsvStateVisitor {
    CsvRow& row;
    const AnswerColumns& columns;

    void number(const FieldInfo&, float x) { row.number(x); }
    template <class Group>
    void group(std::string_view, const Group& values, std::span<const GroupField<Group>> fields) {
        row.numbers(fields.size(), [&](std::size_t i) { return values.*fields[i].member; });
    }
    void integer(const FieldInfo&, std::int64_t n) { row.integer(n); }
    void text(const FieldInfo&, std::string_view t) { row.cell(t); }
    void boolean(const FieldInfo&, bool b) { row.cell(b ? "true" : "false"); }
    void texts(const FieldInfo& f, std::span<const std::string_view> list) {
        if (&f == &warningsField()) {
            row.skipTo(columns.warnings);
            row.list(list, "; ");
        } else {
            row.list(list, " ");
        }
    }
    void open(std::string_view) {}
    void close() {}
};

// A state asked for in part, in the same table: each value in the column of
// its field, whatever order the fields were asked in; the other cells empty.
struct CsvPartialVisitor {
    const AnswerColumns& columns;
    std::vector<std::pair<std::size_t, std::string>> cells;
    OutputText cell;  // one cell at a time

    std::size_t columnOf(const FieldInfo& f) const {
        static const std::vector<PlacedField> placed = placedFields();
        for (std::size_t i = 0; i < placed.size(); ++i) {
            if (placed[i].field == &f) return columns.state + i;
        }
        const std::span<const FieldInfo> inversion = inversionFields();
        for (std::size_t i = 0; i < inversion.size(); ++i) {
            if (&inversion[i] == &f) return columns.inversion + i;
        }
        return columns.warnings;
    }
    // The cell's text as a row of one cell writes it.
    template <class Write>
    void add(const FieldInfo& f, Write&& write) {
        cell.clear();
        CsvRow one{cell};
        write(one);
        cells.emplace_back(columnOf(f), std::string(cell.view()));
    }
    void number(const FieldInfo& f, float x) {
        add(f, [x](CsvRow& r) { r.number(x); });
    }
    void integer(const FieldInfo& f, std::int64_t n) {
        add(f, [n](CsvRow& r) { r.integer(n); });
    }
    void text(const FieldInfo& f, std::string_view t) {
        add(f, [t](CsvRow& r) { r.cell(t); });
    }
    void boolean(const FieldInfo& f, bool b) { text(f, b ? "true" : "false"); }
    void texts(const FieldInfo& f, std::span<const std::string_view> list) {
        add(f, [list](CsvRow& r) { r.list(list, " "); });
    }
    void open(std::string_view) {}
    void close() {}

    void write(CsvRow& row) {
        std::stable_sort(cells.begin(), cells.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [column, text] : cells) {
            row.skipTo(column);
            row.separate();
            row.out += text;
        }
    }
};

}  // namespace

Writer::Writer(Format format, std::ostream& out, std::ostream& err, bool files, Progress* progress)
    : format_(format), out_(out), err_(err), files_(files), progress_(progress) {}

void Writer::header(Table table) {
    if (format_ != Format::Csv) return;
    if (table == Table::Answers) {
        // One header for every answer of the run, however its tables mix.
        if (answersHeaded_) return;
        answersHeaded_ = true;
        table_ = table;
        std::vector<std::string> names;
        if (files_) names.push_back("file");
        names.push_back("line");
        for (const PlacedField& placed : placedFields()) names.push_back(headed(*placed.field));
        for (const FieldInfo& field : inversionFields()) names.push_back(headed(field));
        names.push_back(headed(warningsField()));
        for (const std::string_view name : correlationColumns) names.emplace_back(name);
        names.push_back("error");
        csvRow(out_, names);
        return;
    }
    if (table_ == table) return;
    table_ = table;
    std::vector<std::string> names;
    switch (table) {
        case Table::Fields:
            names = {"name", "group", "unit", "screen", "row", "label", "column"};
            break;
        case Table::CorrelationList:
            names = {"name", "quantity", "unit", "args", "range"};
            break;
        default:
            return;
    }
    csvRow(out_, names);
}

namespace {

// The first cells of a row of the answers' table: the file (when files are
// named) and the line.
void placeCells(CsvRow& row, bool files, const Place& place) {
    if (files) row.cell(place.file);
    row.integer(place.line);
}

}  // namespace

std::string Writer::placeText(const Place& place) const {
    std::string out;
    if (!place.file.empty()) out += excerpt(place.file, SIZE_MAX) + ": ";
    return out + "line " + std::to_string(place.line);
}

bool Writer::write(const Answer& answer, const Place& place) {
    return std::visit(Overloaded{
                          [&](const ErrorAnswer& error) { return writeError(error, place); },
                          [&](const StateAnswer& state) { return writeState(state, place); },
                          [&](const CorrelationAnswer& c) { return writeCorrelation(c, place); },
                          [&](const FieldsAnswer&) { return writeFields(); },
                          [&](const CorrelationsAnswer&) { return writeCorrelationList(); },
                      },
                      answer);
}

bool Writer::writeError(const ErrorAnswer& error, const Place& place) {
    if (format_ == Format::Json) {
        JsonObject object;
        object.text("error", error.message);
        if (!place.file.empty()) object.text("file", place.file);
        object.integer("line", place.line);
        out_ << std::move(object).finish() << '\n';
        return true;
    }
    // The row of the refused request keeps the output in step with the
    // input; the message goes to standard error as well, for a person.
    if (format_ == Format::Csv) {
        header(Table::Answers);
        buffer_.clear();
        CsvRow row{buffer_};
        placeCells(row, files_, place);
        row.skipTo(answerColumns(files_ ? 2 : 1).error);
        row.cell(error.message);
        buffer_ += '\n';
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    } else {
        out_ << placeText(place) << ": error: " << error.message << '\n';
    }
    out_.flush();
    if (progress_ != nullptr) progress_->clear();
    err_ << "h2oprops-eval: " << placeText(place) << ": " << error.message << '\n';
    err_.flush();
    return true;
}

bool Writer::writeState(const StateAnswer& state, const Place& place) {
    if (format_ == Format::Json) {
        buffer_.clear();
        appendStateJson(buffer_, decimals_, state, place);
        buffer_ += '\n';
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        return false;
    }
    if (format_ == Format::Csv) {
        header(Table::Answers);
        const AnswerColumns columns = answerColumns(files_ ? 2 : 1);
        buffer_.clear();
        CsvRow row{buffer_, &decimals_};
        placeCells(row, files_, place);
        if (state.selection) {
            CsvPartialVisitor partial{columns, {}, {}};
            visitState(state, partial);
            partial.write(row);
        } else {
            visitState(state, CsvStateVisitor{row, columns});
        }
        row.skipTo(columns.count);
        buffer_ += '\n';
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        return false;
    }
    buffer_.clear();
    if (anyState_) buffer_ += '\n';
    anyState_ = true;
    values_.clear();
    TextRecord record{values_, rows_, decimals_};
    if (!place.file.empty()) {
        record.values += excerpt(place.file, SIZE_MAX);
        record.add("file", {});
    }
    appendInteger(record.values, place.line);
    record.add("line", {});
    visitState(state, TextStateVisitor{record});
    record.write(buffer_);
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    return false;
}

bool Writer::writeCorrelation(const CorrelationAnswer& answer, const Place& place) {
    if (format_ == Format::Json) {
        out_ << correlationJson(answer, place) << '\n';
        return false;
    }
    const CorrelationInfo& info = *answer.correlation;
    const std::span<const float> args(answer.args.data(), static_cast<std::size_t>(info.arity()));
    // CSV and text are new forms; they write the warning without its blanks,
    // as a state's messages are written.
    const std::string message(withoutBlanks(answer.messages.view()));
    if (format_ == Format::Csv) {
        header(Table::Answers);
        const AnswerColumns columns = answerColumns(files_ ? 2 : 1);
        buffer_.clear();
        CsvRow row{buffer_};
        placeCells(row, files_, place);
        row.skipTo(columns.correlation);
        row.cell(info.name);
        row.cell(argumentsText(args));
        row.number(answer.value);
        row.cell(message);
        row.skipTo(columns.count);
        buffer_ += '\n';
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        return false;
    }
    // line 3: TSAT 1 = 179.9248 deg C
    out_ << placeText(place) << ": " << info.name << ' ' << argumentsText(args) << " = "
         << decimal(answer.value, true);
    if (!info.unit.empty()) out_ << ' ' << info.unit;
    out_ << '\n';
    if (!message.empty()) out_ << "  " << message << '\n';
    return false;
}

bool Writer::writeFields() {
    // Every member of a keyword answer: the record's, then how the
    // inversion ran and the warnings (a positional answer has no inversion
    // members).
    std::vector<PlacedField> fields = placedFields();
    for (const FieldInfo& field : inversionFields()) fields.push_back({&field, {}});
    fields.push_back({&warningsField(), {}});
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
