// The crate shop modals over the menu: the ad bar and the crate it earns, the price and its shortage message, the
// suggestion's part counts and its way to the shop, and the console lines that open them.

#include "Engine/Platform/PngImage.h"
#include "Ovreline/Core/World.h"
#include "Source/AdsEvents.h"
#include "Source/Data/AircraftLibrary.h"
#include "Source/System/DebugConsole.h"
#include "Source/Tools/CurrencyType.h"
#include "Source/Ui/Crates/CrateDrawManager.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/Shop/CrateShopSuggestionPanel.h"
#include "Source/Ui/Shop/CrateShopUi.h"
#include "tests/Game/MenuRun.h"
#include "tests/Game/MenuScene.h"
#include "tests/Source/System/GameModeDoubles.h"
#include "tests/Support/OffscreenOptions.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using Source::Tools::CurrencyType;
using Source::Ui::Crates::CrateDrawManager;
using Source::Ui::MainMenu::MainMenuState;
using Source::Ui::Shop::CrateShopSuggestionPanel;
using Source::Ui::Shop::CrateShopUi;
using Tests::MenuRun;

constexpr const char* Shop = "MainMenuManager/CrateShopUi/Panel/";

/// Crate ads that end only when the test says so, as a watched ad does some seconds after its request.
class SlowAds : public Tests::AdsManagerDouble {
public:
    void ShowAdForCrate() override { requests.emplace_back("CrateForAd"); }
    static void Watched() { Source::RewardCrateForAdEvent().Call(); }
};

/// The crate shop open over the map of a new game, with ads that wait for the test.
struct CrateShop {
    CrateShop() {
        ads = run.engine.Create("Ads")->AddComponent<SlowAds>();
        shop = run.root->GetModal<CrateShopUi>();
        EXPECT_TRUE(shop);
        shop->Open();
        run.driver.Step(2);
    }
    void Settle(double seconds) { run.driver.Step(static_cast<int>(seconds * 60)); }
    float Fill() const { return shop->adsProgressFillerImage->GetFillAmount(); }
    bool BarShown() const { return shop->adsProgressFillerImage->GetSceneObject().GetParent()->IsActiveSelf(); }
    bool CrateOpened() const {
        const auto crate = CrateDrawManager::ForState(*run.root, MainMenuState::FlightSelection);
        return crate && crate->IsOpen() && !crate->DrawDetail().empty();
    }
    void WatchOwnAd() {
        run.driver.Click(std::string(Shop) + "CrateForAdButton");
        SlowAds::Watched();
    }
    std::int32_t Amount(CurrencyType type) const { return run.Mode().GetEconomyHandler().GetAmount(type); }

    MenuRun run;
    Engine::Ref<SlowAds> ads;
    Engine::Ref<CrateShopUi> shop;
};

std::int32_t PartsOwned(const MenuRun& run) {
    std::int32_t parts = 0;
    for (const auto& aircraft : run.Mode().AircraftData()->Aircrafts()) {
        parts += aircraft->OwnedParts();
    }
    return parts;
}

} // namespace

// Three of its own ads: a third, two thirds, full and the ad button disabled; a second later the bar is empty
// again, the button back, and the crate open with its parts in the fleet.
TEST(CrateShop, ThreeOwnAdsFillTheBarAndASecondLaterOpenTheCrate) {
    CrateShop scene;
    EXPECT_FALSE(scene.BarShown());
    const std::int32_t parts = PartsOwned(scene.run);
    for (const float fill : {1.0f / 3, 2.0f / 3, 1.0f}) {
        scene.WatchOwnAd();
        EXPECT_TRUE(scene.BarShown());
        EXPECT_FLOAT_EQ(scene.Fill(), fill);
    }
    EXPECT_EQ(scene.ads->requests.size(), 3u);
    EXPECT_FALSE(scene.shop->crateForAdButton->IsInteractable());
    scene.Settle(0.8);
    EXPECT_FALSE(scene.CrateOpened()) << "not before the second is up";
    scene.Settle(0.3);
    EXPECT_TRUE(scene.CrateOpened());
    EXPECT_FLOAT_EQ(scene.Fill(), 0);
    EXPECT_FALSE(scene.BarShown());
    EXPECT_TRUE(scene.shop->crateForAdButton->IsInteractable());
    EXPECT_GT(PartsOwned(scene.run), parts);
}

