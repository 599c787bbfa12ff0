/*
 * Runs the shop screen and the purchases started from its tiles. Segments are set up once in
 * LateBeginPlay, refreshed at each Enter and given store data when the purchasing service reports
 * itself ready. A tile's tap event raises the loading panel and sends the request to the product
 * database; the success, failure or cancel event that answers it lowers the panel again. Purchase
 * events are heard from BeginPlay to OnDestroyed, even while the screen is hidden, but reward
 * events only between OnActivated and OnDeactivated.
 */
#include "Source/Ui/Shop/IAPShopState.h"

#include "Engine/Core/Log.h"
#include "Engine/Loop/Routine.h"
#include "Ovreline/Tools/RoutineJobs.h"
#include "Source/Analytics/IAttributionService.h"
#include "Source/Purchasing/IReward.h"
#include "Source/System/IAudioManager.h"
#include "Source/System/IUiGame.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/Flyers/CurrencyFlyers.h"
#include "Source/Ui/Flyers/FlyerManager.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"

namespace Source::Ui::Shop {

namespace {

// Both the state and its group are read after the wait: the state may be gone by then, and
// arguments set during that frame still decide where the scroll ends.
Engine::Routine ScrollNextFrame(Engine::Ref<IAPShopState> state) {
    co_await Engine::WaitForNextFrame{};
    if (state) {
        state->ScrollToSegment(state->OpeningProductGroup());
    }
}

// Panels are optional; one that is not assigned is skipped, so the purchase flow runs without it.
void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// Looked up at each use and possibly empty, so callers test it and go without the sound.
std::shared_ptr<System::IAudioManager> Audio() {
    return Tools::ServiceInstance<System::IAudioManager>::Get();
}

} // namespace

// OnPurchaseOnDemand is left out on purpose of this list: it joins at the first tap, so a success
// that arrives before any tap saves the segments but shows no panel and plays no sound.
void IAPShopState::BeginPlay() {
    UiState::BeginPlay();
    Purchasing::IAPInitializedEvent::Register(*this, &IAPShopState::OnIAPInitialised);
    IAPProductTappedEvent::Register(*this, &IAPShopState::OnProductTapped);
    Purchasing::PurchaseSuccessEvent::Register(*this, &IAPShopState::OnPurchaseSucceeded);
    Purchasing::PurchaseFailedEvent::Register(*this, &IAPShopState::OnPurchaseFailed);
    Purchasing::PurchaseCancelledEvent::Register(*this, &IAPShopState::OnPurchaseCancelled);
    subscribed = true;
    // The click handler holds a reference and tests it, so a click that comes after the state has
    // gone does nothing.
    const Engine::Ref<IAPShopState> self(*this);
    closeListener = ListenToClicks(closeButton, [self] {
        if (self) {
            self->Close();
        }
    });
}

void IAPShopState::LateBeginPlay() {
    UiState::LateBeginPlay();
    SetupSegments();
}

// Each flag guards its own group of handlers, since the state can be destroyed before BeginPlay
// ran or while still active, without OnDeactivated having cleared the reward handler.
void IAPShopState::OnDestroyed() {
    UiState::OnDestroyed();
    if (subscribed) {
        Purchasing::IAPInitializedEvent::Unregister(*this, &IAPShopState::OnIAPInitialised);
        IAPProductTappedEvent::Unregister(*this, &IAPShopState::OnProductTapped);
        Purchasing::PurchaseSuccessEvent::Unregister(*this, &IAPShopState::OnPurchaseSucceeded);
        Purchasing::PurchaseFailedEvent::Unregister(*this, &IAPShopState::OnPurchaseFailed);
        Purchasing::PurchaseCancelledEvent::Unregister(*this, &IAPShopState::OnPurchaseCancelled);
        // Left subscribed by a tap; this state is gone, so is its handler.
        Purchasing::PurchaseSuccessEvent::Unregister(*this, &IAPShopState::OnPurchaseOnDemand);
        subscribed = false;
    }
    if (rewardsSubscribed) {
        MainMenu::RewardingCompletedEvent::Unregister(*this, &IAPShopState::RewardingCompleted);
        rewardsSubscribed = false;
    }
    UnlistenClicks(closeButton, closeListener);
}

// Ownership may have changed while another screen was open, so the tiles are refreshed before the
// player sees them again.
void IAPShopState::Enter() {
    UiState::Enter();
    UpdateShopSegments();
}

void IAPShopState::OnActivated() {
    UiState::OnActivated();
    StartScrolling();
    // The flag keeps a repeated activation from registering twice, which would send the same
    // rewards flying twice.
    if (!rewardsSubscribed) {
        MainMenu::RewardingCompletedEvent::Register(*this, &IAPShopState::RewardingCompleted);
        rewardsSubscribed = true;
    }
}

// Once hidden, the state must not react to rewards, as its counters are no longer on screen to
// receive them.
void IAPShopState::OnDeactivated() {
    UiState::OnDeactivated();
    if (rewardsSubscribed) {
        MainMenu::RewardingCompletedEvent::Unregister(*this, &IAPShopState::RewardingCompleted);
        rewardsSubscribed = false;
    }
}

// The handle is kept in a member so that a new request restarts the one scroll job instead of
// adding another beside it.
void IAPShopState::StartScrolling() {
    Ovreline::Tools::RoutineJobs::RestartJob(ScrollNextFrame(Engine::Ref<IAPShopState>(*this)), scrollingRoutine);
}

void IAPShopState::Close() {
    PlayClickSound();
    if (const auto menu = menuState.Cast<MainMenu::MainMenuManager>()) {
        menu->ToPreviousState();
    }
}

void IAPShopState::OnNavigate(const ShopNavigationalButton& navigationalButton) {
    ScrollToSegment(navigationalButton.ProductGroup());
}

void IAPShopState::ScrollToDefault() {
    StartScrolling();
}

// The order of shopSegments matters: when two segments share a group, the earlier one wins. Empty
// slots are skipped.
Engine::Ref<ShopSegment> IAPShopState::SegmentOf(Purchasing::ProductGroup productGroup) const {
    for (const auto& segment : shopSegments) {
        if (segment && segment->ProductGroup() == productGroup) {
            return segment;
        }
    }
    return {};
}

void IAPShopState::ScrollToSegment(Purchasing::ProductGroup productGroup) {
    const auto segment = SegmentOf(productGroup);
    if (segment && rectScroller) {
        rectScroller->ScrollTo(Engine::Ref<Engine::SceneObject>(segment->GetSceneObject()));
    }
}

void IAPShopState::EnableLoadingPanel(bool enable) {
    SetShown(loadingPanel, enable);
}

void IAPShopState::SetupSegments() {
    for (const auto& segment : shopSegments) {
        if (segment) {
            segment->Setup();
        }
    }
}

void IAPShopState::UpdateShopSegments() {
    for (const auto& segment : shopSegments) {
        if (segment) {
            segment->UpdateDisplay();
        }
    }
}

void IAPShopState::SaveShopSegments() {
    for (const auto& segment : shopSegments) {
        if (segment) {
            segment->SaveData();
        }
    }
}

// Segments load their online data only when a product list exists and purchases are enabled;
// otherwise the tiles keep what Setup gave them.
void IAPShopState::OnIAPInitialised(const Purchasing::IAPInitializedEvent& event) {
    if (!event.Products() || event.Products()->InAppPurchasesDisabled()) {
        return;
    }
    for (const auto& segment : shopSegments) {
        if (segment) {
            segment->LoadOnlineData();
        }
    }
}

// The loading panel goes up before the request, so that an answer arriving during the request
// finds it there to hide. Raised afterwards, it could stay up with no further event to lower it.
void IAPShopState::OnProductTapped(const IAPProductTappedEvent& event) {
    SetShown(loadingPanel, true);
    // Exactly once, however many taps came before an answer.
    Purchasing::PurchaseSuccessEvent::Unregister(*this, &IAPShopState::OnPurchaseOnDemand);
    // Removing first and adding second keeps a single registration: three taps before one answer
    // still give one success panel, one sound and one recorded purchase. On the first tap there is
    // nothing to remove, so Unregister has to accept that.
    Purchasing::PurchaseSuccessEvent::Register(*this, &IAPShopState::OnPurchaseOnDemand);
    PlayClickSound();
    // The checks run left to right, so the id is read only from an existing product and the
    // request made only through an existing database. Any miss is published as a failure, which
    // brings this state's own OnPurchaseFailed to hide the loading panel.
    if (!event.Product() || !productDatabase || !productDatabase->RequestPurchase(event.Product()->ProductId())) {
        Engine::Log::Warning("The store is not set up; the purchase is not asked for");
        Purchasing::PurchaseFailedEvent(event.Product()).Call();
    }
}

// Runs for every success, tapped here or not, so that the segments store what was bought.
void IAPShopState::OnPurchaseSucceeded(const Purchasing::PurchaseSuccessEvent& event) {
    (void)event;
    SaveShopSegments();
}

// Tiles are refreshed before the panels change, so the bought product already reads as owned
// behind the success panel. Sound and attribution are optional services, and a missing one does
// not hold back the rest.
void IAPShopState::OnPurchaseOnDemand(const Purchasing::PurchaseSuccessEvent& event) {
    UpdateShopSegments();
    SetShown(loadingPanel, false);
    SetShown(successfulPurchase, true);
    if (auto audio = Audio()) {
        audio->PlayIAPPurchasedSuccessSound();
    }
    if (auto attribution = Tools::ServiceInstance<Analytics::IAttributionService>::Get()) {
        attribution->RecordPurchase(event.InAppProduct());
    }
}

void IAPShopState::OnPurchaseFailed(const Purchasing::PurchaseFailedEvent& event) {
    (void)event;
    Engine::Log::Info("Purchase Failed.");
    SetShown(loadingPanel, false);
    SetShown(failedPurchase, true);
    if (auto audio = Audio()) {
        audio->PlayIAPPurchaseFailedSound();
    }
}

// Cancelling is the player's own choice, so the loading panel goes without a failure panel or
// sound.
void IAPShopState::OnPurchaseCancelled(const Purchasing::PurchaseCancelledEvent& event) {
    (void)event;
    Engine::Log::Info("Purchase Cancelled.");
    SetShown(loadingPanel, false);
}

void IAPShopState::RewardingCompleted(const MainMenu::RewardingCompletedEvent& event) {
    if (!gameMode || !gameMode->FlyerManager()) {
        return;
    }
    // The callback picks the counter each flyer heads for: cash goes to the cash counter and every
    // other type it is asked about to the tokens counter.
    Flyers::FlyCurrencyRewards(*gameMode->FlyerManager(), event.Rewards(), GetSceneObject(),
                               [this](Tools::RewardType type) {
                                   return type == Tools::RewardType::Cash ? cashResourceUpdater : tokensResourceUpdater;
                               });
}

} // namespace Source::Ui::Shop
