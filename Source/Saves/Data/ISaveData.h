#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Data/Nbt/NbtCompound.h"
#include "Source/Saves/Data/IAircraftLevelUp.h"
#include "Source/Saves/Data/ISaveableAircraft.h"
#include "Source/Saves/Data/ISaveableMap.h"
#include "Source/Tools/CurrencyType.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Source::Saves::Model {
class SaveFile;
}

namespace Source::Saves::Data {

/// The save-data view: the whole game state of one save format, read and written as tags straight in the chunk
/// compounds of the save file, nothing cached. A missing tag reads as its per-key default (none, 0, false, an
/// empty list or now, as each member says) and is written only when set; a tag of another kind under a key
/// throws Engine::NbtError to the caller. Lists are returned as new copies: changing one changes nothing until
/// it is set again. The compound members return the stored compound itself, for its owner to fill.
/// The save system owns the current view and replaces it at every load. Main thread only.
class ISaveData {
public:
    virtual ~ISaveData() = default;

    /// The save format version of the view's class (4 for the current format).
    virtual std::int32_t Version() const = 0;
    /// The view's class, as messages name it ("SaveDataV4").
    virtual std::string_view TypeName() const = 0;

    virtual float MilesTraveled() const = 0;
    virtual void SetMilesTraveled(float value) = 0;
    virtual std::optional<std::string> AirlineName() const = 0;
    /// None removes the tag, for every string member.
    virtual void SetAirlineName(const std::optional<std::string>& value) = 0;
    virtual std::optional<std::string> AirlineIcon() const = 0;
    virtual void SetAirlineIcon(const std::optional<std::string>& value) = 0;
    virtual std::optional<std::string> AirlineIconColor() const = 0;
    virtual void SetAirlineIconColor(const std::optional<std::string>& value) = 0;
    /// A city id.
    virtual std::optional<std::string> CurrentLocation() const = 0;
    virtual void SetCurrentLocation(const std::optional<std::string>& value) = 0;
    virtual std::int32_t SuccessfulFlights() const = 0;
    virtual void SetSuccessfulFlights(std::int32_t value) = 0;
    virtual std::int32_t WaterLands() const = 0;
    virtual void SetWaterLands(std::int32_t value) = 0;
    virtual std::int32_t CompletedDailyTasks() const = 0;
    virtual void SetCompletedDailyTasks(std::int32_t value) = 0;
    /// A map id.
    virtual std::optional<std::string> CurrentMap() const = 0;
    virtual void SetCurrentMap(const std::optional<std::string>& value) = 0;
    virtual std::int32_t Day() const = 0;
    virtual void SetDay(std::int32_t value) = 0;
    /// True by day.
    virtual bool DayTime() const = 0;
    virtual void SetDayTime(bool value) = 0;
    /// One flag per country map, in map order.
    virtual std::optional<std::vector<bool>> UnlockedMaps() const = 0;
    virtual void SetUnlockedMaps(const std::vector<bool>& value) = 0;
    virtual std::optional<std::vector<bool>> GiftOpened() const = 0;
    virtual void SetGiftOpened(const std::vector<bool>& value) = 0;
    virtual std::optional<std::vector<std::string>> LocationsDailyMissions() const = 0;
    virtual void SetLocationsDailyMissions(const std::vector<std::string>& value) = 0;
    /// Missing: local time now, on every read. Dates are written in the packed form of DateTime::ToBinary.
    virtual Engine::DateTime DateOfLastDailyMission() const = 0;
    virtual void SetDateOfLastDailyMission(Engine::DateTime value) = 0;
    virtual std::vector<std::string> CurrentAircraftPackages() const = 0;
    virtual void SetCurrentAircraftPackages(const std::vector<std::string>& value) = 0;
    virtual std::vector<bool> AircraftPackagesBought() const = 0;
    virtual void SetAircraftPackagesBought(const std::vector<bool>& value) = 0;
    virtual Engine::DateTime DateOfLastAircraftPackageGeneration() const = 0;
    virtual void SetDateOfLastAircraftPackageGeneration(Engine::DateTime value) = 0;
    virtual Engine::DateTime DateOfFreeCrateGeneration() const = 0;
    virtual void SetDateOfFreeCrateGeneration(Engine::DateTime value) = 0;
    virtual bool IsFreeCrateClaimed() const = 0;
    virtual void SetIsFreeCrateClaimed(bool value) = 0;
    virtual std::int32_t AvailableFreeCrates() const = 0;
    virtual void SetAvailableFreeCrates(std::int32_t value) = 0;
    virtual std::vector<std::string> CompletedTutorials() const = 0;
    virtual void SetCompletedTutorials(const std::vector<std::string>& value) = 0;
    /// The pilot stars.
    virtual std::int32_t Stars() const = 0;
    virtual void SetStars(std::int32_t value) = 0;
    virtual bool Reviewed() const = 0;
    virtual void SetReviewed(bool value) = 0;
    /// True when the view was made fresh for a new game (not stored in the file).
    virtual bool IsFirstTimePlayer() const = 0;
    virtual void SetIsFirstTimePlayer(bool value) = 0;

