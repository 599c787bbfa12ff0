/*
 * Builds the shop's tiles and keeps them current, with one segment class per kind of product.
 * Setup spawns the tiles and files them in productViews, the list that refreshes, saves, prices
 * and bought marks then walk. Setup has to run before UpdateDisplay: the starter pack segment
 * fetches its subsystem there and stays hidden without it. The parts packages segment also follows
 * events: a purchase claims the package, and a newly generated set replaces the tiles.
 */
#include "Source/Ui/Shop/ShopSegment.h"

#include "Engine/Core/Format.h"
#include "Engine/Localisation/TranslationService.h"
#include "Engine/Loop/Routine.h"
#include "Ovreline/Tools/RoutineJobs.h"
#include "Source/AircraftPackages/AircraftPackagesSubSystem.h"
#include "Source/Purchasing/ShopSubsystem.h"
#include "Source/Season/ISeasonPassSubsystem.h"
#include "Source/System/IUiGame.h"
#include "Source/Tools/TimeSpanExtensions.h"
#include "Source/Ui/Shop/CurrencyProductViews.h"
#include "Source/Ui/Shop/IAPProductView.h"

namespace Source::Ui::Shop {

namespace {

// Empty when the segment has no world, so the caller must test the result before using it.
System::UiGameRef GameOf(const ShopSegment& segment) {
    const auto world = segment.GetWorld();
    return world ? System::UiGameRef(world->GetGameMode()) : System::UiGameRef();
}

/// The database's products of the group, in database order.
std::vector<std::shared_ptr<Purchasing::VornProduct>> ProductsOf(const Purchasing::ProductDatabase& database,
                                                                 Purchasing::ProductGroup group) {
    std::vector<std::shared_ptr<Purchasing::VornProduct>> found;
    for (const auto& product : database.Products()) {
        // Null entries are dropped here, which lets callers dereference each result without a
        // test.
        if (product && product->ProductGroup() == group) {
            found.push_back(product);
        }
    }
    return found;
}

// The Ref is taken by value so that it lives in the coroutine's frame across the wait; a reference
// could dangle by the next frame. The segment may be destroyed meanwhile, hence the test after
// resuming.
Engine::Routine EnableTickNextFrame(Engine::Ref<ShopSegment> segment) {
    co_await Engine::WaitForNextFrame{};
    if (segment) {
        segment->SetEnableTick(true);
    }
}

} // namespace

void ShopSegment::Setup() {
    // This empties just the list. To build again while tiles are still in the layout, call
    // ResetProducts first, or the old tiles stay beside the new ones.
    productViews.clear();
}

void ShopSegment::UpdateDisplay() {
    // Visibility is decided anew at each refresh. The tiles of a hidden segment are left as they
    // are and catch up at the next refresh that shows it.
    if (!ShowSegment()) {
        GetSceneObject().SetActive(false);
        return;
    }
    GetSceneObject().SetActive(true);
    for (const auto& view : productViews) {
        if (view) {
            view->UpdateDisplay();
        }
    }
}

void ShopSegment::SaveData() {
    for (const auto& view : productViews) {
        if (view) {
            view->SaveData();
        }
    }
}

void ShopSegment::ResetProducts() {
    productViews.clear();
    if (!productsLayoutGroup) {
        return;
    }
    // At once, so that tiles spawned next in the same frame are the only ones of their names.
    const auto children = productsLayoutGroup->GetChildren();
    // The children are fetched once before the loop, not asked of the layout while it loses them.
    // Everything under the layout goes, including objects that were never in productViews.
    for (const auto& child : children) {
        if (child) {
            Engine::DestroyImmediate(*child);
        }
    }
}

void IAPShopSegment::Setup() {
    ShopSegment::Setup();
    if (!productDatabase) {
        return;
    }
    for (const auto& product : ProductsOf(*productDatabase, productGroup)) {
        // The result is empty when the world, template or layout is missing, and the product then
        // gets no tile. An id of P1 names the tile Product:P1.
        if (auto view = SpawnProductView<IAPProductView>("Product:" + product->ProductId())) {
            view->Setup(product);
        }
    }
}

void IAPShopSegment::LoadOnlineData() {
    if (!productDatabase) {
        return;
    }
    for (const auto& view : productViews) {
        // productViews holds the base type, so each tile is cast back; one of another type is
        // passed over.
        if (auto store = view.Cast<IAPProductView>()) {
            store->SetIAPPrice(*productDatabase);
        }
    }
}

bool SeasonPassShopSegment::ShowSegment() const {
    const auto game = GameOf(*this);
    // Without a game, or in a game without a season pass, the segment stays hidden.
    return game && game->SeasonPass() && game->SeasonPass()->IsActive();
}

void StarterPackShopSegment::Setup() {
    IAPShopSegment::Setup();
    const auto world = GetWorld();
    shopSubsystem = world ? world->GetSubsystem<Purchasing::ShopSubsystem>() : Engine::Ref<Purchasing::ShopSubsystem>();
    // ProcessTick writes the countdown label, so this segment needs ticking; it is switched on in
    // the next frame, not within Setup.
    Ovreline::Tools::RoutineJobs::StartJob(EnableTickNextFrame(Engine::Ref<ShopSegment>(*this)));
}

bool StarterPackShopSegment::ShowSegment() const {
    // False until Setup has fetched the subsystem. This reads the countdown as well, and reading
    // can start it, as ProcessTick notes, so ask only when the shop is really being shown.
    return shopSubsystem && !shopSubsystem->StarterPackCountdown().IsExpired();
}

void StarterPackShopSegment::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    IAPShopSegment::ProcessTick(deltaTime, tickGroup);
    // Read while hidden, the countdown would start before the player was ever offered the pack.
    if (!countdownNumber || !shopSubsystem || !GetSceneObject().IsActiveInHierarchy()) {
        return;
    }
    auto& countdown = shopSubsystem->StarterPackCountdown();
    // Once expired the label goes blank at the next tick, while the segment itself stays until
    // UpdateDisplay asks ShowSegment again.
    countdownNumber->SetText(countdown.IsExpired()
                                 ? std::string()
                                 : Tools::TimeSpanExtensions::ToLimitedString(countdown.TimeLeft(), 3, false));
}

