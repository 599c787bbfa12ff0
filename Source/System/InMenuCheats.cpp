#include "Source/System/InMenuCheats.h"

#include "Engine/Core/DateTime.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TimeSpan.h"
#include "Ovreline/Core/LevelManager.h"
#include "Ovreline/Core/World.h"
#include "Source/AircraftPackages/AircraftPackagesSubSystem.h"
#include "Source/Crates/CrateSubsystem.h"
#include "Source/Data/AircraftLibrary.h"
#include "Source/Saves/Debug/SaveTestTool.h"
#include "Source/System/MainMenuGameMode.h"

namespace Source::System {

std::vector<IOptionContainer::Action> InMenuCheats::Actions() {
    return {{"UpgradeAircraftsToNearMax", [this] { UpgradeAircraftsToNearMax(); }},
            {"ForceDailyGiftOpen", [this] { ForceDailyGiftOpen(); }},
            {"GenerateAircraftPackages", [this] { GenerateAircraftPackages(); }},
            {"AlmostExpireAircraftPackages", [this] { AlmostExpireAircraftPackages(); }},
            {"ExpireFreeCrateTimerSoon", [this] { ExpireFreeCrateTimerSoon(); }},
            {"FillFreeCrates", [this] { FillFreeCrates(); }},
            {"StartFromLegacySave", [this] { StartFromLegacySave(); }},
            {"StartFromV1Save", [this] { StartFromV1Save(); }},
            {"ForceDailyGiftReset", [this] { ForceDailyGiftReset(); }},
            {"ExpireTimedQuest", [this] { ExpireTimedQuest(); }}};
}

void InMenuCheats::UpgradeAircraftsToNearMax() {
    if (!gameMode || !gameMode->AircraftData()) {
        return;
    }
    for (const auto& aircraft : gameMode->AircraftData()->Aircrafts()) {
        if (aircraft->UnlockedAircraft() && !aircraft->FullyLevelled()) {
            gameMode->HandleAircraftLevelUp(*aircraft, aircraft->MaxLevel() - 1, false);
            aircraft->SetOwnedParts(aircraft->NextLevelRequiredParts());
        }
    }
    gameMode->SaveAfterGrant();
}

template <class T>
Engine::Ref<T> InMenuCheats::Subsystem() const {
    const Engine::Ref<Ovreline::Core::World> world = gameMode ? gameMode->GetWorld() : nullptr;
    Engine::Ref<T> system = world ? world->template GetSubsystem<T>() : Engine::Ref<T>();
    if (!system) {
        Engine::Log::Warning("the menu's world has no " + Engine::TypeName(typeid(T)) + "; the cheat does nothing");
    }
    return system;
}

void InMenuCheats::GenerateAircraftPackages() {
    if (const auto packages = Subsystem<AircraftPackages::AircraftPackagesSubSystem>()) {
        packages->ForceGenerate();
    }
}

void InMenuCheats::AlmostExpireAircraftPackages() {
    if (const auto packages = Subsystem<AircraftPackages::AircraftPackagesSubSystem>()) {
        packages->SetGenerationTimer(Engine::DateTime::Now() -
                                     (Engine::TimeSpan(1, 0, 0, 0) - Engine::TimeSpan(0, 0, 10)));
    }
}

void InMenuCheats::ExpireFreeCrateTimerSoon() {
    if (const auto crates = Subsystem<Crates::CrateSubsystem>()) {
        crates->SetGenerationTimer(Engine::DateTime::Now() - Engine::TimeSpan(crates->GenerationTimeInHours(), 0, 0) +
                                   Engine::TimeSpan(0, 1, 0));
    }
}

void InMenuCheats::FillFreeCrates() {
    if (const auto crates = Subsystem<Crates::CrateSubsystem>()) {
        crates->SetGenerationTimer(Engine::DateTime::MinValue());
    }
}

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
