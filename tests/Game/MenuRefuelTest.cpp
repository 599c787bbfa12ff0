/*
 * Opens the refuel modal over an aircraft's detail in the hangar and checks its buttons, texts,
 * colours and slider for chosen amounts of fuel and cash. MenuRefuel prepares the aircraft and
 * clicks its way to the modal; its Reopen sets new amounts and shows the modal again, which is how
 * one test steps through many cases. Results are read from the live aircraft and economy, and from
 * the save file where the change must be written at once. Ad rewards come from a double that the
 * test triggers by hand.
 */
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/Tools/CurrencyType.h"
#include "Source/Ui/MainMenu/RefuelFromMainMenu.h"
#include "Source/Ui/MainMenu/UnlockedAircraftDetailPanel.h"
#include "tests/Game/HangarFixture.h"
#include "tests/Support/OffscreenOptions.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Source::Tools::CurrencyType;
using Source::Ui::MainMenu::RefuelFromMainMenu;
using Source::Ui::MainMenu::UnlockedAircraftDetailPanel;
using Tests::HangarRun;

constexpr const char* Modal = "MainMenuManager/RefuelFromMainMenu/Panel/";
constexpr const char* Detail = "MainMenuManager/UnlockedAircraftDetailPanel/Panel/";

/// The starter fixture aircraft owned at level 1 with a tank of 100 litres, its detail and the refuel modal open.
struct MenuRefuel {
    // The aircraft is changed in the hangar's library callback, and its tile is then updated by
    // hand before the click on its unlocked state. A 100-litre tank makes litres and percent the
    // same number, so 38 litres read 38 %.
    explicit MenuRefuel(const Engine::PlatformOptions& options = {}, const std::string& scene = {})
        : hangar(
              [](Source::Data::AircraftLibrary& library) {
                  auto& aircraft = *library.GetById(1);
                  aircraft.SetUnlockedAircraft(true);
                  aircraft.SetCurrentLevel(1);
                  aircraft.Template()->fuelCapacity = 90;
                  aircraft.SetCurrentFuel(50);
              },
              options, scene) {
        hangar.Tile(1).UpdateDisplay();
        hangar.run.driver.Click(HangarRun::TilePath(1) + "/UnlockedState");
        hangar.run.driver.Click(std::string(Detail) + "RefuelButton");
    }
    Source::Data::AircraftData& Aircraft() const { return hangar.Aircraft(1); }
    RefuelFromMainMenu& Panel() const { return *hangar.run.root->GetModal<RefuelFromMainMenu>(); }
    Source::System::EconomyHandler& Economy() const { return hangar.run.Mode().GetEconomyHandler(); }
    /// Shows the modal again over the detail for `fuel` litres and `cash`.
    void Reopen(float fuel, int cash) {
        // Fuel and cash are set before the modal closes. Closing refreshes the detail, which shuts
        // its refuel button for a full tank; with the order turned round, the click after a
        // completed refuel would meet a shut button.
        Aircraft().SetCurrentFuel(fuel);
        Economy().SetResource(cash, CurrencyType::Cash);
        hangar.run.root->CloseModal();
        hangar.run.driver.Click(std::string(Detail) + "RefuelButton");
    }
    /// Cash and the aircraft's fuel as the save file holds them.
    std::pair<int, float> Saved() const {
        Source::Saves::Model::SaveFile file(4);
        EXPECT_TRUE(file.Open());
        Source::Saves::Data::SaveDataV4 save(file);
        // The saved state is restored into an aircraft of a new fixture library, so the fuel
        // returned comes from the file and not from the live aircraft.
        auto copy = Tests::FixtureLibrary()->GetById(1);
        save.RestoreSavedAircraftStatus(*copy, hangar.run.Mode());
        return {save.GetCurrency(CurrencyType::Cash), copy->SavedState()->currentFuel};
    }

    HangarRun hangar;
};

