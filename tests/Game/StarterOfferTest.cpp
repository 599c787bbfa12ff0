// The starter offer on the map as the map's queue plays it: when it shows and when it does not, its one showing a
// run, and the purchase its buy button starts with the panels that follow it.

#include "Engine/Core/Random.h"
#include "Engine/Device/LocalStore.h"
#include "Ovreline/Core/GameInstance.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Tools/WeightedRandom.h"
#include "Source/Purchasing/PurchaseEvents.h"
#include "Source/Purchasing/ShopSubsystem.h"
#include "Source/Tools/SettingsStore.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/Shop/IAPShopState.h"
#include "Source/Ui/Shop/StarterOfferPanel.h"
#include "tests/Game/MenuScene.h"
#include "tests/Source/System/GameModeDoubles.h"
#include "tests/Support/OffscreenOptions.h"
#include "tests/Support/ScreenDriver.h"
#include "tests/Support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using Source::Ui::MainMenu::MainMenuManager;
using Source::Ui::Shop::StarterOfferPanel;

constexpr const char* Popup = "MainMenuManager/StarterOfferPanel/Panel/";
constexpr const char* Map = "MainMenuManager/FlightPlanSelectorState/";

/// The main menu of this run, the popup's flag cleared as a new run would have it.
struct OfferMenu {
    explicit OfferMenu(bool ownData = false) : menu(ownData) {}
    MainMenuManager& Root() const { return *menu.Mode().MainMenuManager(); }
    StarterOfferPanel& Panel() const { return *Root().GetModal<StarterOfferPanel>(); }
    /// Leaves the map for the hangar and comes back, which plays the map's queue again.
    void EnterMapAgain() {
        Root().AircraftSelection();
        driver.Step(2);
        Root().FlightSelection();
        // The reminders ahead of it in the queue take a while.
        driver.Step(120);
    }
    bool Shows(const std::string& path) const { return driver.Exists(path) && driver.Shows(path); }

    Tests::MenuScene menu;
    Tests::ScreenDriver driver{menu.engine};
};

struct StarterOffer : ::testing::Test {
    // The same offer is drawn run after run.
    StarterOffer() {
        StarterOfferPanel::SetShownForTests(false);
        Engine::Random::Seed(11);
        Ovreline::Tools::WeightedRandom::Seed(11);
    }
    ~StarterOffer() override { StarterOfferPanel::SetShownForTests(false); }
    Tests::TempDataFolder data;
};

