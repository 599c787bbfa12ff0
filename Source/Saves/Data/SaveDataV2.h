#pragma once

#include "Source/Saves/Data/AircraftSaveMap.h"
#include "Source/Saves/Data/ISaveData.h"

#include <string_view>

namespace Source::Saves::Data {

enum class SaveChunk;

/// The view of save format 2: the chunks "miscData", "taskData", "mapData", "playerData", "playerPrefs" and
/// "aircraftData" (one compound per aircraft, named by its vehicle, with its int "id"). The currencies and the
/// daily tasks do not exist in this format: those members throw GameException. Formats 3 and 4 derive from it.
class SaveDataV2 : public ISaveData {
public:
    /// A new game: empty chunks with the new-game values, `IsFirstTimePlayer` true.
    SaveDataV2();
    /// Reads the chunks from an opened file (missing ones start empty) and the aircraft statuses; a file that is
    /// not loaded gives a new game. Throws when a chunk cannot be read (SaveGameException) or an aircraft
    /// compound does not fit (Engine::NbtError).
    explicit SaveDataV2(Source::Saves::Model::SaveFile& saveFile);
    SaveDataV2(const SaveDataV2&) = delete;
    SaveDataV2& operator=(const SaveDataV2&) = delete;

    std::int32_t Version() const override { return 2; }
    std::string_view TypeName() const override { return "SaveDataV2"; }

    float MilesTraveled() const override;
    void SetMilesTraveled(float value) override;
    std::optional<std::string> AirlineName() const override;
    void SetAirlineName(const std::optional<std::string>& value) override;
    std::optional<std::string> AirlineIcon() const override;
    void SetAirlineIcon(const std::optional<std::string>& value) override;
    std::optional<std::string> AirlineIconColor() const override;
    void SetAirlineIconColor(const std::optional<std::string>& value) override;
    std::optional<std::string> CurrentLocation() const override;
    void SetCurrentLocation(const std::optional<std::string>& value) override;
    std::int32_t SuccessfulFlights() const override;
    void SetSuccessfulFlights(std::int32_t value) override;
    std::int32_t WaterLands() const override;
    void SetWaterLands(std::int32_t value) override;
    std::int32_t CompletedDailyTasks() const override;
    void SetCompletedDailyTasks(std::int32_t value) override;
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
    std::int32_t Stars() const override;
    void SetStars(std::int32_t value) override;
    bool Reviewed() const override;
    void SetReviewed(bool value) override;
    bool IsFirstTimePlayer() const override { return isFirstTimePlayer; }
    void SetIsFirstTimePlayer(bool value) override { isFirstTimePlayer = value; }

    std::shared_ptr<Engine::NbtCompound> DailyTaskData() const override;
    void SetDailyTaskData(std::shared_ptr<Engine::NbtCompound> value) override;
    std::shared_ptr<Engine::NbtCompound> SettingsData() const override { return settingsData; }
    /// None in a format-2 view unless set.
    std::shared_ptr<Engine::NbtCompound> SeasonPassData() const override { return seasonPassData; }
    void SetSeasonPassData(std::shared_ptr<Engine::NbtCompound> value) override;
    std::shared_ptr<Engine::NbtCompound> ShopData() const override { return shopData; }
    void SetShopData(std::shared_ptr<Engine::NbtCompound> value) override;
    std::shared_ptr<Engine::NbtCompound> QuestsData() const override { return questsData; }
    void SetQuestsData(std::shared_ptr<Engine::NbtCompound> value) override;

    void RestoreSavedAircraftStatus(ISaveableAircraft& ad, IAircraftLevelUp& gameMode) override;
    void SaveAircraftStatus(ISaveableAircraft& ad) override;
    void RestoreSavedMapStatus(ISaveableMap& map) override;
    void SaveMapStatus(ISaveableMap& map) override;
    void SaveCurrency(Source::Tools::CurrencyType currencyType, std::int32_t amount) override;
    std::int32_t GetCurrency(Source::Tools::CurrencyType currencyType) const override;
    /// Adds "mapData", "playerData", "taskData", "miscData", "playerPrefs", then a newly built "aircraftData".
    /// A status without a name (an old save's aircraft the library no longer has) is named "legacy_aircraft_<id>"
    /// with a warning; one with the name of one already written is left out with a warning, and the rest is stored.
    void StoreSaveData(Source::Saves::Model::SaveFile& saveFile) override;

