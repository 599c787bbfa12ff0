/*
 * Sells cash packs, crates and aircraft parts for game currency. The tiles' OnClick methods hand
 * Buy a price, a readiness test and a grant step; Buy checks the balance, then pays at once or,
 * for tokens, leaves the payment to a confirmation panel. What follows differs by tile: a cash
 * pack is granted and saved, a crate opens in the crate modal, and a package adds its parts to the
 * aircraft. The crate tile has a second path without a price, in which OnFreeAdClick sets adAsked
 * and the ad's reward event claims a free crate.
 */
#include "Source/Ui/Shop/CurrencyProductViews.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Localisation/TranslationService.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/LayoutRebuilder.h"
#include "Engine/Ui/RectTransform.h"
#include "Ovreline/Core/World.h"
#include "Source/Crates/CrateSubsystem.h"
#include "Source/Crates/DrawDetails.h"
#include "Source/IAdsManager.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Tools/TimeSpanExtensions.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/Crates/AircraftPartsRewardingPanel.h"
#include "Source/Ui/Crates/CrateDrawManager.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/NotEnoughResourceEvent.h"
#include "Source/Ui/Shop/ShopEvents.h"
#include "Source/Ui/TokenConfirmationPanel.h"

#include <algorithm>
#include <limits>

namespace Source::Ui::Shop {

using MainMenu::MainMenuState;
using Tools::CurrencyType;

void CurrencyProductView::Buy(std::int32_t price, CurrencyType currency, std::function<bool()> ready,
                              std::function<void()> grant) {
    const auto game = Game();
    if (!game) {
        return;
    }
    // The balance comes before the readiness test, so a player who is short gets the shortage
    // event even for a product that could not be granted.
    if (!game->GetEconomyHandler().HasResource(price, currency)) {
        NotEnoughResourceEvent(currency).Call();
        return;
    }
    // An empty `ready` counts as yes. `grant` is called without such a test, so callers must pass
    // one.
    if (ready && !ready()) {
        return;
    }
    // Held weakly: the confirmation answers 1.5 s later, when the tile may be gone (packages regenerated).
    const Engine::Ref<ProductView> self(*this);
    // Keeps its own copies of the price and both functions, because for tokens it runs after this
    // method has returned. The tile, the game and `ready` are asked again since they may have
    // changed meanwhile, and TryRemoveResource has the last word on the balance: if it refuses,
    // nothing is granted.
    auto payAndGrant = [self, game, price, currency, ready, grant] {
        if (!self || !game || (ready && !ready())) {
            return;
        }
        if (game->GetEconomyHandler().TryRemoveResource(price, currency)) {
            grant();
        }
    };
    // For other currencies the payment and the grant are done before the click handler returns.
    if (currency != CurrencyType::Tokens) {
        payAndGrant();
        return;
    }
    const auto root = MenuRoot();
    // Without a menu there is no panel to confirm in, so a purchase in tokens ends here with
    // nothing taken.
    if (!root) {
        return;
    }
    root->ShowModal<TokenConfirmationPanel>([payAndGrant](ModalWindow& window) {
        if (auto* confirmation = dynamic_cast<TokenConfirmationPanel*>(&window)) {
            confirmation->Prepare(payAndGrant, {});
        }
    });
}

void CashProductView::SetCashProduct(std::shared_ptr<Purchasing::VornProduct> product) {
    cashProduct = std::move(product);
    if (currencyButton && cashProduct) {
        currencyButton->SetCurrency(cashProduct->ProductPrice().CurrencyType(), cashProduct->ProductPrice().Price());
    }
}

void CashProductView::OnClick() {
    ProductView::OnClick();
    if (!cashProduct) {
        return;
    }
    const Engine::Ref<CashProductView> self(*this);
    const auto& price = cashProduct->ProductPrice();
    // The first function is the readiness test, which asks whether the pack can be granted before
    // the price is taken; the second runs once it is paid.
    Buy(
        price.Price(), price.CurrencyType(),
        [self] {
            // A tile that is gone yields an empty game, so the test on the game below also
            // protects the use of self after it.
            const auto game = self ? self->Game() : System::UiGameRef();
            if (!game || !self->cashProduct->CanGrantPurchase(&game->GrantTarget(), MainMenuState::Shop)) {
                Engine::Log::Warning("The cash pack " + (self ? self->cashProduct->ProductId() : std::string()) +
                                     " cannot be granted here; nothing is taken");
                return false;
            }
            return true;
        },
        [self] {
            if (self) {
                self->GrantReward();
            }
        });
}

void CashProductView::GrantReward() {
    const auto game = Game();
    if (!game || !cashProduct) {
        return;
    }
    // The price is already taken at this point, so an exception must not leave the method before
    // the price is returned.
    try {
        cashProduct->GrantPurchase(&game->GrantTarget(), MainMenuState::Shop);
    } catch (const std::exception& error) {
        // Paid for and not granted: the price goes back.
        const auto& price = cashProduct->ProductPrice();
        game->GetEconomyHandler().AddResource(price.Price(), price.CurrencyType(), false, true);
        Engine::Log::Exception(error, "The cash pack " + cashProduct->ProductId() + " could not be granted");
    }
    // Reached after a refund as well as after a grant, so the save is written in both cases.
    game->SaveAfterGrant();
}

void CrateProductView::BeginPlay() {
    CurrencyProductView::BeginPlay();
    Source::Crates::FreeCrateAvailableEvent::Register(*this, &CrateProductView::FreeCrateAvailable);
    RewardCrateForAdEvent::Register(*this, &CrateProductView::FreeCrateGranted);
    // OnDestroyed also runs for a tile that never began play; the flag keeps it from unregistering
    // handlers that were not registered.
    subscribed = true;
    // The field holds a scene object, not a button, so its button component is looked up here and
    // again when the listener is removed.
    if (freeAdButton) {
        const Engine::Ref<CrateProductView> self(*this);
        freeAdListener = ListenToClicks(freeAdButton->GetComponent<Engine::Button>(), [self] {
            if (self) {
                self->OnFreeAdClick();
            }
        });
    }
}

void CrateProductView::OnDestroyed() {
    CurrencyProductView::OnDestroyed();
    if (subscribed) {
        Source::Crates::FreeCrateAvailableEvent::Unregister(*this, &CrateProductView::FreeCrateAvailable);
        RewardCrateForAdEvent::Unregister(*this, &CrateProductView::FreeCrateGranted);
        subscribed = false;
    }
    if (freeAdButton) {
        UnlistenClicks(freeAdButton->GetComponent<Engine::Button>(), freeAdListener);
    }
}

void CrateProductView::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    CurrencyProductView::ProcessTick(deltaTime, tickGroup);
    // Refreshes the remaining time on the tick; the call returns at once while no timer is shown.
    UpdateTimerText();
}

