// The map screen's offer bubbles in the running main menu: the one shown by priority, the countdown the starter
// pack's bubble leaves alone when another wins, the new choice after a store purchase and the bubble's countdown.

#include "Engine/Data/Nbt/NbtCompound.h"
#include "Engine/Device/Clock.h"
#include "Engine/Render/Screen.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiPath.h"
#include "Ovreline/Core/GameInstance.h"
#include "Ovreline/Core/World.h"
#include "Source/Map/FlightMapPawn.h"
#include "Source/Purchasing/ShopSubsystem.h"
#include "Source/Season/SeasonPassSubsystem.h"
#include "Source/Tools/SettingsStore.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/Shop/IAPShopState.h"
#include "Source/Ui/Shop/OfferBubbleController.h"
#include "Source/Ui/Shop/StarterOfferPanel.h"
#include "tests/Game/MenuScene.h"
#include "tests/Game/SavedGame.h"
#include "tests/Support/OffscreenOptions.h"
#include "tests/Support/ScreenDriver.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Source::Purchasing::ProductGroup;
using Source::Purchasing::ShopSubsystem;
using namespace Source::Ui::Shop;

constexpr const char* Bubbles = "MainMenuManager/FlightPlanSelectorState/OfferBubbles/";

/// A new game past its first screens, on the map.
struct BubbleMenu {
    BubbleMenu() {
        Source::Tools::SettingsStore::SetIsPrivacyPolicyAccepted(true);
        menu.Mode().SetAirlineName(std::string("Blue Horizon Air"));
        menu.Mode().MainMenuManager()->FlightSelection();
        driver.Step(3);
    }
    Engine::Ref<Ovreline::Core::World> World() const { return Ovreline::Core::GameInstance::GetInstance()->GetWorld(); }
    ShopSubsystem& Shop() const { return *World()->GetSubsystem<ShopSubsystem>(); }
    OfferBubbleController& Controller() const {
        return *driver.Find(std::string(Bubbles).substr(0, std::string(Bubbles).size() - 1))
                    ->GetComponent<OfferBubbleController>();
    }
    /// The shown bubble's object name; empty for none.
    std::string Shown() const {
        const auto bubble = Controller().ActiveBubble();
        return bubble ? bubble->GetSceneObject().GetName() : std::string();
    }
    bool StarterCountdownExists() const {
        for (const auto& countdown : Shop().Countdowns()) {
            if (countdown.Id() == ShopSubsystem::StarterPackTimerId) {
                return true;
            }
        }
        return false;
    }

    Tests::MenuScene menu;
    Tests::ScreenDriver driver{menu.engine};
};

// Each bubble shows once those before it have nothing left to sell; with everything bought none shows. The
// starter pack's countdown is started only once its bubble is asked, so it is not saved while another wins.
TEST(OfferBubbles, TheFirstBubbleThatCanShowIsShownAndNoLaterOneIsAsked) {
    BubbleMenu game;
    EXPECT_EQ(game.Shown(), "BundleOfferBubble");
    game.menu.Mode().SaveAndPersists();
    const auto saved = Tests::ReadSave();
    ASSERT_TRUE(saved);
    const auto countdowns = saved->ShopData()->Get<Engine::NbtCompound>("countdowns");
    EXPECT_FALSE(countdowns && countdowns->Contains(ShopSubsystem::StarterPackTimerId))
        << "asked for the starter pack while the bundle was shown";

    auto& shop = game.Shop();
    auto& season = *game.World()->GetSubsystem<Source::Season::SeasonPassSubsystem>();
    const std::vector<std::pair<std::function<void()>, std::string>> steps{
        {[&] { shop.SetBoughtMegaBundle(true); }, "DoubleCashOfferBubble"},
        {[&] { shop.SetHasDoubleCash(true); }, "NoAdsOfferBubble"},
        {[&] { shop.SetHasNoAds(true); }, "SeasonPassOfferBubble"},
        {[&] { season.ActivateGoldPass(); }, "StarterPackOfferBubble"},
        {[&] { shop.SetBoughtStarterPack(true); }, ""},
    };
    for (const auto& [buy, next] : steps) {
        buy();
        game.Controller().UpdateActiveBubble();
        EXPECT_EQ(game.Shown(), next);
        EXPECT_EQ(game.StarterCountdownExists(), next == "StarterPackOfferBubble" || next.empty()) << next;
    }
}

