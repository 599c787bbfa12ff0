/*
 * Tracks one season level's two rewards and whether each was claimed. Status checks combine the
 * season's points and gold pass with the level's own claim flags; only those flags are saved,
 * while amounts and rewards come from configuration. Rewards are matched by pointer, so callers
 * must pass the very object this level holds, not an equal copy.
 */
#include "Source/Season/Level.h"

#include "Engine/Data/JsonReader.h"
#include "Source/Purchasing/RewardFactory.h"
#include "Source/Season/SeasonData.h"

namespace Source::Season {

namespace {
constexpr const char* FreeTag = "isFreeRewardClaimed";
constexpr const char* GoldTag = "isGoldRewardClaimed";
} // namespace

void Level::Read(const Engine::JsonReader& fields) {
    fields.Require("unlockAmount", unlockAmount);
    if (unlockAmount < 0) {
        fields.Fail("unlockAmount", "points are 0 or more");
    }
    fields.ReadObject("freeReward",
                      [this](const Engine::JsonReader& item) { freeReward = Purchasing::RewardFactory::Read(item); });
    fields.ReadObject("goldReward",
                      [this](const Engine::JsonReader& item) { goldReward = Purchasing::RewardFactory::Read(item); });
}

RewardStatus Level::GetFreeRewardStatus(const SeasonData& season) const {
    return GetStatusForReward(freeReward.get(), season);
}

RewardStatus Level::GetGoldRewardStatus(const SeasonData& season) const {
    return GetStatusForReward(goldReward.get(), season);
}

RewardStatus Level::GetStatusForReward(const Purchasing::IReward* reward, const SeasonData& season) const {
    // With an unlockAmount of 100, 99 points stay Locked and 100 points go on to the next checks.
    if (season.SeasonPointsEarned() < unlockAmount) {
        return RewardStatus::Locked;
    }
    // Tested before the claim flag, so a gold reward that was already claimed reads Locked again
    // once the pass has run out.
    if (IsGoldReward(reward) && !season.GoldPass().IsActive()) {
        return RewardStatus::Locked;
    }
    return IsClaimed(reward) ? RewardStatus::Claimed : RewardStatus::Unclaimed;
}

bool Level::IsGoldReward(const Purchasing::IReward* reward) const {
    return reward != nullptr && reward == goldReward.get();
}

bool Level::IsClaimed(const Purchasing::IReward* reward) const {
    if (reward == nullptr) {
        return false;
    }
    if (reward == freeReward.get()) {
        return saveStatus.isFreeRewardClaimed;
    }
    if (reward == goldReward.get()) {
        return saveStatus.isGoldRewardClaimed;
    }
    return false;
}

// Checks neither points, pass nor an earlier claim: true only means the reward belongs to this
// level, and a repeated call returns true again.
bool Level::TryClaim(const Purchasing::IReward* reward) {
    if (reward == nullptr) {
        return false;
    }
    if (reward == freeReward.get()) {
        saveStatus.isFreeRewardClaimed = true;
        return true;
    }
    if (reward == goldReward.get()) {
        saveStatus.isGoldRewardClaimed = true;
        return true;
    }
    return false;
}

void Level::RestoreSaveData(const Engine::NbtCompound& data) {
    // Only a stored 1 counts as claimed; other numbers read as false.
    saveStatus.isFreeRewardClaimed = data.GetInt(FreeTag) == 1;
    saveStatus.isGoldRewardClaimed = data.GetInt(GoldTag) == 1;
}

std::shared_ptr<Engine::NbtCompound> Level::GetSaveData() const {
    auto compound = std::make_shared<Engine::NbtCompound>();
    compound->SetInt(FreeTag, saveStatus.isFreeRewardClaimed ? 1 : 0);
    compound->SetInt(GoldTag, saveStatus.isGoldRewardClaimed ? 1 : 0);
    return compound;
}

} // namespace Source::Season
