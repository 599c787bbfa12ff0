/*
 * Presents a save of format 2 as typed values on top of a few named NBT chunks. Each simple value
 * is described once by a tag constant giving its chunk and key; a getter or setter resolves the
 * chunk, then one template pair picks the matching read or write helper by type. Aircraft take
 * another path: they are unpacked into status objects keyed by id on load and packed into a new
 * chunk on each store. Aircraft and maps must therefore be saved into this object before it is
 * stored into a save file, or their latest progress may be left out.
 */
#include "Source/Saves/Data/SaveDataV2.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/Nbt/NbtError.h"
#include "Ovreline/Core/Exceptions/GameException.h"
#include "Source/Saves/Data/SaveTags.h"
#include "Source/Saves/Model/SaveFile.h"

#include <cassert>
#include <fmt/format.h>
#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace Source::Saves::Data {

using Engine::DateTime;
using Engine::NbtCompound;
using Source::Saves::Data::AircraftSaveStatus;
using Source::Saves::Model::SaveFile;

// Stands outside the unnamed namespace because the member ChunkFor takes it, so the class
// declaration must be able to name the same type. The settings chunk has no entry here: no tag
// below lives in it, and it is handed around whole through SetSettingsData.
enum class SaveChunk { Misc, Task, Map, Player };

namespace {

/// One tag of the views: its chunk, its key and what a missing tag reads as (a missing date reads as now).
template <class T>
struct Tag {
    SaveChunk chunk;
    std::string_view key;
    // Reaches the result for int, float and the plain list types. GetTag leaves it unused for
    // bool, date and optional tags, so giving one of those a fallback here changes nothing.
    T fallback = {};
};

/// A tag kept once per task slot: prefix, slot number, suffix ("task2Tag").
template <class T>
struct SlotTag {
    // No field has type T, so it cannot be deduced from a fallback as it is for Tag. The slot
    // getters pass an explicit empty value instead, and that value selects the branch in GetTag.
    SaveChunk chunk;
    std::string_view prefix;
    std::string_view suffix;
};

// Every tag of format 2, declared once; the getters and setters below read and write through these.
namespace Tags {
// Key and chunk together are the address of the value in the save. Changing either one makes
// existing saves read as if the tag had never been written, while the old entry stays behind
// unread in its chunk.
constexpr Tag<float> MilesTraveled{SaveChunk::Player, "milesTraveled"};
constexpr Tag<std::optional<std::string>> AirlineName{SaveChunk::Player, "airlineName"};
constexpr Tag<std::optional<std::string>> AirlineIcon{SaveChunk::Player, "airlineIcon"};
constexpr Tag<std::optional<std::string>> AirlineIconColor{SaveChunk::Player, "airlineIconColor"};
constexpr Tag<std::optional<std::string>> CurrentLocation{SaveChunk::Player, "currentLocation"};
constexpr Tag<std::int32_t> SuccessfulFlights{SaveChunk::Player, "successfulFlights"};
constexpr Tag<std::int32_t> WaterLands{SaveChunk::Player, "waterLands"};
constexpr Tag<std::int32_t> CompletedDailyTasks{SaveChunk::Player, "completedDailyTasks"};
constexpr Tag<std::optional<std::string>> CurrentMap{SaveChunk::Player, "currentMap"};
constexpr Tag<std::int32_t> Day{SaveChunk::Player, "day"};
constexpr Tag<bool> DayTime{SaveChunk::Player, "dayTime"};
// Lists declared optional let a caller tell a missing list from an empty one. The plain vector
// tags further down fold both cases into an empty vector.
constexpr Tag<std::optional<std::vector<bool>>> UnlockedMaps{SaveChunk::Map, "unlockedMaps"};
constexpr Tag<std::optional<std::vector<bool>>> GiftOpened{SaveChunk::Map, "giftOpened"};
constexpr Tag<std::optional<std::vector<std::string>>> LocationsDailyMissions{SaveChunk::Map, "locationsDailyMissions"};
constexpr Tag<DateTime> DateOfLastDailyMission{SaveChunk::Task, "dateOfLastDailyMission"};
constexpr Tag<std::vector<std::string>> CurrentAircraftPackages{SaveChunk::Map, "currentAircraftPackages"};
constexpr Tag<std::vector<bool>> AircraftPackagesBought{SaveChunk::Map, "aircraftPackagesBought"};
constexpr Tag<DateTime> DateOfLastAircraftPackageGeneration{SaveChunk::Task, "dateOfLastAircraftPackageGeneration"};
constexpr Tag<DateTime> DateOfFreeCrateGeneration{SaveChunk::Misc, "dateOfFreeCrateGeneration"};
constexpr Tag<bool> IsFreeCrateClaimed{SaveChunk::Misc, "isFreeCrateClaimed"};
constexpr Tag<std::int32_t> AvailableFreeCrates{SaveChunk::Misc, "availableFreeCrates"};
constexpr Tag<std::vector<std::string>> CompletedTutorials{SaveChunk::Player, "completedTutorials"};
constexpr Tag<std::int32_t> Stars{SaveChunk::Player, "stars"};
constexpr Tag<bool> Reviewed{SaveChunk::Misc, "reviewed"};
// PrepareDefaults writes no cash, so this fallback is the starting balance: a new game reads 600
// until the first SetCash. A loaded save without the tag reads 600 as well.
constexpr Tag<std::int32_t> Cash{SaveChunk::Player, "cash", 600};
// The constant and its key differ here, as they do for HasInstantRepair and HasDoubleCash below.
// The key is what old saves contain, so renaming the constant is harmless but renaming the key is
// not.
constexpr Tag<std::int32_t> LegacyTokens{SaveChunk::Player, "tokens"};
constexpr Tag<std::int32_t> CollectionPower{SaveChunk::Player, "collectionPower"};
constexpr Tag<bool> NightTime{SaveChunk::Player, "nightTime"};
constexpr Tag<bool> HasInstantRepair{SaveChunk::Misc, "instantRepair"};
constexpr Tag<bool> HasDoubleCash{SaveChunk::Misc, "doubleCash"};
constexpr Tag<std::optional<std::vector<std::string>>> LocationsInCountries{SaveChunk::Map, "locationsInCountries"};
constexpr Tag<std::optional<std::vector<bool>>> GenerateDailyMission{SaveChunk::Map, "generateDailyMission"};
constexpr Tag<DateTime> DateOfLastTaskReset{SaveChunk::Task, "dateOfLastTaskReset"};
constexpr Tag<bool> BoughtGigaBundle{SaveChunk::Misc, "boughtGigaBundle"};
constexpr Tag<bool> BoughtMegaBundle{SaveChunk::Misc, "boughtMegaBundle"};
constexpr Tag<bool> BoughtNoAdsOffer{SaveChunk::Misc, "boughtNoAdsOffer"};
// This tag and TaskCompleted share the prefix "task" in the same chunk, so the suffix alone keeps
// them apart: slot 2 uses "task2Tag" and "task2Completed".
constexpr SlotTag<std::optional<std::string>> TaskTag{SaveChunk::Task, "task", "Tag"};
constexpr SlotTag<bool> TaskCompleted{SaveChunk::Task, "task", "Completed"};
constexpr SlotTag<std::int32_t> CurrStageTask{SaveChunk::Task, "currStageTask", ""};
} // namespace Tags

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Chooses the reader at compile time from T, which the getters let the compiler deduce from the
// fallback argument. A new tag type needs a branch here and one in SetTag; without it the
// static_assert in the last branch stops the build.
template <class T>
T GetTag(const NbtCompound& chunk, std::string_view key, const T& fallback) {
    if constexpr (std::is_same_v<T, std::int32_t>) {
        return chunk.GetInt(key, fallback);
    } else if constexpr (std::is_same_v<T, float>) {
        return chunk.GetFloat(key, fallback);
    } else if constexpr (std::is_same_v<T, bool>) {
        // The fallback is not passed on, so the helper alone decides what a missing flag reads as.
        // The same holds for the date and optional branches below.
        return SaveTags::GetBoolean(chunk, key);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return SaveTags::GetDate(chunk, key);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        return chunk.GetString(key);
    } else if constexpr (std::is_same_v<T, std::optional<std::vector<bool>>>) {
        return SaveTags::GetBooleanList(chunk, key);
    } else if constexpr (std::is_same_v<T, std::optional<std::vector<std::string>>>) {
        return SaveTags::GetStringList(chunk, key);
    } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
        // The helper returns an optional list, and value_or turns a missing one into the tag's
        // fallback, which is an empty vector for both plain list tags of strings and the one of
        // flags.
        return SaveTags::GetBooleanList(chunk, key).value_or(fallback);
    } else {
        static_assert(std::is_same_v<T, std::vector<std::string>>);
        return SaveTags::GetStringList(chunk, key).value_or(fallback);
    }
}