void CrateProductView::Setup(const std::string& productName, const std::string& productDesc, const std::string& price,
                             const std::string& productSprite) {
    ProductView::Setup(productName, productDesc, price, productSprite);
    // Looked up once and kept, because UpdateTimerText uses it as its format pattern on the tick.
    timerTranslation = Engine::TranslationService::Instance().GetTranslation("ONE FREE IN");
}

void CrateProductView::SetCrateConfiguration(std::shared_ptr<Source::Crates::CrateConfiguration> configuration) {
    crateConfiguration = std::move(configuration);
    UpdateView();
}

Engine::Ref<Source::Crates::CrateSubsystem> CrateProductView::CrateSubsystem() const {
    const auto world = GetWorld();
    return world ? world->GetSubsystem<Source::Crates::CrateSubsystem>()
                 : Engine::Ref<Source::Crates::CrateSubsystem>();
}

void CrateProductView::UpdateView() {
    if (!crateConfiguration) {
        return;
    }
    const auto crates = CrateSubsystem();
    // A crate that is not free with an ad gets neither the ad button nor the timer, whatever the
    // stock holds. Without the subsystem both counts are 0 and the tile falls back to its price.
    const bool free = crateConfiguration->IsFreeWithAd();
    const std::int32_t held = crates ? crates->CurrentFreeCrateAmount() : 0;
    const std::int32_t most = crates ? crates->MaxFreeCrateAmount() : 0;
    const bool adAvailable = free && crates && crates->IsAdAvailable();
    showTimer = free && crates && crates->AvailableForGeneration();
    // The ad button and the pair of buy button and price take turns: while an ad can earn a crate
    // the price is hidden, otherwise the ad button is.
    if (freeAdButton) {
        freeAdButton->SetActive(adAvailable);
    }
    if (buyButton) {
        buyButton->GetSceneObject().SetActive(!adAvailable);
    }
    if (currencyButton) {
        currencyButton->GetSceneObject().SetActive(!adAvailable);
    }
    if (timerText) {
        timerText->GetSceneObject().SetActive(showTimer);
    }
    if (freeAdProgressText) {
        // With 1 crate held of at most 3 this reads "1/3".
        freeAdProgressText->SetText(Engine::Format("{0}/{1}", held, most));
        // A crate sold only for its price has no free ones to count.
        if (auto pill = freeAdProgressText->GetSceneObject().GetParent()) {
            pill->SetActive(free);
        }
    }
    // Written now, so a timer that has just been switched on does not show old text until the next
    // tick.
    UpdateTimerText();
    if (!adAvailable && currencyButton) {
        currencyButton->SetCurrency(crateConfiguration->PriceCurrencyType(), crateConfiguration->BuyingPrice());
        if (auto rect = Engine::RectTransform::Of(currencyButton->GetSceneObject())) {
            Engine::LayoutRebuilder::RebuildImmediate(*rect);
        }
    }
    // Nothing left to draw: nothing to sell.
    EnablePrice(crateConfiguration->CanDraw());
    UpdateAdIconStatus();
}

