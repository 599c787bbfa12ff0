#pragma once

#include "Source/Data/AircraftData.h"

#include <cstdint>
#include <memory>

namespace Source::Crates {

/// One fixed draw of an authored crate content: these parts for this aircraft.
struct CrateAircraftRewardOverride {
    std::shared_ptr<Data::AircraftData> rewardableAircraftData;
    std::int32_t rewardableAmount = 0;

    const std::shared_ptr<Data::AircraftData>& RewardableAircraftData() const { return rewardableAircraftData; }
    std::int32_t RewardableAmount() const { return rewardableAmount; }
};

} // namespace Source::Crates
