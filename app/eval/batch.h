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

#include "h2oprops/correlations/catalogue.h"
#include "h2oprops/correlations/message_line.h"
#include "h2oprops/solver/entry.h"
#include "h2oprops/solver/pairs.h"
#include "h2oprops/solver/state_record.h"

namespace h2oprops::batch {

enum class Format { Json, Csv, Text };

/// A state request's calculation: the solved record, the warning line, and
/// the entered values that the fixed ranges moved.
struct StateAnswer {
    StateRecord record;
    MessageLine messages;
    std::vector<std::string_view> limited;
    /// Set when a keyword request named its method: which, and what it found
    /// (the answer then writes the inversion fields after all others).
    std::optional<InversionMethod> method;
    InversionOutcome inversion;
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

/// The JSON object of a state answer, on one line.
std::string stateJson(const StateAnswer& state);

/// Writes answers in one format. JSON writes every answer, errors included,
/// as objects on the output; CSV and text keep the output a clean table and
/// write errors to `err` as "h2oprops-eval: line N: ...". A CSV table starts
/// with its header row, written again whenever the kind of row changes.
class Writer {
  public:
    Writer(Format format, std::ostream& out, std::ostream& err);

    /// Writes the answer of the request on line (or -e request) `number`.
    /// Returns whether it was an error.
    bool write(const Answer& answer, long long number);

  private:
    enum class Table { None, States, InversionStates, Correlations, Fields, CorrelationList };
    /// In CSV, the header row of the table, unless that table is running.
    void header(Table table);
    bool writeError(const ErrorAnswer& error, long long number);
    bool writeState(const StateAnswer& state);
    bool writeCorrelation(const CorrelationAnswer& answer);
    bool writeFields();
    bool writeCorrelationList();

    Format format_;
    std::ostream& out_;
    std::ostream& err_;
    Table table_ = Table::None;
    bool anyState_ = false;  // text: a blank line between states
};

/// Reads every request of `in`, writes the answer of each and returns the
/// exit status: 1 if any request failed, else 0. An input that cannot be read
/// or an output that cannot be written ends the run with one line on `err`
/// and status 1.
int runBatch(std::istream& in, std::ostream& out, std::ostream& err, Format format);

/// The same for requests given one by one (the -e arguments); an error names
/// the request by its position, counted from 1. A failed write ends the run
/// as above.
int runRequests(std::span<const std::string> requests, std::ostream& out, std::ostream& err,
                Format format);

}  // namespace h2oprops::batch
