// Every correlation of the library under its own name, with what it gives, its
// arguments and their units, and its range of validity: the table that front
// ends and bindings use to reach a fit by name and to describe it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "h2oprops/correlations/message_line.h"

namespace h2oprops {

struct CorrelationArgument {
    std::string_view name;  ///< P or T
    std::string_view unit;  ///< MPa or deg C
    float lower = 0;        ///< valid range, bounds included
    float upper = 0;
};

/// A bound of the range that is the saturation line rather than a number.
enum class SaturationLimit : std::int32_t {
    None,
    PressureAtLeastPsat,     ///< subcooled liquid: PSAT(T) <= P (no lower bound of P)
    TemperatureAtLeastTsat,  ///< superheated vapour: TSAT(P) <= T (no lower bound of T)
};

/// One correlation; exactly one of the two routines is set.
struct CorrelationInfo {
    std::string_view name;
    float (*one)(float, MessageLine&) = nullptr;
    float (*two)(float, float, MessageLine&) = nullptr;
    std::string_view quantity;                       ///< what it gives, in a few words
    std::string_view unit;                           ///< of the result; empty for a pure number
    std::array<CorrelationArgument, 2> arguments{};  ///< the first `arity()` are used
    SaturationLimit saturation = SaturationLimit::None;
    /// Whether a call outside the range writes a warning (the routine's own or
    /// that of a fit it calls) and is evaluated at the bound. Most derivative
    /// routines evaluate their formula at the arguments as given instead.
    bool limitsItself = true;

    std::int32_t arity() const { return one != nullptr ? 1 : 2; }
};

/// Every correlation, grouped as the library's headers group them.
std::span<const CorrelationInfo> correlationTable();

/// The correlation of that name (upper case, as in the code), or nothing.
const CorrelationInfo* findCorrelation(std::string_view name);

/// The range of validity in words, e.g. "0.002 <= P <= 21.5 MPa" or
/// "PSAT(T) <= P <= 18 MPa, 91.79 <= T <= 357.03 deg C".
std::string validRange(const CorrelationInfo& correlation);

}  // namespace h2oprops
