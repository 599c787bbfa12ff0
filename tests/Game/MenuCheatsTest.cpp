// The menu's console lines as a tester types them, on the running game: each change read back from the save by the
// menu that the cheat's reload starts.

#include "Ovreline/Core/World.h"
#include "Source/Data/AircraftLibrary.h"
#include "Source/Data/MapManager.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/System/DebugConsole.h"
#include "Source/System/MainMenuGameMode.h"
#include "Source/Tools/CurrencyType.h"
#include "tests/Game/MenuScene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Source::System::DebugConsole;
using Source::System::MainMenuGameMode;
using Source::Tools::CurrencyType;

// The flags keep the library's order, so a test can compare the whole fleet by position, also
// across a reload that replaces the aircraft objects.
std::vector<bool> Unlocked(const MainMenuGameMode& mode) {
    std::vector<bool> unlocked;
    for (const auto& aircraft : mode.AircraftData()->Aircrafts()) {
        unlocked.push_back(aircraft->UnlockedAircraft());
    }
    return unlocked;
}

// Opens the save file anew instead of asking the running game, so a value that was changed in
// memory alone does not pass. A failed open is recorded by the EXPECT but does not stop the read.
std::int32_t SavedCurrency(CurrencyType type) {
    Source::Saves::Model::SaveFile file(4);
    EXPECT_TRUE(file.Open());
    return Source::Saves::Data::SaveDataV4(file).GetCurrency(type);
}

} // namespace

TEST(MenuCheats, TheCurrencyValuesAreGrantsOnDiskAtOnce) {
    Tests::MenuScene menu;
    auto& console = DebugConsole::Instance();
    EXPECT_TRUE(console.Run("Cash=5000"));
    menu.engine.StepFrames(1);
    EXPECT_EQ(SavedCurrency(CurrencyType::Cash), 5000);
    EXPECT_EQ(console.GetProperty("Cash"), "5000");
    EXPECT_TRUE(console.Run("AddEverything"));
    menu.engine.StepFrames(1);
    // Cash stood at 5000 before this command and must end at 10000 like the other two, not at
    // 15000.
    for (const auto type : {CurrencyType::Cash, CurrencyType::Tokens, CurrencyType::Seasonal}) {
        EXPECT_EQ(SavedCurrency(type), 10000) << static_cast<int>(type);
    }
    EXPECT_EQ(console.GetProperty("SeasonPoints"), "10000");
}

// The fleet locked to its first two, then the hub: the reloaded menu stands at Athens with that fleet.
TEST(MenuCheats, LockingLeavesTheFirstTwoAndTheHubTeleportReloadsAtAthens) {
    Tests::MenuScene menu;
    auto& console = DebugConsole::Instance();
    // Everything is unlocked first, so that the lock has aircraft to take away whatever the fresh
    // save holds.
    ASSERT_TRUE(console.Run("UnlockAllAircrafts"));
    ASSERT_TRUE(console.Run("LockAllAircrafts"));
    std::vector<bool> expected(menu.Mode().AircraftData()->Aircrafts().size(), false);
    // With only two aircraft the expected list would be all true, and a lock that did nothing
    // would pass.
    ASSERT_GE(expected.size(), 3u);
    expected[0] = expected[1] = true;
    EXPECT_EQ(Unlocked(menu.Mode()), expected);
    ASSERT_TRUE(console.Run("TeleportToHubCity"));
    // AwaitNextMenu replaces `menu.mode`, so the calls to Mode() below reach the reloaded game and
    // the fleet compared there has been through the save.
    ASSERT_TRUE(menu.AwaitNextMenu());
    EXPECT_EQ(Unlocked(menu.Mode()), expected);
    ASSERT_TRUE(menu.Mode().MapManager()->ActiveCity());
    EXPECT_EQ(menu.Mode().MapManager()->ActiveCity()->CityName(), "Athens");
}

TEST(MenuCheats, UnlockingTheRoutesGivesEveryGreekRouteThreeStarsAfterTheReload) {
    Tests::MenuScene menu;
    ASSERT_TRUE(DebugConsole::Instance().Run("UnlockRoutesOnActiveMap"));
    ASSERT_TRUE(menu.AwaitNextMenu());
    // Taken after the reload, because the map manager of the earlier mode belongs to the menu that
    // was left.
    const auto& map = menu.Mode().MapManager()->ActiveMap();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->CountryName(), "Greece");
    // An empty collection would let the loop below pass without checking a route.
    ASSERT_FALSE(map->RouteCollection()->AllRoutes().empty());
    for (const auto& route : map->RouteCollection()->AllRoutes()) {
        EXPECT_EQ(route->AcquiredQualityStars(), 3) << route->RouteGuid();
        EXPECT_EQ(route->SaveStatus()->personalBestQuality, 100) << route->RouteGuid();
        EXPECT_TRUE(route->Seen() && route->UnlockShown()) << route->RouteGuid();
    }
}

TEST(MenuCheats, ABlankTargetCountryNeitherTravelsNorReloads) {
    Tests::MenuScene menu;
    auto& console = DebugConsole::Instance();
    // The target is remembered beforehand, so the test does not depend on which map a fresh game
    // aims at.
    const auto target = menu.Mode().MapManager()->TravelTargetMap();
    // One value is empty and the other holds nothing but spaces and a tab; both must count as
    // blank.
    for (const char* line : {"TargetCountry=", "TargetCountry=  \t "}) {
        SCOPED_TRACE(line);
        ASSERT_TRUE(console.Run(line));
        ASSERT_TRUE(console.Run("ToTargetCountry"));
        // Gives a reload time to show itself. AwaitNextMenu would not do here, since it clears
        // `mode`, which the comparison below needs.
        menu.engine.StepFrames(120);
        auto world = Ovreline::Core::GameInstance::GetInstance()->GetWorld();
        EXPECT_EQ(world->GetGameMode<MainMenuGameMode>().TryGet(), menu.mode.TryGet()) << "no reload";
        EXPECT_EQ(menu.Mode().MapManager()->TravelTargetMap(), target);
    }
}
