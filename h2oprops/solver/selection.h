// A state asked for in part: the fields a caller names, and the fits those
// fields need, so that the calculation evaluates only those. Each field asked
// for gets the same value as in the whole state; the calculation's message
// line is the last warning of the fits it called.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "h2oprops/correlations/calculation.h"
#include "h2oprops/solver/fields.h"
#include "h2oprops/solver/state_record.h"

namespace h2oprops {

/// One field asked for: its description, and for a value of the three groups
/// the member that holds it (all null for a field of stateFields()).
struct SelectedField {
    const FieldInfo* info = nullptr;
    float PropertyValues::*property = nullptr;
    float DerivativeValues::*derivative = nullptr;
    float TransportValues::*transport = nullptr;

    bool inGroup() const {
        return property != nullptr || derivative != nullptr || transport != nullptr;
    }
    /// The value of a field of the groups in a record.
    float value(const StateRecord& record) const;
};

/// The fields every answer in part holds first, whatever was asked:
/// pressure, temperature, region and converged, then the asked ones, then
/// messageLine.
std::span<const FieldInfo* const> identityFields();

class FieldSelection {
  public:
    /// The fields of these names, each by its written name or the snake-case
    /// spelling of it (hLiquid or h_liquid), in the order given; the identity
    /// fields and messageLine may be named and are held once. Nothing, with
    /// `error` set, for an empty list, an unknown name or a name given twice.
    static std::optional<FieldSelection> fromNames(std::span<const std::string_view> names,
                                                   std::string& error);

    /// The fields asked for beyond the identity and messageLine.
    std::span<const SelectedField> fields() const { return fields_; }

    /// The fits the property set must evaluate for them (and PSAT and TSAT
    /// when the saturation values of the solved state are asked for).
    FitSet fits() const { return fits_; }

  private:
    std::vector<SelectedField> fields_;
    FitSet fits_ = 0;
};

}  // namespace h2oprops
