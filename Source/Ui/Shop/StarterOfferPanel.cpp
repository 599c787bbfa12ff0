/*
 * Picks one unowned store offer at random and reports on the purchase started from it. Begin-play
 * registers the event handlers, hides everything and lists the offers that can show; the store's
 * initialized event then draws one of them and fills its tile. CanShow holds the popup back until
 * that tile exists. A buy click sets the purchasing flag, and while it is set the tapped event
 * raises the loading panel and the success, failure or cancel event replaces it with a result and
 * clears the flag.
 */
#include "Source/Ui/Shop/StarterOfferPanel.h"

#include "Ovreline/Core/World.h"
#include "Ovreline/Tools/WeightedRandom.h"
#include "Source/Saves/SaveSystem.h"
#include "Source/Tutorial/ITutorialSubsystem.h"

namespace Source::Ui::Shop {

void StarterOfferPanel::BeginPlay() {
    EncouragingPanel::BeginPlay();
    RegisterEvents();
    if (auto world = GetWorld()) {
        gameMode = System::UiGameRef(world->GetGameMode());
    }
    DisableOffersSceneObjects();
    CheckForUnBoughtOffers();
}

void StarterOfferPanel::OnDestroyed() {
    EncouragingPanel::OnDestroyed();
    UnRegisterEvents();
}

// The flag keeps a second call from registering the handlers twice. Each registration here needs
// its counterpart in UnRegisterEvents.
void StarterOfferPanel::RegisterEvents() {
    if (registered) {
        return;
    }
    Purchasing::IAPInitializedEvent::Register(*this, &StarterOfferPanel::OnIAPInitialized);
    Purchasing::PurchaseFailedEvent::Register(*this, &StarterOfferPanel::OnPurchaseFailEvenTriggered);
    Purchasing::PurchaseCancelledEvent::Register(*this, &StarterOfferPanel::OnPurchaseCancelledEventTriggered);
    Purchasing::PurchaseSuccessEvent::Register(*this, &StarterOfferPanel::OnPurchasedEventTriggered);
    IAPProductTappedEvent::Register(*this, &StarterOfferPanel::OnIAPProductTappedEvent);
    registered = true;
}

// Does nothing unless the handlers are registered, so teardown also works for a panel that never
// began play.
void StarterOfferPanel::UnRegisterEvents() {
    if (!registered) {
        return;
    }
    Purchasing::IAPInitializedEvent::Unregister(*this, &StarterOfferPanel::OnIAPInitialized);
    Purchasing::PurchaseFailedEvent::Unregister(*this, &StarterOfferPanel::OnPurchaseFailEvenTriggered);
    Purchasing::PurchaseCancelledEvent::Unregister(*this, &StarterOfferPanel::OnPurchaseCancelledEventTriggered);
    Purchasing::PurchaseSuccessEvent::Unregister(*this, &StarterOfferPanel::OnPurchasedEventTriggered);
    IAPProductTappedEvent::Unregister(*this, &StarterOfferPanel::OnIAPProductTappedEvent);
    registered = false;
}

void StarterOfferPanel::SetSceneObjectActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// Hides the panel itself and every offer, so that the one SetupChosenOffer activates later is the
// only one visible.
void StarterOfferPanel::DisableOffersSceneObjects() {
    SetSceneObjectActive(purchaseLoadingPanel, false);
    SetSceneObjectActive(purchaseSuccessfulPanel, false);
    SetSceneObjectActive(purchaseFailedPanel, false);
    GetSceneObject().SetActive(false);
    for (const auto& offer : offersSceneObjects) {
        if (offer) {
            offer->GetSceneObject().SetActive(false);
        }
    }
}

// Rebuilds the list from scratch, skipping empty references. With three offers of which the second
// cannot show, it holds the first and the third.
void StarterOfferPanel::CheckForUnBoughtOffers() {
    unBoughtOffers.clear();
    for (const auto& offer : offersSceneObjects) {
        if (offer && offer->CanShow()) {
            unBoughtOffers.push_back(offer);
        }
    }
}

Engine::Ref<StarterOfferPanel::StarterOfferData> StarterOfferPanel::GetRandomOffer() const {
    // An empty reference weighs 0. A draw without a result becomes an empty reference, which
    // SetupChosenOffer ignores.
    return Ovreline::Tools::WeightedRandom::Get(
               unBoughtOffers, [](const Engine::Ref<StarterOfferData>& offer) { return offer ? offer->Weight() : 0; })
        .value_or(Engine::Ref<StarterOfferData>());
}

void StarterOfferPanel::SetupChosenOffer(const Engine::Ref<StarterOfferData>& chosenOffer) {
    // Returning here leaves productView as it was; if none was chosen before, CanShow stays false.
    if (!chosenOffer || !chosenOffer->ProductView()) {
        return;
    }
    // An aircraft offer draws anew here, so it may name another of its locked aircraft than at begin-play.
    auto product = chosenOffer->OfferData()->Product();
    productView = chosenOffer->ProductView();
    productView->Setup(std::move(product));
    chosenOffer->GetSceneObject().SetActive(true);
    // Without a database the offer is still set up and can show, but takes no store price here.
    if (database) {
        productView->SetIAPPrice(*database);
    }
}

void StarterOfferPanel::OnIAPInitialized(const Purchasing::IAPInitializedEvent& hook) {
    (void)hook;
    if (!unBoughtOffers.empty()) {
        SetupChosenOffer(GetRandomOffer());
    }
}

// True also without a world or a save system, which keeps the popup closed and the status panels
// still.
bool StarterOfferPanel::IsFreshGame() const {
    const auto world = GetWorld();
    const auto saves = world ? world->GetSubsystem<Saves::SaveSystem>() : Engine::Ref<Saves::SaveSystem>();
    // Without a save read there is nothing to tell a returning player by.
    return !saves || saves->SaveData() == nullptr || saves->IsFirstTimePlayer();
}

bool StarterOfferPanel::CanShow() {
    // A missing game mode or tutorial subsystem counts as no tutorial running.
    const auto* game = gameMode.TryGet();
    const auto& tutorial = game != nullptr ? game->TutorialSubsystem() : nullptr;
    // Before the store answers no offer is chosen: showing then would spend the run's one showing on an empty
    // popup.
    return !isStaterOfferPopupShown && (tutorial == nullptr || !tutorial->HasActiveTutorial()) && !IsFreshGame() &&
           !unBoughtOffers.empty() && productView;
}

void StarterOfferPanel::ShowPopup() {
    PlayHaptic();
    // Static, so a panel created later in the same run does not show either.
    isStaterOfferPopupShown = true;
}

void StarterOfferPanel::OnBuyButtonClick() {
    ClosePanel();
    if (productView) {
        // Set before the tap: a tapped event published during OnClick must already pass
        // FollowsPurchase, or the loading panel would stay hidden.
        purchasing = true;
        productView->OnClick();
    }
}

bool StarterOfferPanel::FollowsPurchase() const {
    return purchasing && !IsFreshGame();
}

void StarterOfferPanel::OnIAPProductTappedEvent(const IAPProductTappedEvent& hook) {
    (void)hook;
    // The flag stays set here because the outcome is still to come.
    if (!FollowsPurchase()) {
        return;
    }
    SetSceneObjectActive(purchaseLoadingPanel, true);
}

void StarterOfferPanel::OnPurchasedEventTriggered(const Purchasing::PurchaseSuccessEvent& hook) {
    (void)hook;
    if (!FollowsPurchase()) {
        return;
    }
    // Cleared with the outcome, so that later purchases made in the shop do not raise these
    // panels.
    purchasing = false;
    SetSceneObjectActive(purchaseSuccessfulPanel, true);
    SetSceneObjectActive(purchaseLoadingPanel, false);
}

void StarterOfferPanel::OnPurchaseFailEvenTriggered(const Purchasing::PurchaseFailedEvent& hook) {
    (void)hook;
    if (!FollowsPurchase()) {
        return;
    }
    purchasing = false;
    SetSceneObjectActive(purchaseFailedPanel, true);
    SetSceneObjectActive(purchaseLoadingPanel, false);
}

// A cancelled purchase ends on the failure panel. Tap, then cancel: loading goes on, then off,
// failure goes on, and a further outcome event is ignored because the flag is already false.
void StarterOfferPanel::OnPurchaseCancelledEventTriggered(const Purchasing::PurchaseCancelledEvent& hook) {
    (void)hook;
    if (!FollowsPurchase()) {
        return;
    }
    purchasing = false;
    SetSceneObjectActive(purchaseLoadingPanel, false);
    SetSceneObjectActive(purchaseFailedPanel, true);
}

} // namespace Source::Ui::Shop