// Only an ad it asked for, answered while it shows, moves the bar: not one another view asked for (the shop's free
// crate), and not one that ends after the modal was closed, even once it shows again.
TEST(CrateShop, OnlyItsOwnAdsWatchedWhileItShowsCount) {
    CrateShop scene;
    SlowAds::Watched();
    EXPECT_FLOAT_EQ(scene.shop->NumberOfAdsSeen(), 0) << "an ad of the shop's crate tile";

    scene.run.driver.Click(std::string(Shop) + "CrateForAdButton");
    scene.run.driver.Click(std::string(Shop) + "CloseButton");
    EXPECT_FALSE(scene.shop->IsOpen());
    SlowAds::Watched();
    EXPECT_FLOAT_EQ(scene.shop->NumberOfAdsSeen(), 0) << "answered while closed";

    scene.shop->Open();
    scene.run.driver.Step(2);
    scene.run.driver.Click(std::string(Shop) + "CrateForAdButton");
    scene.run.driver.Click(std::string(Shop) + "CloseButton");
    scene.shop->Open();
    scene.run.driver.Step(2);
    SlowAds::Watched();
    EXPECT_FLOAT_EQ(scene.shop->NumberOfAdsSeen(), 0) << "asked before it was closed";

    scene.WatchOwnAd();
    EXPECT_FLOAT_EQ(scene.shop->NumberOfAdsSeen(), 1);
}

// The price is taken in the configuration's currency, the one its button shows, once per tap, and the crate opens.
TEST(CrateShop, ThePriceIsPaidInTheConfiguredCurrency) {
    for (const CurrencyType currency : {CurrencyType::Cash, CurrencyType::Tokens}) {
        SCOPED_TRACE(static_cast<int>(currency));
        CrateShop scene;
        auto crate = scene.shop->crateConfig->Clone<Source::Crates::CrateConfiguration>();
        crate->priceCurrencyType = currency;
        scene.shop->crateConfig = crate;
        scene.run.Mode().GetEconomyHandler().SetResource(10000, CurrencyType::Cash);
        scene.run.Mode().GetEconomyHandler().SetResource(10000, CurrencyType::Tokens);
        scene.shop->Hide();
        scene.shop->Show();
        EXPECT_EQ(scene.shop->currencyButton->CurrencyType(), currency);
        EXPECT_EQ(scene.shop->currencyButton->Amount(), crate->BuyingPrice());

        scene.run.driver.Click(std::string(Shop) + "BuyCrateButton");
        EXPECT_EQ(scene.Amount(currency), 10000 - crate->BuyingPrice());
        const CurrencyType other = currency == CurrencyType::Cash ? CurrencyType::Tokens : CurrencyType::Cash;
        EXPECT_EQ(scene.Amount(other), 10000);
        EXPECT_TRUE(scene.CrateOpened());
    }
}

// Short of cash: "NOT ENOUGH CASH", nothing taken or opened; a second tap a second later keeps it up until 1.5 s
// after that tap. Closing the modal drops the pending hide, and the next showing starts without the message.
TEST(CrateShop, ShortOfCashTheMessageStaysUntilOneAndAHalfSecondsAfterTheLastTap) {
    CrateShop scene;
    scene.run.Mode().GetEconomyHandler().SetResource(100, CurrencyType::Cash);
    const auto message = [&] { return scene.shop->inSufficientCashText->GetSceneObject().IsActiveSelf(); };
    const std::string buy = std::string(Shop) + "BuyCrateButton";
    scene.run.driver.Click(buy);
    EXPECT_TRUE(message());
    EXPECT_EQ(scene.shop->inSufficientCashText->GetText(), "NOT ENOUGH CASH");
    scene.Settle(1);
    scene.run.driver.Click(buy);
    scene.Settle(1.2);
    EXPECT_TRUE(message()) << "1.2 s after the second tap";
    scene.Settle(0.4);
    EXPECT_FALSE(message());
    EXPECT_EQ(scene.Amount(CurrencyType::Cash), 100);
    EXPECT_FALSE(scene.CrateOpened());

    scene.run.driver.Click(buy);
    scene.run.driver.Click(std::string(Shop) + "CloseButton");
    scene.shop->Open();
    EXPECT_FALSE(message());
}

// Over a screen with no crate modal (the hangar) nothing is paid and the earned ads are kept: the crate opens a
// second after the modal shows again over the map.
TEST(CrateShop, WithNowhereToOpenTheCrateNothingIsLost) {
    CrateShop scene;
    scene.run.root->AircraftSelection();
    scene.shop->Open();
    scene.run.Mode().GetEconomyHandler().SetResource(10000, CurrencyType::Cash);
    scene.run.driver.Click(std::string(Shop) + "BuyCrateButton");
    EXPECT_EQ(scene.Amount(CurrencyType::Cash), 10000);
    for (int ad = 0; ad < 3; ++ad) {
        scene.WatchOwnAd();
    }
    scene.Settle(1.2);
    EXPECT_FLOAT_EQ(scene.shop->NumberOfAdsSeen(), 3);

    scene.run.root->FlightSelection();
    scene.shop->Open();
    scene.Settle(1.2);
    EXPECT_TRUE(scene.CrateOpened());
    EXPECT_FLOAT_EQ(scene.shop->NumberOfAdsSeen(), 0);
}

