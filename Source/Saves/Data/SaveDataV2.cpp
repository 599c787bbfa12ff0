#include "Source/Saves/Data/SaveDataV2.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/Nbt/NbtError.h"
#include "Source/Saves/Data/SaveTags.h"
#include "Source/Saves/Model/SaveFile.h"

#include <cassert>
#include <fmt/format.h>
#include <stdexcept>

namespace Source::Saves::Data {

using Engine::DateTime;
using Engine::NbtCompound;
using Source::Data::AircraftSaveStatus;
using Source::Saves::Model::SaveFile;

namespace {

std::string Slot(std::string_view prefix, int slot, std::string_view suffix = {}) {
    return fmt::format("{}{}{}", prefix, slot, suffix);
}

} // namespace

std::shared_ptr<NbtCompound> SaveDataV2::ChunkOrEmpty(SaveFile& saveFile, std::string_view id) {
    std::shared_ptr<NbtCompound> chunk = saveFile.Get(id, true);
    return chunk ? chunk : std::make_shared<NbtCompound>(id);
}

SaveDataV2::SaveDataV2()
    : settingsData(std::make_shared<NbtCompound>("playerPrefs")), miscData(std::make_shared<NbtCompound>("miscData")),
      taskData(std::make_shared<NbtCompound>("taskData")), mapData(std::make_shared<NbtCompound>("mapData")),
      playerData(std::make_shared<NbtCompound>("playerData")) {
    PrepareDefaults();
}

SaveDataV2::SaveDataV2(SaveFile& saveFile) : SaveDataV2() {
    if (!saveFile.Loaded()) {
        return;
    }
    isFirstTimePlayer = false;
    miscData = ChunkOrEmpty(saveFile, "miscData");
    taskData = ChunkOrEmpty(saveFile, "taskData");
    mapData = ChunkOrEmpty(saveFile, "mapData");
    playerData = ChunkOrEmpty(saveFile, "playerData");
    settingsData = ChunkOrEmpty(saveFile, "playerPrefs");
    LoadAircraftData(saveFile);
}

void SaveDataV2::PrepareDefaults() {
    SetUnlockedMaps({true, false, false});
    SetLocationsInCountries({"Zakynthos", "Mannheim", "Denver"});
    SetLocationsDailyMissions({""});
    SetCurrentAircraftPackages({});
    SetAircraftPackagesBought({});
    SetGenerateDailyMission({false, false, false});
    SetGiftOpened({false});
    SetCurrentLocation("Zakynthos");
    SetCurrentMap("Greece");
    SetDay(1);
    SetDayTime(true);
}

void SaveDataV2::LoadAircraftData(SaveFile& saveFile) {
    std::shared_ptr<NbtCompound> aircraftData = ChunkOrEmpty(saveFile, "aircraftData");
    for (const std::shared_ptr<Engine::NbtTag>& child : aircraftData->Children()) {
        const NbtCompound& saved = child->As<NbtCompound>();
        auto status = std::make_shared<AircraftSaveStatus>();
        status->SetSaveData(saved);
        std::optional<std::int32_t> id = saved.GetValue<Engine::NbtInt>("id");
        if (!id) {
            throw Engine::NbtError(fmt::format("The saved aircraft {} has no tag 'id'", saved.Describe()));
        }
        aircraftSaves.Put(*id, std::move(status));
    }
}

std::shared_ptr<NbtCompound> SaveDataV2::GetAircraftSaveData() const {
    auto aircraftData = std::make_shared<NbtCompound>("aircraftData");
    for (const auto& [id, status] : aircraftSaves.Entries()) {
        if (status->name.empty()) {
            // An old save's aircraft that the library no longer has: kept under a name of its own, so it neither
            // blocks the save nor gets lost.
            status->name = fmt::format("legacy_aircraft_{}", id);
            Engine::Log::Warning(fmt::format("The aircraft status filed under id {} has no name and is saved as \"{}\"",
                                             id, status->name));
        }
        if (std::shared_ptr<NbtCompound> taken = aircraftData->Get<NbtCompound>(status->name)) {
            Engine::Log::Warning(fmt::format("Aircraft {} and {} are both named \"{}\"; only aircraft {} is saved", id,
                                             taken->GetInt("id"), status->name, taken->GetInt("id")));
            continue;
        }
        std::shared_ptr<NbtCompound> saved = status->GetSaveData();
        saved->SetInt("id", id);
        aircraftData->Add(std::move(saved));
    }
    return aircraftData;
}

void SaveDataV2::StoreCoreChunks(SaveFile& saveFile) {
    saveFile.Add(mapData);
    saveFile.Add(playerData);
    saveFile.Add(taskData);
    saveFile.Add(miscData);
    saveFile.Add(settingsData);
    saveFile.Add(GetAircraftSaveData());
}

void SaveDataV2::StoreSaveData(SaveFile& saveFile) {
    StoreCoreChunks(saveFile);
}

void SaveDataV2::SetExtraChunks(std::shared_ptr<NbtCompound> seasonPass, std::shared_ptr<NbtCompound> shop,
                                std::shared_ptr<NbtCompound> quests) {
    seasonPassData = std::move(seasonPass);
    shopData = std::move(shop);
    questsData = std::move(quests);
}

float SaveDataV2::MilesTraveled() const {
    return playerData->GetFloat("milesTraveled");
}
void SaveDataV2::SetMilesTraveled(float value) {
    SaveTags::SetFloatTag(*playerData, "milesTraveled", value);
}
std::optional<std::string> SaveDataV2::AirlineName() const {
    return playerData->GetString("airlineName");
}
void SaveDataV2::SetAirlineName(const std::optional<std::string>& value) {
    SaveTags::SetStringTag(*playerData, "airlineName", value);
}
std::optional<std::string> SaveDataV2::AirlineIcon() const {
    return playerData->GetString("airlineIcon");
}
void SaveDataV2::SetAirlineIcon(const std::optional<std::string>& value) {
    SaveTags::SetStringTag(*playerData, "airlineIcon", value);
}
std::optional<std::string> SaveDataV2::AirlineIconColor() const {
    return playerData->GetString("airlineIconColor");
}
void SaveDataV2::SetAirlineIconColor(const std::optional<std::string>& value) {
    SaveTags::SetStringTag(*playerData, "airlineIconColor", value);
}
std::optional<std::string> SaveDataV2::CurrentLocation() const {
    return playerData->GetString("currentLocation");
}
void SaveDataV2::SetCurrentLocation(const std::optional<std::string>& value) {
    SaveTags::SetStringTag(*playerData, "currentLocation", value);
}
std::int32_t SaveDataV2::SuccessfulFlights() const {
    return playerData->GetInt("successfulFlights");
}
void SaveDataV2::SetSuccessfulFlights(std::int32_t value) {
    SaveTags::SetIntTag(*playerData, "successfulFlights", value);
}
std::int32_t SaveDataV2::WaterLands() const {
    return playerData->GetInt("waterLands");
}
void SaveDataV2::SetWaterLands(std::int32_t value) {
    SaveTags::SetIntTag(*playerData, "waterLands", value);
}
std::int32_t SaveDataV2::CompletedDailyTasks() const {
    return playerData->GetInt("completedDailyTasks");
}
void SaveDataV2::SetCompletedDailyTasks(std::int32_t value) {
    SaveTags::SetIntTag(*playerData, "completedDailyTasks", value);
}
std::optional<std::string> SaveDataV2::CurrentMap() const {
    return playerData->GetString("currentMap");
}
void SaveDataV2::SetCurrentMap(const std::optional<std::string>& value) {
    SaveTags::SetStringTag(*playerData, "currentMap", value);
}
std::int32_t SaveDataV2::Day() const {
    return playerData->GetInt("day");
}
void SaveDataV2::SetDay(std::int32_t value) {
    SaveTags::SetIntTag(*playerData, "day", value);
}
bool SaveDataV2::DayTime() const {
    return SaveTags::GetBoolean(*playerData, "dayTime");
}
void SaveDataV2::SetDayTime(bool value) {
    SaveTags::SetBooleanTag(*playerData, "dayTime", value);
}
std::optional<std::vector<bool>> SaveDataV2::UnlockedMaps() const {
    return SaveTags::GetBooleanList(*mapData, "unlockedMaps");
}
void SaveDataV2::SetUnlockedMaps(const std::vector<bool>& value) {
    SaveTags::SetBooleanList(*mapData, "unlockedMaps", value);
}
std::optional<std::vector<bool>> SaveDataV2::GiftOpened() const {
    return SaveTags::GetBooleanList(*mapData, "giftOpened");
}
void SaveDataV2::SetGiftOpened(const std::vector<bool>& value) {
    SaveTags::SetBooleanList(*mapData, "giftOpened", value);
}
std::optional<std::vector<std::string>> SaveDataV2::LocationsDailyMissions() const {
    return SaveTags::GetStringList(*mapData, "locationsDailyMissions");
}
void SaveDataV2::SetLocationsDailyMissions(const std::vector<std::string>& value) {
    SaveTags::SetStringList(*mapData, "locationsDailyMissions", value);
}
DateTime SaveDataV2::DateOfLastDailyMission() const {
    return SaveTags::GetDate(*taskData, "dateOfLastDailyMission");
}
void SaveDataV2::SetDateOfLastDailyMission(DateTime value) {
    SaveTags::SetDateTag(*taskData, "dateOfLastDailyMission", value);
}
std::vector<std::string> SaveDataV2::CurrentAircraftPackages() const {
    return SaveTags::GetStringList(*mapData, "currentAircraftPackages").value_or(std::vector<std::string>{});
}
void SaveDataV2::SetCurrentAircraftPackages(const std::vector<std::string>& value) {
    SaveTags::SetStringList(*mapData, "currentAircraftPackages", value);
}
std::vector<bool> SaveDataV2::AircraftPackagesBought() const {
    return SaveTags::GetBooleanList(*mapData, "aircraftPackagesBought").value_or(std::vector<bool>{});
}
void SaveDataV2::SetAircraftPackagesBought(const std::vector<bool>& value) {
    SaveTags::SetBooleanList(*mapData, "aircraftPackagesBought", value);
}
DateTime SaveDataV2::DateOfLastAircraftPackageGeneration() const {
    return SaveTags::GetDate(*taskData, "dateOfLastAircraftPackageGeneration");
}
void SaveDataV2::SetDateOfLastAircraftPackageGeneration(DateTime value) {
    SaveTags::SetDateTag(*taskData, "dateOfLastAircraftPackageGeneration", value);
}
DateTime SaveDataV2::DateOfFreeCrateGeneration() const {
    return SaveTags::GetDate(*miscData, "dateOfFreeCrateGeneration");
}
void SaveDataV2::SetDateOfFreeCrateGeneration(DateTime value) {
    SaveTags::SetDateTag(*miscData, "dateOfFreeCrateGeneration", value);
}
bool SaveDataV2::IsFreeCrateClaimed() const {
    return SaveTags::GetBoolean(*miscData, "isFreeCrateClaimed");
}
void SaveDataV2::SetIsFreeCrateClaimed(bool value) {
    SaveTags::SetBooleanTag(*miscData, "isFreeCrateClaimed", value);
}
std::int32_t SaveDataV2::AvailableFreeCrates() const {
    return miscData->GetInt("availableFreeCrates");
}
void SaveDataV2::SetAvailableFreeCrates(std::int32_t value) {
    SaveTags::SetIntTag(*miscData, "availableFreeCrates", value);
}
std::vector<std::string> SaveDataV2::CompletedTutorials() const {
    return SaveTags::GetStringList(*playerData, "completedTutorials").value_or(std::vector<std::string>{});
}
void SaveDataV2::SetCompletedTutorials(const std::vector<std::string>& value) {
    SaveTags::SetStringList(*playerData, "completedTutorials", value);
}
std::int32_t SaveDataV2::Stars() const {
    return playerData->GetInt("stars");
}
void SaveDataV2::SetStars(std::int32_t value) {
    SaveTags::SetIntTag(*playerData, "stars", value);
}
bool SaveDataV2::Reviewed() const {
    return SaveTags::GetBoolean(*miscData, "reviewed");
}
void SaveDataV2::SetReviewed(bool value) {
    SaveTags::SetBooleanTag(*miscData, "reviewed", value);
}

std::shared_ptr<NbtCompound> SaveDataV2::DailyTaskData() const {
    throw std::logic_error("Save format 2 keeps no daily tasks: DailyTaskData needs a view of format 3 or later");
}
void SaveDataV2::SetDailyTaskData(std::shared_ptr<NbtCompound>) {
    throw std::logic_error("Save format 2 keeps no daily tasks: SetDailyTaskData needs a view of format 3 or later");
}
void SaveDataV2::SaveCurrency(Source::Tools::CurrencyType, std::int32_t) {
    throw std::logic_error("Save format 2 keeps no currencies: SaveCurrency needs a view of format 3 or later");
}
std::int32_t SaveDataV2::GetCurrency(Source::Tools::CurrencyType) const {
    throw std::logic_error("Save format 2 keeps no currencies: GetCurrency needs a view of format 3 or later");
}

void SaveDataV2::SetSeasonPassData(std::shared_ptr<NbtCompound> value) {
    SaveTags::RequireName(value, "seasonPassData", "SetSeasonPassData");
    seasonPassData = std::move(value);
}
void SaveDataV2::SetShopData(std::shared_ptr<NbtCompound> value) {
    SaveTags::RequireName(value, "shopData", "SetShopData");
    shopData = std::move(value);
}
void SaveDataV2::SetQuestsData(std::shared_ptr<NbtCompound> value) {
    SaveTags::RequireName(value, "questsData", "SetQuestsData");
    questsData = std::move(value);
}
void SaveDataV2::SetMapData(std::shared_ptr<NbtCompound> value) {
    SaveTags::RequireName(value, "mapData", "SetMapData");
    mapData = std::move(value);
}
void SaveDataV2::SetSettingsData(std::shared_ptr<NbtCompound> value) {
    SaveTags::RequireName(value, "playerPrefs", "SetSettingsData");
    settingsData = std::move(value);
}

void SaveDataV2::RestoreSavedAircraftStatus(ISaveableAircraft& ad, IAircraftLevelUp& gameMode) {
    if (std::shared_ptr<AircraftSaveStatus> status = aircraftSaves.Find(ad.Id())) {
        ad.SetSavedState(status);
        if (ad.Id() == 1 && !status->hasBlueprint) {
            status->hasBlueprint = true;
        }
        if (status->isUnlocked && status->currentLevel <= 0) {
            gameMode.HandleAircraftLevelUp(ad, false);
        }
        return;
    }
    auto fresh = std::make_shared<AircraftSaveStatus>();
    if (ad.StartUnlocked()) {
        fresh->currentLevel = 1;
        fresh->isUnlocked = true;
        fresh->hasBlueprint = ad.RequireBlueprint();
    }
    ad.SetSavedState(std::move(fresh));
}

void SaveDataV2::SaveAircraftStatus(ISaveableAircraft& ad) {
    std::shared_ptr<AircraftSaveStatus> status = ad.SavedState();
    assert(status && "an aircraft definition always holds a status");
    status->name = std::string(ad.DisplayName());
    aircraftSaves.Put(ad.Id(), std::move(status));
}

void SaveDataV2::RestoreSavedMapStatus(ISaveableMap& map) {
    if (std::shared_ptr<NbtCompound> saved = mapData->Get<NbtCompound>(map.MapId())) {
        map.RestoreRouteProgress(*saved);
    }
}

void SaveDataV2::SaveMapStatus(ISaveableMap& map) {
    std::shared_ptr<NbtCompound> routes = map.StoreRouteProgress();
    routes->SetName(map.MapId());
    mapData->Set(std::move(routes));
}

std::int32_t SaveDataV2::Cash() const {
    return playerData->GetInt("cash", 600);
}
void SaveDataV2::SetCash(std::int32_t value) {
    SaveTags::SetIntTag(*playerData, "cash", value);
}
std::int32_t SaveDataV2::LegacyTokens() const {
    return playerData->GetInt("tokens");
}
void SaveDataV2::SetLegacyTokens(std::int32_t value) {
    SaveTags::SetIntTag(*playerData, "tokens", value);
}
std::int32_t SaveDataV2::CollectionPower() const {
    return playerData->GetInt("collectionPower");
}
void SaveDataV2::SetCollectionPower(std::int32_t value) {
    SaveTags::SetIntTag(*playerData, "collectionPower", value);
}
bool SaveDataV2::NightTime() const {
    return SaveTags::GetBoolean(*playerData, "nightTime");
}
void SaveDataV2::SetNightTime(bool value) {
    SaveTags::SetBooleanTag(*playerData, "nightTime", value);
}
bool SaveDataV2::HasInstantRepair() const {
    return SaveTags::GetBoolean(*miscData, "instantRepair");
}
void SaveDataV2::SetHasInstantRepair(bool value) {
    SaveTags::SetBooleanTag(*miscData, "instantRepair", value);
}
bool SaveDataV2::HasDoubleCash() const {
    return SaveTags::GetBoolean(*miscData, "doubleCash");
}
void SaveDataV2::SetHasDoubleCash(bool value) {
    SaveTags::SetBooleanTag(*miscData, "doubleCash", value);
}
std::optional<std::vector<std::string>> SaveDataV2::LocationsInCountries() const {
    return SaveTags::GetStringList(*mapData, "locationsInCountries");
}
void SaveDataV2::SetLocationsInCountries(const std::vector<std::string>& value) {
    SaveTags::SetStringList(*mapData, "locationsInCountries", value);
}
std::optional<std::vector<bool>> SaveDataV2::GenerateDailyMission() const {
    return SaveTags::GetBooleanList(*mapData, "generateDailyMission");
}
void SaveDataV2::SetGenerateDailyMission(const std::vector<bool>& value) {
    SaveTags::SetBooleanList(*mapData, "generateDailyMission", value);
}
DateTime SaveDataV2::DateOfLastTaskReset() const {
    return SaveTags::GetDate(*taskData, "dateOfLastTaskReset");
}
void SaveDataV2::SetDateOfLastTaskReset(DateTime value) {
    SaveTags::SetDateTag(*taskData, "dateOfLastTaskReset", value);
}
std::optional<std::string> SaveDataV2::TaskTag(int slot) const {
    return taskData->GetString(Slot("task", slot, "Tag"));
}
void SaveDataV2::SetTaskTag(int slot, const std::optional<std::string>& value) {
    SaveTags::SetStringTag(*taskData, Slot("task", slot, "Tag"), value);
}
bool SaveDataV2::TaskCompleted(int slot) const {
    return SaveTags::GetBoolean(*taskData, Slot("task", slot, "Completed"));
}
void SaveDataV2::SetTaskCompleted(int slot, bool value) {
    SaveTags::SetBooleanTag(*taskData, Slot("task", slot, "Completed"), value);
}
std::int32_t SaveDataV2::CurrStageTask(int slot) const {
    return taskData->GetInt(Slot("currStageTask", slot));
}
void SaveDataV2::SetCurrStageTask(int slot, std::int32_t value) {
    SaveTags::SetIntTag(*taskData, Slot("currStageTask", slot), value);
}
bool SaveDataV2::BoughtGigaBundle() const {
    return SaveTags::GetBoolean(*miscData, "boughtGigaBundle");
}
void SaveDataV2::SetBoughtGigaBundle(bool value) {
    SaveTags::SetBooleanTag(*miscData, "boughtGigaBundle", value);
}
bool SaveDataV2::BoughtMegaBundle() const {
    return SaveTags::GetBoolean(*miscData, "boughtMegaBundle");
}
void SaveDataV2::SetBoughtMegaBundle(bool value) {
    SaveTags::SetBooleanTag(*miscData, "boughtMegaBundle", value);
}
bool SaveDataV2::BoughtNoAdsOffer() const {
    return SaveTags::GetBoolean(*miscData, "boughtNoAdsOffer");
}
void SaveDataV2::SetBoughtNoAdsOffer(bool value) {
    SaveTags::SetBooleanTag(*miscData, "boughtNoAdsOffer", value);
}

} // namespace Source::Saves::Data
