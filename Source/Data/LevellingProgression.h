#pragma once

#include <cstdint>

namespace Source::Data {

/// One entry of an aircraft's levelling table: entry k holds at level k and prices the step from k to k + 1.
struct LevellingProgression {
    std::int32_t requiredParts = 0;         ///< parts asked for the step to the next level (blueprint aircraft only)
    std::int32_t cashCost = 0;              ///< cash asked for that step (blueprint aircraft only)
    float fuelBonus = 0;                    ///< litres added to the tank's capacity at this level
    float mechanicalFailMalus = 0;          ///< percent taken off the random-failure chance
    float transportQualityPenaltyMalus = 0; ///< percent taken off flight-score penalties
    std::int32_t collectionPower = 0;       ///< collection power this level adds
    float cashBonus = 0;                    ///< factor on a route's cash reward

    constexpr LevellingProgression() = default;
    constexpr LevellingProgression(std::int32_t requiredParts, std::int32_t cashCost, float fuelBonus,
                                   float mechanicalFailMalus, float transportQualityPenaltyMalus,
                                   std::int32_t collectionPower, float cashBonus)
        : requiredParts(requiredParts), cashCost(cashCost), fuelBonus(fuelBonus),
          mechanicalFailMalus(mechanicalFailMalus), transportQualityPenaltyMalus(transportQualityPenaltyMalus),
          collectionPower(collectionPower), cashBonus(cashBonus) {}
    constexpr bool operator==(const LevellingProgression&) const = default;
};

} // namespace Source::Data
