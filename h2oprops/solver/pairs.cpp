/*
 * Looks up the known pairs and converts between a quantity, its keyword and its value in a record,
 * using linear searches over small constant tables.
 */
#include "h2oprops/solver/pairs.h"

#include <array>

namespace h2oprops {
namespace {

// Indexed by the value of Quantity, so the order must follow the enumerators; both conversions
// below depend on it.
constexpr std::array<std::string_view, 6> keywords{"P", "T", "rho", "h", "s", "e"};

}  // namespace

std::string_view quantityKeyword(Quantity quantity) {
    return keywords[static_cast<std::size_t>(quantity)];
}

bool quantityOfKeyword(std::string_view keyword, Quantity& quantity) {
    for (std::size_t i = 0; i < keywords.size(); ++i) {
        if (keywords[i] == keyword) {
            quantity = static_cast<Quantity>(i);
            return true;
        }
    }
    // `quantity` is left as it was when the keyword names none, as for "V".
    return false;
}

std::span<const PairInfo> pairTable() {
    return knownPairs;
}

const PairInfo* findPair(Quantity a, Quantity b) {
    for (const PairInfo& pair : knownPairs) {
        // Accepts both orders, but the returned row keeps its own first and second.
        if ((pair.first == a && pair.second == b) || (pair.first == b && pair.second == a)) {
            return &pair;
        }
    }
    return nullptr;
}

float valueIn(const StateRecord& record, Quantity quantity) {
    switch (quantity) {
        case Quantity::Pressure:
            return record.pressure;
        case Quantity::Temperature:
            return record.temperature;
        case Quantity::Density:
            return record.properties.rho;
        case Quantity::Enthalpy:
            return record.properties.h;
        case Quantity::Entropy:
            return record.properties.s;
        case Quantity::Energy:
            return record.properties.e;
    }
    return record.properties.e;
}

// FLAG 1 and 2 have no row, so they give a null pointer.
const PairInfo* pairOfFlag(std::int32_t flag) {
    for (const PairInfo& pair : knownPairs) {
        if (pair.flag == flag) return &pair;
    }
    return nullptr;
}

}  // namespace h2oprops