void CashShopSegment::Setup() {
    ShopSegment::Setup();
    if (!productDatabase) {
        return;
    }
    for (const auto& product : ProductsOf(*productDatabase, productGroup)) {
        if (auto view = SpawnProductView<CashProductView>("Product:" + product->ProductId())) {
            // The price is the product's own and not the store's, so it is written once here and
            // this segment leaves LoadOnlineData as the empty base.
            view->Setup(product->LocalizedProductName(), DescriptionOf(*product),
                        std::to_string(product->ProductPrice().Price()), product->ProductSprite());
            view->SetCashProduct(product);
        }
    }
}

void CrateShopSegment::Setup() {
    ShopSegment::Setup();
    for (const auto& crate : crateConfigurations) {
        if (!crate) {
            continue;
        }
        // The id makes the name, 3 giving Crate:3, so ids must differ for scripts to tell the
        // tiles apart.
        if (auto view = SpawnProductView<CrateProductView>("Crate:" + std::to_string(crate->Id()))) {
            view->Setup(crate->CrateName(), "", std::to_string(crate->BuyingPrice()), crate->CrateSprite());
            view->SetCrateConfiguration(crate);
        }
    }
}

void AircraftPackagesShopSegment::Setup() {
    ShopSegment::Setup();
    const auto world = GetWorld();
    aircraftPackagesSystem = world ? world->GetSubsystem<AircraftPackages::AircraftPackagesSubSystem>()
                                   : Engine::Ref<AircraftPackages::AircraftPackagesSubSystem>();
    SpawnPackages();
}

void AircraftPackagesShopSegment::LateBeginPlay() {
    ShopSegment::LateBeginPlay();
    AircraftPackagePurchasedEvent::Register(*this, &AircraftPackagesShopSegment::AircraftPackagePurchased);
    AircraftPackages::AircraftPackagesGeneratedEvent::Register(*this,
                                                               &AircraftPackagesShopSegment::AircraftPackagesGenerated);
    // A segment destroyed before its late begin-play has registered nothing; the flag keeps
    // OnDestroyed from unregistering it then.
    subscribed = true;
}

void AircraftPackagesShopSegment::OnDestroyed() {
    ShopSegment::OnDestroyed();
    if (subscribed) {
        AircraftPackagePurchasedEvent::Unregister(*this, &AircraftPackagesShopSegment::AircraftPackagePurchased);
        AircraftPackages::AircraftPackagesGeneratedEvent::Unregister(
            *this, &AircraftPackagesShopSegment::AircraftPackagesGenerated);
        subscribed = false;
    }
}

void AircraftPackagesShopSegment::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    ShopSegment::ProcessTick(deltaTime, tickGroup);
    UpdatePackages();
}

void AircraftPackagesShopSegment::SpawnPackages() {
    if (!aircraftPackagesSystem) {
        return;
    }
    for (const auto& offered : aircraftPackagesSystem->CurrentPackages()) {
        const auto& package = offered.AircraftPackage();
        if (!package) {
            continue;
        }
        auto view = SpawnProductView<AircraftPackageProductView>("Package:" + package->Id());
        if (!view) {
            continue;
        }
        const auto& aircraft = package->AircraftData();
        // A package without aircraft data still gets a tile, with no name or picture but with its
        // own description and price.
        view->Setup(aircraft ? aircraft->vehicleName : std::string(), package->Description(),
                    std::to_string(package->Price()), aircraft ? aircraft->ThreeQuarterViewSprite() : std::string());
        view->SetupAircraftPackage(package, package->Quantity());
    }
}

void AircraftPackagesShopSegment::UpdatePackages() {
    // Runs at each tick as well as after the events. With no tiles the timer also keeps its last
    // text.
    if (!HasProductViews() || !aircraftPackagesSystem) {
        return;
    }
    if (timerText) {
        timerText->SetText(Engine::Format(
            Engine::TranslationService::Instance().GetTranslation("RESET IN TIMER"),
            Tools::TimeSpanExtensions::ToHoursMinutesSeconds(aircraftPackagesSystem->TimeLeftUntilGeneration())));
    }
    const auto& packages = aircraftPackagesSystem->CurrentPackages();
    for (std::size_t i = 0; i < packages.size() && i < productViews.size(); ++i) {
        if (productViews[i]) {
            productViews[i]->SetPurchased(packages[i].IsBought());
        }
    }
}

void AircraftPackagesShopSegment::AircraftPackagePurchased(const AircraftPackagePurchasedEvent& event) {
    if (aircraftPackagesSystem) {
        // The claim comes first because UpdatePackages reads the bought state back from this
        // system; the other way round, the mark would lag until the next tick.
        aircraftPackagesSystem->ClaimPackage(event.AircraftPackage());
    }
    UpdatePackages();
}

void AircraftPackagesShopSegment::AircraftPackagesGenerated(const AircraftPackages::AircraftPackagesGeneratedEvent&) {
    // The order matters: SpawnPackages appends to productViews and the layout, so the old tiles
    // must be gone before it runs, and a reset after it would destroy the new ones. The update
    // then sets timer and marks without waiting for a tick.
    ResetProducts();
    SpawnPackages();
    UpdatePackages();
}

} // namespace Source::Ui::Shop
