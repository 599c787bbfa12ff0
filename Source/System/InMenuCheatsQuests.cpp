/*
 * Shows the daily gift, generates its rewarding city again and brings a timed quest close to its
 * end. The gift popup is reached through the game mode's panel, the other two through subsystems
 * of the menu's world.
 */
#include "Engine/Core/Log.h"
#include "Ovreline/Core/World.h"
#include "Source/DailyReward/DailyRewardSubSystem.h"
#include "Source/DailyReward/Gift_Handler.h"
#include "Source/Quests/QuestsSubsystem.h"
#include "Source/System/InMenuCheats.h"
#include "Source/System/MainMenuGameMode.h"

namespace Source::System {

namespace {

// Gives an empty Ref, after a warning, when the game mode, its world or the subsystem is absent,
// so callers only test the result.
template <class T>
Engine::Ref<T> WorldSubsystem(const Engine::Ref<MainMenuGameMode>& gameMode, const char* what) {
    const Engine::Ref<Ovreline::Core::World> world = gameMode ? gameMode->GetWorld() : nullptr;
    Engine::Ref<T> system = world ? world->template GetSubsystem<T>() : Engine::Ref<T>();
    if (!system) {
        Engine::Log::Warning(std::string("the menu's world has no ") + what + "; the cheat does nothing");
    }
    return system;
}

} // namespace

void InMenuCheats::ForceDailyGiftOpen() {
    const auto panel = gameMode ? gameMode->GiftBoxPanel() : Engine::Ref<Engine::SceneObject>();
    // The panel is empty when the mode has no gift template; the cheat then ends without a
    // warning.
    if (const auto gift = panel ? panel->GetComponent<Gift_Handler>() : Engine::Ref<Gift_Handler>()) {
        gift->ShowPopup();
    }
}

void InMenuCheats::ForceDailyGiftReset() {
    if (const auto gift = WorldSubsystem<DailyReward::DailyRewardSubSystem>(gameMode, "daily gift")) {
        gift->GenerateRewardingCity();
    }
}

void InMenuCheats::ExpireTimedQuest() {
    if (const auto quests = WorldSubsystem<Quests::QuestsSubsystem>(gameMode, "quest line")) {
        quests->ExpireTimedQuestSoon();
    }
}

} // namespace Source::System
