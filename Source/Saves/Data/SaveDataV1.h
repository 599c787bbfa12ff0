#pragma once

#include "Source/Saves/Data/AircraftSaveMap.h"
#include "Source/Saves/Data/ISaveData.h"

#include <string_view>

namespace Source::Saves::Data {

/// The view of save format 1, which the game only reads, to bring it forward: the chunks "playerData",
/// "mapData", "taskData", "miscData" and "aircraftData" (a list "list" of aircraft compounds with their int
/// "id"). The cash sits under "playerData" "tokens" and the stars under "taskData"; the airline icon and
/// colour, the flight counts and the collection power live in memory only. Members this format has no place
/// for throw std::logic_error.
class SaveDataV1 final : public ISaveData {
public:
    /// Four empty chunks and no aircraft, `IsFirstTimePlayer` true; no new-game values.
    SaveDataV1();
    /// Reads the chunks and the aircraft of an opened file; a file that is not loaded gives the four empty
    /// chunks with format 1's new-game values. Throws for an aircraft element that is no compound or an id
    /// filed twice.
    explicit SaveDataV1(Source::Saves::Model::SaveFile& saveFile);
    SaveDataV1(const SaveDataV1&) = delete;
    SaveDataV1& operator=(const SaveDataV1&) = delete;

    std::int32_t Version() const override { return 1; }
    std::string_view TypeName() const override { return "SaveDataV1"; }

    float MilesTraveled() const override;
    void SetMilesTraveled(float value) override;
    std::optional<std::string> AirlineName() const override;
    void SetAirlineName(const std::optional<std::string>& value) override;
    std::optional<std::string> AirlineIcon() const override { return airlineIcon; }
    void SetAirlineIcon(const std::optional<std::string>& value) override { airlineIcon = value; }
    std::optional<std::string> AirlineIconColor() const override { return airlineIconColor; }
    void SetAirlineIconColor(const std::optional<std::string>& value) override { airlineIconColor = value; }
    std::optional<std::string> CurrentLocation() const override;
    void SetCurrentLocation(const std::optional<std::string>& value) override;
    std::int32_t SuccessfulFlights() const override { return successfulFlights; }
    void SetSuccessfulFlights(std::int32_t value) override { successfulFlights = value; }
    std::int32_t WaterLands() const override { return waterLands; }
    void SetWaterLands(std::int32_t value) override { waterLands = value; }
    std::int32_t CompletedDailyTasks() const override { return completedDailyTasks; }
    void SetCompletedDailyTasks(std::int32_t value) override { completedDailyTasks = value; }
    std::optional<std::string> CurrentMap() const override;
    void SetCurrentMap(const std::optional<std::string>& value) override;
    std::int32_t Day() const override;
    void SetDay(std::int32_t value) override;
    bool DayTime() const override;
    void SetDayTime(bool value) override;
    std::optional<std::vector<bool>> UnlockedMaps() const override;
    void SetUnlockedMaps(const std::vector<bool>& value) override;
    std::optional<std::vector<bool>> GiftOpened() const override;
    void SetGiftOpened(const std::vector<bool>& value) override;
    std::optional<std::vector<std::string>> LocationsDailyMissions() const override;
    void SetLocationsDailyMissions(const std::vector<std::string>& value) override;
    Engine::DateTime DateOfLastDailyMission() const override;
    void SetDateOfLastDailyMission(Engine::DateTime value) override;
    /// Missing: an empty list.
    std::vector<std::string> CurrentAircraftPackages() const override;
    void SetCurrentAircraftPackages(const std::vector<std::string>& value) override;
    std::vector<bool> AircraftPackagesBought() const override;
    void SetAircraftPackagesBought(const std::vector<bool>& value) override;
    Engine::DateTime DateOfLastAircraftPackageGeneration() const override;
    void SetDateOfLastAircraftPackageGeneration(Engine::DateTime value) override;
    Engine::DateTime DateOfFreeCrateGeneration() const override;
    void SetDateOfFreeCrateGeneration(Engine::DateTime value) override;
    bool IsFreeCrateClaimed() const override;
    void SetIsFreeCrateClaimed(bool value) override;
    std::int32_t AvailableFreeCrates() const override;
    void SetAvailableFreeCrates(std::int32_t value) override;
    std::vector<std::string> CompletedTutorials() const override;
    void SetCompletedTutorials(const std::vector<std::string>& value) override;
    /// "taskData" int "stars".
    std::int32_t Stars() const override;
    void SetStars(std::int32_t value) override;
    bool Reviewed() const override;
    void SetReviewed(bool value) override;
    bool IsFirstTimePlayer() const override { return isFirstTimePlayer; }
    void SetIsFirstTimePlayer(bool value) override { isFirstTimePlayer = value; }
    std::shared_ptr<Engine::NbtCompound> DailyTaskData() const override;
    void SetDailyTaskData(std::shared_ptr<Engine::NbtCompound> value) override;
    /// Format 1 kept no settings: none.
    std::shared_ptr<Engine::NbtCompound> SettingsData() const override { return nullptr; }
    std::shared_ptr<Engine::NbtCompound> SeasonPassData() const override;
    void SetSeasonPassData(std::shared_ptr<Engine::NbtCompound> value) override;
    std::shared_ptr<Engine::NbtCompound> ShopData() const override;
    void SetShopData(std::shared_ptr<Engine::NbtCompound> value) override;
    std::shared_ptr<Engine::NbtCompound> QuestsData() const override;
    void SetQuestsData(std::shared_ptr<Engine::NbtCompound> value) override;
    /// As the later formats, except that an unlocked aircraft at level 0 or below goes to level 1 by itself.
    void RestoreSavedAircraftStatus(ISaveableAircraft& ad, IAircraftLevelUp& gameMode) override;
    /// Files the aircraft's state under its id; its name is not changed.
    void SaveAircraftStatus(ISaveableAircraft& ad) override;
    void RestoreSavedMapStatus(ISaveableMap& map) override;
    void SaveMapStatus(ISaveableMap& map) override;
    void SaveCurrency(Source::Tools::CurrencyType currencyType, std::int32_t amount) override;
    std::int32_t GetCurrency(Source::Tools::CurrencyType currencyType) const override;
    /// Adds "mapData", "playerData", "taskData", "miscData", then "aircraftData" with its list "list".
    void StoreSaveData(Source::Saves::Model::SaveFile& saveFile) override;

