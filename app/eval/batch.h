// The batch front end: requests read line by line (or given on the command
// line), an answer written for each, the same calculations as the interactive
// program. Answers are JSON objects one per line, CSV rows under a header, or
// aligned text for a person.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/eval/output_text.h"
#include "h2oprops/correlations/catalogue.h"
#include "h2oprops/correlations/message_line.h"
#include "h2oprops/solver/entry.h"
#include "h2oprops/solver/pairs.h"
#include "h2oprops/solver/selection.h"
#include "h2oprops/solver/state_record.h"

namespace h2oprops::batch {

enum class Format { Json, Csv, Text };

/// A state request's calculation: the solved record, the warning line, and
/// the entered values that the fixed ranges moved.
struct StateAnswer {
    StateRecord record;
    MessageLine messages;
    std::vector<std::string_view> limited;
    /// Set for every keyword request: the method, named or Newton by default,
    /// and what it found (the answer then writes the inversion fields after
    /// the message line). A positional request writes none of them.
    std::optional<InversionMethod> method;
    InversionOutcome inversion;
    /// The range warnings of the state returned (rangeWarnings), stripped.
    std::vector<std::string_view> warnings;
    /// Set when a keyword request named fields=: the answer holds the state's
    /// identity, those fields and messageLine (and the inversion fields after
    /// them), all outside the groups.
    std::optional<FieldSelection> selection;
    /// The known pair ("h,P", "P,s") of an answer that names its method.
    std::string_view pair;
};

/// A correlation request: the routine, its arguments, its value and warning.
struct CorrelationAnswer {
    const CorrelationInfo* correlation = nullptr;
    std::array<float, 2> args{};
    float value = 0;
    MessageLine messages;
};

/// The `fields` request: the field table of a state.
struct FieldsAnswer {};

/// The `correlations` request: the table of every correlation.
struct CorrelationsAnswer {};

/// A refused request and why.
struct ErrorAnswer {
    std::string message;
};

using Answer =
    std::variant<StateAnswer, CorrelationAnswer, FieldsAnswer, CorrelationsAnswer, ErrorAnswer>;

/// Evaluates one request (without its line end). Blank lines and lines whose
/// first non-blank character is '#' give nothing.
std::optional<Answer> evaluateLine(std::string_view line);

/// Where a request came from: the file (empty for standard input when no
/// file was named) and its line, or the place of a -e request.
struct Place {
    std::string_view file;
    long long line = 0;
};

/// The JSON object of a state answer, on one line, with its place.
std::string stateJson(const StateAnswer& state, const Place& place);
/// The same appended to `out`, with no allocation of its own once `out` has
/// grown to an answer's length; `decimals` holds the answer's numbers.
void appendStateJson(OutputText& out, Decimals& decimals, const StateAnswer& state,
                     const Place& place);

class Progress;

/// A row of a state in text: its name, where its value ends in the text of
/// the state's values, and its unit.
struct TextRow {
    std::string_view name;
    std::size_t end;
    std::string_view unit;
};

/// Writes answers in one format, one for each request line.
/// - JSON: an object per answer, errors included, each with its `line` (and
///   `file` when files were named).
/// - CSV: one table for the whole run under one header, the union of the
///   columns every kind of answer can give, in a fixed order; a row per
///   request line, a refused one with its `line` and `error` cells.
/// - text: a record per request line: a state as aligned name value unit
///   rows (states a blank line apart), a correlation or an error as one
///   line, each led by its line.
/// In CSV and text every error also goes to `err` as
/// "h2oprops-eval: [FILE: ]line N: ...". The `fields` and `correlations`
/// lists are tables of their own, written as they are wherever they are asked.
class Writer {
  public:
    /// `files`: whether requests come from named files, which the answers
    /// then name.
    Writer(Format format, std::ostream& out, std::ostream& err, bool files = false,
           Progress* progress = nullptr);

    /// Writes the answer of the request at `place`. Returns whether it was
    /// an error.
    bool write(const Answer& answer, const Place& place);

  private:
    enum class Table { None, Answers, Fields, CorrelationList };
    /// In CSV, the header row of the table, unless that table is running.
    void header(Table table);
    bool writeError(const ErrorAnswer& error, const Place& place);
    bool writeState(const StateAnswer& state, const Place& place);
    bool writeCorrelation(const CorrelationAnswer& answer, const Place& place);
    bool writeFields();
    bool writeCorrelationList();
    /// "FILE: line N" or "line N".
    std::string placeText(const Place& place) const;

    Format format_;
    std::ostream& out_;
    std::ostream& err_;
    bool files_;
    Progress* progress_;
    Table table_ = Table::None;
    bool answersHeaded_ = false;  // CSV: the answers' header is written
    OutputText buffer_;           // the answer being written, reused
    Decimals decimals_;           // the numbers of that answer
    OutputText values_;           // text: a state's values end to end
    std::vector<TextRow> rows_;   // text: a state's rows
    bool anyState_ = false;       // text: a blank line between states
};

/// How a run reads its input and shows its progress.
struct RunOptions {
    Format format = Format::Json;
    /// Shown on a terminal's standard error during a long run; none when null.
    Progress* progress = nullptr;
};

/// Reads every request of `in`, writes the answer of each and returns the
/// exit status: 1 if any request failed, else 0. An input that cannot be read
/// or an output that cannot be written ends the run with one line on `err`
/// and status 1.
int runBatch(std::istream& in, std::ostream& out, std::ostream& err, Format format);

/// The same for the named files in turn, "-" standing for `in`: answers and
/// errors name the file and its line. A file that cannot be opened or read is
/// named on `err` and the run goes on with the next one; the status is then 1.
int runFiles(std::span<const std::string> files, std::istream& in, std::ostream& out,
             std::ostream& err, const RunOptions& options);

/// The same for standard input, with a progress line.
int runBatch(std::istream& in, std::ostream& out, std::ostream& err, const RunOptions& options);

/// The same for requests given one by one (the -e arguments); an error names
/// the request by its position, counted from 1. A failed write ends the run
/// as above.
int runRequests(std::span<const std::string> requests, std::ostream& out, std::ostream& err,
                Format format);

}  // namespace h2oprops::batch