void CrateProductView::UpdateTimerText() {
    if (!showTimer || !timerText) {
        return;
    }
    const auto crates = CrateSubsystem();
    if (!crates) {
        return;
    }
    const std::string left = Tools::TimeSpanExtensions::ToLimitedString(crates->TimeLeftUntilGeneration(), 2, false);
    timerText->SetText(Engine::Format(timerTranslation, left));
}

void CrateProductView::UpdateAdIconStatus() {
    if (adIcon) {
        const auto game = Game();
        // Without a game the icon stays visible; only a known ads-free offer hides it.
        adIcon->SetActive(!(game && game->HasAdsFreeOffer()));
    }
}

bool CrateProductView::CanOpen() const {
    const auto root = MenuRoot();
    if (!crateConfiguration || !crateConfiguration->CanDraw()) {
        return false;
    }
    // Asks for the shop's own modal, not the current screen's, because GrantReward opens the crate
    // for that same state.
    if (!root || !Crates::CrateDrawManager::ForState(*root, MainMenuState::Shop)) {
        Engine::Log::Warning("The shop has no crate modal; crate " + std::to_string(crateConfiguration->Id()) +
                             " is not sold");
        return false;
    }
    return true;
}

void CrateProductView::OnClick() {
    ProductView::OnClick();
    if (!crateConfiguration) {
        return;
    }
    const Engine::Ref<CrateProductView> self(*this);
    // CanOpen serves as the readiness test, so a crate that is used up or has no modal to open in
    // costs nothing.
    Buy(
        crateConfiguration->BuyingPrice(), crateConfiguration->PriceCurrencyType(),
        [self] { return self && self->CanOpen(); },
        [self] {
            if (self) {
                self->GrantReward();
            }
        });
}

void CrateProductView::GrantReward() {
    if (const auto root = MenuRoot()) {
        Crates::CrateDrawManager::OpenCrate(*root, MainMenuState::Shop, crateConfiguration);
    }
}

void CrateProductView::OnFreeAdClick() {
    PlayClickSound();
    const auto crates = CrateSubsystem();
    // The stock is asked again here, as it may have changed since UpdateView last showed the
    // button.
    if (!crateConfiguration || !crateConfiguration->IsFreeWithAd() || !crates || !crates->IsAdAvailable()) {
        return;
    }
    // Set before the request, so that a reward arriving during the call still finds the tile that
    // asked for it.
    adAsked = true;
    if (auto ads = Tools::ServiceInstance<IAdsManager>::Get()) {
        ads->ShowAdForCrate();
    }
}

void CrateProductView::FreeCrateAvailable(const Source::Crates::FreeCrateAvailableEvent& hook) {
    (void)hook;
    // Tiles sold only for a price do not depend on the free stock, so they skip the redraw.
    if (crateConfiguration && crateConfiguration->IsFreeWithAd()) {
        UpdateView();
    }
}

