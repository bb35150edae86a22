// The batch front end: requests read line by line, one JSON object written for
// each, the same calculations as the interactive program.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "h2oprops/correlations/catalogue.h"
#include "h2oprops/correlations/message_line.h"
#include "h2oprops/solver/entry.h"
#include "h2oprops/solver/state_record.h"

namespace h2oprops::batch {

/// The JSON object of a whole record and the message line, on one line.
std::string stateJson(const StateRecord& record, const MessageLine& messages);

/// The result of one input line: its JSON object, and whether it is an error.
struct Reply {
    std::string json;
    bool failed = false;
};

/// Evaluates one input line (without its line end). Blank lines and lines
/// whose first non-blank character is '#' give nothing. `lineNumber` counts
/// from 1 and is quoted by error objects.
std::optional<Reply> evaluateLine(std::string_view line, long long lineNumber);

/// Reads every request of `in`, writes one line to `out` for each and returns
/// the exit status: 1 if any request failed, else 0.
int runBatch(std::istream& in, std::ostream& out);

}  // namespace h2oprops::batch
