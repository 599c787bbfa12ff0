/*
 * Offers the main menu's debug options, which change the save's currencies, aircraft, map, daily
 * tasks and timers through the menu's game mode. Actions() and Properties() bind names to lambdas
 * on this object, so it must outlive the lists. Aircraft changes run through ForEachAircraft and
 * world systems are reached through Subsystem, both of which cope with a mode that is gone. The
 * texts typed for the country and the season dates stay in this object until the matching action
 * uses them. Options that change the map or swap the save end by reloading the scene, so that the
 * menu is built again from the new state.
 */
#include "Source/System/InMenuCheats.h"

#include "Engine/Core/DateTime.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TimeSpan.h"
#include "Engine/Localisation/TranslationService.h"
#include "Ovreline/Core/LevelManager.h"
#include "Ovreline/Core/World.h"
#include "Source/AircraftPackages/AircraftPackagesSubSystem.h"
#include "Source/Crates/CrateSubsystem.h"
#include "Source/Data/AircraftLibrary.h"
#include "Source/Data/MapManager.h"
#include "Source/Saves/Debug/SaveTestTool.h"
#include "Source/System/MainMenuGameMode.h"
#include "Source/Tasks/DailyTaskSubSystem.h"

namespace Source::System {

std::vector<IOptionContainer::Action> InMenuCheats::Actions() {
    return {{"AddEverything", [this] { AddEverything(); }},
            {"UnlockAllAircrafts", [this] { UnlockAllAircrafts(); }},
            {"LockAllAircrafts", [this] { LockAllAircrafts(); }},
            {"CrashAllAircraft", [this] { CrashAllAircraft(); }},
            {"EmptyAllFuel", [this] { EmptyAllFuel(); }},
            {"RefuelAll", [this] { RefuelAll(); }},
            {"RepairAllAircraft", [this] { RepairAllAircraft(); }},
            {"UnlockRoutesOnActiveMap", [this] { UnlockRoutesOnActiveMap(); }},
            {"TeleportToHubCity", [this] { TeleportToHubCity(); }},
            {"ToTargetCountry", [this] { ToTargetCountry(); }},
            {"German", [this] { German(); }},
            {"English", [this] { English(); }},
            {"UpgradeAircraftsToNearMax", [this] { UpgradeAircraftsToNearMax(); }},
            {"ForceDailyGiftOpen", [this] { ForceDailyGiftOpen(); }},
            {"GenerateAircraftPackages", [this] { GenerateAircraftPackages(); }},
            {"AlmostExpireAircraftPackages", [this] { AlmostExpireAircraftPackages(); }},
            {"ExpireFreeCrateTimerSoon", [this] { ExpireFreeCrateTimerSoon(); }},
            {"FillFreeCrates", [this] { FillFreeCrates(); }},
            {"ShuffleDailyTasks", [this] { ShuffleDailyTasks(); }},
            {"ExpireRefreshTimer", [this] { ExpireRefreshTimer(); }},
            {"GrantAllTasks", [this] { GrantAllTasks(); }},
            {"StartFromLegacySave", [this] { StartFromLegacySave(); }},
            {"StartFromV1Save", [this] { StartFromV1Save(); }},
            {"SetEventTime", [this] { SetEventTime(); }},
            {"ExpireActiveEventVerySoon", [this] { ExpireActiveEventVerySoon(); }},
            {"ExpireActiveEventSoon", [this] { ExpireActiveEventSoon(); }},
            {"StartNextEvent", [this] { StartNextEvent(); }},
            {"ResetRewards", [this] { ResetRewards(); }},
            {"ForceDailyGiftReset", [this] { ForceDailyGiftReset(); }},
            {"ExpireTimedQuest", [this] { ExpireTimedQuest(); }},
            {"OpenCrateShop", [this] { OpenCrateShop(); }},
            {"OpenCrateShopSuggestion", [this] { OpenCrateShopSuggestion(); }}};
}

std::vector<IOptionContainer::Property> InMenuCheats::Properties() {
    // Builds one currency's property. The inner lambdas copy the type and keep only this object's
    // pointer, so they stay valid after this local helper is gone.
    const auto currency = [this](const char* name, Tools::CurrencyType type) {
        return Property::Int(
            name, [this, type] { return gameMode ? gameMode->GetEconomyHandler().GetAmount(type) : 0; },
            [this, type](int value) {
                if (gameMode) {
                    // Sets the balance and does not add to it: typing 500 over 2000 leaves 500.
                    gameMode->GetEconomyHandler().SetResource(value, type);
                    gameMode->SaveAfterGrant();
                }
            });
    };
    return {currency("Cash", Tools::CurrencyType::Cash),
            currency("Tokens", Tools::CurrencyType::Tokens),
            currency("SeasonPoints", Tools::CurrencyType::Seasonal),
            Property::Text(
                "TargetCountry", [this] { return targetCountry; },
                [this](const std::string& name) { targetCountry = name; }),
            Property::Text(
                "StartTime", [this] { return StartTime(); }, [this](const std::string& text) { SetStartTime(text); }),
            Property::Text(
                "EndTime", [this] { return EndTime(); }, [this](const std::string& text) { SetEndTime(text); })};
}

void InMenuCheats::AddEverything() {
    if (!gameMode) {
        return;
    }
    auto& economy = gameMode->GetEconomyHandler();
    for (const auto type : {Tools::CurrencyType::Cash, Tools::CurrencyType::Tokens, Tools::CurrencyType::Seasonal}) {
        // An absolute amount, so a balance above 10000 goes down to it, and running the option
        // twice gives the same result as once.
        economy.SetResource(10000, type);
    }
    gameMode->SaveAfterGrant();
}

// Calls the change with each aircraft and its position in the library. Empty entries are skipped
// but still counted, so a position always means the place in the library: with entry 0 empty, the
// first call gets position 1.
template <class Change>
void InMenuCheats::ForEachAircraft(Change change) {
    if (!gameMode || !gameMode->AircraftData()) {
        return;
    }
    const auto& aircrafts = gameMode->AircraftData()->Aircrafts();
    for (std::size_t position = 0; position < aircrafts.size(); ++position) {
        if (aircrafts[position]) {
            change(*aircrafts[position], position);
        }
    }
}

void InMenuCheats::UnlockAllAircrafts() {
    ForEachAircraft([](Data::AircraftData& aircraft, std::size_t) { aircraft.SetUnlockedAircraft(true); });
    // Tested again because ForEachAircraft returns quietly without a mode and does not tell its
    // caller.
    if (gameMode) {
        gameMode->SaveAfterGrant();
    }
}

void InMenuCheats::LockAllAircrafts() {
    ForEachAircraft(
        [](Data::AircraftData& aircraft, std::size_t position) { aircraft.SetUnlockedAircraft(position < 2); });
}

void InMenuCheats::CrashAllAircraft() {
    // Read once before the loop, so that all the aircraft share one crash date and their repairs
    // count from the same moment.
    const Engine::DateTime now = Engine::DateTime::Now();
    ForEachAircraft([now](Data::AircraftData& aircraft, std::size_t) {
        if (aircraft.UnlockedAircraft()) {
            aircraft.SetDateOfCrash(now);
        }
    });
}

void InMenuCheats::EmptyAllFuel() {
    ForEachAircraft([](Data::AircraftData& aircraft, std::size_t) { aircraft.SetCurrentFuel(0); });
}

void InMenuCheats::RefuelAll() {
    // Each tank is filled to its own aircraft's capacity, locked aircraft included.
    ForEachAircraft(
        [](Data::AircraftData& aircraft, std::size_t) { aircraft.SetCurrentFuel(aircraft.MaxFuelCapacity()); });
}

void InMenuCheats::RepairAllAircraft() {
    ForEachAircraft([](Data::AircraftData& aircraft, std::size_t) {
        if (aircraft.UnlockedAircraft()) {
            // The earliest date there is puts the crash so far back that any repair time has
            // passed since.
            aircraft.SetDateOfCrash(Engine::DateTime::MinValue());
        }
    });
}

void InMenuCheats::UnlockRoutesOnActiveMap() {
    const auto& maps = gameMode ? gameMode->MapManager() : nullptr;
    // Each step yields an empty handle when the one before it is missing, so the single test below
    // covers a missing mode, map manager, map and route collection.
    const auto& map = maps ? maps->ActiveMap() : Engine::Ref<Data::MapData>();
    if (!map || !map->RouteCollection()) {
        Engine::Log::Warning("no active map with routes; the cheat does nothing");
        return;
    }
    for (const auto& route : map->RouteCollection()->AllRoutes()) {
        // A route without a save status has nowhere to record a result and is passed over.
        if (const auto& status = route ? route->SaveStatus() : nullptr) {
            status->UpdatePb(100, 3);
            // Both flags are set along with the result, so that the reloaded menu does not
            // announce every route as newly unlocked.
            status->routeSeen = true;
            status->unlockShown = true;
        }
    }
    Ovreline::Core::LevelManager::ReloadActiveScene();
}

void InMenuCheats::TeleportToHubCity() {
    const auto& maps = gameMode ? gameMode->MapManager() : nullptr;
    const auto& map = maps ? maps->ActiveMap() : Engine::Ref<Data::MapData>();
    // The map may have no hub, so the result is tested before it is dereferenced; the active city
    // is left alone in that case.
    const auto hub = map ? map->GetHubCity() : nullptr;
    if (!hub) {
        Engine::Log::Warning("the active map has no hub city; the cheat does nothing");
        return;
    }
    maps->SetActiveCity(Engine::Ref<Data::CityData>(*hub));
    Ovreline::Core::LevelManager::ReloadActiveScene();
}

void InMenuCheats::ToTargetCountry() {
    // A name of nothing but white space counts as blank and must stop here, since a name that
    // finds no map goes on to clear the target.
    if (targetCountry.find_first_not_of(" \t\n\r\f\v") == std::string::npos || !gameMode || !gameMode->MapManager()) {
        return;
    }
    const auto& maps = gameMode->MapManager();
    const auto map = maps->GetMapByName(targetCountry);
    // An unknown name passes an empty handle, which replaces the travel target set before, and the
    // menu still reloads.
    maps->SetTravelTargetMap(map ? Engine::Ref<Data::MapData>(*map) : Engine::Ref<Data::MapData>());
    Ovreline::Core::LevelManager::ReloadActiveScene();
}

void InMenuCheats::German() {
    Engine::TranslationService::Instance().SetLanguageAndCode("German", "de");
}

void InMenuCheats::English() {
    Engine::TranslationService::Instance().SetLanguageAndCode("English", "en");
}

void InMenuCheats::UpgradeAircraftsToNearMax() {
    if (!gameMode || !gameMode->AircraftData()) {
        return;
    }
    for (const auto& aircraft : gameMode->AircraftData()->Aircrafts()) {
        if (aircraft->UnlockedAircraft() && !aircraft->FullyLevelled()) {
            // The target is one below the top, so with a highest level of 10 the aircraft goes to
            // 9. The false keeps the jump from using up parts.
            gameMode->HandleAircraftLevelUp(*aircraft, aircraft->MaxLevel() - 1, false);
            // Must follow the level change: the requirement is read for the level just reached, so
            // at 9 of 10 it is the parts count for level 10. It replaces the count owned before.
            aircraft->SetOwnedParts(aircraft->NextLevelRequiredParts());
        }
    }
    // One save after the loop covers all the aircraft.
    gameMode->SaveAfterGrant();
}

// Finds a system through the mode's world. A missing mode, world or system all give an empty
// handle and the same warning, so callers need only test the result. A handle that is not empty
// also means that the mode was there, which GrantAllTasks relies on when it saves.
template <class T>
Engine::Ref<T> InMenuCheats::Subsystem() const {
    const Engine::Ref<Ovreline::Core::World> world = gameMode ? gameMode->GetWorld() : nullptr;
    Engine::Ref<T> system = world ? world->template GetSubsystem<T>() : Engine::Ref<T>();
    if (!system) {
        Engine::Log::Warning("the menu's world has no " + Engine::TypeName(typeid(T)) + "; the cheat does nothing");
    }
    return system;
}

void InMenuCheats::ShuffleDailyTasks() {
    if (const auto tasks = Subsystem<Tasks::DailyTaskSubSystem>()) {
        tasks->RefreshDailyTaskData();
    }
}

void InMenuCheats::ExpireRefreshTimer() {
    if (const auto tasks = Subsystem<Tasks::DailyTaskSubSystem>()) {
        tasks->ForceRefreshTimer();
    }
}

void InMenuCheats::GrantAllTasks() {
    if (const auto tasks = Subsystem<Tasks::DailyTaskSubSystem>()) {
        // The true makes the evaluation count every active task as completed, and the rewards are
        // paid from its result; the save follows so that they are kept.
        tasks->EvaluateTasks(true).GrantRewards();
        gameMode->SaveAfterGrant();
    }
}

void InMenuCheats::GenerateAircraftPackages() {
    if (const auto packages = Subsystem<AircraftPackages::AircraftPackagesSubSystem>()) {
        packages->ForceGenerate();
    }
}

void InMenuCheats::AlmostExpireAircraftPackages() {
    if (const auto packages = Subsystem<AircraftPackages::AircraftPackagesSubSystem>()) {
        // Backdates the start of the period by a day less ten seconds, which is 23:59:50 ago, so a
        // one-day period has ten seconds left. The packages themselves are not touched.
        packages->SetGenerationTimer(Engine::DateTime::Now() -
                                     (Engine::TimeSpan(1, 0, 0, 0) - Engine::TimeSpan(0, 0, 10)));
    }
}

void InMenuCheats::ExpireFreeCrateTimerSoon() {
    if (const auto crates = Subsystem<Crates::CrateSubsystem>()) {
        // Moves the start back by a full waiting time and then forward by one minute. With a wait
        // of 4 hours the timer started 3 hours 59 minutes ago, leaving one minute. The hours come
        // from the subsystem, so the option follows a changed setting.
        crates->SetGenerationTimer(Engine::DateTime::Now() - Engine::TimeSpan(crates->GenerationTimeInHours(), 0, 0) +
                                   Engine::TimeSpan(0, 1, 0));
    }
}

void InMenuCheats::FillFreeCrates() {
    if (const auto crates = Subsystem<Crates::CrateSubsystem>()) {
        // With the start at the earliest date, the time elapsed covers as many waiting periods as
        // the stock can hold.
        crates->SetGenerationTimer(Engine::DateTime::MinValue());
    }
}

// Shared path of the two test saves; swap exchanges the files and returns false when it refuses.
// The order matters: the save file is closed before its file is moved, and saving is suppressed
// before the reload, since the menu being left would otherwise write the old player's data over
// the test save.
void InMenuCheats::StartFromTestSave(bool (*swap)()) {
    const auto& saves = gameMode ? gameMode->SaveGame() : nullptr;
    if (!saves) {
        return;
    }
    saves->CloseSaveFile();
    if (!swap()) {
        return;
    }
    saves->SetSuppressSaves(true);
    Ovreline::Core::LevelManager::ReloadActiveScene();
}

void InMenuCheats::StartFromLegacySave() {
    StartFromTestSave(&Saves::Debug::SaveTestTool::StartFromLegacySave);
}

void InMenuCheats::StartFromV1Save() {
    StartFromTestSave(&Saves::Debug::SaveTestTool::StartFromV1Save);
}

} // namespace Source::System