void CrateProductView::FreeCrateGranted(const RewardCrateForAdEvent& hook) {
    (void)hook;
    // Only the tile that asked for the ad takes a crate, and only from a stock that holds one.
    if (!adAsked || !crateConfiguration || !crateConfiguration->IsFreeWithAd()) {
        return;
    }
    // Cleared before the claim is tried, so one click is good for one reward whether or not a
    // crate comes of it.
    adAsked = false;
    const auto crates = CrateSubsystem();
    // ClaimFreeCrate stands last because it takes a crate from the stock: with no modal to open it
    // in, CanOpen stops the chain and the crate is kept.
    if (crates && crates->IsAdAvailable() && CanOpen() && crates->ClaimFreeCrate()) {
        GrantReward();
    }
    // Runs after a refused claim too, so the count, the timer and the buttons match the stock
    // again.
    UpdateView();
}

void AircraftPackageProductView::SetupAircraftPackage(std::shared_ptr<Data::AircraftPackage> package,
                                                      std::int32_t partsQuantity) {
    aircraftPackage = std::move(package);
    if (partsQuantityText) {
        partsQuantityText->SetText(Engine::Format("x{0}", partsQuantity));
    }
    if (!aircraftPackage) {
        return;
    }
    if (borderImage && aircraftRaritySprites && aircraftPackage->AircraftData()) {
        const std::string sprite = aircraftRaritySprites->GetBorderSprite(aircraftPackage->AircraftData()->Rarity());
        // A rarity without a border sprite name clears the border, so the tile does not keep that
        // of an earlier package.
        borderImage->SetSprite(sprite.empty() ? nullptr : Engine::VectorSpriteRegistry::Shared().Find(sprite));
    }
    if (currencyButton) {
        currencyButton->SetCurrency(aircraftPackage->PriceCurrencyType(), aircraftPackage->Price());
    }
}

void AircraftPackageProductView::OnClick() {
    ProductView::OnClick();
    if (!aircraftPackage) {
        return;
    }
    const Engine::Ref<AircraftPackageProductView> self(*this);
    // The readiness test asks for the aircraft as well as the package, since GrantAndShowReward
    // uses both without checking them.
    Buy(
        aircraftPackage->Price(), aircraftPackage->PriceCurrencyType(),
        [self] { return self && self->aircraftPackage && self->aircraftPackage->AircraftData(); },
        [self] {
            if (self) {
                self->GrantAndShowReward();
            }
        });
}

void AircraftPackageProductView::GrantAndShowReward() {
    const auto& aircraft = aircraftPackage->AircraftData();
    // The parts go in before any panel, so a missing or cut-short panel loses none of them.
    const std::int64_t parts = std::int64_t{aircraft->OwnedParts()} + aircraftPackage->Quantity();
    // The sum is made in 64 bits and then clamped, so it cannot wrap to a negative count:
    // 2147483647 held plus 10 bought gives 2147483657, which is stored as 2147483647.
    aircraft->SetOwnedParts(static_cast<std::int32_t>(std::clamp<std::int64_t>(
        parts, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
    // Published before the save, so that the package's purchase is marked in time to be written
    // along with the parts.
    AircraftPackagePurchasedEvent(aircraftPackage).Call();
    if (const auto game = Game()) {
        game->SaveAfterGrant();
    }
    ShowRewarding();
}

void AircraftPackageProductView::ShowRewarding() {
    const auto root = MenuRoot();
    // Without a menu the panel is empty too, so the test below is enough to protect the use of
    // root after it.
    const auto panel = root ? root->GetModal<Crates::AircraftPartsRewardingPanel>()
                            : Engine::Ref<Crates::AircraftPartsRewardingPanel>();
    if (!panel) {
        Engine::Log::Warning("No parts panel to show package " + aircraftPackage->Id() +
                             "; its parts are in the aircraft");
        return;
    }
    root->ShowModal<Crates::AircraftPartsRewardingPanel>();
    panel->Setup(Source::Crates::DrawDetails(aircraftPackage->Quantity(), aircraftPackage->AircraftData()));
}

} // namespace Source::Ui::Shop
