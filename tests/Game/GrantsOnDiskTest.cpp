// Each grant the menu makes is on disk by the end of its frame: a kill after it loses nothing.

#include "Engine/Core/DateTime.h"
#include "Engine/Device/Clock.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/System/BaseGameMode.h"
#include "Source/Tools/CurrencyType.h"
#include "tests/Game/HangarFixture.h"
#include "tests/Game/MenuScene.h"
#include "tests/Support/ScreenDriver.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using Source::Tools::CurrencyType;

// Gives null when the file does not open, which the tests assert on before they read. Callers
// declare the file ahead of the result, so it is destroyed after it.
std::unique_ptr<Source::Saves::Data::SaveDataV4> SaveOnDisk(Source::Saves::Model::SaveFile& file) {
    return file.Open() ? std::make_unique<Source::Saves::Data::SaveDataV4>(file) : nullptr;
}

} // namespace

TEST(GrantsOnDisk, TheInstantCashIsWrittenInTheFrameOfItsGrant) {
    Tests::MenuScene menu;
    menu.engine.Create("Ads")->AddComponent<Tests::AdsManagerDouble>();
    Tests::ScreenDriver driver(menu.engine);
    Source::System::BaseGameMode::FlightCalendar().SetDay(2);
    auto& root = *menu.Mode().MainMenuManager();
    // Going to the hangar and back enters the flight selection anew, now that the ads double and
    // the calendar day are in place.
    root.AircraftSelection();
    root.FlightSelection();
    driver.Step();
    // The check is on the difference of 250, so the test does not depend on the cash a new player
    // starts with.
    const auto cash = menu.Mode().GetEconomyHandler().GetAmount(CurrencyType::Cash);
    driver.Click("MainMenuManager/FlightPlanSelectorState/InstantCashOnAdButton");
    ASSERT_EQ(menu.Mode().GetEconomyHandler().GetAmount(CurrencyType::Cash), cash + 250);
    // No frame is stepped between the click and this read, so a save left for a later frame would
    // not be found.
    Source::Saves::Model::SaveFile file(4);
    auto saved = SaveOnDisk(file);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetCurrency(CurrencyType::Cash), cash + 250);
}

TEST(GrantsOnDisk, TheHangarsRepairByAdIsWrittenAtOnce) {
    Engine::Clock::SetNowForTests(std::chrono::system_clock::now());
    {
        Tests::HangarRun hangar;
        auto& crashed = hangar.Aircraft(2);
        crashed.SetUnlockedAircraft(true);
        crashed.SetCurrentLevel(1);
        crashed.SetDateOfCrash(Engine::DateTime::Now());
        crashed.SetEngineFail(true);
        hangar.Tile(2).UpdateDisplay();
        hangar.run.driver.Click(Tests::HangarRun::TilePath(2) + "/NeedRepairState");
        // The tap merely asks for the ad. The repair comes with the reward, which the next line
        // hands out in the ad's place.
        ASSERT_EQ(hangar.ads->requests, std::vector<std::string>{"SkipAircraftRepairTime 2"});
        Tests::AdsManagerDouble::RewardRepair(crashed);
        ASSERT_EQ(crashed.DateOfCrash(), Engine::DateTime::MinValue());

        Source::Saves::Model::SaveFile file(4);
        auto saved = SaveOnDisk(file);
        ASSERT_NE(saved, nullptr);
        // The saved state is restored into a fresh aircraft from a second library, so the values
        // read come from the file's restore and not from the aircraft in memory.
        auto copy = Tests::FixtureLibrary()->GetById(2);
        saved->RestoreSavedAircraftStatus(*copy, hangar.run.Mode());
        EXPECT_EQ(copy->DateOfCrash(), Engine::DateTime::MinValue());
        EXPECT_FALSE(copy->EngineFail());
    }
    Engine::Clock::ResetForTests();
}

TEST(GrantsOnDisk, AnAircraftUnlockedFromPartsIsWrittenInTheFrameOfItsUnlock) {
    Tests::HangarRun hangar;
    auto& aircraft = hangar.Aircraft(5);
    // Level 0 asks 10 parts, so 12 allow the unlock and leave 2, which tells a correct payment
    // from a cleared count.
    aircraft.SetOwnedParts(12);
    hangar.Tile(5).UpdateDisplay();
    hangar.run.driver.Click(Tests::HangarRun::TilePath(5) + "/CanUnlockByPartsState");
    ASSERT_TRUE(aircraft.UnlockedAircraft());

    Source::Saves::Model::SaveFile file(4);
    auto saved = SaveOnDisk(file);
    ASSERT_NE(saved, nullptr);
    auto copy = Tests::FixtureLibrary()->GetById(5);
    saved->RestoreSavedAircraftStatus(*copy, hangar.run.Mode());
    EXPECT_TRUE(copy->UnlockedAircraft());
    // A fresh fixture aircraft is locked at level 0, so level 1 can only have come from the save.
    EXPECT_EQ(copy->CurrentLevel(), 1);
    EXPECT_EQ(copy->OwnedParts(), 2);
}