// T is the declared type of the tag and is named by the caller; V is deduced from the value. They
// differ for optional lists, where T is an optional vector but the setter hands over a plain
// vector.
template <class T, class V>
void SetTag(NbtCompound& chunk, std::string_view key, const V& value) {
    if constexpr (std::is_same_v<T, std::int32_t>) {
        SaveTags::SetIntTag(chunk, key, value);
    } else if constexpr (std::is_same_v<T, float>) {
        SaveTags::SetFloatTag(chunk, key, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        SaveTags::SetBooleanTag(chunk, key, value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        SaveTags::SetDateTag(chunk, key, value);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        // Optional strings are tested by T and passed on unchanged, so an empty optional reaches
        // the helper as such and is not turned into an empty string here.
        SaveTags::SetStringTag(chunk, key, value);
    } else if constexpr (std::is_same_v<V, std::vector<bool>>) {
        // From here on the test is on V, not T. That lets a tag declared as an optional list and
        // one declared as a plain list share one branch, since both setters pass a plain vector.
        SaveTags::SetBooleanList(chunk, key, value);
    } else {
        static_assert(std::is_same_v<V, std::vector<std::string>>);
        SaveTags::SetStringList(chunk, key, value);
    }
}

// Puts the slot number between prefix and suffix without checking its range, so the caller must
// pass the same numbering for reads and writes. Prefix "task", slot 3 and suffix "Completed" give
// "task3Completed".
std::string SlotKey(std::string_view prefix, int slot, std::string_view suffix) {
    return fmt::format("{}{}{}", prefix, slot, suffix);
}

} // namespace

// Returns a writable chunk from a const method, which works because the members are pointers and
// constness does not extend to what they point at. Getters and setters can thus share it. The
// pointers must be non-null, as they are dereferenced unchecked. The chunk is looked up on each
// call, so one swapped in by SetMapData is used from the next access on; do not keep the reference
// across such a swap.
NbtCompound& SaveDataV2::ChunkFor(SaveChunk chunk) const {
    switch (chunk) {
    case SaveChunk::Misc:
        return *miscData;
    case SaveChunk::Task:
        return *taskData;
    case SaveChunk::Map:
        return *mapData;
    case SaveChunk::Player:
        break;
    }
    // Player leaves the switch by its break and ends here, which also gives the function a return
    // value on every path.
    return *playerData;
}

std::shared_ptr<NbtCompound> SaveDataV2::ChunkOrEmpty(SaveFile& saveFile, std::string_view id) {
    std::shared_ptr<NbtCompound> chunk = saveFile.Get(id, true);
    return chunk ? chunk : std::make_shared<NbtCompound>(id);
}

SaveDataV2::SaveDataV2()
    : settingsData(std::make_shared<NbtCompound>("playerPrefs")), miscData(std::make_shared<NbtCompound>("miscData")),
      taskData(std::make_shared<NbtCompound>("taskData")), mapData(std::make_shared<NbtCompound>("mapData")),
      playerData(std::make_shared<NbtCompound>("playerData")) {
    // Must run after the chunks exist, because the setters it calls write straight into them. The
    // task and misc chunks receive no defaults and start out empty.
    PrepareDefaults();
}

// Builds a complete new game first, then replaces it if the file was loaded. The chunks are
// replaced whole, not merged, so the values of PrepareDefaults do not fill gaps in a loaded save:
// a missing "day" reads as the tag fallback 0, not as the 1 that a new game gets.
SaveDataV2::SaveDataV2(SaveFile& saveFile) : SaveDataV2() {
    // An unloaded file is not an error. The object keeps the defaults and the initial value of
    // isFirstTimePlayer, and acts as a new game.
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

// Gives a new game its starting values through the ordinary setters, so they land under the same
// keys that the getters read. The country locations, unlocked maps and daily mission flags have
// three entries each; keep their lengths in step when adding one. The current location repeats the
// first entry of the location list.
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

// Turns each saved aircraft into a status object filed under its id. The chunk itself is not kept:
// GetAircraftSaveData builds it anew from aircraftSaves. The local pointer keeps the children
// alive while the loop reads them by reference.
void SaveDataV2::LoadAircraftData(SaveFile& saveFile) {
    std::shared_ptr<NbtCompound> aircraftData = ChunkOrEmpty(saveFile, "aircraftData");
    for (const Engine::NbtChild& child : aircraftData->Children()) {
        const NbtCompound& saved = child->As<NbtCompound>();
        auto status = std::make_shared<AircraftSaveStatus>();
        status->SetSaveData(saved);
        // The id is read from the tag and not from the compound's name, which holds a display
        // name. With no id there is no key to file the status under, so a single such aircraft
        // ends the whole load with an exception, which also leaves the constructor.
        std::optional<std::int32_t> id = saved.GetValue<Engine::NbtInt>("id");
        if (!id) {
            throw Engine::NbtError(fmt::format("The saved aircraft {} has no tag 'id'", saved.Describe()));
        }
        aircraftSaves.Put(*id, std::move(status));
    }
}

// Packs the statuses into a new chunk, using the aircraft name as the key inside it and carrying
// the id along as a tag. Although const, it can change a status: a name filled in below is written
// to the shared object and remains after the call.
std::shared_ptr<NbtCompound> SaveDataV2::GetAircraftSaveData() const {
    auto aircraftData = std::make_shared<NbtCompound>("aircraftData");
    for (const auto& [id, status] : aircraftSaves.Entries()) {
        // The name has to be settled before the lookup and before GetSaveData, since both come
        // after it. An aircraft with id 7 and no name becomes "legacy_aircraft_7", and because ids
        // are distinct keys, two unnamed aircraft do not clash with each other.
        if (status->name.empty()) {
            // An old save's aircraft that the library no longer has: kept under a name of its own, so it neither
            // blocks the save nor gets lost.
            status->name = fmt::format("legacy_aircraft_{}", id);
            Engine::Log::Warning(fmt::format("The aircraft status filed under id {} has no name and is saved as \"{}\"",
                                             id, status->name));
        }
        // Of two aircraft with the same name, the one that comes first in the order of Entries is
        // kept. The other is missing from this chunk but stays in aircraftSaves, so it can still
        // be saved later under another name.
        if (std::shared_ptr<NbtCompound> taken = aircraftData->Get<NbtCompound>(status->name)) {
            Engine::Log::Warning(fmt::format("Aircraft {} and {} are both named \"{}\"; only aircraft {} is saved", id,
                                             taken->GetInt("id"), status->name, taken->GetInt("id")));
            continue;
        }
        std::shared_ptr<NbtCompound> saved = status->GetSaveData();
        // LoadAircraftData refuses an aircraft without this tag, so it is added for each one. The
        // duplicate warning above also reads it back from the aircraft that was stored first.
        saved->SetInt("id", id);
        aircraftData->Add(std::move(saved));
    }
    return aircraftData;
}

// Five chunks are handed over as the pointers this object goes on using, while the aircraft chunk
// is built at this moment from aircraftSaves. Call SaveAircraftStatus and SaveMapStatus beforehand
// so that their data is part of what is stored.
void SaveDataV2::StoreCoreChunks(SaveFile& saveFile) {
    saveFile.Add(mapData);
    saveFile.Add(playerData);
    saveFile.Add(taskData);
    saveFile.Add(miscData);
    saveFile.Add(settingsData);
    saveFile.Add(GetAircraftSaveData());
}

// Stores the core chunks alone. The season pass, shop and quest chunks held by this object are not
// written by this method.
void SaveDataV2::StoreSaveData(SaveFile& saveFile) {
    StoreCoreChunks(saveFile);
}

// Replaces all three at once and takes them as they come, without the name check that the single
// setters below perform. A null argument therefore clears the matching chunk pointer.
void SaveDataV2::SetExtraChunks(std::shared_ptr<NbtCompound> seasonPass, std::shared_ptr<NbtCompound> shop,
                                std::shared_ptr<NbtCompound> quests) {
    seasonPassData = std::move(seasonPass);
    shopData = std::move(shop);
    questsData = std::move(quests);
}

// The four methods from here to GetCurrency throw, so a caller holding a format 2 view gets an
// error and not a null chunk or a zero balance that could pass for real data.
std::shared_ptr<NbtCompound> SaveDataV2::DailyTaskData() const {
    throw Ovreline::Core::Exceptions::GameException(
        "Save format 2 keeps no daily tasks: DailyTaskData needs a view of format 3 or later");
}
void SaveDataV2::SetDailyTaskData(std::shared_ptr<NbtCompound>) {
    throw Ovreline::Core::Exceptions::GameException(
        "Save format 2 keeps no daily tasks: SetDailyTaskData needs a view of format 3 or later");
}
// Money in this format consists of separate player tags, reached through SetCash and
// SetLegacyTokens, with no store keyed by currency type.
void SaveDataV2::SaveCurrency(Source::Tools::CurrencyType, std::int32_t) {
    throw Ovreline::Core::Exceptions::GameException(
        "Save format 2 keeps no currencies: SaveCurrency needs a view of format 3 or later");
}
std::int32_t SaveDataV2::GetCurrency(Source::Tools::CurrencyType) const {
    throw Ovreline::Core::Exceptions::GameException(
        "Save format 2 keeps no currencies: GetCurrency needs a view of format 3 or later");
}

void SaveDataV2::SetSeasonPassData(std::shared_ptr<NbtCompound> value) {
    // The name check has to come before the move, which leaves value null. The same order applies
    // to the other chunk setters below.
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
// Swaps the whole map chunk, so the unlocked maps, gifts, package lists and saved route progress
// all change together. Dates that belong to those lists live in the task and misc chunks and stay
// as they were.
void SaveDataV2::SetMapData(std::shared_ptr<NbtCompound> value) {
    SaveTags::RequireName(value, "mapData", "SetMapData");
    mapData = std::move(value);
}
void SaveDataV2::SetSettingsData(std::shared_ptr<NbtCompound> value) {
    // The chunk is named "playerPrefs" although the member is called settingsData; the
    // constructors use the same name, and the three must agree.
    SaveTags::RequireName(value, "playerPrefs", "SetSettingsData");
    settingsData = std::move(value);
}

// Connects an aircraft with its saved status, or with a starting status if none is filed under its
// id. A starting status is not put into aircraftSaves here, so the aircraft is absent from the
// stored data until SaveAircraftStatus is called for it.
void SaveDataV2::RestoreSavedAircraftStatus(ISaveableAircraft& ad, IAircraftLevelUp& gameMode) {
    if (std::shared_ptr<AircraftSaveStatus> status = aircraftSaves.Find(ad.Id())) {
        // Set before the adjustments below, because HandleAircraftLevelUp receives the aircraft
        // and not the status. The blueprint change is made on the same shared object that the
        // aircraft was given.
        ad.SetSavedState(status);
        // The aircraft with id 1 ends up with a blueprint whatever the save says.
        if (ad.Id() == 1 && !status->hasBlueprint) {
            status->hasBlueprint = true;
        }
        // Brings an unlocked aircraft out of level 0 or below: a save with isUnlocked true and
        // currentLevel 0 triggers a level-up, while one at level 1 is left alone.
        if (status->isUnlocked && status->currentLevel <= 0) {
            gameMode.HandleAircraftLevelUp(ad, false);
        }
        return;
    }
    auto fresh = std::make_shared<AircraftSaveStatus>();
    // An aircraft that starts unlocked begins at level 1, so it would not meet the level-up
    // condition above on the next restore. It is given a blueprint exactly when it requires one.
    // Any other aircraft keeps the default values of a new status.
    if (ad.StartUnlocked()) {
        fresh->currentLevel = 1;
        fresh->isUnlocked = true;
        fresh->hasBlueprint = ad.RequireBlueprint();
    }
    ad.SetSavedState(std::move(fresh));
}

// Files the aircraft's current status under its id. The aircraft must already hold a status,
// normally from RestoreSavedAircraftStatus; the assert checks this in builds without NDEBUG.
void SaveDataV2::SaveAircraftStatus(ISaveableAircraft& ad) {
    std::shared_ptr<AircraftSaveStatus> status = ad.SavedState();
    assert(status && "an aircraft definition always holds a status");
    // Refreshed on each save because GetAircraftSaveData uses the name as the key in the stored
    // chunk. A renamed aircraft is thus stored under its present name, while its id still links it
    // to its status.
    status->name = std::string(ad.DisplayName());
    aircraftSaves.Put(ad.Id(), std::move(status));
}

// A map's progress is a compound inside the map chunk, next to tags such as "unlockedMaps", so a
// map id must not equal one of those keys. A map without saved progress is left untouched.
void SaveDataV2::RestoreSavedMapStatus(ISaveableMap& map) {
    if (std::shared_ptr<NbtCompound> saved = mapData->Get<NbtCompound>(map.MapId())) {
        map.RestoreRouteProgress(*saved);
    }
}

void SaveDataV2::SaveMapStatus(ISaveableMap& map) {
    std::shared_ptr<NbtCompound> routes = map.StoreRouteProgress();
    // Set takes no key, so the compound has to carry the map id as its name before it is added;
    // RestoreSavedMapStatus looks it up by that same id.
    routes->SetName(map.MapId());
    mapData->Set(std::move(routes));
}

// The pattern of the simple getters below: resolve the chunk, then let the type of the fallback
// select the reader. Nothing is cached, so a getter sees the latest write to the chunk.
float SaveDataV2::MilesTraveled() const {
    return GetTag(ChunkFor(Tags::MilesTraveled.chunk), Tags::MilesTraveled.key, Tags::MilesTraveled.fallback);
}
// Setters name the tag type explicitly, as there is no fallback argument to deduce it from. They
// change the chunk in memory; the save file receives it in StoreCoreChunks.
void SaveDataV2::SetMilesTraveled(float value) {
    SetTag<float>(ChunkFor(Tags::MilesTraveled.chunk), Tags::MilesTraveled.key, value);
}
std::optional<std::string> SaveDataV2::AirlineName() const {
    return GetTag(ChunkFor(Tags::AirlineName.chunk), Tags::AirlineName.key, Tags::AirlineName.fallback);
}
void SaveDataV2::SetAirlineName(const std::optional<std::string>& value) {
    SetTag<std::optional<std::string>>(ChunkFor(Tags::AirlineName.chunk), Tags::AirlineName.key, value);
}
std::optional<std::string> SaveDataV2::AirlineIcon() const {
    return GetTag(ChunkFor(Tags::AirlineIcon.chunk), Tags::AirlineIcon.key, Tags::AirlineIcon.fallback);
}
void SaveDataV2::SetAirlineIcon(const std::optional<std::string>& value) {
    SetTag<std::optional<std::string>>(ChunkFor(Tags::AirlineIcon.chunk), Tags::AirlineIcon.key, value);
}
std::optional<std::string> SaveDataV2::AirlineIconColor() const {
    return GetTag(ChunkFor(Tags::AirlineIconColor.chunk), Tags::AirlineIconColor.key, Tags::AirlineIconColor.fallback);
}
void SaveDataV2::SetAirlineIconColor(const std::optional<std::string>& value) {
    SetTag<std::optional<std::string>>(ChunkFor(Tags::AirlineIconColor.chunk), Tags::AirlineIconColor.key, value);
}
std::optional<std::string> SaveDataV2::CurrentLocation() const {
    return GetTag(ChunkFor(Tags::CurrentLocation.chunk), Tags::CurrentLocation.key, Tags::CurrentLocation.fallback);
}
void SaveDataV2::SetCurrentLocation(const std::optional<std::string>& value) {
    SetTag<std::optional<std::string>>(ChunkFor(Tags::CurrentLocation.chunk), Tags::CurrentLocation.key, value);
}
std::int32_t SaveDataV2::SuccessfulFlights() const {
    return GetTag(ChunkFor(Tags::SuccessfulFlights.chunk), Tags::SuccessfulFlights.key,
                  Tags::SuccessfulFlights.fallback);
}
void SaveDataV2::SetSuccessfulFlights(std::int32_t value) {
    SetTag<std::int32_t>(ChunkFor(Tags::SuccessfulFlights.chunk), Tags::SuccessfulFlights.key, value);
}
std::int32_t SaveDataV2::WaterLands() const {
    return GetTag(ChunkFor(Tags::WaterLands.chunk), Tags::WaterLands.key, Tags::WaterLands.fallback);
}
void SaveDataV2::SetWaterLands(std::int32_t value) {
    SetTag<std::int32_t>(ChunkFor(Tags::WaterLands.chunk), Tags::WaterLands.key, value);
}
std::int32_t SaveDataV2::CompletedDailyTasks() const {
    return GetTag(ChunkFor(Tags::CompletedDailyTasks.chunk), Tags::CompletedDailyTasks.key,
                  Tags::CompletedDailyTasks.fallback);
}
void SaveDataV2::SetCompletedDailyTasks(std::int32_t value) {
    SetTag<std::int32_t>(ChunkFor(Tags::CompletedDailyTasks.chunk), Tags::CompletedDailyTasks.key, value);
}
std::optional<std::string> SaveDataV2::CurrentMap() const {
    return GetTag(ChunkFor(Tags::CurrentMap.chunk), Tags::CurrentMap.key, Tags::CurrentMap.fallback);
}
void SaveDataV2::SetCurrentMap(const std::optional<std::string>& value) {
    SetTag<std::optional<std::string>>(ChunkFor(Tags::CurrentMap.chunk), Tags::CurrentMap.key, value);
}
std::int32_t SaveDataV2::Day() const {
    return GetTag(ChunkFor(Tags::Day.chunk), Tags::Day.key, Tags::Day.fallback);
}
void SaveDataV2::SetDay(std::int32_t value) {
    SetTag<std::int32_t>(ChunkFor(Tags::Day.chunk), Tags::Day.key, value);
}
bool SaveDataV2::DayTime() const {
    return GetTag(ChunkFor(Tags::DayTime.chunk), Tags::DayTime.key, Tags::DayTime.fallback);
}
void SaveDataV2::SetDayTime(bool value) {
    SetTag<bool>(ChunkFor(Tags::DayTime.chunk), Tags::DayTime.key, value);
}
// Returns an optional while the setter takes a plain vector: a list may be absent from an older
// save, but this class offers no way to set it back to absent.
std::optional<std::vector<bool>> SaveDataV2::UnlockedMaps() const {
    return GetTag(ChunkFor(Tags::UnlockedMaps.chunk), Tags::UnlockedMaps.key, Tags::UnlockedMaps.fallback);
}
void SaveDataV2::SetUnlockedMaps(const std::vector<bool>& value) {
    SetTag<std::optional<std::vector<bool>>>(ChunkFor(Tags::UnlockedMaps.chunk), Tags::UnlockedMaps.key, value);
}
std::optional<std::vector<bool>> SaveDataV2::GiftOpened() const {
    return GetTag(ChunkFor(Tags::GiftOpened.chunk), Tags::GiftOpened.key, Tags::GiftOpened.fallback);
}
void SaveDataV2::SetGiftOpened(const std::vector<bool>& value) {
    SetTag<std::optional<std::vector<bool>>>(ChunkFor(Tags::GiftOpened.chunk), Tags::GiftOpened.key, value);
}
std::optional<std::vector<std::string>> SaveDataV2::LocationsDailyMissions() const {
    return GetTag(ChunkFor(Tags::LocationsDailyMissions.chunk), Tags::LocationsDailyMissions.key,
                  Tags::LocationsDailyMissions.fallback);
}
void SaveDataV2::SetLocationsDailyMissions(const std::vector<std::string>& value) {
    SetTag<std::optional<std::vector<std::string>>>(ChunkFor(Tags::LocationsDailyMissions.chunk),
                                                    Tags::LocationsDailyMissions.key, value);
}
// The date is in the task chunk, but the locations and flags of the daily missions are in the map
// chunk. Replacing the map chunk therefore leaves this date unchanged.
DateTime SaveDataV2::DateOfLastDailyMission() const {
    return GetTag(ChunkFor(Tags::DateOfLastDailyMission.chunk), Tags::DateOfLastDailyMission.key,
                  Tags::DateOfLastDailyMission.fallback);
}
void SaveDataV2::SetDateOfLastDailyMission(DateTime value) {
    SetTag<DateTime>(ChunkFor(Tags::DateOfLastDailyMission.chunk), Tags::DateOfLastDailyMission.key, value);
}
// A missing list and an empty one both come back as an empty vector, so callers need no null check
// but cannot tell the two apart.
std::vector<std::string> SaveDataV2::CurrentAircraftPackages() const {
    return GetTag(ChunkFor(Tags::CurrentAircraftPackages.chunk), Tags::CurrentAircraftPackages.key,
                  Tags::CurrentAircraftPackages.fallback);
}
void SaveDataV2::SetCurrentAircraftPackages(const std::vector<std::string>& value) {
    SetTag<std::vector<std::string>>(ChunkFor(Tags::CurrentAircraftPackages.chunk), Tags::CurrentAircraftPackages.key,
                                     value);
}
std::vector<bool> SaveDataV2::AircraftPackagesBought() const {
    return GetTag(ChunkFor(Tags::AircraftPackagesBought.chunk), Tags::AircraftPackagesBought.key,
                  Tags::AircraftPackagesBought.fallback);
}
void SaveDataV2::SetAircraftPackagesBought(const std::vector<bool>& value) {
    SetTag<std::vector<bool>>(ChunkFor(Tags::AircraftPackagesBought.chunk), Tags::AircraftPackagesBought.key, value);
}
DateTime SaveDataV2::DateOfLastAircraftPackageGeneration() const {
    return GetTag(ChunkFor(Tags::DateOfLastAircraftPackageGeneration.chunk),
                  Tags::DateOfLastAircraftPackageGeneration.key, Tags::DateOfLastAircraftPackageGeneration.fallback);
}
void SaveDataV2::SetDateOfLastAircraftPackageGeneration(DateTime value) {
    SetTag<DateTime>(ChunkFor(Tags::DateOfLastAircraftPackageGeneration.chunk),
                     Tags::DateOfLastAircraftPackageGeneration.key, value);
}
DateTime SaveDataV2::DateOfFreeCrateGeneration() const {
    return GetTag(ChunkFor(Tags::DateOfFreeCrateGeneration.chunk), Tags::DateOfFreeCrateGeneration.key,
                  Tags::DateOfFreeCrateGeneration.fallback);
}
void SaveDataV2::SetDateOfFreeCrateGeneration(DateTime value) {
    SetTag<DateTime>(ChunkFor(Tags::DateOfFreeCrateGeneration.chunk), Tags::DateOfFreeCrateGeneration.key, value);
}
bool SaveDataV2::IsFreeCrateClaimed() const {
    return GetTag(ChunkFor(Tags::IsFreeCrateClaimed.chunk), Tags::IsFreeCrateClaimed.key,
                  Tags::IsFreeCrateClaimed.fallback);
}
void SaveDataV2::SetIsFreeCrateClaimed(bool value) {
    SetTag<bool>(ChunkFor(Tags::IsFreeCrateClaimed.chunk), Tags::IsFreeCrateClaimed.key, value);
}
std::int32_t SaveDataV2::AvailableFreeCrates() const {
    return GetTag(ChunkFor(Tags::AvailableFreeCrates.chunk), Tags::AvailableFreeCrates.key,
                  Tags::AvailableFreeCrates.fallback);
}
void SaveDataV2::SetAvailableFreeCrates(std::int32_t value) {
    SetTag<std::int32_t>(ChunkFor(Tags::AvailableFreeCrates.chunk), Tags::AvailableFreeCrates.key, value);
}
std::vector<std::string> SaveDataV2::CompletedTutorials() const {
    return GetTag(ChunkFor(Tags::CompletedTutorials.chunk), Tags::CompletedTutorials.key,
                  Tags::CompletedTutorials.fallback);
}
void SaveDataV2::SetCompletedTutorials(const std::vector<std::string>& value) {
    SetTag<std::vector<std::string>>(ChunkFor(Tags::CompletedTutorials.chunk), Tags::CompletedTutorials.key, value);
}
std::int32_t SaveDataV2::Stars() const {
    return GetTag(ChunkFor(Tags::Stars.chunk), Tags::Stars.key, Tags::Stars.fallback);
}
void SaveDataV2::SetStars(std::int32_t value) {
    SetTag<std::int32_t>(ChunkFor(Tags::Stars.chunk), Tags::Stars.key, value);
}
bool SaveDataV2::Reviewed() const {
    return GetTag(ChunkFor(Tags::Reviewed.chunk), Tags::Reviewed.key, Tags::Reviewed.fallback);
}
void SaveDataV2::SetReviewed(bool value) {
    SetTag<bool>(ChunkFor(Tags::Reviewed.chunk), Tags::Reviewed.key, value);
}
std::int32_t SaveDataV2::Cash() const {
    return GetTag(ChunkFor(Tags::Cash.chunk), Tags::Cash.key, Tags::Cash.fallback);
}
void SaveDataV2::SetCash(std::int32_t value) {
    SetTag<std::int32_t>(ChunkFor(Tags::Cash.chunk), Tags::Cash.key, value);
}
std::int32_t SaveDataV2::LegacyTokens() const {
    return GetTag(ChunkFor(Tags::LegacyTokens.chunk), Tags::LegacyTokens.key, Tags::LegacyTokens.fallback);
}
void SaveDataV2::SetLegacyTokens(std::int32_t value) {
    SetTag<std::int32_t>(ChunkFor(Tags::LegacyTokens.chunk), Tags::LegacyTokens.key, value);
}
std::int32_t SaveDataV2::CollectionPower() const {
    return GetTag(ChunkFor(Tags::CollectionPower.chunk), Tags::CollectionPower.key, Tags::CollectionPower.fallback);
}
void SaveDataV2::SetCollectionPower(std::int32_t value) {
    SetTag<std::int32_t>(ChunkFor(Tags::CollectionPower.chunk), Tags::CollectionPower.key, value);
}
// Stored apart from DayTime and not derived from it. Setting one does not update the other, so
// code that switches between them has to write both.
bool SaveDataV2::NightTime() const {
    return GetTag(ChunkFor(Tags::NightTime.chunk), Tags::NightTime.key, Tags::NightTime.fallback);
}
void SaveDataV2::SetNightTime(bool value) {
    SetTag<bool>(ChunkFor(Tags::NightTime.chunk), Tags::NightTime.key, value);
}
bool SaveDataV2::HasInstantRepair() const {
    return GetTag(ChunkFor(Tags::HasInstantRepair.chunk), Tags::HasInstantRepair.key, Tags::HasInstantRepair.fallback);
}
void SaveDataV2::SetHasInstantRepair(bool value) {
    SetTag<bool>(ChunkFor(Tags::HasInstantRepair.chunk), Tags::HasInstantRepair.key, value);
}
bool SaveDataV2::HasDoubleCash() const {
    return GetTag(ChunkFor(Tags::HasDoubleCash.chunk), Tags::HasDoubleCash.key, Tags::HasDoubleCash.fallback);
}
void SaveDataV2::SetHasDoubleCash(bool value) {
    SetTag<bool>(ChunkFor(Tags::HasDoubleCash.chunk), Tags::HasDoubleCash.key, value);
}
std::optional<std::vector<std::string>> SaveDataV2::LocationsInCountries() const {
    return GetTag(ChunkFor(Tags::LocationsInCountries.chunk), Tags::LocationsInCountries.key,
                  Tags::LocationsInCountries.fallback);
}
void SaveDataV2::SetLocationsInCountries(const std::vector<std::string>& value) {
    SetTag<std::optional<std::vector<std::string>>>(ChunkFor(Tags::LocationsInCountries.chunk),
                                                    Tags::LocationsInCountries.key, value);
}
std::optional<std::vector<bool>> SaveDataV2::GenerateDailyMission() const {
    return GetTag(ChunkFor(Tags::GenerateDailyMission.chunk), Tags::GenerateDailyMission.key,
                  Tags::GenerateDailyMission.fallback);
}
void SaveDataV2::SetGenerateDailyMission(const std::vector<bool>& value) {
    SetTag<std::optional<std::vector<bool>>>(ChunkFor(Tags::GenerateDailyMission.chunk), Tags::GenerateDailyMission.key,
                                             value);
}
DateTime SaveDataV2::DateOfLastTaskReset() const {
    return GetTag(ChunkFor(Tags::DateOfLastTaskReset.chunk), Tags::DateOfLastTaskReset.key,
                  Tags::DateOfLastTaskReset.fallback);
}
void SaveDataV2::SetDateOfLastTaskReset(DateTime value) {
    SetTag<DateTime>(ChunkFor(Tags::DateOfLastTaskReset.chunk), Tags::DateOfLastTaskReset.key, value);
}
bool SaveDataV2::BoughtGigaBundle() const {
    return GetTag(ChunkFor(Tags::BoughtGigaBundle.chunk), Tags::BoughtGigaBundle.key, Tags::BoughtGigaBundle.fallback);
}
void SaveDataV2::SetBoughtGigaBundle(bool value) {
    SetTag<bool>(ChunkFor(Tags::BoughtGigaBundle.chunk), Tags::BoughtGigaBundle.key, value);
}
bool SaveDataV2::BoughtMegaBundle() const {
    return GetTag(ChunkFor(Tags::BoughtMegaBundle.chunk), Tags::BoughtMegaBundle.key, Tags::BoughtMegaBundle.fallback);
}
void SaveDataV2::SetBoughtMegaBundle(bool value) {
    SetTag<bool>(ChunkFor(Tags::BoughtMegaBundle.chunk), Tags::BoughtMegaBundle.key, value);
}
bool SaveDataV2::BoughtNoAdsOffer() const {
    return GetTag(ChunkFor(Tags::BoughtNoAdsOffer.chunk), Tags::BoughtNoAdsOffer.key, Tags::BoughtNoAdsOffer.fallback);
}
void SaveDataV2::SetBoughtNoAdsOffer(bool value) {
    SetTag<bool>(ChunkFor(Tags::BoughtNoAdsOffer.chunk), Tags::BoughtNoAdsOffer.key, value);
}
// The key is built as a temporary string that lives until the call has finished, which is long
// enough for the string_view parameter of GetTag. The empty optional passed last only selects the
// string branch.
std::optional<std::string> SaveDataV2::TaskTag(int slot) const {
    return GetTag(ChunkFor(Tags::TaskTag.chunk), SlotKey(Tags::TaskTag.prefix, slot, Tags::TaskTag.suffix),
                  std::optional<std::string>{});
}
void SaveDataV2::SetTaskTag(int slot, const std::optional<std::string>& value) {
    SetTag<std::optional<std::string>>(ChunkFor(Tags::TaskTag.chunk),
                                       SlotKey(Tags::TaskTag.prefix, slot, Tags::TaskTag.suffix), value);
}
bool SaveDataV2::TaskCompleted(int slot) const {
    return GetTag(ChunkFor(Tags::TaskCompleted.chunk),
                  SlotKey(Tags::TaskCompleted.prefix, slot, Tags::TaskCompleted.suffix), bool{});
}
void SaveDataV2::SetTaskCompleted(int slot, bool value) {
    SetTag<bool>(ChunkFor(Tags::TaskCompleted.chunk),
                 SlotKey(Tags::TaskCompleted.prefix, slot, Tags::TaskCompleted.suffix), value);
}
// Unlike in the two slot getters above, the last argument matters here as a value: a slot whose
// stage was never written reads as 0.
std::int32_t SaveDataV2::CurrStageTask(int slot) const {
    return GetTag(ChunkFor(Tags::CurrStageTask.chunk),
                  SlotKey(Tags::CurrStageTask.prefix, slot, Tags::CurrStageTask.suffix), std::int32_t{});
}
void SaveDataV2::SetCurrStageTask(int slot, std::int32_t value) {
    SetTag<std::int32_t>(ChunkFor(Tags::CurrStageTask.chunk),
                         SlotKey(Tags::CurrStageTask.prefix, slot, Tags::CurrStageTask.suffix), value);
}

} // namespace Source::Saves::Data
