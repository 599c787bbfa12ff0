#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Subsystems/WorldSubsystem.h"
#include "Source/Data/CityData.h"

namespace Source::DailyReward {

/// The daily gift as the map reaches it: a world subsystem; a world may have none.
class IDailyRewardSubsystem : public Ovreline::Core::Subsystems::WorldSubsystem {
public:
    /// The city where the gift waits; empty while none is drawn.
    virtual Engine::Ref<Data::CityData> RewardingCity() const = 0;
    /// The gift of the current city was claimed.
    virtual bool Claimed() const = 0;

protected:
    IDailyRewardSubsystem() = default;
    IDailyRewardSubsystem(const IDailyRewardSubsystem& other) = default;
};

} // namespace Source::DailyReward
