#pragma once

#include "Source/Data/AircraftData.h"

#include <cstdint>

namespace Source::Crates {

/// One rarity of a crate with its draw weight among the crate's rarities.
struct RarityConfig {
    Data::Rarity rarity = Data::Rarity::Common;
    std::int32_t weight = 0;

    Data::Rarity Rarity() const { return rarity; }
    std::int32_t Weight() const { return weight; }
};

} // namespace Source::Crates
