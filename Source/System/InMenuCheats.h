#pragma once

#include "Engine/Core/Ref.h"
#include "Source/System/DebugConsole.h"

namespace Source::System {

class MainMenuGameMode;

/// The debug console's options of the main menu, registered by the menu's game mode for its life.
class InMenuCheats : public IOptionContainer {
public:
    explicit InMenuCheats(Engine::Ref<MainMenuGameMode> mode) : gameMode(std::move(mode)) {}

    std::string ContainerName() const override { return "InMenuCheats"; }
    std::vector<Action> Actions() override;

    /// Every unlocked aircraft not fully levelled goes to one level below its highest, with the parts for the
    /// last one in hand.
    void UpgradeAircraftsToNearMax();
    /// Shows the daily gift's popup, when the menu has one, with its box closed.
    void ForceDailyGiftOpen();
    /// A new gift city now (InMenuCheatsQuests.cpp, with the one above).
    void ForceDailyGiftReset();
    /// A timed current quest is met 30 seconds from now.
    void ExpireTimedQuest();
    /// A new set of parts packages now.
    void GenerateAircraftPackages();
    /// The packages' period ends in ten seconds (a one-day period).
    void AlmostExpireAircraftPackages();
    /// The next free crate comes in about a minute.
    void ExpireFreeCrateTimerSoon();
    /// The free-crate stock fills at the next check.
    void FillFreeCrates();
    /// The player's save moved aside for a test save of that format, read by the reloaded scene; the leaving
    /// menu does not write over it. Nothing reloads when the swap was refused.
    void StartFromLegacySave();
    void StartFromV1Save();

private:
    void StartFromTestSave(bool (*swap)());
    /// The world's subsystem of that type; empty (with a warning) when there is none.
    template <class T>
    Engine::Ref<T> Subsystem() const;

    Engine::Ref<MainMenuGameMode> gameMode;
};

} // namespace Source::System
