#pragma once

#include "Source/Data/AircraftData.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace Source::Crates {

/// One draw of a crate or a parts package: a number of parts for one aircraft. The parts are added when the draw
/// is revealed, not when it is made.
class DrawDetails {
public:
    DrawDetails(std::int32_t rewardAmount, std::shared_ptr<Data::AircraftData> aircraftData)
        : rewardedParts(rewardAmount), chosenAircraft(std::move(aircraftData)) {}

    std::int32_t RewardedParts() const { return rewardedParts; }
    void SetRewardedParts(std::int32_t parts) { rewardedParts = parts; }
    const std::shared_ptr<Data::AircraftData>& ChosenAircraft() const { return chosenAircraft; }
    void SetChosenAircraft(std::shared_ptr<Data::AircraftData> aircraft) { chosenAircraft = std::move(aircraft); }

private:
    std::int32_t rewardedParts;
    std::shared_ptr<Data::AircraftData> chosenAircraft;
};

} // namespace Source::Crates
