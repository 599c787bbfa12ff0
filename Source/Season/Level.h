#pragma once

#include "Engine/Core/EnumNames.h"
#include "Engine/Data/Nbt/NbtCompound.h"
#include "Source/Purchasing/NamedReward.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Engine {
class JsonReader;
}

namespace Source::Season {

class SeasonData;

enum class RewardStatus { Locked = 0, Unclaimed = 1, Claimed = 2 };

constexpr auto EnumNamesOf(RewardStatus) {
    return std::to_array<Engine::EnumName<RewardStatus>>(
        {{RewardStatus::Locked, "Locked"}, {RewardStatus::Unclaimed, "Unclaimed"}, {RewardStatus::Claimed, "Claimed"}});
}

struct SeasonRewardSaveStatus {
    bool isFreeRewardClaimed = false;
    bool isGoldRewardClaimed = false;
};

/// One level of the season's track: the points that unlock it, a reward for everyone and one for gold-pass
/// holders, and whether each was claimed.
class Level {
public:
    std::int32_t unlockAmount = 0;
    std::shared_ptr<Purchasing::NamedReward> freeReward;
    std::shared_ptr<Purchasing::NamedReward> goldReward;
    SeasonRewardSaveStatus saveStatus;

    /// "unlockAmount" (0 or more), "freeReward" and "goldReward" (reward objects with their "kind").
    void Read(const Engine::JsonReader& fields);

    std::int32_t UnlockAmount() const { return unlockAmount; }
    std::shared_ptr<Purchasing::IReward> FreeReward() const { return freeReward; }
    std::shared_ptr<Purchasing::IReward> GoldReward() const { return goldReward; }

    RewardStatus GetFreeRewardStatus(const SeasonData& season) const;
    RewardStatus GetGoldRewardStatus(const SeasonData& season) const;
    /// Locked below the unlock amount, and a gold reward without an active gold pass; then claimed or not.
    RewardStatus GetStatusForReward(const Purchasing::IReward* reward, const SeasonData& season) const;
    bool IsGoldReward(const Purchasing::IReward* reward) const;
    /// False for a reward that is neither of this level's.
    bool IsClaimed(const Purchasing::IReward* reward) const;
    /// Sets the matching flag; false for a reward that is neither of this level's.
    bool TryClaim(const Purchasing::IReward* reward);
    void DisclaimRewards() { saveStatus = {}; }

    /// A missing flag reads as not claimed.
    void RestoreSaveData(const Engine::NbtCompound& data);
    /// Unnamed, for the season's "rewardData" list.
    std::shared_ptr<Engine::NbtCompound> GetSaveData() const;
};

} // namespace Source::Season