TEST(MenuRefuel, TheTableOfTankCashAndAds) {
    MenuRefuel refuel;
    auto& driver = refuel.hangar.run.driver;
    // The reference is kept through every Reopen, which hides and shows the same modal.
    auto& panel = refuel.Panel();
    ASSERT_TRUE(panel.IsOpen());
    const std::string modal = Modal;

    // 98.9 % and 69 cash: both buttons, the cash one shut and red; a click that still comes changes nothing.
    refuel.Reopen(98.9f, 69);
    EXPECT_TRUE(driver.Shows(modal + "RefuelCashButton"));
    EXPECT_TRUE(driver.Shows(modal + "RefuelAdsButton"));
    EXPECT_FALSE(driver.Shows(modal + "FuelTankFullText"));
    EXPECT_FALSE(panel.refuelCashButton->IsInteractable());
    // Green alone tells red from white: it is 0 in red and 1 in white.
    EXPECT_EQ(panel.refuelButtonText->GetColor().g, 0.0f) << "red";
    EXPECT_TRUE(panel.refuelAdsButton->IsInteractable());
    // The text rounds, but the test for a full tank does not: 98.9 reads "99%" and still offers
    // both buttons, while a true 99 below counts as full.
    EXPECT_EQ(driver.Text(modal + "RefuelAmountText"), "99%");
    EXPECT_EQ(driver.Text(modal + "CashRibbon/Amount"), "69");
    // Calls the handler directly, past the shut button, so the handler itself has to refuse when
    // the cash is short.
    panel.OnRefuelUsingCashClick();
    EXPECT_FLOAT_EQ(refuel.Aircraft().CurrentFuel(), 98.9f);
    EXPECT_EQ(refuel.Economy().GetAmount(CurrencyType::Cash), 69);

    // 70 cash: a full tank for all of it, written at once.
    refuel.Reopen(98.9f, 70);
    EXPECT_TRUE(panel.refuelCashButton->IsInteractable());
    driver.Click(modal + "RefuelCashButton");
    EXPECT_FLOAT_EQ(refuel.Aircraft().CurrentFuel(), 100);
    EXPECT_EQ(refuel.Economy().GetAmount(CurrencyType::Cash), 0);
    EXPECT_EQ(driver.Text(modal + "RefuelAmountText"), "100%");
    EXPECT_EQ(driver.Text(modal + "CashRibbon/Amount"), "0");
    EXPECT_TRUE(driver.Shows(modal + "FuelTankFullText"));
    EXPECT_FALSE(driver.Shows(modal + "RefuelCashButton"));
    // Nothing here asks for a save, so the file can hold these values only if the refuel wrote
    // them.
    EXPECT_EQ(refuel.Saved(), (std::pair<int, float>{0, 100}));
    EXPECT_FLOAT_EQ(panel.refuelSlider->GetValue(), 100);
    EXPECT_FLOAT_EQ(panel.refuelSlider->GetMaxValue(), 100);

    // Exactly 99 % counts as full.
    refuel.Reopen(99, 500);
    EXPECT_TRUE(driver.Shows(modal + "FuelTankFullText"));
    EXPECT_FALSE(driver.Shows(modal + "RefuelAdsButton"));

    // By ad while shown: full, no cash taken, written; while hidden: nothing.
    refuel.Reopen(50, 500);
    driver.Click(modal + "RefuelAdsButton");
    // Stops the test when no ad was requested, because back() on an empty vector is undefined.
    ASSERT_FALSE(refuel.hangar.ads->requests.empty());
    EXPECT_EQ(refuel.hangar.ads->requests.back(), "RefuelAircraft");
    Tests::AdsManagerDouble::RewardRefuel();
    EXPECT_FLOAT_EQ(refuel.Aircraft().CurrentFuel(), 100);
    EXPECT_EQ(refuel.Economy().GetAmount(CurrencyType::Cash), 500);
    EXPECT_EQ(refuel.Saved(), (std::pair<int, float>{500, 100}));
    refuel.Reopen(50, 500);
    driver.Click(modal + "CloseFuelPanelButton");
    EXPECT_FALSE(panel.IsOpen());
    // The reward arrives after the modal was closed, as with an ad that ends late, and the fuel
    // must stay at the 50 set by Reopen.
    Tests::AdsManagerDouble::RewardRefuel();
    EXPECT_FLOAT_EQ(refuel.Aircraft().CurrentFuel(), 50) << "a hidden modal refuels nothing";
}

TEST(MenuRefuel, PercentRoundsHalfToEvenAndClosingRefreshesTheDetail) {
    MenuRefuel refuel;
    auto& driver = refuel.hangar.run.driver;
    // 12.5 and 13.5 are exact in a float and so real ties: they go to the even neighbours 12 and
    // 14, where rounding halves up would give 13 and 14.
    for (const auto& [fuel, text] : {std::pair{12.5f, "12%"}, std::pair{13.5f, "14%"}, std::pair{0.0f, "0%"}}) {
        refuel.Reopen(fuel, 0);
        EXPECT_EQ(driver.Text(std::string(Modal) + "RefuelAmountText"), text) << fuel;
    }
    // Starts with a fifth of the tank, so that the detail's slider at 100 and its shut button can
    // only come from a refresh after the refuel.
    refuel.Reopen(20, 100);
    driver.Click(std::string(Modal) + "RefuelCashButton");
    driver.Click(std::string(Modal) + "CloseFuelPanelButton");
    auto& detail = *refuel.hangar.run.root->GetModal<UnlockedAircraftDetailPanel>();
    ASSERT_TRUE(detail.IsOpen()) << "the detail shows again";
    EXPECT_FLOAT_EQ(detail.fuelSlider->GetValue(), 100);
    EXPECT_FALSE(detail.refuelButton->IsInteractable());
}

/// Kept as an artefact for a person to look at (artefacts/MenuRefuel.png beside the tests), not compared.
TEST(MenuRefuel, Screenshot) {
    MenuRefuel refuel(Tests::OffscreenOptions(), "MainMenu");
    refuel.Reopen(38, 69);
    EXPECT_TRUE(refuel.hangar.run.Screenshot("artefacts/MenuRefuel.png"));
}

} // namespace
