#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/TimeSpan.h"
#include "Source/System/DebugConsole.h"

#include <optional>
#include <string>
#include <string_view>

namespace Source::System {

class MainMenuGameMode;

/// The debug console's options of the main menu, registered by the menu's game mode for its life.
class InMenuCheats : public IOptionContainer {
public:
    explicit InMenuCheats(Engine::Ref<MainMenuGameMode> mode) : gameMode(std::move(mode)) {}

    std::string ContainerName() const override { return "InMenuCheats"; }
    std::vector<Action> Actions() override;
    std::vector<Property> Properties() override;

    // Currencies, the fleet, the map and the language.
    /// Cash, tokens and season points each set to 10000.
    void AddEverything();
    void UnlockAllAircrafts();
    /// The first two aircraft of the library unlocked, every other one locked.
    void LockAllAircrafts();
    /// Every unlocked aircraft crashed now: each needs its repair.
    void CrashAllAircraft();
    void EmptyAllFuel();
    void RefuelAll();
    /// Every unlocked aircraft's crash long past: no repair wait.
    void RepairAllAircraft();
    /// Every route of the active map flown at its best (100, 3 stars, now) and announced; then the menu reloads.
    void UnlockRoutesOnActiveMap();
    /// The active map's hub city becomes the active city; then the menu reloads.
    void TeleportToHubCity();
    /// The map named by TargetCountry becomes the travel target and the menu reloads; a blank name does nothing.
    void ToTargetCountry();
    /// The translation's language; nothing stored.
    void German();
    void English();
    std::string targetCountry;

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
    // The daily tasks.
    /// A new set of tasks now.
    void ShuffleDailyTasks();
    /// The next tick draws a new set.
    void ExpireRefreshTimer();
    /// Every active task paid as completed (awarded or not), the save written.
    void GrantAllTasks();
    void StartFromLegacySave();
    void StartFromV1Save();

    // The crate shop's modals, which no screen opens yet (InMenuCheatsCrateShop.cpp).
    void OpenCrateShop();
    /// Prepared with the selected aircraft.
    void OpenCrateShopSuggestion();

    // The season's dates, as "MM/dd/yyyy HH:mm" texts; each acts on the world's season pass.
    /// The season's start, or "NO ACTIVE EVENT" without a season pass.
    std::string StartTime() const;
    std::string EndTime() const;
    void SetStartTime(const std::string& text) { startTime = text; }
    void SetEndTime(const std::string& text) { endTime = text; }
    /// The typed dates applied to a running season (a text that does not parse is skipped, with a warning);
    /// both texts emptied.
    void SetEventTime();
    /// A running season ends in 10 s.
    void ExpireActiveEventVerySoon();
    /// A running season ends in a minute.
    void ExpireActiveEventSoon();
    /// A running season ends now, and a season starts now for its duration.
    void StartNextEvent();
    /// Every reward of a running season claimable again.
    void ResetRewards();
    static std::optional<Engine::DateTime> ParseSeasonDate(std::string_view text);
    static std::string SeasonDateText(Engine::DateTime date);

private:
    void StartFromTestSave(bool (*swap)());
    /// Each aircraft of the library, in its order; nothing without a game mode.
    template <class Change>
    void ForEachAircraft(Change change);
    /// The world's subsystem of that type; empty (with a warning) when there is none.
    template <class T>
    Engine::Ref<T> Subsystem() const;

    Engine::Ref<MainMenuGameMode> gameMode;
    std::string startTime;
    std::string endTime;
    void ExpireActiveEventIn(Engine::TimeSpan left);
};

} // namespace Source::System
