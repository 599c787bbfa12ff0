#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Core/TimeSpan.h"
#include "Source/DailyReward/IDailyRewardSubsystem.h"
#include "Source/Data/CityData.h"
#include "Source/Data/MapData.h"
#include "Source/Data/MapManager.h"
#include "Source/Saves/Data/ISaveData.h"

#include <memory>
#include <vector>

namespace Source::DailyReward {

/// On that map, gifts only go to these cities.
struct GiftLocationOverride {
    std::shared_ptr<Data::MapData> targetMap;
    std::vector<std::shared_ptr<Data::CityData>> targetCities;
};

/// Once per period a gift waits in one city of the active map, never where the player stands. The period runs on
/// the device's wall clock from the moment of the last pick; every pick and claim is copied into the save-data
/// view at once. Main thread only.
class DailyRewardSubSystem : public IDailyRewardSubsystem {
public:
    /// Authored (Content/Data/DailyReward/DailyRewardSubSystem.json).
    float resetTimeInSeconds = 86400;
    std::vector<GiftLocationOverride> giftLocationOverrides;

    /// "resetTimeInSeconds" (more than 0) and "giftLocationOverrides" (objects with "targetMap" and
    /// "targetCities"), besides the tick.
    void Read(const Engine::JsonReader& fields) override;

    Engine::Ref<Data::CityData> RewardingCity() const override { return Engine::Ref<Data::CityData>(rewardingCity); }
    bool Claimed() const override { return claimed; }
    Engine::DateTime LastDailyMission() const { return lastDailyMission; }
    Engine::TimeSpan TimeLeftUntilNext() const { return timeLeftUntilNext; }

    /// With a game mode: its map manager and save view, then the saved gift. Without one the subsystem idles.
    void LateBeginPlay() override;
    /// Starts on these; tests call it in place of LateBeginPlay.
    void Start(std::shared_ptr<Data::MapManager> maps, std::shared_ptr<Saves::Data::ISaveData> view);
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

    /// Marks the gift taken and stores it.
    void ClaimDailyReward();
    /// A new city on the active map; with no candidate nothing is picked and the period's date is left.
    void GenerateRewardingCity();
    /// An empty pair when no override names that map.
    GiftLocationOverride GetLocationOverridesFor(const Data::MapData* map) const;
    void LoadSaveData();
    void StoreSaveData();

private:
    void Check();

    std::shared_ptr<Data::MapManager> mapManager;
    std::shared_ptr<Saves::Data::ISaveData> saveSystem;
    std::shared_ptr<Data::CityData> rewardingCity;
    Engine::DateTime lastDailyMission;
    Engine::TimeSpan timeLeftUntilNext;
    bool claimed = false;
    bool emptyPickWarned = false;
};

} // namespace Source::DailyReward