// Once the store has answered an offer is drawn and the next entry shows it; after that, not again in this run,
// in this menu or the next one.
TEST_F(StarterOffer, ShowsOnceARun) {
    Tests::SaveAReturningPlayer();
    {
        OfferMenu game;
        ASSERT_TRUE(game.Panel().ProductView()) << "the store's answer chose an offer";
        EXPECT_FALSE(game.Panel().UnBoughtOffers().empty());

        game.EnterMapAgain();
        ASSERT_TRUE(game.Panel().IsOpen());
        EXPECT_TRUE(StarterOfferPanel::IsStaterOfferPopupShown());
        int shownOffers = 0;
        for (const auto& offer : game.Panel().offersSceneObjects) {
            shownOffers += offer->GetSceneObject().IsActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(shownOffers, 1);
        game.driver.Click(std::string(Popup) + "ClosePanelButton");
        game.driver.Step(10);
        EXPECT_FALSE(game.Panel().IsOpen());

        game.EnterMapAgain();
        EXPECT_FALSE(game.Panel().IsOpen()) << "shown twice in one menu";
    }
    OfferMenu next;
    next.EnterMapAgain();
    EXPECT_FALSE(next.Panel().IsOpen()) << "shown again in the same run";
}

// A fresh game never shows it, and its panels take no notice of the run's purchases.
TEST_F(StarterOffer, AFreshGameNeverShowsItAndItsPanelsIgnorePurchases) {
    OfferMenu game(true);
    Source::Tools::SettingsStore::SetIsPrivacyPolicyAccepted(true);
    game.menu.Mode().SetAirlineName(std::string("Blue Horizon Air"));
    Tests::CompleteLessons(game.menu.Mode()); // the first lesson's cover would keep the shop's taps off
    game.EnterMapAgain();
    game.EnterMapAgain();
    EXPECT_FALSE(game.Panel().IsOpen());
    EXPECT_FALSE(StarterOfferPanel::IsStaterOfferPopupShown());

    game.Root().Shop(Source::Ui::Shop::ShopStateArgs(Source::Purchasing::ProductGroup::Upgrades));
    game.driver.Step(60);
    game.driver.Click("MainMenuManager/ShopState/Segment:Upgrades/Product:skyvora.upgrade.doublecash/BuyButton");
    game.driver.Step(10);
    EXPECT_TRUE(game.menu.Mode().HasDoubleCash());
    for (const auto* panel : {"StarterOfferLoading", "StarterOfferSuccess", "StarterOfferFailed"}) {
        EXPECT_FALSE(game.driver.Find(std::string(Map) + panel)->IsActiveSelf()) << panel;
    }
}

// A purchase the shop starts is the shop's to report: back on the map after the popup's showing, none of the popup's
// panels covers the map.
TEST_F(StarterOffer, APurchaseStartedInTheShopLeavesThePopupsPanelsOffTheMap) {
    Tests::SaveAReturningPlayer();
    OfferMenu game;
    game.EnterMapAgain();
    ASSERT_TRUE(game.Panel().IsOpen());
    game.driver.Click(std::string(Popup) + "ClosePanelButton");
    game.driver.Step(10);

    game.Root().Shop(Source::Ui::Shop::ShopStateArgs(Source::Purchasing::ProductGroup::Upgrades));
    game.driver.Step(60);
    game.driver.Click("MainMenuManager/ShopState/Segment:Upgrades/Product:skyvora.upgrade.instantrepair/BuyButton");
    game.driver.Step(10);
    EXPECT_TRUE(game.menu.Mode().HasInstantRepair());
    game.Root().FlightSelection();
    game.driver.Step(2);
    for (const auto* panel : {"StarterOfferLoading", "StarterOfferSuccess", "StarterOfferFailed"}) {
        EXPECT_FALSE(game.Shows(std::string(Map) + panel)) << panel;
    }
}

// A menu tutorial keeps it back without spending it; the next entry after the tutorial shows it.
TEST_F(StarterOffer, ATutorialSkipsItAndTheNextEntryShowsIt) {
    Tests::SaveAReturningPlayer();
    OfferMenu game;
    auto tutorial = Engine::Object::Create<Tests::TutorialDouble>();
    tutorial->activeTutorial = true;
    game.menu.Mode().SetTutorialSubsystem(tutorial);
    game.EnterMapAgain();
    EXPECT_FALSE(game.Panel().IsOpen());
    EXPECT_FALSE(StarterOfferPanel::IsStaterOfferPopupShown());

    tutorial->activeTutorial = false;
    game.EnterMapAgain();
    EXPECT_TRUE(game.Panel().IsOpen());
}

} // namespace

namespace {

/// Kept as artefacts for a person to look at (artefacts/StarterOffer*.png and OfferBubble*.png beside the tests),
/// not compared: the popup over the map, then the map with its bubble once the popup is closed.
TEST_F(StarterOffer, ScreenshotsOfThePopupAndOfTheMapWithItsBubble) {
    Tests::SaveAReturningPlayer();
    for (const auto& [orientation, name] : Tests::BothOrientations) {
        SCOPED_TRACE(name);
        StarterOfferPanel::SetShownForTests(false);
        Engine::PlatformOptions options = Tests::OffscreenOptions();
        options.orientation = orientation;
        Tests::MenuScene menu(false, options);
        auto& root = *menu.Mode().MainMenuManager();
        root.AircraftSelection();
        menu.engine.StepFrames(2);
        root.FlightSelection();
        menu.engine.StepFrames(120);
        auto& popup = *root.GetModal<StarterOfferPanel>();
        ASSERT_TRUE(popup.IsOpen());
        EXPECT_TRUE(Tests::Shoot(menu.engine, std::string("artefacts/StarterOffer") + name + ".png"));
        popup.ClosePanel();
        menu.engine.StepFrames(30);
        EXPECT_TRUE(Tests::Shoot(menu.engine, std::string("artefacts/OfferBubble") + name + ".png"));
    }
}

} // namespace
