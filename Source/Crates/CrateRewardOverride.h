#pragma once

#include "Engine/Data/AuthoredFields.h"
#include "Source/Crates/CrateAircraftRewardOverride.h"

#include <cstdint>
#include <vector>

namespace Source::Crates {

/// A crate's fixed content (the crate inside a pack): one draw per entry, in order, instead of the random draws.
/// Without entries the crate draws at random.
struct CrateRewardOverride {
    std::vector<CrateAircraftRewardOverride> rewardableAircrafts;

    /// "rewardableAircrafts": objects with "rewardableAircraftData" (an aircraft, required) and "rewardableAmount"
    /// (0 or more).
    static const Engine::AuthoredFields<CrateRewardOverride>& Fields();

    const std::vector<CrateAircraftRewardOverride>& RewardableAircrafts() const { return rewardableAircrafts; }
    std::int32_t RewardAmount() const { return static_cast<std::int32_t>(rewardableAircrafts.size()); }
    bool IsValid() const { return !rewardableAircrafts.empty(); }
};

} // namespace Source::Crates
