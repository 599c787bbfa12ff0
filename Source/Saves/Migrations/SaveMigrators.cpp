/*
 * Brings a save forward one format at a time: the legacy record to 1, then 1 to 2, 2 to 3 and 3 to
 * 4. Every step first narrows the data to the one view it understands, builds a fresh target,
 * copies or reshapes the values into it and returns it, so the output of one step is the input of
 * the next. Some compounds pass from source to target instead of being rebuilt, and the last step
 * also takes tags out of its source, so a source should not be used once its step has run.
 */
#include "Source/Saves/Migrations/SaveMigrators.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/Nbt/NbtList.h"
#include "Engine/Device/StoredSettings.h"
#include "Source/Saves/Data/LegacySaveData.h"
#include "Source/Saves/Data/SaveDataV1.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Data/SaveTags.h"
#include "Source/Saves/Migrations/SaveMigrationException.h"

#include <algorithm>
#include <fmt/format.h>

namespace Source::Saves::Migrations {

using Engine::NbtCompound;
using Source::Saves::Data::ISaveData;
using Source::Saves::Data::SaveDataV1;
using Source::Saves::Data::SaveDataV2;
using Source::Saves::Data::SaveDataV3;
using Source::Saves::Data::SaveDataV4;
using Source::Saves::Data::SaveTags;
using Source::Tools::CurrencyType;

namespace {

/// The source as the view the step reads, or SaveMigrationException naming what came instead.
template <class View>
View& Expect(const std::shared_ptr<ISaveData>& source, std::string_view expected) {
    // The cast of a null pointer gives null, so missing data and a view of another format both end
    // in the exception below, which says "no data" for the former. The reference returned stays
    // good only as long as the caller's shared pointer holds the view.
    auto* view = dynamic_cast<View*>(source.get());
    if (view == nullptr) {
        throw SaveMigrationException(fmt::format("Migration Version Mismatch. Expected {} format but received {}",
                                                 expected, source ? source->TypeName() : "no data"));
    }
    return *view;
}

/// Entry `index` of the format-1 upgrades; a missing list or entry is an upgrade not bought.
bool Upgrade(const SaveDataV1& source, std::size_t index) {
    std::optional<std::vector<bool>> upgrades = source.UnlockedUpgrades();
    // The size is tested before the entry is read, because indexing past the end is undefined.
    // With a list of one entry, index 0 is read and index 1 gives false.
    return upgrades && upgrades->size() > index && (*upgrades)[index];
}

/// The values every step carries first, in the order that fixes their tags' order.
template <class From, class To>
void CopyAirline(const From& source, To& target) {
    target.SetMilesTraveled(source.MilesTraveled());
    target.SetAirlineName(source.AirlineName());
    target.SetCurrentLocation(source.CurrentLocation());
    target.SetCurrentMap(source.CurrentMap());
}

/// The unlocked maps and the daily gift's lists, each read whole before it is written.
template <class From, class To>
void CopyMapLists(const From& source, To& target) {
    // A list the source lacks is not written at all, so the target is not given an empty one in
    // its place.
    if (auto maps = source.UnlockedMaps()) {
        target.SetUnlockedMaps(*maps);
    }
    if (auto gifts = source.GiftOpened()) {
        target.SetGiftOpened(*gifts);
    }
    if (auto missions = source.LocationsDailyMissions()) {
        target.SetLocationsDailyMissions(*missions);
    }
}

bool Blank(const std::optional<std::string>& text) {
    // An empty string counts as blank too, since all_of holds for an empty range. The lambda takes
    // an unsigned char because isspace is undefined for negative values, which a plain char can
    // have for bytes outside ASCII.
    return !text || std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

std::shared_ptr<ISaveData> LegacyToV1Migrator::Migrate(std::shared_ptr<ISaveData> data) {
    // The record is borrowed from the view in `data`, which this call keeps alive until the end.
    // The single values are written first, the lists after them and the aircraft last.
    const Source::Saves::Legacy::LegacySaveRecord& record =
        Expect<Source::Saves::Data::LegacySaveData>(data, "legacy").Record();
    auto target = std::make_shared<SaveDataV1>();
    target->SetMilesTraveled(record.milesTraveled);
    target->SetAirlineName(record.airlineName);
    target->SetCurrentLocation(record.currentLocation);
    target->SetCurrentMap(record.currentMap);
    target->SetCash(record.tokens);
    target->SetDay(record.day);
    target->SetDayTime(record.dayTime);
    target->SetNightTime(record.nightTime);
    target->SetDateOfLastDailyMission(Engine::DateTime::FromBinary(record.dateOfLastDailyMission));
    target->SetStars(record.stars);
    target->SetDateOfLastTaskReset(Engine::DateTime::FromBinary(record.dateOfLastTaskReset));
    // One loop per field writes all tags, then all completion flags, then all stages. A single
    // loop over the slots would interleave the three fields and so change the order of writing.
    // Slots count from 1 in the view and from 0 in the record.
    for (int slot = 1; slot <= 3; ++slot) {
        target->SetTaskTag(slot, record.taskTags[slot - 1]);
    }
    for (int slot = 1; slot <= 3; ++slot) {
        target->SetTaskCompleted(slot, record.tasksCompleted[slot - 1]);
    }
    for (int slot = 1; slot <= 3; ++slot) {
        target->SetCurrStageTask(slot, record.currStageTasks[slot - 1]);
    }
    target->SetReviewed(record.reviewed);
    target->SetBoughtGigaBundle(record.boughtGigaBundle);
    target->SetBoughtMegaBundle(record.boughtMegaBundle);
    target->SetUnlockedMaps(record.unlockedMaps);
    target->SetUnlockedUpgrades(record.unlockedUpgrades);
    target->SetLocationsInCountries(record.locationsInCountries);
    target->SetGenerateDailyMission(record.generateDailyMission);
    target->SetGiftOpened(record.giftOpened);
    target->SetLocationsDailyMissions(record.locationsDailyMissions);

    // Guards against lists of unequal length: an index past the end reads as false where plain
    // indexing would be undefined.
    auto flag = [](const std::vector<bool>& list, std::size_t i) { return i < list.size() && list[i]; };
    // The crash dates alone decide how many aircraft are made; entries that other lists have
    // beyond that number are ignored. With three dates and unlocked flags {false, true}, ids 1 and
    // 2 come out owned at level 1, and id 3 unowned at level 0.
    for (std::size_t i = 0; i < record.datesOfCrashes.size(); ++i) {
        auto status = std::make_shared<Source::Saves::Data::AircraftSaveStatus>();
        const bool owned = i == 0 || flag(record.unlockedAircraft, i);
        // Without a fuel entry the status keeps the fuel it was constructed with.
        if (i < record.currentFuel.size()) {
            status->currentFuel = record.currentFuel[i];
        }
        status->currentLevel = owned ? 1 : 0;
        status->engineFail = flag(record.engineFails, i);
        status->flapsFail = flag(record.flapFails, i);
        status->gearFail = flag(record.gearFails, i);
        status->isUnlocked = owned;
        status->hasBlueprint = owned;
        // The crash date stays in its packed integer form, unlike the two dates above, which go
        // through FromBinary.
        status->dateOfCrash = record.datesOfCrashes[i];
        target->SaveAircraftStatus(std::move(status), static_cast<std::int32_t>(i + 1));
    }
    return target;
}

std::shared_ptr<ISaveData> V1ToV2Migrator::Migrate(std::shared_ptr<ISaveData> data) {
    const SaveDataV1& source = Expect<SaveDataV1>(data, "v1");
    auto target = std::make_shared<SaveDataV2>();
    CopyAirline(source, *target);
    target->SetCash(source.Cash());
    // Takes the source's cash, not the target's, because the target's may be raised further down.
    // The step to format 3 works out its tokens from this unraised value.
    target->SetLegacyTokens(source.Cash());
    target->SetDay(source.Day());
    target->SetDayTime(source.DayTime());
    target->SetNightTime(source.NightTime());
    target->SetDateOfLastDailyMission(source.DateOfLastDailyMission());
    target->SetStars(source.Stars());
    target->SetDateOfLastTaskReset(source.DateOfLastTaskReset());
    target->SetTask1Tag(source.TaskTag(1));
    target->SetTask2Tag(source.TaskTag(2));
    target->SetTask3Tag(source.TaskTag(3));
    target->SetTask1Completed(source.TaskCompleted(1));
    target->SetTask2Completed(source.TaskCompleted(2));
    target->SetTask3Completed(source.TaskCompleted(3));
    target->SetCurrStageTask1(source.CurrStageTask(1));
    target->SetCurrStageTask2(source.CurrStageTask(2));
    target->SetCurrStageTask3(source.CurrStageTask(3));
    target->SetReviewed(source.Reviewed());
    target->SetBoughtGigaBundle(source.BoughtGigaBundle());
    target->SetBoughtMegaBundle(source.BoughtMegaBundle());
    // The format-1 list has no names, only positions: entry 1 is the double cash and entry 0 the
    // instant repair. Swapping the indexes would give players the upgrade they did not buy.
    target->SetHasDoubleCash(Upgrade(source, 1));
    target->SetHasInstantRepair(Upgrade(source, 0));
    // The bonus is added, not used as a floor: 0 becomes 600 and 599 becomes 1199, while 600 stays
    // 600.
    if (target->Cash() < 600) {
        target->SetCash(target->Cash() + 600);
    }
    if (auto maps = source.UnlockedMaps()) {
        target->SetUnlockedMaps(*maps);
    }
    if (auto locations = source.LocationsInCountries()) {
        target->SetLocationsInCountries(*locations);
    }
    if (auto generate = source.GenerateDailyMission()) {
        target->SetGenerateDailyMission(*generate);
    }
    if (auto gifts = source.GiftOpened()) {
        target->SetGiftOpened(*gifts);
    }
    if (auto missions = source.LocationsDailyMissions()) {
        target->SetLocationsDailyMissions(*missions);
    }
    // The aircraft statuses are handed over as one block; nothing in them is converted in this
    // step.
    target->SetAircraftSaves(source.AircraftSaves());
    return target;
}

std::shared_ptr<ISaveData> V2ToV3Migrator::Migrate(std::shared_ptr<ISaveData> data) {
    const SaveDataV2& source = Expect<SaveDataV2>(data, "v2");
    auto target = std::make_shared<SaveDataV3>();
    CopyAirline(source, *target);
    target->SetDay(source.Day());
    target->SetDayTime(source.DayTime());
    target->SetNightTime(source.NightTime());
    target->SetDateOfLastDailyMission(source.DateOfLastDailyMission());
    target->SetStars(source.Stars());
    target->SetReviewed(source.Reviewed());
    target->SetBoughtGigaBundle(source.BoughtGigaBundle());
    target->SetBoughtMegaBundle(source.BoughtMegaBundle());
    target->SetHasDoubleCash(source.HasDoubleCash());
    target->SetHasInstantRepair(source.HasInstantRepair());

    target->SaveCurrency(CurrencyType::Cash, source.Cash());
    target->SaveCurrency(CurrencyType::CollectionPower, source.CollectionPower());
    // Follows on from the step before: a format-1 cash of 120 arrives here as cash 720 and legacy
    // tokens 120, and leaves as cash 720 and tokens 170.
    target->SaveCurrency(CurrencyType::Tokens, source.LegacyTokens() + 50);

    auto dailyTasks = std::make_shared<NbtCompound>("dailyTasks");
    SaveTags::SetDateTag(*dailyTasks, "lastTaskReset", source.DateOfLastTaskReset());
    auto tasks = std::make_shared<NbtCompound>("taskData");
    // The three numbered slots are gathered into arrays so that one loop can treat them alike; the
    // same index in each array belongs to the same slot.
    const std::optional<std::string> tags[] = {source.Task1Tag(), source.Task2Tag(), source.Task3Tag()};
    const bool completed[] = {source.Task1Completed(), source.Task2Completed(), source.Task3Completed()};
    const std::int32_t stages[] = {source.CurrStageTask1(), source.CurrStageTask2(), source.CurrStageTask3()};
    for (int slot = 0; slot < 3; ++slot) {
        // The tag becomes the name of the task's compound, so a slot without a usable tag has
        // nothing to be filed under. This test must come before the next one, which dereferences
        // the optional.
        if (Blank(tags[slot])) {
            continue;
        }
        // The earlier slot wins: with tags "a", "b", "a", the third is dropped and the first keeps
        // its own stage and award.
        if (tasks->Contains(*tags[slot])) {
            // One repeated tag must not cost the whole save.
            Engine::Log::Warning(fmt::format("Daily task {} repeats the tag \"{}\" of an earlier task and is left out",
                                             slot + 1, *tags[slot]));
            continue;
        }
        auto task = std::make_shared<NbtCompound>(*tags[slot]);
        task->SetInt("currentStage", stages[slot]);
        task->SetInt("wasAwarded", completed[slot] ? 1 : 0);
        tasks->Add(std::move(task));
    }
    // Added even when every slot was skipped, so "taskData" is then present but empty.
    dailyTasks->Add(std::move(tasks));
    target->SetDailyTaskData(std::move(dailyTasks));

    CopyMapLists(source, *target);
    target->SetMapData(source.MapData());
    target->SetCompletedTutorials(source.CompletedTutorials());

    // Here the result depends on the device as well as on the save. A setting the device never
    // stored gets no tag, so it is not mistaken for one that was set to 0.
    const Engine::StoredSettings& device = Engine::StoredSettings::Instance();
    for (const char* key : {"IsPrivacyPolicyAccepted", "TutorialOnDemand", "IsMusicOn", "IsSfxOn"}) {
        if (device.HasKey(key)) {
            SaveTags::SetIntTag(*target->SettingsData(), key, device.GetInt(key));
        }
    }
    target->SetAircraftSaves(source.AircraftSaves());
    target->SetIsFirstTimePlayer(false);
    return target;
}

std::shared_ptr<ISaveData> V3ToV4Migration::Migrate(std::shared_ptr<ISaveData> data) {
    // Not const, unlike the sources of the earlier steps: tags are removed from its shop and
    // season pass data below.
    SaveDataV3& source = Expect<SaveDataV3>(data, "v3");
    auto target = std::make_shared<SaveDataV4>();
    CopyAirline(source, *target);
    target->SetDay(source.Day());
    target->SetDayTime(source.DayTime());
    target->SetDateOfLastDailyMission(source.DateOfLastDailyMission());
    target->SetStars(source.Stars());
    target->SetReviewed(source.Reviewed());
    target->SetSettingsData(source.SettingsData());
    target->SetAircraftSaves(source.AircraftSaves());
    target->SetMapData(source.MapData());

    const std::shared_ptr<NbtCompound> sourceShop = source.ShopData();
    // May be null when the old shop data has no such compound; the starter pack flag is then 0.
    // The other four flags come from the view's own properties, not from this compound.
    const std::shared_ptr<NbtCompound> oldFlags = sourceShop->Get<NbtCompound>("nonConsumables");
    auto flags = std::make_shared<NbtCompound>("nonConsumables");
    flags->SetInt("boughtStarterPack", oldFlags ? oldFlags->GetInt("boughStarterPack") : 0);
    flags->SetInt("boughtMegaBundle", source.BoughtMegaBundle() ? 1 : 0);
    flags->SetInt("hasDoubleCash", source.HasDoubleCash() ? 1 : 0);
    flags->SetInt("hasInstantRepair", source.HasInstantRepair() ? 1 : 0);
    flags->SetInt("hasNoAds", source.BoughtNoAdsOffer() ? 1 : 0);
    target->ShopData()->Set(std::move(flags));
    if (std::shared_ptr<NbtCompound> countdowns = sourceShop->Get<NbtCompound>("countdowns")) {
        // The local pointer keeps the countdowns alive while they leave the old shop, so they end
        // up under the new one only.
        sourceShop->Remove("countdowns");
        target->ShopData()->Set(std::move(countdowns));
    }

    std::shared_ptr<NbtCompound> dailyTasks = source.TakeDailyTaskData();
    // A save without daily tasks gets an empty compound under the expected name instead of a null
    // pointer.
    target->SetDailyTaskData(dailyTasks ? std::move(dailyTasks) : std::make_shared<NbtCompound>("dailyTasks"));

    // Runs whether or not there is a season, so the seasonal amount is kept as a currency even
    // when the season pass below is not carried.
    for (CurrencyType type :
         {CurrencyType::Cash, CurrencyType::CollectionPower, CurrencyType::Tokens, CurrencyType::Seasonal}) {
        target->SaveCurrency(type, source.GetCurrency(type));
    }
    CopyMapLists(source, *target); // into the target's "mapData", which is the source's now
    target->SetCompletedTutorials(source.CompletedTutorials());

    // An unset function is checked first, because calling an empty std::function throws. The
    // answer is kept, so the id, start and duration used below all belong to the same season.
    const std::optional<MigrationSeason> into = season ? season() : std::nullopt;
    if (!into) {
        Engine::Log::Warning("No season data that could be migrated exists in source file");
    } else {
        const std::shared_ptr<NbtCompound> sourcePass = source.SeasonPassData();
        // Fetched before the removal, so that this pointer keeps the list alive until it is added
        // to the season's compound. The pass may have no rewards, and then no list is added.
        std::shared_ptr<Engine::NbtList> rewards = sourcePass->Get<Engine::NbtList>("rewardData");
        if (rewards) {
            sourcePass->Remove("rewardData");
        }
        auto seasonData = std::make_shared<NbtCompound>(into->id);
        auto goldPass = std::make_shared<NbtCompound>("goldPass");
        // Only the presence of the old date matters; its value is not read. For a season starting
        // on day 100 and lasting 30 days, the pass ends on day 130. Without the tag the end date
        // is written as 0.
        if (sourcePass->Contains("goldPassDate")) {
            // A pass bought in the old format runs to the end of the season it was bought for.
            SaveTags::SetDateTag(*goldPass, "goldPassEndDate", into->start + into->duration);
        } else {
            goldPass->SetLong("goldPassEndDate", 0);
        }
        seasonData->Add(std::move(goldPass));
        seasonData->SetInt("seasonPoints", source.GetCurrency(CurrencyType::Seasonal));
        if (rewards) {
            seasonData->Add(std::move(rewards));
        }
        target->SeasonPassData()->Set(std::move(seasonData));
        // Must be the same id that names the compound set just above, as it is what points to that
        // compound among the season data.
        target->SeasonPassData()->SetString("activeSeasonId", into->id);
    }
    target->SetIsFirstTimePlayer(false);
    return target;
}

} // namespace Source::Saves::Migrations