// The parts owned and the parts of the next level for an aircraft levelled with parts; the texts stay for one
// levelled without parts, or none. Its button goes to the shop and closes it.
TEST(CrateShopSuggestion, ShowsTheAircraftsPartsAndGoesToTheShop) {
    MenuRun run;
    const auto panel = run.root->GetModal<CrateShopSuggestionPanel>();
    ASSERT_TRUE(panel);
    const auto library = run.Mode().AircraftData();
    const Engine::Ref<Source::Data::AircraftData> orvo(library->GetById(1));
    orvo->SetOwnedParts(7);
    struct Case {
        Engine::Ref<Source::Data::AircraftData> aircraft;
        std::string attained, required;
    };
    const std::string required = std::to_string(orvo->NextLevelRequiredParts());
    ASSERT_NE(required, "0");
    for (const Case& c :
         {Case{orvo, "7", required}, Case{Engine::Ref<Source::Data::AircraftData>(library->GetById(10)), "7", required},
          Case{{}, "7", required}}) {
        SCOPED_TRACE(c.aircraft ? c.aircraft->vehicleName : "none");
        panel->OpenFor(c.aircraft);
        run.driver.Step(2);
        EXPECT_TRUE(panel->IsOpen());
        EXPECT_EQ(panel->attainedParts->GetText(), c.attained);
        EXPECT_EQ(panel->requiredParts->GetText(), c.required);
        run.driver.Click("MainMenuManager/CrateShopSuggestionPanel/Panel/CloseButton");
        EXPECT_FALSE(panel->IsOpen());
    }

    panel->OpenFor(orvo);
    run.driver.Click("MainMenuManager/CrateShopSuggestionPanel/Panel/OpenCrateShopButton");
    EXPECT_EQ(run.root->CurrentState(), MainMenuState::Shop);
    EXPECT_FALSE(panel->IsOpen());
}

// artefacts/CrateShop*.png, artefacts/CrateShopSuggestion*.png: both modals in both orientations, the shop with
// one ad watched and short of cash.
TEST(CrateShop, ScreenshotsOfBothModals) {
    for (const Tests::NamedOrientation& c : Tests::BothOrientations) {
        SCOPED_TRACE(c.name);
        Engine::PlatformOptions options = Tests::OffscreenOptions();
        options.orientation = c.orientation;
        MenuRun run({}, MainMenuState::FlightSelection, options, "MainMenu");
        run.engine.Create("Ads")->AddComponent<Tests::AdsManagerDouble>();
        run.Mode().GetEconomyHandler().SetResource(100, CurrencyType::Cash);
        const auto shop = run.root->GetModal<CrateShopUi>();
        shop->Open();
        run.driver.Step(2);
        run.driver.Click(std::string(Shop) + "CrateForAdButton");
        run.driver.Click(std::string(Shop) + "BuyCrateButton");
        EXPECT_TRUE(run.Screenshot(std::string("artefacts/CrateShop") + c.name + ".png"));
        run.driver.Click(std::string(Shop) + "CloseButton");

        const auto suggestion = run.root->GetModal<CrateShopSuggestionPanel>();
        suggestion->OpenFor(run.Mode().AircraftData()->SelectedAircraftData());
        EXPECT_TRUE(run.Screenshot(std::string("artefacts/CrateShopSuggestion") + c.name + ".png"));
    }
}

// The console opens both over the running menu, the suggestion for the selected aircraft.
TEST(CrateShop, TheConsoleOpensBothModals) {
    Tests::MenuScene menu;
    auto& console = Source::System::DebugConsole::Instance();
    const auto root = menu.Mode().MainMenuManager();
    ASSERT_TRUE(console.Run("OpenCrateShop"));
    EXPECT_TRUE(root->GetModal<CrateShopUi>()->IsOpen());
    root->CloseModal();
    ASSERT_TRUE(console.Run("OpenCrateShopSuggestion"));
    const auto suggestion = root->GetModal<CrateShopSuggestionPanel>();
    EXPECT_TRUE(suggestion->IsOpen());
    EXPECT_EQ(suggestion->Aircraft(), menu.Mode().AircraftData()->SelectedAircraftData());
}
