/*
 * Reads and writes format 1 of the save through named compounds called chunks. Construction takes
 * four chunks from the file, or fills empty ones with new-game values, and then turns the saved
 * aircraft list into a map of statuses by id. The getters and setters work straight on the chunks'
 * tags with no cache between, so a set value is visible to the next read. Aircraft are different:
 * they live in the map, and StoreSaveData builds their chunk anew from it. Nothing reaches a save
 * file until StoreSaveData is called.
 */
#include "Source/Saves/Data/SaveDataV1.h"

#include "Engine/Data/Nbt/NbtError.h"
#include "Engine/Data/Nbt/NbtList.h"
#include "Source/Saves/Data/SaveTags.h"
#include "Source/Saves/Model/SaveFile.h"

#include <cassert>
#include <fmt/format.h>
#include <stdexcept>

namespace Source::Saves::Data {

using Engine::DateTime;
using Engine::NbtCompound;
using Source::Saves::Data::AircraftSaveStatus;
using Source::Saves::Model::SaveFile;

namespace {

// Used for data that came with other formats. It throws instead of giving a default, which a
// caller could mistake for a saved value.
[[noreturn]] void NotInFormat1() {
    throw std::logic_error("not implemented");
}

// Keeps the rule that the four chunk pointers are never null, which lets the accessors dereference
// them unchecked. A chunk made here is not added to the file; that happens in StoreSaveData.
std::shared_ptr<NbtCompound> ChunkOrEmpty(SaveFile& saveFile, std::string_view id) {
    std::shared_ptr<NbtCompound> chunk = saveFile.Get(id, true);
    return chunk ? chunk : std::make_shared<NbtCompound>(id);
}

// Builds the tag name for one daily-task slot: ("task", 2, "Tag") gives "task2Tag" and
// ("currStageTask", 3) gives "currStageTask3". Slots count from 1, so 0 and 4 throw instead of
// naming a tag that the format does not have.
std::string Slot(std::string_view prefix, int slot, std::string_view suffix = {}) {
    if (slot < 1 || slot > 3) {
        throw std::out_of_range(fmt::format("There is no daily-task slot {}: the slots are 1 to 3", slot));
    }
    return fmt::format("{}{}{}", prefix, slot, suffix);
}

} // namespace

// The names given here matter: StoreSaveData passes the compounds on without a separate name, and
// the loading constructor looks chunks up by the same four names.
SaveDataV1::SaveDataV1()
    : miscData(std::make_shared<NbtCompound>("miscData")), taskData(std::make_shared<NbtCompound>("taskData")),
      mapData(std::make_shared<NbtCompound>("mapData")), playerData(std::make_shared<NbtCompound>("playerData")) {}

// Delegates first so that the chunks exist before the setters below write into them. Neither path
// changes the first-time flag, so it stays true until a caller sets it.
SaveDataV1::SaveDataV1(SaveFile& saveFile) : SaveDataV1() {
    if (!saveFile.Loaded()) {
        // Needs two entries, because instant repair is entry 0 and double cash entry 1, and both
        // throw on a shorter list.
        SetUnlockedUpgrades({false, false});
        // The first of three maps is open. This agrees with the start location set below, which is
        // also the first entry of LocationsInCountries.
        SetUnlockedMaps({true, false, false});
        SetLocationsInCountries({"Zakynthos", "Mannheim", "Denver"});
        SetLocationsDailyMissions({"0", "0", "0"});
        SetGenerateDailyMission({false, false, false});
        SetGiftOpened({false, false, false});
        SetCurrentLocation("Zakynthos");
        SetCurrentMap("Greece");
        SetDay(0);
        // Day and night are two separate tags and neither setter updates the other, so both are
        // set here: a new game starts at night.
        SetDayTime(false);
        SetNightTime(true);
        // No cash is written for a new game; Cash() then gives its fallback of 50. The aircraft
        // map stays empty.
        return;
    }
    // The new-game values are not merged into a loaded file. If it has no "mapData", for example,
    // its lists are missing instead of holding the defaults above.
    miscData = ChunkOrEmpty(saveFile, "miscData");
    taskData = ChunkOrEmpty(saveFile, "taskData");
    mapData = ChunkOrEmpty(saveFile, "mapData");
    playerData = ChunkOrEmpty(saveFile, "playerData");
    LoadAircraftData(saveFile);
}

// Fills the aircraft map from the file. It is called once, on an empty map, so a clash of ids can
// only come from the file itself.
void SaveDataV1::LoadAircraftData(SaveFile& saveFile) {
    std::shared_ptr<NbtCompound> aircraftData = saveFile.Get("aircraftData", true);
    std::shared_ptr<Engine::NbtTag> list = aircraftData ? aircraftData->Get("list") : nullptr;
    // A missing chunk, a missing list and a tag of another type all count as no saved aircraft.
    // Faults inside the list are treated more strictly and throw.
    if (!list || list->Type() != Engine::NbtTagType::List) {
        return;
    }
    for (const Engine::NbtChild& element : list->As<Engine::NbtList>().Elements()) {
        const NbtCompound& saved = element->As<NbtCompound>();
        auto status = std::make_shared<AircraftSaveStatus>();
        status->SetSaveData(saved);
        // The id is stored beside the status's own tags and is not part of the status, so it is
        // read separately and becomes the map key. StoreSaveData puts it back in the same way.
        std::optional<std::int32_t> id = saved.GetValue<Engine::NbtInt>("id");
        if (!id) {
            throw Engine::NbtError(fmt::format("The saved aircraft {} has no tag 'id'", saved.Describe()));
        }
        // Checked before Put so that two entries with, say, id 4 stop the load instead of
        // competing for one key. The exception leaves the constructor, so no half-filled view
        // remains.
        if (aircraftSaves.Find(*id)) {
            throw Engine::NbtError(fmt::format("Two saved aircraft have the id {}", *id));
        }
        aircraftSaves.Put(*id, std::move(status));
    }
}

// Builds "aircraftData" from the map on each call, so aircraft filed since loading are included.
// Values held only in fields, such as the flight counts, are not written.
void SaveDataV1::StoreSaveData(SaveFile& saveFile) {
    saveFile.Add(mapData);
    saveFile.Add(playerData);
    saveFile.Add(taskData);
    saveFile.Add(miscData);
    auto aircraftData = std::make_shared<NbtCompound>("aircraftData");
    auto list = std::make_shared<Engine::NbtList>("list", Engine::NbtTagType::Compound);
    for (const auto& [id, status] : aircraftSaves.Entries()) {
        // Works on a copy so that the temporary name does not show up in the filed status, which
        // other code may share. Each filed status must be non-null, since it is dereferenced here.
        AircraftSaveStatus named = *status; // the list's elements are unnamed, but a status writes a named compound
        named.name = "aircraft";
        std::shared_ptr<NbtCompound> saved = named.GetSaveData();
        // The order matters: the compound is first made under a name, then that name is cleared
        // and the id added, and only then does it go into the list.
        saved->SetName("");
        saved->SetInt("id", id);
        list->Add(std::move(saved));
    }
    aircraftData->Add(list);
    saveFile.Add(aircraftData);
}

// Reads the tag afresh on each call, as the accessors below do.
float SaveDataV1::MilesTraveled() const {
    return playerData->GetFloat("milesTraveled");
}
void SaveDataV1::SetMilesTraveled(float value) {
    SaveTags::SetFloatTag(*playerData, "milesTraveled", value);
}
std::optional<std::string> SaveDataV1::AirlineName() const {
    return playerData->GetString("airlineName");
}
void SaveDataV1::SetAirlineName(const std::optional<std::string>& value) {
    SaveTags::SetStringTag(*playerData, "airlineName", value);
}
std::optional<std::string> SaveDataV1::CurrentLocation() const {
    return playerData->GetString("currentLocation");
}
void SaveDataV1::SetCurrentLocation(const std::optional<std::string>& value) {
    SaveTags::SetStringTag(*playerData, "currentLocation", value);
}
std::optional<std::string> SaveDataV1::CurrentMap() const {
    return playerData->GetString("currentMap");
}
void SaveDataV1::SetCurrentMap(const std::optional<std::string>& value) {
    SaveTags::SetStringTag(*playerData, "currentMap", value);
}
// The fallback is returned but not stored. With no tag, earning 10 means reading 50 and setting
// 60; a saved 0 is still read as 0.
std::int32_t SaveDataV1::Cash() const {
    return playerData->GetInt("tokens", 50);
}
void SaveDataV1::SetCash(std::int32_t value) {
    SaveTags::SetIntTag(*playerData, "tokens", value);
}
std::int32_t SaveDataV1::Day() const {
    return playerData->GetInt("day");
}
void SaveDataV1::SetDay(std::int32_t value) {
    SaveTags::SetIntTag(*playerData, "day", value);
}
bool SaveDataV1::DayTime() const {
    return SaveTags::GetBoolean(*playerData, "dayTime");
}
void SaveDataV1::SetDayTime(bool value) {
    SaveTags::SetBooleanTag(*playerData, "dayTime", value);
}
bool SaveDataV1::NightTime() const {
    return SaveTags::GetBoolean(*playerData, "nightTime");
}
void SaveDataV1::SetNightTime(bool value) {
    SaveTags::SetBooleanTag(*playerData, "nightTime", value);
}

// The result is a copy and is empty when the list is missing, which differs from a list with no
// entries.
std::optional<std::vector<bool>> SaveDataV1::UnlockedMaps() const {
    return SaveTags::GetBooleanList(*mapData, "unlockedMaps");
}
void SaveDataV1::SetUnlockedMaps(const std::vector<bool>& value) {
    SaveTags::SetBooleanList(*mapData, "unlockedMaps", value);
}
std::optional<std::vector<bool>> SaveDataV1::UnlockedUpgrades() const {
    return SaveTags::GetBooleanList(*mapData, "unlockedUpgrades");
}
void SaveDataV1::SetUnlockedUpgrades(const std::vector<bool>& value) {
    SaveTags::SetBooleanList(*mapData, "unlockedUpgrades", value);
}
// With two entries, index 1 passes (2 <= 1 is false) and index 2 throws. The test for a missing
// list comes first because size() needs a value.
bool SaveDataV1::Upgrade(std::size_t index) const {
    std::optional<std::vector<bool>> upgrades = UnlockedUpgrades();
    if (!upgrades || upgrades->size() <= index) {
        throw std::out_of_range(fmt::format("\"unlockedUpgrades\" has no entry {}", index));
    }
    return (*upgrades)[index];
}
// Changes one entry by rewriting the list: with {false, false}, setting index 1 to true stores
// {false, true}. It never lengthens a list that is too short.
void SaveDataV1::SetUpgrade(std::size_t index, bool value) {
    std::optional<std::vector<bool>> upgrades = UnlockedUpgrades();
    if (!upgrades || upgrades->size() <= index) {
        throw std::out_of_range(fmt::format("\"unlockedUpgrades\" has no entry {}", index));
    }
    (*upgrades)[index] = value;
    // Needed because the assignment above changes only the local copy.
    SetUnlockedUpgrades(*upgrades);
}
std::optional<std::vector<std::string>> SaveDataV1::LocationsInCountries() const {
    return SaveTags::GetStringList(*mapData, "locationsInCountries");
}
void SaveDataV1::SetLocationsInCountries(const std::vector<std::string>& value) {
    SaveTags::SetStringList(*mapData, "locationsInCountries", value);
}
std::optional<std::vector<bool>> SaveDataV1::GenerateDailyMission() const {
    return SaveTags::GetBooleanList(*mapData, "generateDailyMission");
}
void SaveDataV1::SetGenerateDailyMission(const std::vector<bool>& value) {
    SaveTags::SetBooleanList(*mapData, "generateDailyMission", value);
}
std::optional<std::vector<bool>> SaveDataV1::GiftOpened() const {
    return SaveTags::GetBooleanList(*mapData, "giftOpened");
}
void SaveDataV1::SetGiftOpened(const std::vector<bool>& value) {
    SaveTags::SetBooleanList(*mapData, "giftOpened", value);
}
std::optional<std::vector<std::string>> SaveDataV1::LocationsDailyMissions() const {
    return SaveTags::GetStringList(*mapData, "locationsDailyMissions");
}
void SaveDataV1::SetLocationsDailyMissions(const std::vector<std::string>& value) {
    SaveTags::SetStringList(*mapData, "locationsDailyMissions", value);
}
// Here a missing list reads as an empty one, so callers need no optional but cannot tell the two
// apart.
std::vector<std::string> SaveDataV1::CurrentAircraftPackages() const {
    return SaveTags::GetStringList(*mapData, "currentAircraftPackages").value_or(std::vector<std::string>{});
}
void SaveDataV1::SetCurrentAircraftPackages(const std::vector<std::string>& value) {
    SaveTags::SetStringList(*mapData, "currentAircraftPackages", value);
}
// Nothing here ties this list's length to that of the current packages. Callers that pair them by
// index must keep them in step.
std::vector<bool> SaveDataV1::AircraftPackagesBought() const {
    return SaveTags::GetBooleanList(*mapData, "aircraftPackagesBought").value_or(std::vector<bool>{});
}
void SaveDataV1::SetAircraftPackagesBought(const std::vector<bool>& value) {
    SaveTags::SetBooleanList(*mapData, "aircraftPackagesBought", value);
}

DateTime SaveDataV1::DateOfLastDailyMission() const {
    return SaveTags::GetDate(*taskData, "dateOfLastDailyMission");
}
// The three dates in this chunk have a tag each; setting one does not move the others.
void SaveDataV1::SetDateOfLastDailyMission(DateTime value) {
    SaveTags::SetDateTag(*taskData, "dateOfLastDailyMission", value);
}
DateTime SaveDataV1::DateOfLastAircraftPackageGeneration() const {
    return SaveTags::GetDate(*taskData, "dateOfLastAircraftPackageGeneration");
}
void SaveDataV1::SetDateOfLastAircraftPackageGeneration(DateTime value) {
    SaveTags::SetDateTag(*taskData, "dateOfLastAircraftPackageGeneration", value);
}
DateTime SaveDataV1::DateOfLastTaskReset() const {
    return SaveTags::GetDate(*taskData, "dateOfLastTaskReset");
}
void SaveDataV1::SetDateOfLastTaskReset(DateTime value) {
    SaveTags::SetDateTag(*taskData, "dateOfLastTaskReset", value);
}
std::int32_t SaveDataV1::Stars() const {
    return taskData->GetInt("stars");
}
void SaveDataV1::SetStars(std::int32_t value) {
    SaveTags::SetIntTag(*taskData, "stars", value);
}
// Throws std::out_of_range for a slot outside 1 to 3; a slot in range that has no tag gives an
// empty result.
std::optional<std::string> SaveDataV1::TaskTag(int slot) const {
    return taskData->GetString(Slot("task", slot, "Tag"));
}
// The slot is checked while the tag name is built, so a bad slot throws before the chunk is
// changed.
void SaveDataV1::SetTaskTag(int slot, const std::optional<std::string>& value) {
    SaveTags::SetStringTag(*taskData, Slot("task", slot, "Tag"), value);
}
bool SaveDataV1::TaskCompleted(int slot) const {
    return SaveTags::GetBoolean(*taskData, Slot("task", slot, "Completed"));
}
void SaveDataV1::SetTaskCompleted(int slot, bool value) {
    SaveTags::SetBooleanTag(*taskData, Slot("task", slot, "Completed"), value);
}
// The slot number ends the name here, as in "currStageTask1", while it sits in the middle of
// "task1Tag" and "task1Completed".
std::int32_t SaveDataV1::CurrStageTask(int slot) const {
    return taskData->GetInt(Slot("currStageTask", slot));
}
void SaveDataV1::SetCurrStageTask(int slot, std::int32_t value) {
    SaveTags::SetIntTag(*taskData, Slot("currStageTask", slot), value);
}

bool SaveDataV1::Reviewed() const {
    return SaveTags::GetBoolean(*miscData, "reviewed");
}
void SaveDataV1::SetReviewed(bool value) {
    SaveTags::SetBooleanTag(*miscData, "reviewed", value);
}
bool SaveDataV1::BoughtGigaBundle() const {
    return SaveTags::GetBoolean(*miscData, "boughtGigaBundle");
}
// Independent of the other bundle's flag; setting one does not imply the other.
void SaveDataV1::SetBoughtGigaBundle(bool value) {
    SaveTags::SetBooleanTag(*miscData, "boughtGigaBundle", value);
}
bool SaveDataV1::BoughtMegaBundle() const {
    return SaveTags::GetBoolean(*miscData, "boughtMegaBundle");
}
void SaveDataV1::SetBoughtMegaBundle(bool value) {
    SaveTags::SetBooleanTag(*miscData, "boughtMegaBundle", value);
}

// Format 1 has no place for these.
bool SaveDataV1::BoughtNoAdsOffer() const {
    // Unlike the two bundle flags above, this purchase has no tag in format 1, so even reading it
    // throws.
    NotInFormat1();
}
void SaveDataV1::SetBoughtNoAdsOffer(bool) {
    NotInFormat1();
}
DateTime SaveDataV1::DateOfFreeCrateGeneration() const {
    NotInFormat1();
}
void SaveDataV1::SetDateOfFreeCrateGeneration(DateTime) {
    NotInFormat1();
}
bool SaveDataV1::IsFreeCrateClaimed() const {
    NotInFormat1();
}
void SaveDataV1::SetIsFreeCrateClaimed(bool) {
    NotInFormat1();
}
std::int32_t SaveDataV1::AvailableFreeCrates() const {
    NotInFormat1();
}
void SaveDataV1::SetAvailableFreeCrates(std::int32_t) {
    NotInFormat1();
}
std::vector<std::string> SaveDataV1::CompletedTutorials() const {
    NotInFormat1();
}
void SaveDataV1::SetCompletedTutorials(const std::vector<std::string>&) {
    NotInFormat1();
}
// The daily tasks of this format are reached slot by slot through TaskTag, TaskCompleted and
// CurrStageTask, not as one compound.
std::shared_ptr<NbtCompound> SaveDataV1::DailyTaskData() const {
    NotInFormat1();
}
void SaveDataV1::SetDailyTaskData(std::shared_ptr<NbtCompound>) {
    NotInFormat1();
}
std::shared_ptr<NbtCompound> SaveDataV1::SeasonPassData() const {
    NotInFormat1();
}
void SaveDataV1::SetSeasonPassData(std::shared_ptr<NbtCompound>) {
    NotInFormat1();
}
std::shared_ptr<NbtCompound> SaveDataV1::ShopData() const {
    NotInFormat1();
}
void SaveDataV1::SetShopData(std::shared_ptr<NbtCompound>) {
    NotInFormat1();
}
std::shared_ptr<NbtCompound> SaveDataV1::QuestsData() const {
    NotInFormat1();
}
void SaveDataV1::SetQuestsData(std::shared_ptr<NbtCompound>) {
    NotInFormat1();
}
void SaveDataV1::RestoreSavedMapStatus(ISaveableMap&) {
    NotInFormat1();
}
void SaveDataV1::SaveMapStatus(ISaveableMap&) {
    NotInFormat1();
}
// Throws for any currency type. Use SetCash and SetStars for the amounts this format holds.
void SaveDataV1::SaveCurrency(Source::Tools::CurrencyType, std::int32_t) {
    NotInFormat1();
}
std::int32_t SaveDataV1::GetCurrency(Source::Tools::CurrencyType) const {
    NotInFormat1();
}

// Gives the definition either its filed status, with two values corrected, or a new one. The
// level-up argument is not used, since the level is raised directly.
void SaveDataV1::RestoreSavedAircraftStatus(ISaveableAircraft& ad, IAircraftLevelUp&) {
    if (std::shared_ptr<AircraftSaveStatus> status = aircraftSaves.Find(ad.Id())) {
        // The status is handed over before the corrections below. They reach the definition
        // because it holds this same object; a definition that stored a copy would miss them.
        ad.SetSavedState(status);
        // The starter aircraft must own its blueprint, so a save that says otherwise is corrected
        // on restore.
        if (ad.Id() == 1 && !status->hasBlueprint) {
            status->hasBlueprint = true;
        }
        // An unlocked aircraft saved at level 0 becomes level 1, while a locked one at level 0
        // stays there.
        if (status->isUnlocked && status->currentLevel <= 0) {
            status->currentLevel = 1;
        }
        return;
    }
    // Not put into the map here, so the aircraft is written out only after SaveAircraftStatus has
    // filed it.
    auto fresh = std::make_shared<AircraftSaveStatus>();
    if (ad.StartUnlocked()) {
        fresh->currentLevel = 1;
        fresh->isUnlocked = true;
        // An aircraft that starts unlocked gets a blueprint only if it requires one; otherwise the
        // flag is false.
        fresh->hasBlueprint = ad.RequireBlueprint();
    }
    ad.SetSavedState(std::move(fresh));
}

// Files the status under the id that StoreSaveData later writes. The assert states the rule which
// that method depends on when it dereferences each entry.
void SaveDataV1::SaveAircraftStatus(ISaveableAircraft& ad) {
    assert(ad.SavedState() && "an aircraft definition always holds a status");
    aircraftSaves.Put(ad.Id(), ad.SavedState());
}

// Takes the id from the caller, for use without an aircraft definition. The status must not be
// null, as StoreSaveData dereferences it.
void SaveDataV1::SaveAircraftStatus(std::shared_ptr<AircraftSaveStatus> status, std::int32_t id) {
    aircraftSaves.Put(id, std::move(status));
}

} // namespace Source::Saves::Data
