#include "h2oprops/solver/pairs.h"

#include <array>

namespace h2oprops {
namespace {

constexpr std::array<std::string_view, 6> keywords{"P", "T", "rho", "h", "s", "e"};

using Q = Quantity;
constexpr PairInfo pairs[] = {
    {"P,T", Q::Pressure, Q::Temperature, 0, Q::Pressure, Q::Temperature},
    {"rho,h", Q::Density, Q::Enthalpy, 3, Q::Pressure, Q::Density},
    {"rho,P", Q::Density, Q::Pressure, 4, Q::Pressure, Q::Density},
    {"rho,T", Q::Density, Q::Temperature, 5, Q::Temperature, Q::Density},
    {"h,P", Q::Enthalpy, Q::Pressure, 6, Q::Pressure, Q::Enthalpy},
    {"h,T", Q::Enthalpy, Q::Temperature, 7, Q::Temperature, Q::Enthalpy},
    {"P,s", Q::Pressure, Q::Entropy, -1, Q::Pressure, Q::Entropy},
    {"T,s", Q::Temperature, Q::Entropy, -1, Q::Temperature, Q::Entropy},
    {"P,e", Q::Pressure, Q::Energy, -1, Q::Pressure, Q::Energy},
    {"T,e", Q::Temperature, Q::Energy, -1, Q::Temperature, Q::Energy},
    {"h,s", Q::Enthalpy, Q::Entropy, -1, Q::Pressure, Q::Entropy},
    {"rho,e", Q::Density, Q::Energy, -1, Q::Pressure, Q::Density},
};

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
    return false;
}

std::span<const PairInfo> pairTable() {
    return pairs;
}

const PairInfo* findPair(Quantity a, Quantity b) {
    for (const PairInfo& pair : pairs) {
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

const PairInfo* pairOfFlag(std::int32_t flag) {
    for (const PairInfo& pair : pairs) {
        if (pair.flag == flag) return &pair;
    }
    return nullptr;
}

}  // namespace h2oprops
