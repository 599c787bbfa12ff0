/*
 * Picks a gift city on the active map once per reset time and tracks whether its gift was claimed.
 * Start takes the map manager and the save view and restores the last state; from then on each
 * tick runs Check, which draws a new city when one is due and publishes the time left. City, claim
 * and date change as one set and are written to the view before the matching event goes out. A
 * draw that finds no city leaves that set untouched.
 */
#include "Source/DailyReward/DailyRewardSubSystem.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/JsonReader.h"
#include "Ovreline/Core/World.h"
#include "Source/DailyReward/DailyRewardEvents.h"
#include "Source/System/BaseGameMode.h"
#include "Source/Tools/RandomExtensions.h"

#include <algorithm>
#include <string>

namespace Source::DailyReward {

void DailyRewardSubSystem::Read(const Engine::JsonReader& fields) {
    WorldSubsystem::Read(fields);
    static const Engine::AuthoredFields<GiftLocationOverride> overrideFields{
        Engine::Field("targetMap", &GiftLocationOverride::targetMap, {.required = true}),
        Engine::Field("targetCities", &GiftLocationOverride::targetCities),
    };
    static const Engine::AuthoredFields<DailyRewardSubSystem> declared{
        Engine::Field("resetTimeInSeconds", &DailyRewardSubSystem::resetTimeInSeconds,
                      {.required = true, .unit = "s", .min = 1}),
        Engine::ObjectsField("giftLocationOverrides", &DailyRewardSubSystem::giftLocationOverrides, overrideFields),
    };
    declared.Read(fields, *this);
}

void DailyRewardSubSystem::LateBeginPlay() {
    WorldSubsystem::LateBeginPlay();
    const Engine::Ref<Ovreline::Core::World> world = GetWorld();
    const auto mode = world ? world->GetGameMode<System::BaseGameMode>() : Engine::Ref<System::BaseGameMode>();
    // Check reads the save view, so without one there is nothing to run and ticking is switched
    // off.
    if (!mode || !mode->SaveGame() || mode->SaveGame()->SaveData() == nullptr) {
        WorldTick().SetStartWithTickEnabled(false);
        SetEnableTick(false);
        return;
    }
    Start(mode->MapManager(), mode->SaveGame()->SaveData());
}

// The map manager has to be set before LoadSaveData, which uses it to turn the saved id into a
// city. A null manager is accepted and leaves no city.
void DailyRewardSubSystem::Start(std::shared_ptr<Data::MapManager> maps, std::shared_ptr<Saves::Data::ISaveData> view) {
    mapManager = std::move(maps);
    saveSystem = std::move(view);
    LoadSaveData();
}

void DailyRewardSubSystem::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    WorldSubsystem::ProcessTick(deltaTime, tickGroup);
    if (saveSystem != nullptr) {
        Check();
    }
}

void DailyRewardSubSystem::Check() {
    const Engine::TimeSpan resetTime = Engine::TimeSpan::FromSeconds(resetTimeInSeconds);
    const Engine::TimeSpan elapsed = Engine::DateTime::Now() - lastDailyMission;
    // A first-time player without a city gets one straight away instead of waiting out a period;
    // everyone else waits for the reset time.
    if ((saveSystem->IsFirstTimePlayer() && rewardingCity == nullptr) || elapsed >= resetTime) {
        GenerateRewardingCity();
    }
    // Elapsed was measured before any new draw, so the tick that generates still reports against
    // the old date. With a reset time of 100 seconds and 130 elapsed it publishes -30, and the
    // following tick counts from the new date.
    timeLeftUntilNext = resetTime - elapsed;
    DailyRewardClockTickEvent(timeLeftUntilNext).Call();
}

// City and date are left alone, so claiming does not bring the next gift closer.
void DailyRewardSubSystem::ClaimDailyReward() {
    claimed = true;
    StoreSaveData();
    DailyRewardClaimedEvent().Call();
}

// The first matching entry wins. Without a match the result has a null targetMap, which is how the
// caller tells the two cases apart.
GiftLocationOverride DailyRewardSubSystem::GetLocationOverridesFor(const Data::MapData* map) const {
    const auto found = std::find_if(giftLocationOverrides.begin(), giftLocationOverrides.end(),
                                    [map](const GiftLocationOverride& entry) { return entry.targetMap.get() == map; });
    return found == giftLocationOverrides.end() ? GiftLocationOverride{} : *found;
}

void DailyRewardSubSystem::GenerateRewardingCity() {
    const Data::MapData* map = mapManager ? mapManager->ActiveMap().TryGet() : nullptr;
    if (map == nullptr) {
        return;
    }
    const GiftLocationOverride restriction = GetLocationOverridesFor(map);
    // A matching entry replaces the map's cities completely. If its list is empty there are no
    // candidates, and the draw does not fall back to the whole map. The vector is a copy, so the
    // erase below leaves the source list intact.
    std::vector<std::shared_ptr<Data::CityData>> candidates =
        restriction.targetMap.get() == map ? restriction.targetCities : map->AllCities();
    // May be null when no city is active; the filter then removes only null entries.
    const Data::CityData* here = mapManager->ActiveCity().TryGet();
    std::erase_if(candidates, [here](const auto& city) { return city == nullptr || city.get() == here; });
    const auto picked = Tools::RandomExtensions::Choose(candidates);
    if (!picked) {
        // Nothing to pick: the last pick's date stands, so the next tick asks again.
        if (!emptyPickWarned) {
            // A failed draw is repeated on every tick while it is due, so this flag limits the log
            // to a single warning.
            emptyPickWarned = true;
            Engine::Log::Warning("The daily gift has no city to go to on map " + map->GetName() +
                                 " besides the active one; no gift this period");
        }
        return;
    }
    // A new city reopens the claim and restarts the period. Storing before the event lets
    // listeners read the new gift from the view.
    rewardingCity = *picked;
    claimed = false;
    lastDailyMission = Engine::DateTime::Now();
    StoreSaveData();
    DailyRewardCityGeneratedEvent().Call();
}

void DailyRewardSubSystem::LoadSaveData() {
    // An empty list (the legacy import writes them) reads as no claim and no city.
    const auto opened = saveSystem->GiftOpened();
    claimed = opened && !opened->empty() && opened->front();
    lastDailyMission = saveSystem->DateOfLastDailyMission();
    const auto cities = saveSystem->LocationsDailyMissions();
    // Without a saved id or a map manager the city stays null, which for a first-time player makes
    // the next Check draw one.
    rewardingCity = cities && !cities->empty() && mapManager ? mapManager->GetCityById(cities->front()) : nullptr;
}

void DailyRewardSubSystem::StoreSaveData() {
    if (saveSystem == nullptr) {
        return;
    }
    // Claim and city are stored as lists of one element, matching LoadSaveData, which reads only
    // the front of each.
    saveSystem->SetGiftOpened({claimed});
    saveSystem->SetDateOfLastDailyMission(lastDailyMission);
    saveSystem->SetLocationsDailyMissions({rewardingCity ? rewardingCity->CityId() : std::string()});
}

} // namespace Source::DailyReward
