// The values of one answer in the order they are written, each with its field
// description: what the JSON, CSV and text forms all write, so that the three
// name, order and spell every value alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/eval/batch.h"
#include "h2oprops/solver/fields.h"

namespace h2oprops::batch {

using CellValue =
    std::variant<float, std::int64_t, bool, std::string_view, std::vector<std::string_view>>;

struct Cell {
    const FieldInfo* field;
    std::string_view group;  // empty outside the three value groups
    CellValue value;
};

/// Every written value of a state, in the order of the JSON object. Texts are
/// the message lines without their leading and trailing blanks.
std::vector<Cell> stateCells(const StateAnswer& state);

/// A message line without its leading and trailing blanks.
std::string_view stripped(std::string_view line);

}  // namespace h2oprops::batch
