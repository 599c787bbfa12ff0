// The starter offer's buy button: the popup closes and the store purchase of its offer runs through the local store,
// with the map's status panels following it.

#include "Engine/Core/Random.h"
#include "Engine/Device/LocalStore.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Tools/WeightedRandom.h"
#include "Source/Purchasing/PurchaseEvents.h"
#include "Source/Saves/Data/SaveTags.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/Shop/StarterOfferPanel.h"
#include "tests/Game/MenuScene.h"
#include "tests/Game/SavedGame.h"
#include "tests/Support/ScreenDriver.h"
#include "tests/Support/TempDataFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using Engine::LocalStore;
using Source::Ui::Shop::StarterOfferPanel;

constexpr const char* BuyButton = "MainMenuManager/StarterOfferPanel/Panel/OfferBuyButton";
constexpr const char* Map = "MainMenuManager/FlightPlanSelectorState/";

/// A returning player's menu, past the menu's lessons (they hold the map's queue), the popup's run flag cleared.
struct OfferMenu {
    OfferMenu() {
        StarterOfferPanel::SetShownForTests(false);
        // The same offer is drawn run after run.
        Engine::Random::Seed(11);
        Ovreline::Tools::WeightedRandom::Seed(11);
        Tests::SaveAReturningPlayer();
        menu = std::make_unique<Tests::MenuScene>(false);
        driver = std::make_unique<Tests::ScreenDriver>(menu->engine);
    }
    ~OfferMenu() { StarterOfferPanel::SetShownForTests(false); }

    Source::Ui::MainMenu::MainMenuManager& Root() const { return *menu->Mode().MainMenuManager(); }
    StarterOfferPanel& Panel() const { return *Root().GetModal<StarterOfferPanel>(); }
    /// Leaves the map for the hangar and comes back, which plays the map's queue again.
    void EnterMapAgain() const {
        Root().AircraftSelection();
        driver->Step(2);
        Root().FlightSelection();
        // The reminders ahead of it in the queue take a while.
        driver->Step(120);
    }
    /// The popup shown by the next map entry; the id of the product it offers ("" when it did not show).
    std::string ShowOffer() const {
        EnterMapAgain();
        const auto& view = Panel().ProductView();
        EXPECT_TRUE(Panel().IsOpen() && view && view->Product());
        return Panel().IsOpen() && view && view->Product() ? view->Product()->ProductId() : std::string();
    }
    bool Shows(const std::string& path) const { return driver->Exists(path) && driver->Shows(path); }
    bool PanelShows(const char* panel) const { return Shows(std::string(Map) + panel + "/Panel"); }

    Tests::TempDataFolder data;
    std::unique_ptr<Tests::MenuScene> menu;
    std::unique_ptr<Tests::ScreenDriver> driver;
};

// The tap closes the popup and starts the store purchase of its offer; the loading panel waits for the store's answer.
TEST(StarterOfferBuy, ItsBuyButtonClosesItAndTheLoadingPanelWaitsForTheStore) {
    OfferMenu game;
    LocalStore::Current().SetAnswer(LocalStore::Answer::Never);
    Source::Purchasing::PurchaseFailedEvent(nullptr).Call();
    const std::string productId = game.ShowOffer();
    ASSERT_FALSE(productId.empty());
    EXPECT_FALSE(game.PanelShows("StarterOfferFailed")) << "left over from before the showing";

    game.driver->Click(BuyButton);
    game.driver->Step(10);
    EXPECT_FALSE(game.Panel().IsOpen());
    EXPECT_TRUE(game.PanelShows("StarterOfferLoading"));
    EXPECT_EQ(LocalStore::Current().Calls().back(), "Purchase " + productId);
    LocalStore::Current().SetAnswer(LocalStore::Answer::Complete);
}

// The store completes it: success instead of loading, the offer granted and on disk, then the store told.
TEST(StarterOfferBuy, ACompletedPurchaseShowsSuccessWithTheOfferGrantedAndSaved) {
    OfferMenu game;
    const std::string productId = game.ShowOffer();
    ASSERT_FALSE(productId.empty());

    game.driver->Click(BuyButton);
    game.driver->Step(10);
    EXPECT_FALSE(game.Panel().IsOpen());
    EXPECT_FALSE(game.PanelShows("StarterOfferLoading"));
    EXPECT_TRUE(game.PanelShows("StarterOfferSuccess"));
    const auto& calls = LocalStore::Current().Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "Purchase " + productId);
    ASSERT_EQ(calls.back().rfind("Confirm ", 0), 0u) << "acknowledged";
    EXPECT_TRUE(LocalStore::Current().Pending().empty());
    const auto save = Tests::ReadSave();
    ASSERT_TRUE(save && save->ShopData());
    const auto granted = Source::Saves::Data::SaveTags::GetStringList(*save->ShopData(), "grantedTransactions");
    ASSERT_TRUE(granted);
    EXPECT_NE(std::find(granted->begin(), granted->end(), calls.back().substr(8)), granted->end())
        << "the grant is on disk";

    // What was bought is shown over the success panel first; closing it uncovers the panel's OK.
    constexpr const char* RewardClose = "MainMenuManager/SharedModals/ShopRewardingPanel/Panel/CloseButton";
    ASSERT_TRUE(game.Shows(RewardClose));
    game.driver->Click(RewardClose);
    game.driver->Step(60);
    EXPECT_FALSE(game.Shows(RewardClose));
    EXPECT_TRUE(game.PanelShows("StarterOfferSuccess"));
    game.driver->Click(std::string(Map) + "StarterOfferSuccess/Panel/CloseButton");
    game.driver->Step(5);
    EXPECT_FALSE(game.PanelShows("StarterOfferSuccess")) << "its OK closes it";
}

// A cancel in the store shows the failure panel, and nothing is acknowledged.
TEST(StarterOfferBuy, ACancelInTheStoreShowsTheFailurePanel) {
    OfferMenu game;
    LocalStore::Current().SetAnswer(LocalStore::Answer::Cancel);
    ASSERT_FALSE(game.ShowOffer().empty());
    game.driver->Click(BuyButton);
    game.driver->Step(10);
    EXPECT_FALSE(game.PanelShows("StarterOfferLoading"));
    EXPECT_TRUE(game.PanelShows("StarterOfferFailed"));
    EXPECT_FALSE(game.PanelShows("StarterOfferSuccess"));
    EXPECT_EQ(LocalStore::Current().Calls().back().rfind("Confirm ", 0), std::string::npos);
    LocalStore::Current().SetAnswer(LocalStore::Answer::Complete);
}

} // namespace