// A tap opens the shop at the bubble's group; buying it there through the store moves the map on to the next
// bubble without a new scene.
TEST(OfferBubbles, ATapOpensTheShopAtItsGroupAndAStorePurchaseChoosesAgain) {
    BubbleMenu game;
    game.Shop().SetBoughtMegaBundle(true);
    game.Controller().UpdateActiveBubble();
    ASSERT_EQ(game.Shown(), "DoubleCashOfferBubble");
    game.driver.Click(std::string(Bubbles) + "DoubleCashOfferBubble");
    game.driver.Step(60);
    auto& root = *game.menu.Mode().MainMenuManager();
    EXPECT_EQ(root.CurrentState(), Source::Ui::MainMenu::MainMenuState::Shop);
    EXPECT_EQ(root.shopState.Cast<IAPShopState>()->OpeningProductGroup(), ProductGroup::Upgrades);

    game.driver.Click("MainMenuManager/ShopState/Segment:Upgrades/Product:skyvora.upgrade.doublecash/BuyButton");
    game.driver.Step(10);
    ASSERT_TRUE(game.menu.Mode().HasDoubleCash());
    EXPECT_EQ(game.Shown(), "NoAdsOfferBubble");
}

// The starter pack's bubble counts its offer down in days, hours and minutes, then in seconds alone.
TEST(OfferBubbles, TheStarterPackBubbleCountsItsOfferDown) {
    const auto start = std::chrono::system_clock::now();
    Engine::Clock::SetNowForTests(start);
    {
        BubbleMenu game;
        auto& shop = game.Shop();
        shop.SetBoughtMegaBundle(true);
        shop.SetHasDoubleCash(true);
        shop.SetHasNoAds(true);
        game.World()->GetSubsystem<Source::Season::SeasonPassSubsystem>()->ActivateGoldPass();
        game.Controller().UpdateActiveBubble();
        ASSERT_EQ(game.Shown(), "StarterPackOfferBubble");
        const auto end = start + std::chrono::hours(shop.starterPackDuration);
        const std::string timer = std::string(Bubbles) + "StarterPackOfferBubble/TimerText";
        Engine::Clock::SetNowForTests(end - (std::chrono::hours(29) + std::chrono::minutes(3)));
        game.driver.Step(2);
        EXPECT_EQ(game.driver.Text(timer), "01d 05h 03m ");
        Engine::Clock::SetNowForTests(end - std::chrono::seconds(45));
        game.driver.Step(2);
        EXPECT_EQ(game.driver.Text(timer), "45s ");
    }
    Engine::Clock::ResetForTests();
}

// The shown bubble stands on screen over neither a city of the map nor a button, in both orientations: in
// landscape the map's strip is full of cities, so it waits in the corner beside the footer's row.
TEST(OfferBubbles, TheShownBubbleCoversNoCityAndNoButton) {
    for (const auto& [orientation, name] : Tests::BothOrientations) {
        SCOPED_TRACE(name);
        Tests::MenuScene menu(true, Tests::HeadlessIn(orientation));
        Source::Tools::SettingsStore::SetIsPrivacyPolicyAccepted(true);
        menu.Mode().SetAirlineName(std::string("Blue Horizon Air"));
        menu.Mode().MainMenuManager()->FlightSelection();
        menu.engine.StepFrames(3);
        const auto controller = Engine::UiPath::Find("MainMenuManager/FlightPlanSelectorState/OfferBubbles");
        ASSERT_TRUE(controller);
        const auto bubble = controller->GetComponent<OfferBubbleController>()->ActiveBubble();
        ASSERT_TRUE(bubble);
        const Engine::Rect shown = Engine::RectTransform::Of(bubble->GetSceneObject())->GetWorldRect();
        const Engine::Vec2 screen = Engine::Screen::Size();
        EXPECT_GE(shown.min.x, 0);
        EXPECT_GE(shown.min.y, 0);
        EXPECT_LE(shown.max.x, screen.x);
        EXPECT_LE(shown.max.y, screen.y);

        for (const auto& [city, label] : Tests::CityNamesOnScreen(menu)) {
            EXPECT_FALSE(shown.Overlaps(label)) << city << " under the bubble";
        }
        for (const char* root : {"MainMenuManager/Footer", "MainMenuManager/FlightPlanSelectorState/RouteButtonsPanel",
                                 "MainMenuManager/Header"}) {
            const auto found = Engine::UiPath::Find(root);
            ASSERT_TRUE(found) << root;
            for (const auto& button : found->GetComponentsInChildren<Engine::Button>(false)) {
                EXPECT_FALSE(shown.Overlaps(Engine::RectTransform::Of(button->GetSceneObject())->GetWorldRect()))
                    << button->GetSceneObject().GetName() << " under the bubble";
            }
        }
    }
}

} // namespace
