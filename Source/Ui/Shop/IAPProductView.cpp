/*
 * Turns a store product into a shop tile. Setup fills the tile and leaves it closed, SetIAPPrice
 * opens it once the price database has a price for the product, and a tap publishes
 * IAPProductTappedEvent, which IAPShopState answers with the store request. The subclasses add
 * stats read from the product's reward and an owned mark that UpdateDisplay works out afresh from
 * the shop subsystem, the game or the aircraft data. They share the product pointer kept by the
 * base class, so Setup has to run before prices, taps or ownership mean anything.
 */
#include "Source/Ui/Shop/IAPProductView.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Localisation/TranslationService.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Ovreline/Core/World.h"
#include "Source/Data/AircraftData.h"
#include "Source/Purchasing/CrateReward.h"
#include "Source/Purchasing/ResourceReward.h"
#include "Source/Purchasing/ShopSubsystem.h"
#include "Source/Purchasing/SingleAircraftReward.h"
#include "Source/Season/ISeasonPassSubsystem.h"
#include "Source/Tools/UnitConversions.h"
#include "Source/Ui/Shop/ShopEvents.h"

#include <cmath>

namespace Source::Ui::Shop {

namespace {

std::string Translated(const std::string& term) {
    return Engine::TranslationService::Instance().GetTranslation(term);
}

// Empty when the view has no world. Callers test the result, so without a shop a tile reads as not
// owned and nothing is stored.
Engine::Ref<Purchasing::ShopSubsystem> ShopOf(const ProductView& view) {
    const auto world = view.GetWorld();
    return world ? world->GetSubsystem<Purchasing::ShopSubsystem>() : Engine::Ref<Purchasing::ShopSubsystem>();
}

} // namespace

// The test is on the reward's description but the text returned is the product's own, so a product
// without a reward, or with a reward that describes nothing, gets an empty string.
std::string DescriptionOf(const Purchasing::VornProduct& product) {
    return product.Reward() && !product.Reward()->Description().empty() ? product.Description() : std::string();
}

// lround gives the rounding away from zero: 0.125 becomes 12.5 and then "13%". A fraction above 1
// is not clamped, so 1.5 gives "150%".
std::string PercentText(float fraction) {
    return std::to_string(std::lround(static_cast<double>(fraction) * 100.0)) + "%";
}

std::string GallonsText(float litres) {
    // 113.55 L is 30 gallons on paper and a hair under in floats.
    constexpr double Epsilon = 1e-4;
    // The epsilon is added before the floor, so 29.99995 gallons becomes 30.00005 and shows
    // "30Gal", while 29.9998 becomes 29.9999 and still shows "29Gal".
    const double gallons = static_cast<double>(Tools::UnitConversions::ToGallons(litres));
    return std::to_string(static_cast<long long>(std::floor(gallons + Epsilon))) + "Gal";
}

// May be called with null, which leaves a tile showing only the no-connection text. Overrides hand
// their argument over by move, so after this call they must read the product member and not their
// own parameter.
void IAPProductView::Setup(std::shared_ptr<Purchasing::VornProduct> inProduct) {
    product = std::move(inProduct);
    if (product) {
        ProductView::Setup(product->LocalizedProductName(), DescriptionOf(*product), NoConnectionText,
                           product->ProductSprite());
    } else {
        SetPrice(NoConnectionText);
    }
    // Closes the tile on every Setup, even one that had a price before, so SetIAPPrice has to
    // follow each Setup for the tile to answer.
    EnablePrice(false);
}

// Both early returns leave price and button untouched, which straight after Setup means the
// no-connection text and a closed tile.
void IAPProductView::SetIAPPrice(const Purchasing::ProductDatabase& productDatabase) {
    if (productDatabase.InAppPurchasesDisabled()) {
        Engine::Log::Warning("InApp Purchasing disabled or otherwise not available.");
        return;
    }
    const auto price = product ? productDatabase.GetPriceForProduct(*product) : std::nullopt;
    if (!price) {
        // A tile the store cannot sell stays closed rather than offering a purchase with no price.
        Engine::Log::Warning("The store lists no price for product " + (product ? product->ProductId() : "(none)"));
        return;
    }
    // The text goes in before the button opens, so the tile does not answer while it still shows
    // the no-connection text.
    SetPrice(*price);
    EnablePrice(true);
}

// Only announces the tap. The loading panel, the store request and its outcome belong to whoever
// listens to the event.
void IAPProductView::OnClick() {
    ProductView::OnClick();
    IAPProductTappedEvent(product).Call();
}

// None stands for a tile without a product, which lets the ownership checks below compare groups
// without testing for null first.
Purchasing::SubProductGroup IAPProductView::SubProductGroup() const {
    return product ? product->SubProductGroup() : Purchasing::SubProductGroup::None;
}

void AircraftIAPProductView::Setup(std::shared_ptr<Purchasing::VornProduct> inProduct) {
    IAPProductView::Setup(std::move(inProduct));
    // A missing product, a missing reward and a reward of another type all end as a null pointer
    // here, so the one branch below covers them together.
    const auto* aircraft =
        product ? dynamic_cast<const Purchasing::SingleAircraftReward*>(product->Reward().get()) : nullptr;
    if (aircraft != nullptr && aircraft->AircraftData()) {
        aircraftData = aircraft->AircraftData();
        SetStats();
    } else {
        // A tile can be set up again with another product; without the reset, UpdateDisplay would
        // go on judging ownership by the earlier aircraft.
        aircraftData.reset();
        Engine::Log::Warning("Aircraft Product " + (product ? product->ProductId() : std::string()) +
                             " does not have an aircraft as a reward");
    }
}

// Each widget is optional, so a tile layout may leave out those it does not show. The power and
// cash bonus are the next level's values, while the tank is the maximum capacity converted from
// litres.
void AircraftIAPProductView::SetStats() {
    if (!aircraftData) {
        return;
    }
    if (backgroundAircraftImage) {
        backgroundAircraftImage->SetSprite(
            Engine::VectorSpriteRegistry::Shared().Find(aircraftData->ThreeQuarterViewSprite()));
    }
    if (cpStat) {
        cpStat->SetText(Engine::Format("+{0}", aircraftData->NextLevelCollectionPower()));
    }
    if (cashBonusStat) {
        cashBonusStat->SetText(PercentText(aircraftData->NextCashBonus()));
    }
    if (fuelCapacityStat) {
        fuelCapacityStat->SetText(GallonsText(aircraftData->MaxFuelCapacity()));
    }
}

// Without aircraft data the tile counts as not owned, which is the state Setup leaves after a
// reward of the wrong type.
void AircraftIAPProductView::UpdateDisplay() {
    SetPurchased(aircraftData && aircraftData->UnlockedAircraft());
}

// The listener lives from here to OnDestroyed; the two must name the same handler, or the event
// would keep calling a destroyed tile.
void BundleIAPProductView::BeginPlay() {
    IAPProductView::BeginPlay();
    Purchasing::PurchaseSuccessEvent::Register(*this, &BundleIAPProductView::PurchaseListener);
}

void BundleIAPProductView::OnDestroyed() {
    IAPProductView::OnDestroyed();
    Purchasing::PurchaseSuccessEvent::Unregister(*this, &BundleIAPProductView::PurchaseListener);
}

void BundleIAPProductView::PurchaseListener(const Purchasing::PurchaseSuccessEvent& hook) {
    // The null test comes first because an event without a product would otherwise equal a tile
    // without one and mark the bundle as bought. The comparison is by pointer, so the event must
    // carry the same product object the tile was set up with.
    if (hook.Product() && hook.Product() == product) {
        if (auto shop = ShopOf(*this)) {
            shop->SetBoughtMegaBundle(true);
        }
    }
}

bool BundleIAPProductView::HasBundle() const {
    const auto shop = ShopOf(*this);
    return shop && shop->BoughtMegaBundle();
}

void BundleIAPProductView::UpdateDisplay() {
    SetPurchased(HasBundle());
}

void BundleIAPProductView::SaveData() {
    if (auto shop = ShopOf(*this)) {
        shop->SetBoughtMegaBundle(HasBundle());
    }
}

void StarterPackIAPProductView::Setup(std::shared_ptr<Purchasing::VornProduct> inProduct) {
    IAPProductView::Setup(std::move(inProduct));
    const auto* pack = product ? dynamic_cast<const Purchasing::StarterPackReward*>(product->Reward().get()) : nullptr;
    if (pack != nullptr) {
        SetStats(*pack);
    } else {
        Engine::Log::Warning("IAP Product " + (product ? product->ProductId() : std::string()) +
                             " does not have expected StarterPackReward Type");
    }
}

// The amount is formatted into the translated text, so each translation decides where the number
// stands.
void StarterPackIAPProductView::SetStats(const Purchasing::StarterPackReward& starterPack) {
    // A pack need not hold all three rewards: a missing one shows as 0 instead of being
    // dereferenced.
    const auto amount = [](const auto& reward) { return reward ? reward->RewardedAmount() : 0; };
    if (cash) {
        cash->SetText(Engine::Format(Translated("X CASH"), amount(starterPack.CashReward())));
    }
    if (tokens) {
        tokens->SetText(Engine::Format(Translated("X TOKENS"), amount(starterPack.TokenReward())));
    }
    if (crates) {
        crates->SetText(Engine::Format(Translated("X EPIC CRATES"), amount(starterPack.CrateReward())));
    }
}

void StarterPackIAPProductView::UpdateDisplay() {
    const auto shop = ShopOf(*this);
    SetPurchased(shop && shop->BoughtStarterPack());
}

// The tile's sub-group picks which game flag counts. A tile without a product reports None and
// falls to the default, as does a missing game.
bool UpgradeIAPProductView::HasUpgrade() const {
    const auto game = Game();
    if (!game) {
        return false;
    }
    switch (SubProductGroup()) {
    case Purchasing::SubProductGroup::DoubleCashUpgrade:
        return game->HasDoubleCash();
    case Purchasing::SubProductGroup::InstantRepairUpgrade:
        return game->HasInstantRepair();
    default:
        return false;
    }
}

void UpgradeIAPProductView::UpdateDisplay() {
    SetPurchased(HasUpgrade());
}

// Sets the owned mark at once, without waiting for the first UpdateDisplay.
void NoAdsOfferView::Setup(std::shared_ptr<Purchasing::VornProduct> inProduct) {
    IAPProductView::Setup(std::move(inProduct));
    SetPurchased(IsNoAdsOfferBought());
}

void NoAdsOfferView::UpdateDisplay() {
    SetPurchased(IsNoAdsOfferBought());
}

bool NoAdsOfferView::IsNoAdsOfferBought() const {
    const auto game = Game();
    return game && game->HasAdsFreeOffer();
}

void SeasonPassProductView::Setup(std::shared_ptr<Purchasing::VornProduct> inProduct) {
    IAPProductView::Setup(std::move(inProduct));
    // Setup can run more than once, and the flag keeps a second run from registering the handler
    // again. OnDestroyed reads the same flag, so a tile that was never set up does not unregister.
    if (!subscribed) {
        Season::GoldPassActivatedEvent::Register(*this, &SeasonPassProductView::OnGoldPassActivated);
        subscribed = true;
    }
}

void SeasonPassProductView::OnDestroyed() {
    IAPProductView::OnDestroyed();
    if (subscribed) {
        Season::GoldPassActivatedEvent::Unregister(*this, &SeasonPassProductView::OnGoldPassActivated);
        subscribed = false;
    }
}

// The pass can become active while the tile is on screen, so the owned mark is refreshed here
// without waiting for the shop to be entered again.
void SeasonPassProductView::OnGoldPassActivated(const Season::GoldPassActivatedEvent& hook) {
    (void)hook;
    UpdateDisplay();
}

bool SeasonPassProductView::SeasonActive() const {
    const auto game = Game();
    return game && game->SeasonPass() && game->SeasonPass()->IsActive();
}

// The group is checked as well as the pass, so a tile holding some other season product is not
// marked as owned by an active gold pass.
bool SeasonPassProductView::HasUpgrade() const {
    const auto game = Game();
    return SubProductGroup() == Purchasing::SubProductGroup::SeasonGoldPass && game && game->SeasonPass() &&
           game->SeasonPass()->HasGoldPass();
}

void SeasonPassProductView::UpdateDisplay() {
    SetPurchased(HasUpgrade());
}

void SeasonPassProductView::OnClick() {
    if (SeasonActive()) {
        IAPProductView::OnClick();
        return;
    }
    // Publishes the same failure event as a refused store request, so IAPShopState shows its
    // failure panel and sound although no loading panel was raised and no tap event was sent.
    Purchasing::PurchaseFailedEvent(product).Call();
}

} // namespace Source::Ui::Shop
