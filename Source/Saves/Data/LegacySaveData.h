/*
 * Presents an old save record through the interface that the newer save views share, so code can
 * read either kind without knowing which it has. Most simple values pass straight to and from the
 * record, while a few that it does not hold live in fields beside it and last only as long as the
 * view. Calls for newer features throw, so a caller that may hold this view should check Version()
 * before using them.
 */
#pragma once

#include "Source/Saves/Data/ISaveData.h"
#include "Source/Saves/Legacy/LegacySaveRecord.h"

namespace Source::Saves::Data {

/// The version-0 view: the legacy record of the game's first releases, read to be brought forward. It reads and
/// writes the record's fields; the airline icon and colour, the flight counts and the daily-task count are its
/// own (the record kept none, or none that is carried). Members the record has no place for throw
/// std::logic_error.
class LegacySaveData final : public ISaveData {
public:
    /// `isFirstTimePlayer`: the record is fresh, not read from a file.
    LegacySaveData(Source::Saves::Legacy::LegacySaveRecord record, bool isFirstTimePlayer);

    std::int32_t Version() const override { return 0; }
    std::string_view TypeName() const override { return "LegacySaveData"; }
    // A reference into this view: it shows later setter calls and must not outlive the view. The
    // airline icon, the counts and the first-time flag are not in it and have to be read through
    // their own getters.
    const Source::Saves::Legacy::LegacySaveRecord& Record() const { return record; }

    // Values go in as given, with no range check or rounding, here and in the other plain setters
    // below.
    float MilesTraveled() const override { return record.milesTraveled; }
    void SetMilesTraveled(float value) override { record.milesTraveled = value; }
    std::optional<std::string> AirlineName() const override { return record.airlineName; }
    // An empty optional is a valid value and leaves the record with no airline name.
    void SetAirlineName(const std::optional<std::string>& value) override { record.airlineName = value; }
    std::optional<std::string> AirlineIcon() const override { return airlineIcon; }
    // Kept beside the record, so Record() does not show the change. It is empty until set.
    void SetAirlineIcon(const std::optional<std::string>& value) override { airlineIcon = value; }
    std::optional<std::string> AirlineIconColor() const override { return airlineIconColor; }
    void SetAirlineIconColor(const std::optional<std::string>& value) override { airlineIconColor = value; }
    std::optional<std::string> CurrentLocation() const override { return record.currentLocation; }
    void SetCurrentLocation(const std::optional<std::string>& value) override { record.currentLocation = value; }
    std::int32_t SuccessfulFlights() const override { return successfulFlights; }
    // Overwrites the count instead of adding to it; a caller counting one more flight reads, adds
    // and sets.
    void SetSuccessfulFlights(std::int32_t value) override { successfulFlights = value; }
    std::int32_t WaterLands() const override { return waterLands; }
    void SetWaterLands(std::int32_t value) override { waterLands = value; }
    std::int32_t CompletedDailyTasks() const override { return completedDailyTasks; }
    void SetCompletedDailyTasks(std::int32_t value) override { completedDailyTasks = value; }
    std::optional<std::string> CurrentMap() const override { return record.currentMap; }
    void SetCurrentMap(const std::optional<std::string>& value) override { record.currentMap = value; }
    std::int32_t Day() const override { return record.day; }
    void SetDay(std::int32_t value) override { record.day = value; }
    bool DayTime() const override { return record.dayTime; }
    // Independent of the day number: setting one leaves the other as it was.
    void SetDayTime(bool value) override { record.dayTime = value; }
    // Returns a copy. To unlock one map, read the list, change the entry and pass the whole list
    // to SetUnlockedMaps; changing the copy alone has no effect on the record.
    std::optional<std::vector<bool>> UnlockedMaps() const override { return record.unlockedMaps; }
    void SetUnlockedMaps(const std::vector<bool>& value) override { record.unlockedMaps = value; }
    std::optional<std::vector<bool>> GiftOpened() const override { return record.giftOpened; }
    void SetGiftOpened(const std::vector<bool>& value) override { record.giftOpened = value; }
    std::optional<std::vector<std::string>> LocationsDailyMissions() const override {
        return record.locationsDailyMissions;
    }
    // Replaces the whole list, whatever its length; nothing here ties it to the number of maps.
    void SetLocationsDailyMissions(const std::vector<std::string>& value) override {
        record.locationsDailyMissions = value;
    }
    Engine::DateTime DateOfLastDailyMission() const override;
    void SetDateOfLastDailyMission(Engine::DateTime value) override;
    // The way to read stars from this view, since GetCurrency throws for any currency type.
    std::int32_t Stars() const override { return record.stars; }
    void SetStars(std::int32_t value) override { record.stars = value; }
    bool Reviewed() const override { return record.reviewed; }
    void SetReviewed(bool value) override { record.reviewed = value; }
    // Comes from the constructor argument, not from the record, and changes only through the
    // setter.
    bool IsFirstTimePlayer() const override { return isFirstTimePlayer; }
    void SetIsFirstTimePlayer(bool value) override { isFirstTimePlayer = value; }
    // Returns null where the other compound getters throw, so callers must test the result before
    // using it.
    std::shared_ptr<Engine::NbtCompound> SettingsData() const override { return nullptr; }

    // The record has no place for these.
    std::vector<std::string> CurrentAircraftPackages() const override;
    // Setters in this group throw as well instead of dropping the value, so a caller learns at
    // once that nothing was kept.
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
    // Throws and never returns null, so a null test is no way to find out whether the data exists.
    std::shared_ptr<Engine::NbtCompound> DailyTaskData() const override;
    void SetDailyTaskData(std::shared_ptr<Engine::NbtCompound> value) override;
    std::shared_ptr<Engine::NbtCompound> SeasonPassData() const override;
    void SetSeasonPassData(std::shared_ptr<Engine::NbtCompound> value) override;
    std::shared_ptr<Engine::NbtCompound> ShopData() const override;
    void SetShopData(std::shared_ptr<Engine::NbtCompound> value) override;
    std::shared_ptr<Engine::NbtCompound> QuestsData() const override;
    void SetQuestsData(std::shared_ptr<Engine::NbtCompound> value) override;
    // The map is not touched before the throw, so its routes keep the progress they had.
    void RestoreSavedMapStatus(ISaveableMap& map) override;
    void SaveMapStatus(ISaveableMap& map) override;
    void SaveCurrency(Source::Tools::CurrencyType currencyType, std::int32_t amount) override;
    std::int32_t GetCurrency(Source::Tools::CurrencyType currencyType) const override;
    /// The record is only ever read and brought forward: these three throw.
    void RestoreSavedAircraftStatus(ISaveableAircraft& ad, IAircraftLevelUp& gameMode) override;
    void SaveAircraftStatus(ISaveableAircraft& ad) override;
    void StoreSaveData(Source::Saves::Model::SaveFile& saveFile) override;

private:
    // Owned by value; the setters change this object and no file.
    Source::Saves::Legacy::LegacySaveRecord record;
    std::optional<std::string> airlineIcon;
    std::optional<std::string> airlineIconColor;
    std::int32_t successfulFlights = 0;
    std::int32_t waterLands = 0;
    std::int32_t completedDailyTasks = 0;
    // Has no default value, unlike the counts above. Any further constructor must set it, because
    // reading an unset bool is undefined behaviour.
    bool isFirstTimePlayer;
};

} // namespace Source::Saves::Data