    /// The "dailyTasks" compound of "taskData"; without one, a new empty compound of that name that is not put
    /// into "taskData".
    virtual std::shared_ptr<Engine::NbtCompound> DailyTaskData() const = 0;
    /// `value` must be named "dailyTasks" and sit in no compound; it replaces the child "dailyTasks".
    virtual void SetDailyTaskData(std::shared_ptr<Engine::NbtCompound> value) = 0;
    /// The "playerPrefs" chunk: the settings kept in the save.
    virtual std::shared_ptr<Engine::NbtCompound> SettingsData() const = 0;
    /// The chunk compounds of the season pass, the shop and the quests. A compound set must be named by its
    /// chunk id ("seasonPassData", "shopData", "questsData").
    virtual std::shared_ptr<Engine::NbtCompound> SeasonPassData() const = 0;
    virtual void SetSeasonPassData(std::shared_ptr<Engine::NbtCompound> value) = 0;
    virtual std::shared_ptr<Engine::NbtCompound> ShopData() const = 0;
    virtual void SetShopData(std::shared_ptr<Engine::NbtCompound> value) = 0;
    virtual std::shared_ptr<Engine::NbtCompound> QuestsData() const = 0;
    virtual void SetQuestsData(std::shared_ptr<Engine::NbtCompound> value) = 0;

    /// Gives the aircraft the status saved under its id (the starter aircraft always with its blueprint, and an
    /// unlocked one saved at level 0 levelled up by `gameMode` without deducting parts), or a fresh status
    /// (level 1 and unlocked when the aircraft starts unlocked), which is not filed yet.
    virtual void RestoreSavedAircraftStatus(ISaveableAircraft& ad, IAircraftLevelUp& gameMode) = 0;
    /// Names the aircraft's status after its vehicle and files it under its id, replacing what was there.
    virtual void SaveAircraftStatus(ISaveableAircraft& ad) = 0;
    /// Gives the map's routes their progress when "mapData" holds a compound named by the map's id.
    virtual void RestoreSavedMapStatus(ISaveableMap& map) = 0;
    /// Puts the map's route progress into "mapData" under the map's id, replacing an earlier one.
    virtual void SaveMapStatus(ISaveableMap& map) = 0;
    /// Sets the int named by the currency in the "currencies" compound of "playerData" (made when missing).
    virtual void SaveCurrency(Source::Tools::CurrencyType currencyType, std::int32_t amount) = 0;
    /// The stored amount; the currency's new-game amount when the compound or the tag is missing.
    virtual std::int32_t GetCurrency(Source::Tools::CurrencyType currencyType) const = 0;
    /// Puts every chunk of the view into the save file's chunk table, in the version's order.
    virtual void StoreSaveData(Source::Saves::Model::SaveFile& saveFile) = 0;

protected:
    ISaveData() = default;
    ISaveData(const ISaveData&) = default;
    ISaveData& operator=(const ISaveData&) = default;
};

} // namespace Source::Saves::Data