    // Keys of the older formats, read by the migrations.
    /// Missing: 600.
    std::int32_t Cash() const;
    void SetCash(std::int32_t value);
    /// The tokens of formats 1 and 2 ("playerData" int "tokens"); missing: 0.
    std::int32_t LegacyTokens() const;
    void SetLegacyTokens(std::int32_t value);
    std::int32_t CollectionPower() const;
    void SetCollectionPower(std::int32_t value);
    bool NightTime() const;
    void SetNightTime(bool value);
    bool HasInstantRepair() const;
    void SetHasInstantRepair(bool value);
    bool HasDoubleCash() const;
    void SetHasDoubleCash(bool value);
    std::optional<std::vector<std::string>> LocationsInCountries() const;
    void SetLocationsInCountries(const std::vector<std::string>& value);
    std::optional<std::vector<bool>> GenerateDailyMission() const;
    void SetGenerateDailyMission(const std::vector<bool>& value);
    Engine::DateTime DateOfLastTaskReset() const;
    void SetDateOfLastTaskReset(Engine::DateTime value);
    std::optional<std::string> Task1Tag() const { return TaskTag(1); }
    void SetTask1Tag(const std::optional<std::string>& value) { SetTaskTag(1, value); }
    std::optional<std::string> Task2Tag() const { return TaskTag(2); }
    void SetTask2Tag(const std::optional<std::string>& value) { SetTaskTag(2, value); }
    std::optional<std::string> Task3Tag() const { return TaskTag(3); }
    void SetTask3Tag(const std::optional<std::string>& value) { SetTaskTag(3, value); }
    bool Task1Completed() const { return TaskCompleted(1); }
    void SetTask1Completed(bool value) { SetTaskCompleted(1, value); }
    bool Task2Completed() const { return TaskCompleted(2); }
    void SetTask2Completed(bool value) { SetTaskCompleted(2, value); }
    bool Task3Completed() const { return TaskCompleted(3); }
    void SetTask3Completed(bool value) { SetTaskCompleted(3, value); }
    std::int32_t CurrStageTask1() const { return CurrStageTask(1); }
    void SetCurrStageTask1(std::int32_t value) { SetCurrStageTask(1, value); }
    std::int32_t CurrStageTask2() const { return CurrStageTask(2); }
    void SetCurrStageTask2(std::int32_t value) { SetCurrStageTask(2, value); }
    std::int32_t CurrStageTask3() const { return CurrStageTask(3); }
    void SetCurrStageTask3(std::int32_t value) { SetCurrStageTask(3, value); }
    bool BoughtGigaBundle() const;
    void SetBoughtGigaBundle(bool value);
    bool BoughtMegaBundle() const;
    void SetBoughtMegaBundle(bool value);
    bool BoughtNoAdsOffer() const;
    void SetBoughtNoAdsOffer(bool value);
    /// The "mapData" chunk itself; a compound set must be named "mapData".
    const std::shared_ptr<Engine::NbtCompound>& MapData() const { return mapData; }
    void SetMapData(std::shared_ptr<Engine::NbtCompound> value);
    const AircraftSaveMap& AircraftSaves() const { return aircraftSaves; }
    void SetAircraftSaves(AircraftSaveMap value) { aircraftSaves = std::move(value); }
    /// Replaces the "playerPrefs" chunk; `value` must be named "playerPrefs".
    void SetSettingsData(std::shared_ptr<Engine::NbtCompound> value);

protected:
    /// The chunk `id` of the file (read now, while the file is held), or a new empty compound of that name.
    static std::shared_ptr<Engine::NbtCompound> ChunkOrEmpty(Source::Saves::Model::SaveFile& saveFile,
                                                             std::string_view id);
    /// Adds the six chunks of format 2 in their order.
    void StoreCoreChunks(Source::Saves::Model::SaveFile& saveFile);
    /// "playerData": the formats that keep currencies read and write them here.
    const std::shared_ptr<Engine::NbtCompound>& PlayerData() const { return playerData; }
    const std::shared_ptr<Engine::NbtCompound>& TaskData() const { return taskData; }
    /// The format-3 chunks, for the derived views to fill at construction.
    void SetExtraChunks(std::shared_ptr<Engine::NbtCompound> seasonPass, std::shared_ptr<Engine::NbtCompound> shop,
                        std::shared_ptr<Engine::NbtCompound> quests);

private:
    /// The chunk a declared tag lives in.
    Engine::NbtCompound& ChunkFor(SaveChunk chunk) const;
    void PrepareDefaults();
    void LoadAircraftData(Source::Saves::Model::SaveFile& saveFile);
    std::shared_ptr<Engine::NbtCompound> GetAircraftSaveData() const;
    std::optional<std::string> TaskTag(int slot) const;
    void SetTaskTag(int slot, const std::optional<std::string>& value);
    bool TaskCompleted(int slot) const;
    void SetTaskCompleted(int slot, bool value);
    std::int32_t CurrStageTask(int slot) const;
    void SetCurrStageTask(int slot, std::int32_t value);

    bool isFirstTimePlayer = true;
    std::shared_ptr<Engine::NbtCompound> settingsData;
    std::shared_ptr<Engine::NbtCompound> seasonPassData;
    std::shared_ptr<Engine::NbtCompound> shopData;
    std::shared_ptr<Engine::NbtCompound> questsData;
    std::shared_ptr<Engine::NbtCompound> miscData;
    std::shared_ptr<Engine::NbtCompound> taskData;
    std::shared_ptr<Engine::NbtCompound> mapData;
    std::shared_ptr<Engine::NbtCompound> playerData;
    AircraftSaveMap aircraftSaves;
};

} // namespace Source::Saves::Data
