// The known pairs: every pair of values a state may be asked for by, old
// (the FLAGs) and new (entropy and internal energy), described once. The
// bracketed search reads its unknown, its scanned property and its mixture
// rule here, the keyword form reads the spelling and the FLAG, and the help
// texts list the rows; a new pair is one row and the fits of its property.
//
//   pair    FLAG  fixed in the scan      matched     mixture
//   P, T     0    (no search)
//   rho, h   3    P (outer), T (inner)   rho; h      the pressure holding both
//   rho, P   4    P                      rho         the line at P
//   rho, T   5    T                      rho         the line at PSAT(T)
//   h, P     6    P                      h           the line at P
//   h, T     7    T                      h           the line at PSAT(T)
//   P, s     -    P                      s           quality from s at P
//   T, s     -    T                      s           quality from s at PSAT(T)
//   P, e     -    P                      e           quality from e at P
//   T, e     -    T                      e           quality from e at PSAT(T)
//   h, s     -    P (outer), T (inner)   s; h        the pressure holding both
//   rho, e   -    P (outer), T (inner)   rho; e      the pressure holding both
//
// A pair without a FLAG is answered as the direct evaluation of the state it
// finds: FLAG 0 of the (P, T) found in a single phase, FLAG 1 of the pressure
// and quality found in the mixture.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "h2oprops/correlations/message_line.h"
#include "h2oprops/solver/bracketed.h"
#include "h2oprops/solver/state_record.h"

namespace h2oprops {

/// A value a known pair may name.
enum class Quantity : std::int32_t {
    Pressure,     ///< P, MPa
    Temperature,  ///< T, deg C
    Density,      ///< rho, kg/m^3
    Enthalpy,     ///< h, kJ/kg
    Entropy,      ///< s, kJ/kg K
    Energy,       ///< e, internal energy, kJ/kg
};

/// The keyword of a quantity: P, T, rho, h, s, e.
std::string_view quantityKeyword(Quantity quantity);

/// The quantity of a keyword, or false.
bool quantityOfKeyword(std::string_view keyword, Quantity& quantity);

/// One known pair.
struct PairInfo {
    std::string_view name;  ///< "P,s": the keywords in the order of `first`, `second`
    Quantity first;
    Quantity second;
    std::int32_t flag;  ///< the FLAG that takes the pair, or -1
    Quantity fixed;     ///< the value the scan holds (P or T; P for the outer scan of FLAG 3)
    Quantity matched;   ///< the property the residual (the outer one) matches

    /// Neither value is P or T: the search is nested, an inner temperature
    /// at each pressure of an outer scan, as for FLAG 3.
    constexpr bool nested() const {
        auto direct = [](Quantity q) {
            return q == Quantity::Pressure || q == Quantity::Temperature;
        };
        return !direct(first) && !direct(second);
    }
};

/// Every known pair, FLAG 0 and 3 to 7 first, in FLAG order, then the pairs
/// without a FLAG. In the header so that the doors' signatures (the C
/// interface's pair codes) are checked against it when they are compiled.
inline constexpr PairInfo knownPairs[] = {
    {"P,T", Quantity::Pressure, Quantity::Temperature, 0, Quantity::Pressure,
     Quantity::Temperature},
    {"rho,h", Quantity::Density, Quantity::Enthalpy, 3, Quantity::Pressure, Quantity::Density},
    {"rho,P", Quantity::Density, Quantity::Pressure, 4, Quantity::Pressure, Quantity::Density},
    {"rho,T", Quantity::Density, Quantity::Temperature, 5, Quantity::Temperature,
     Quantity::Density},
    {"h,P", Quantity::Enthalpy, Quantity::Pressure, 6, Quantity::Pressure, Quantity::Enthalpy},
    {"h,T", Quantity::Enthalpy, Quantity::Temperature, 7, Quantity::Temperature,
     Quantity::Enthalpy},
    {"P,s", Quantity::Pressure, Quantity::Entropy, -1, Quantity::Pressure, Quantity::Entropy},
    {"T,s", Quantity::Temperature, Quantity::Entropy, -1, Quantity::Temperature, Quantity::Entropy},
    {"P,e", Quantity::Pressure, Quantity::Energy, -1, Quantity::Pressure, Quantity::Energy},
    {"T,e", Quantity::Temperature, Quantity::Energy, -1, Quantity::Temperature, Quantity::Energy},
    {"h,s", Quantity::Enthalpy, Quantity::Entropy, -1, Quantity::Pressure, Quantity::Entropy},
    {"rho,e", Quantity::Density, Quantity::Energy, -1, Quantity::Pressure, Quantity::Density},
};

/// The rows of knownPairs.
std::span<const PairInfo> pairTable();

/// The pair of two quantities in either order, or nothing.
const PairInfo* findPair(Quantity a, Quantity b);

/// The pair a FLAG takes (0, 3 to 7), or nothing.
const PairInfo* pairOfFlag(std::int32_t flag);

/// The value of a quantity in a record: its pressure, temperature, or the
/// intensive density, enthalpy, entropy or internal energy.
float valueIn(const StateRecord& record, Quantity quantity);

/// A request of a pair without a FLAG: the two values in the pair's order.
struct PairEntry {
    const PairInfo* pair = nullptr;
    float first = 0;
    float second = 0;
    float volume = 1.0f;      ///< m^3
    float tolerance = 1e-6f;  ///< relative, on the unknown
};

/// The state of a pair without a FLAG by the bracketed search. Found or
/// Ambiguous: the record is exactly that of the direct evaluation (FLAG 0 of
/// the P and T found in a single phase, FLAG 1 of the pressure and quality in
/// the mixture), with the outcome's line on `solverMessage` as the FLAGs
/// write it. NoState: region NoState, the known values kept, every other
/// value NaN, and the bound on `solverMessage`.
InversionOutcome solvePair(const PairEntry& entry, Phase phase, JumpSide side, StateRecord& record,
                           MessageLine& messages);

}  // namespace h2oprops
