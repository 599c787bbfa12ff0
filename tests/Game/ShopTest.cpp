// The shop in the running main menu: where it scrolls, the store purchases it runs, its flyers, the owned marks of
// its store tiles, the crate and package tiles, the currency purchases and the texts it formats.

#include "Engine/Core/EnumNames.h"
#include "Engine/Core/TimeSpan.h"
#include "Engine/Data/Resources.h"
#include "Engine/Device/LocalStore.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "Ovreline/Core/GameInstance.h"
#include "Ovreline/Core/World.h"
#include "Source/AircraftPackages/AircraftPackagesSubSystem.h"
#include "Source/Crates/CrateSubsystem.h"
#include "Source/Data/AircraftLibrary.h"
#include "Source/Purchasing/ResourceReward.h"
#include "Source/Purchasing/ShopSubsystem.h"
#include "Source/System/DebugConsole.h"
#include "Source/Tools/SettingsStore.h"
#include "Source/Tools/TimeSpanExtensions.h"
#include "Source/Ui/Crates/AircraftPartsRewardingPanel.h"
#include "Source/Ui/Crates/CrateDrawManager.h"
#include "Source/Ui/Flyers/FlyerManager.h"
#include "Source/Ui/MainMenu/MainMenuEvents.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/ModalWindowManager.h"
#include "Source/Ui/NotEnoughResourceEvent.h"
#include "Source/Ui/ResourceUpdater.h"
#include "Source/Ui/RewardingPanel.h"
#include "Source/Ui/Shop/CurrencyProductViews.h"
#include "Source/Ui/Shop/IAPProductView.h"
#include "Source/Ui/Shop/IAPShopState.h"
#include "Source/Ui/Shop/ShopNavigationalButton.h"
#include "Source/Ui/TokenConfirmationPanel.h"
#include "tests/Game/MenuScene.h"
#include "tests/Source/System/GameModeDoubles.h"
#include "tests/Support/OffscreenOptions.h"
#include "tests/Support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Source::Purchasing::ProductGroup;
using Source::Tools::CurrencyType;
using Source::Ui::MainMenu::MainMenuManager;
using Source::Ui::MainMenu::MainMenuState;
using namespace Source::Ui::Shop;

/// Every currency a shortage was reported for, in order.
struct Shortages {
    Shortages() { Source::Ui::NotEnoughResourceEvent::Register(*this, &Shortages::On); }
    ~Shortages() { Source::Ui::NotEnoughResourceEvent::Unregister(*this, &Shortages::On); }
    Shortages(const Shortages&) = delete;
    Shortages& operator=(const Shortages&) = delete;
    void On(const Source::Ui::NotEnoughResourceEvent& event) { currencies.push_back(event.CurrencyType()); }
    std::vector<CurrencyType> currencies;
};

/// The main menu of a new game with the shop open, and doubles for the sounds, ads and attribution records.
struct ShopScene {
    ShopScene() {
        root = world()->FindActorOfType<MainMenuManager>();
        shop = root->shopState.Cast<IAPShopState>();
        // The store answers on the next frame: its prices are in before the shop opens.
        menu.engine.StepFrames(3);
        Open();
    }
    Engine::Ref<Ovreline::Core::World> world() const { return Ovreline::Core::GameInstance::GetInstance()->GetWorld(); }
    Source::System::EconomyHandler& Economy() const { return menu.Mode().GetEconomyHandler(); }
    void Open(ProductGroup group = ProductGroup::None) {
        root->Shop(ShopStateArgs(group));
        menu.engine.StepFrames(2);
    }
    void Settle(float seconds) { menu.engine.StepFrames(static_cast<int>(seconds * 60) + 2); }
    Engine::Ref<ShopSegment> Segment(ProductGroup group) const { return shop->SegmentOf(group); }
    template <class View>
    Engine::Ref<View> Tile(ProductGroup group, const std::string& name) const {
        for (const auto& view : Segment(group)->ProductViews()) {
            if (view && view->GetSceneObject().GetName() == name) {
                return view.Cast<View>();
            }
        }
        ADD_FAILURE() << "no tile " << name;
        return {};
    }
    template <class M>
    bool Shows() const {
        auto modal = root->GetModal<M>();
        return modal && modal->GetSceneObject().IsActiveInHierarchy();
    }
    template <class Service>
    Engine::Ref<Service> Install(const char* name) {
        return menu.engine.Create(name)->AddComponent<Service>();
    }
    /// The tile the template makes, spawned beside the shop's own.
    template <class View>
    Engine::Ref<View> Spawn(const char* templateName) {
        return world()->SpawnActor<View>(*Engine::TemplateLibrary::Find(templateName),
                                         Segment(ProductGroup::Token)->productsLayoutGroup);
    }