    /// "playerData" int "tokens"; missing: 50.
    std::int32_t Cash() const;
    void SetCash(std::int32_t value);
    std::int32_t LegacyTokens() const { return legacyTokens; }
    void SetLegacyTokens(std::int32_t value) { legacyTokens = value; }
    std::int32_t CollectionPower() const { return collectionPower; }
    void SetCollectionPower(std::int32_t value) { collectionPower = value; }
    bool NightTime() const;
    void SetNightTime(bool value);
    std::optional<std::vector<bool>> UnlockedUpgrades() const;
    void SetUnlockedUpgrades(const std::vector<bool>& value);
    /// Entry 0 of `UnlockedUpgrades`; std::out_of_range when the list is missing or shorter.
    bool HasInstantRepair() const { return Upgrade(0); }
    void SetHasInstantRepair(bool value) { SetUpgrade(0, value); }
    /// Entry 1 of `UnlockedUpgrades`; std::out_of_range when the list is missing or shorter.
    bool HasDoubleCash() const { return Upgrade(1); }
    void SetHasDoubleCash(bool value) { SetUpgrade(1, value); }
    std::optional<std::vector<std::string>> LocationsInCountries() const;
    void SetLocationsInCountries(const std::vector<std::string>& value);
    std::optional<std::vector<bool>> GenerateDailyMission() const;
    void SetGenerateDailyMission(const std::vector<bool>& value);
    Engine::DateTime DateOfLastTaskReset() const;
    void SetDateOfLastTaskReset(Engine::DateTime value);
    /// Slot 1 to 3 of the daily tasks.
    std::optional<std::string> TaskTag(int slot) const;
    void SetTaskTag(int slot, const std::optional<std::string>& value);
    bool TaskCompleted(int slot) const;
    void SetTaskCompleted(int slot, bool value);
    std::int32_t CurrStageTask(int slot) const;
    void SetCurrStageTask(int slot, std::int32_t value);
    bool BoughtGigaBundle() const;
    void SetBoughtGigaBundle(bool value);
    bool BoughtMegaBundle() const;
    void SetBoughtMegaBundle(bool value);
    bool BoughtNoAdsOffer() const;
    void SetBoughtNoAdsOffer(bool value);

    const AircraftSaveMap& AircraftSaves() const { return aircraftSaves; }
    /// Files `status` under `id`, as it is.
    void SaveAircraftStatus(std::shared_ptr<Source::Saves::Data::AircraftSaveStatus> status, std::int32_t id);

private:
    bool Upgrade(std::size_t index) const;
    void SetUpgrade(std::size_t index, bool value);
    void LoadAircraftData(Source::Saves::Model::SaveFile& saveFile);

    std::optional<std::string> airlineIcon;
    std::optional<std::string> airlineIconColor;
    std::int32_t successfulFlights = 0;
    std::int32_t waterLands = 0;
    std::int32_t completedDailyTasks = 0;
    std::int32_t legacyTokens = 0;
    std::int32_t collectionPower = 0;
    bool isFirstTimePlayer = true;
    std::shared_ptr<Engine::NbtCompound> miscData;
    std::shared_ptr<Engine::NbtCompound> taskData;
    std::shared_ptr<Engine::NbtCompound> mapData;
    std::shared_ptr<Engine::NbtCompound> playerData;
    AircraftSaveMap aircraftSaves;
};

} // namespace Source::Saves::Data
