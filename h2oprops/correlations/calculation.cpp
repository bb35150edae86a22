#include "h2oprops/correlations/calculation.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace h2oprops {

std::uint64_t WarningBook::bitOf(std::string_view warning) {
    // The same warning is most often the same literal: known by where
    // its text is, in one probe as a rule.
    std::size_t slot = slotOf(warning.data());
    for (; places_[slot].text != nullptr; slot = (slot + 1) % slotCount) {
        const Place& place = places_[slot];
        if (place.text == warning.data() && place.size == warning.size()) {
            return bit(place.index);
        }
    }
    // A text not met at that place: known by its characters, or new.
    std::size_t index = 0;
    while (index < size_ && texts_[index] != warning) ++index;
    if (index == size_) {
        if (size_ == capacity) return 0;
        add(warning);
    }
    // At most half the slots are taken, so that a probe ends soon.
    if (placesTaken_ < slotCount / 2) {
        places_[slot] = {warning.data(), warning.size(), static_cast<std::uint8_t>(index)};
        ++placesTaken_;
    }
    return bit(index);
}

void WarningBook::add(std::string_view warning) {
    texts_[size_] = warning;
    group_[size_] = static_cast<std::uint8_t>(size_);
    for (std::size_t i = 0; i < size_; ++i) {
        if (correlationOf(texts_[i]) == correlationOf(warning)) {
            group_[size_] = group_[i];
            sharesCorrelation_ |= bit(i) | bit(size_);
            break;
        }
    }
    ++size_;
}

}  // namespace h2oprops