    Tests::MenuScene menu;
    Engine::Ref<MainMenuManager> root;
    Engine::Ref<IAPShopState> shop;
};

float ContentY(const ShopScene& scene) {
    return scene.shop->rectScroller->scrollContent->GetAnchoredPosition().y;
}

// The footer's None leaves the content at the top; a group scrolls to its segment, hidden or not; a direct switch
// scrolls to the group given last; a switch to the shop while it is current moves nothing.
TEST(ShopScreen, ScrollsOneFrameAfterOpeningToTheGroupItWasOpenedFor) {
    ShopScene scene;
    scene.Settle(1);
    EXPECT_NEAR(ContentY(scene), 0, 1) << "None";

    const auto crates = scene.Segment(ProductGroup::Crates);
    const float cratesAt = scene.shop->rectScroller->TargetPosition(crates->GetSceneObject()).y;
    ASSERT_GT(cratesAt, 0);
    scene.root->ToPreviousState();
    scene.Open(ProductGroup::Crates);
    scene.Settle(1);
    EXPECT_NEAR(ContentY(scene), cratesAt, 1) << "Crates";

    // Once it ran out, the starter pack's segment is hidden, and still where the scroll goes.
    auto shopData = scene.world()->GetSubsystem<Source::Purchasing::ShopSubsystem>();
    shopData->StarterPackCountdown() =
        Source::Purchasing::ShopCountDownTimer(Source::Purchasing::ShopSubsystem::StarterPackTimerId,
                                               Engine::DateTime::Now() - Engine::TimeSpan::FromHours(49), 48);
    scene.root->ToPreviousState();
    scene.Open(ProductGroup::StarterPack);
    EXPECT_FALSE(scene.Segment(ProductGroup::StarterPack)->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(scene.shop->SegmentOf(ProductGroup::StarterPack), scene.Segment(ProductGroup::StarterPack));

    scene.root->ToPreviousState();
    scene.Open(ProductGroup::Crates);
    scene.Settle(1);
    scene.root->ToPreviousState();
    scene.root->SwitchState(MainMenuState::Shop);
    scene.Settle(1);
    // Up by the hidden segment.
    EXPECT_NEAR(ContentY(scene), scene.shop->rectScroller->TargetPosition(crates->GetSceneObject()).y, 1)
        << "the group given last";

    scene.shop->ScrollToSegment(ProductGroup::Cash);
    scene.Settle(1);
    const float cashAt = ContentY(scene);
    scene.root->Shop(ShopStateArgs(ProductGroup::None));
    scene.Settle(1);
    EXPECT_FLOAT_EQ(ContentY(scene), cashAt) << "already current: no refresh, no scroll";
}

// Two taps before an answer: one loading panel, one on-demand handler; each success then shows the panel, plays
// the sound and records the purchase once. A failure shows its panel and sound; a cancel only hides the loading.
TEST(ShopScreen, RunsTheStorePurchasesItsTilesStart) {
    ShopScene scene;
    auto audio = scene.Install<Tests::AudioManagerDouble>("Audio");
    auto attribution = scene.Install<Tests::AttributionDouble>("Attribution");
    auto tokens = scene.Tile<IAPProductView>(ProductGroup::Token, "Product:skyvora.tokens.small");
    ASSERT_TRUE(tokens);
    ASSERT_TRUE(tokens->buyButton->GetInteractable()) << "the store's prices came";
    EXPECT_EQ(tokens->priceText->GetText(), "$0.99");
    const std::int32_t before = scene.Economy().GetAmount(CurrencyType::Tokens);

    tokens->OnClick();
    tokens->OnClick();
    EXPECT_TRUE(scene.shop->loadingPanel->IsActiveSelf());
    scene.menu.engine.StepFrames(3);
    EXPECT_EQ(scene.Economy().GetAmount(CurrencyType::Tokens), before + 200);
    EXPECT_FALSE(scene.shop->loadingPanel->IsActiveSelf());
    EXPECT_TRUE(scene.shop->successfulPurchase->IsActiveSelf());
    EXPECT_EQ(audio->purchaseSuccesses, 2);
    ASSERT_EQ(attribution->purchases.size(), 2u);
    EXPECT_EQ(attribution->purchases[0].productId, "skyvora.tokens.small");

    auto gold = scene.Tile<SeasonPassProductView>(ProductGroup::SeasonPass, "Product:skyvora.season.goldpass");
    ASSERT_TRUE(gold);
    const bool season = scene.menu.Mode().SeasonPass() && scene.menu.Mode().SeasonPass()->IsActive();
    Engine::LocalStore::Current().SetAnswer(Engine::LocalStore::Answer::Fail);
    gold->OnClick();
    scene.menu.engine.StepFrames(3);
    EXPECT_TRUE(scene.shop->failedPurchase->IsActiveSelf()) << (season ? "the store failed" : "no season");
    EXPECT_EQ(audio->purchaseFailures, 1);
    EXPECT_FALSE(scene.shop->loadingPanel->IsActiveSelf());

    scene.shop->failedPurchase->SetActive(false);
    Engine::LocalStore::Current().SetAnswer(Engine::LocalStore::Answer::Cancel);
    tokens->OnClick();
    scene.menu.engine.StepFrames(3);
    EXPECT_FALSE(scene.shop->loadingPanel->IsActiveSelf());
    EXPECT_FALSE(scene.shop->failedPurchase->IsActiveSelf());
    EXPECT_EQ(audio->purchaseFailures, 1) << "a cancel plays nothing";
    Engine::LocalStore::Current().SetAnswer(Engine::LocalStore::Answer::Complete);
}

std::shared_ptr<Source::Purchasing::IReward> Reward(CurrencyType type) {
    auto made = std::make_shared<Source::Purchasing::ResourceReward>();
    made->currencyType = type;
    return made;
}

std::size_t Flyers(const ShopScene& scene) {
    const auto& flyers = *scene.menu.Mode().FlyerManager();
    return flyers.WaitingFlyers().size() + (flyers.CurrentFlyer() ? 1 : 0);
}

// Cash to the cash counter and tokens to the token counter, nothing for a crate; nothing while the map is shown.
TEST(ShopScreen, SendsCashAndTokensFlyingToItsCountersOnlyWhileShown) {
    ShopScene scene;
    const std::vector<std::shared_ptr<Source::Purchasing::IReward>> rewards{
        Reward(CurrencyType::Cash), Reward(CurrencyType::Tokens), Reward(CurrencyType::CollectionPower)};
    Source::Ui::MainMenu::RewardingCompletedEvent(rewards).Call();
    const auto& flyers = *scene.menu.Mode().FlyerManager();
    std::vector<Source::Tools::RewardType> sent;
    if (flyers.CurrentFlyer()) {
        sent.push_back(Source::Tools::RewardType::Cash); // the first starts at once
    }
    for (const auto& args : flyers.WaitingFlyers()) {
        sent.push_back(args.rewardType);
        EXPECT_EQ(args.resourceUpdater, args.rewardType == Source::Tools::RewardType::Cash
                                            ? scene.shop->cashResourceUpdater
                                            : scene.shop->tokensResourceUpdater);
    }
    EXPECT_EQ(sent, (std::vector{Source::Tools::RewardType::Cash, Source::Tools::RewardType::Tokens}));

    scene.Settle(8);
    ASSERT_EQ(Flyers(scene), 0u);
    scene.root->FlightSelection();
    scene.menu.engine.StepFrames(2);
    Source::Ui::MainMenu::RewardingCompletedEvent(rewards).Call();
    EXPECT_EQ(Flyers(scene), 2u) << "the map's own two, none from the shop";
}

// Each store-tile kind shows owned exactly when the game holds what it sells, from the next entry of the shop.
TEST(ShopScreen, StoreTilesShowOwnedFromTheGameState) {
    struct Row {
        ProductGroup group;
        const char* tile;
        std::function<void(ShopScene&)> own;
    };
    const auto shop = [](ShopScene& scene) { return scene.world()->GetSubsystem<Source::Purchasing::ShopSubsystem>(); };
    const Row rows[] = {
        {ProductGroup::Upgrades, "Product:skyvora.upgrade.doublecash",
         [&](ShopScene& scene) { shop(scene)->SetHasDoubleCash(true); }},
        {ProductGroup::Upgrades, "Product:skyvora.upgrade.instantrepair",
         [&](ShopScene& scene) { shop(scene)->SetHasInstantRepair(true); }},
        {ProductGroup::NoAdsOffer, "Product:skyvora.noads", [&](ShopScene& scene) { shop(scene)->SetHasNoAds(true); }},
        {ProductGroup::StarterPack, "Product:skyvora.pack.starter",
         [&](ShopScene& scene) { shop(scene)->SetBoughtStarterPack(true); }},
        {ProductGroup::Bundle, "Product:skyvora.bundle.mega",
         [&](ShopScene& scene) { shop(scene)->SetBoughtMegaBundle(true); }},
        {ProductGroup::Aircrafts, "Product:skyvora.aircraft.nyxaprime",
         [](ShopScene& scene) {
             for (const auto& aircraft : scene.menu.Mode().AircraftData()->Aircrafts()) {
                 if (aircraft->vehicleName == "Nyxa Prime") {
                     aircraft->SetUnlockedAircraft(true);
                 }
             }
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tile);
        ShopScene scene;
        auto tile = scene.Tile<ProductView>(row.group, row.tile);
        ASSERT_TRUE(tile);
        EXPECT_FALSE(tile->IsPurchased());
        EXPECT_TRUE(tile->buyButton->GetSceneObject().IsActiveSelf());
        row.own(scene);
        scene.root->ToPreviousState();
        scene.Open();
        EXPECT_TRUE(tile->IsPurchased());
        EXPECT_FALSE(tile->buyButton->GetSceneObject().IsActiveSelf());
    }
}

// A store product the store does not list keeps "No connection" and a closed button; an aircraft product whose
// reward is no aircraft shows no stats and is never owned.
TEST(ShopScreen, StoreTilesTheStoreOrTheProductCannotBackStayClosed) {
    ShopScene scene;
    auto unknown = std::make_shared<Source::Purchasing::VornProduct>();
    unknown->productId = "skyvora.unknown";
    unknown->productGroup = ProductGroup::Aircrafts;
    unknown->isInAppPurchase = true;
    unknown->reward = std::make_shared<Source::Purchasing::ResourceReward>();
    auto tile = scene.Spawn<AircraftIAPProductView>("ShopAircraftTile");
    tile->Setup(unknown);
    tile->SetIAPPrice(*scene.shop->productDatabase);
    EXPECT_EQ(tile->priceText->GetText(), "No connection");
    EXPECT_FALSE(tile->buyButton->GetInteractable());
    EXPECT_EQ(tile->cpStat->GetText(), "");
    tile->UpdateDisplay();
    EXPECT_FALSE(tile->IsPurchased());
}

Engine::Ref<CrateProductView> FreeCrateTile(const ShopScene& scene) {
    return scene.Tile<CrateProductView>(ProductGroup::Crates, "Crate:1");
}

// The free-with-ad crate by the stock held: 3/3 the free button and no timer, 2/3 the free button and the timer,
// 0/3 the price and the timer.
TEST(ShopScreen, TheFreeCrateTileFollowsTheStockHeld) {
    ShopScene scene;
    auto crates = scene.world()->GetSubsystem<Source::Crates::CrateSubsystem>();
    auto tile = FreeCrateTile(scene);
    ASSERT_TRUE(tile && crates);
    struct Row {
        int held;
        bool freeButton;
        bool timer;
    };
    for (const Row row : {Row{3, true, false}, Row{2, true, true}, Row{0, false, true}}) {
        SCOPED_TRACE(row.held);
        while (crates->CurrentFreeCrateAmount() > row.held) {
            crates->ClaimFreeCrate();
        }
        tile->UpdateView();
        EXPECT_EQ(tile->freeAdProgressText->GetText(), std::to_string(row.held) + "/3");
        EXPECT_EQ(tile->freeAdButton->IsActiveSelf(), row.freeButton);
        EXPECT_EQ(tile->currencyButton->GetSceneObject().IsActiveSelf(), !row.freeButton);
        EXPECT_EQ(tile->timerText->GetSceneObject().IsActiveSelf(), row.timer);
    }
    EXPECT_EQ(tile->currencyButton->Amount(), 2500);
}

// With the no-ads offer the ad symbol is hidden and a tap opens the free crate at once; a crate ad that another
// tile asked for, or that comes with no free crate held, takes nothing.
TEST(ShopScreen, OnlyTheTileThatAskedTakesAFreeCrate) {
    ShopScene scene;
    scene.Install<Tests::AdsManagerDouble>("Ads");
    auto crates = scene.world()->GetSubsystem<Source::Crates::CrateSubsystem>();
    auto tile = FreeCrateTile(scene);
    ASSERT_TRUE(tile && crates);

    Source::RewardCrateForAdEvent().Call();
    EXPECT_EQ(crates->CurrentFreeCrateAmount(), 3) << "nobody asked";
    EXPECT_FALSE(scene.Shows<Source::Ui::Crates::CrateDrawManager>());

    scene.world()->GetSubsystem<Source::Purchasing::ShopSubsystem>()->SetHasNoAds(true);
    tile->UpdateView();
    EXPECT_FALSE(tile->adIcon->IsActiveSelf());
    tile->OnFreeAdClick();
    EXPECT_EQ(crates->CurrentFreeCrateAmount(), 2);
    EXPECT_TRUE(scene.Shows<Source::Ui::Crates::CrateDrawManager>());
    EXPECT_FALSE(
        Source::Ui::Crates::CrateDrawManager::ForState(*scene.root, MainMenuState::Shop)->DrawDetail().empty());

    while (crates->CurrentFreeCrateAmount() > 0) {
        crates->ClaimFreeCrate();
    }
    tile->OnFreeAdClick();
    Source::RewardCrateForAdEvent().Call();
    EXPECT_EQ(crates->CurrentFreeCrateAmount(), 0) << "never below nothing";
}

// Cash packs: short of tokens the toast names tokens and nothing opens; enough, the confirmation, and Yes takes the
// price and shows the cash on the shop's rewarding panel. A tile gone before the Yes comes back spends nothing.
TEST(ShopScreen, ACashPackIsPaidInTokensAfterItsConfirmation) {
    ShopScene scene;
    Shortages shortages;
    auto pack = scene.Tile<CashProductView>(ProductGroup::Cash, "Product:CashSmall");
    ASSERT_TRUE(pack);
    scene.Economy().SetResource(60, CurrencyType::Tokens);
    pack->OnClick();
    EXPECT_EQ(shortages.currencies, std::vector{CurrencyType::Tokens});
    EXPECT_FALSE(scene.Shows<Source::Ui::TokenConfirmationPanel>());

    scene.Economy().SetResource(150, CurrencyType::Tokens);
    const std::int32_t cash = scene.Economy().GetAmount(CurrencyType::Cash);
    pack->OnClick();
    ASSERT_TRUE(scene.Shows<Source::Ui::TokenConfirmationPanel>());
    scene.root->GetModal<Source::Ui::TokenConfirmationPanel>()->OnYesButtonClicked();
    scene.root->GetModal<Source::Ui::TokenConfirmationPanel>()->OnYesButtonClicked();
    scene.Settle(2);
    EXPECT_EQ(scene.Economy().GetAmount(CurrencyType::Tokens), 50) << "one price for two Yes";
    EXPECT_EQ(scene.Economy().GetAmount(CurrencyType::Cash), cash + 10000);
    auto panel = scene.root->GetModal<Source::Ui::RewardingPanel, IAPShopState>();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->GetSceneObject().IsActiveInHierarchy());
    scene.root->CloseModal();
    scene.menu.engine.StepFrames(2);

    scene.Economy().SetResource(150, CurrencyType::Tokens);
    pack->OnClick();
    ASSERT_TRUE(scene.Shows<Source::Ui::TokenConfirmationPanel>());
    scene.root->GetModal<Source::Ui::TokenConfirmationPanel>()->OnYesButtonClicked();
    Engine::DestroyImmediate(pack->GetSceneObject());
    scene.Settle(2);
    EXPECT_EQ(scene.Economy().GetAmount(CurrencyType::Tokens), 150) << "the tile was gone";

    // A pack its reward cannot be granted for takes no tokens.
    auto broken = std::make_shared<Source::Purchasing::VornProduct>();
    broken->productId = "BrokenCash";
    broken->productPrice.price = 10;
    broken->productPrice.currencyType = CurrencyType::Tokens;
    auto tile = scene.Spawn<CashProductView>("ShopCashTile");
    tile->SetCashProduct(broken);
    tile->OnClick();
    EXPECT_FALSE(scene.Shows<Source::Ui::TokenConfirmationPanel>());
    EXPECT_EQ(scene.Economy().GetAmount(CurrencyType::Tokens), 150);
}

// Crates: short of cash the toast names cash; with enough the cash goes and the crate opens without confirmation;
// a crate with nothing to draw cannot be bought.
TEST(ShopScreen, ACrateIsPaidAndOpenedAndOneWithNothingToDrawIsNotSold) {
    ShopScene scene;
    Shortages shortages;
    auto crates = scene.world()->GetSubsystem<Source::Crates::CrateSubsystem>();
    while (crates->CurrentFreeCrateAmount() > 0) {
        crates->ClaimFreeCrate();
    }
    auto tile = FreeCrateTile(scene);
    tile->UpdateView();
    scene.Economy().SetResource(100, CurrencyType::Cash);
    tile->OnClick();
    EXPECT_EQ(shortages.currencies, std::vector{CurrencyType::Cash});
    EXPECT_FALSE(scene.Shows<Source::Ui::Crates::CrateDrawManager>());

    scene.Economy().SetResource(3000, CurrencyType::Cash);
    tile->OnClick();
    EXPECT_EQ(scene.Economy().GetAmount(CurrencyType::Cash), 500);
    EXPECT_TRUE(scene.Shows<Source::Ui::Crates::CrateDrawManager>());
    EXPECT_FALSE(scene.Shows<Source::Ui::TokenConfirmationPanel>());
    scene.root->CloseModal();

    auto empty = std::make_shared<Source::Crates::CrateConfiguration>();
    empty->aircraftLibrary = std::make_shared<Source::Data::AircraftLibrary>();
    empty->buyingPrice = 10;
    auto closed = scene.Spawn<CrateProductView>("ShopCrateTile");
    closed->SetCrateConfiguration(empty);
    EXPECT_FALSE(closed->buyButton->GetInteractable());
    closed->OnClick();
    EXPECT_EQ(scene.Economy().GetAmount(CurrencyType::Cash), 500) << "nothing taken";
}

// A package bought: the parts are in the aircraft, the package bought and marked, the parts panel open. A new set
// drawn while the shop is open rebuilds the tiles; a segment without tiles writes no timer.
TEST(ShopScreen, APackageAddsItsPartsAndItsTilesFollowTheSet) {
    ShopScene scene;
    auto packages = scene.world()->GetSubsystem<Source::AircraftPackages::AircraftPackagesSubSystem>();
    ASSERT_TRUE(packages);
    ASSERT_FALSE(packages->CurrentPackages().empty());
    const auto& segment = scene.Segment(ProductGroup::AircraftParts);
    ASSERT_EQ(segment->ProductViews().size(), packages->CurrentPackages().size());
    auto tile = segment->ProductViews().front().Cast<AircraftPackageProductView>();
    const auto package = tile->AircraftPackage();
    const std::int32_t parts = package->AircraftData()->OwnedParts();
    scene.Economy().SetResource(1000000, CurrencyType::Cash);
    scene.Economy().SetResource(100000, CurrencyType::Tokens);
    tile->OnClick();
    if (package->PriceCurrencyType() == CurrencyType::Tokens) {
        scene.root->GetModal<Source::Ui::TokenConfirmationPanel>()->OnYesButtonClicked();
        scene.Settle(2);
    }
    EXPECT_EQ(package->AircraftData()->OwnedParts(), parts + package->Quantity());
    EXPECT_TRUE(packages->CurrentPackages().front().IsBought());
    EXPECT_TRUE(tile->IsPurchased());
    EXPECT_TRUE(scene.Shows<Source::Ui::Crates::AircraftPartsRewardingPanel>());
    scene.root->CloseModal();

    packages->ForceGenerate();
    std::vector<std::string> names;
    for (const auto& view : segment->ProductViews()) {
        names.push_back(view->GetSceneObject().GetName());
    }
    std::vector<std::string> offered;
    for (const auto& current : packages->CurrentPackages()) {
        offered.push_back("Package:" + current.AircraftPackage()->Id());
    }
    EXPECT_EQ(names, offered);
    EXPECT_EQ(segment->productsLayoutGroup->GetChildren().size(), offered.size()) << "the old tiles are gone";

    auto parts_ = segment.Cast<AircraftPackagesShopSegment>();
    parts_->ResetProducts();
    parts_->timerText->SetText("");
    parts_->UpdatePackages();
    EXPECT_EQ(parts_->timerText->GetText(), "");
}

TEST(ShopTexts, AreFormattedAsTheTilesShowThem) {
    EXPECT_EQ(PercentText(0.25f), "25%");
    EXPECT_EQ(PercentText(0.125f), "13%") << "halves away from zero";
    EXPECT_EQ(GallonsText(500), "132Gal");
    EXPECT_EQ(GallonsText(113.55f), "30Gal");
    EXPECT_EQ(Source::Tools::TimeSpanExtensions::ToHoursMinutesSeconds(
                  Engine::TimeSpan::FromDays(1) + Engine::TimeSpan::FromHours(5) + Engine::TimeSpan::FromMinutes(3)),
              "5h 3m 0s");
}

} // namespace

namespace {

// Kept as artefacts for a person to look at (artefacts/Shop-Look-*.png): the top, the crates and the packages in
// both orientations; the tiles stay inside the screen.
TEST(ShopScreen, LooksWholeInBothOrientations) {
    for (const auto orientation : {Engine::ScreenOrientation::LandscapeLeft, Engine::ScreenOrientation::Portrait}) {
        const std::string name = orientation == Engine::ScreenOrientation::Portrait ? "portrait" : "landscape";
        SCOPED_TRACE(name);
        Tests::TempDataFolder data;
        {
            Tests::MenuScene first(false);
            Source::Tools::SettingsStore::SetIsPrivacyPolicyAccepted(true);
            first.Mode().SetAirlineName(std::string("Blue Horizon Air"));
        }
        Engine::PlatformOptions options = Tests::OffscreenOptions();
        options.landscapeSize = {1280, 720};
        options.orientation = orientation;
        Tests::MenuScene menu(false, options);
        auto& root = *menu.Mode().MainMenuManager();
        auto shop = root.shopState.Cast<IAPShopState>();
        menu.engine.StepFrames(3);
        for (const auto group : {ProductGroup::None, ProductGroup::Crates, ProductGroup::AircraftParts}) {
            root.Shop(ShopStateArgs(group));
            menu.engine.StepFrames(50);
            EXPECT_TRUE(
                Tests::Shoot(menu.engine, "artefacts/Shop-Look-" + name + "-" + Engine::EnumToString(group) + ".png"));
            root.ToPreviousState();
            menu.engine.StepFrames(2);
        }
        root.Shop(ShopStateArgs(ProductGroup::Cash));
        menu.engine.StepFrames(50);
        // Each currency counted once on the screen; every tab's words whole at one type size.
        for (const auto currency : {CurrencyType::Cash, CurrencyType::Tokens}) {
            int shown = 0;
            for (const auto& counter :
                 root.GetSceneObject().GetComponentsInChildren<Source::Ui::ResourceUpdater>(false)) {
                shown += counter->currencyType == currency ? 1 : 0;
            }
            EXPECT_EQ(shown, 1) << Engine::EnumToString(currency);
        }
        std::set<float> sizes;
        for (const auto& tab : shop->GetSceneObject().GetComponentsInChildren<ShopNavigationalButton>(true)) {
            const auto label = tab->GetSceneObject().GetComponentInChildren<Engine::Label>(true);
            ASSERT_TRUE(label);
            sizes.insert(label->GetFontSize());
            EXPECT_LE(label->GetPreferredSize().x, label->GetRectTransform().GetSize().x) << label->GetText();
        }
        EXPECT_EQ(sizes.size(), 1u);
        for (const auto& view : shop->SegmentOf(ProductGroup::Cash)->ProductViews()) {
            const Engine::Rect tile = Engine::RectTransform::Of(view->GetSceneObject())->GetWorldRect();
            EXPECT_GE(tile.min.x, 0);
            EXPECT_LE(tile.max.x, Engine::Screen::Width());
        }
    }
}

} // namespace
