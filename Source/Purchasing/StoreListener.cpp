/*
 * Connects the store's callbacks to the game: the setup result goes to the product database, and
 * purchase results become grants, saves and events. LateBeginPlay installs the callbacks, and each
 * one forwards to a private handler while this listener is alive. OnPurchaseCompleted holds the
 * strict order of the work: grant, record, save, confirm, publish, save again. Save and
 * OnSaveFailed share the saveFailed flag, so the subscription made in BeginPlay has to exist
 * before the first save.
 */
#include "Source/Purchasing/StoreListener.h"

#include "Engine/Core/Log.h"
#include "Ovreline/Core/World.h"
#include "Source/Purchasing/PurchaseEvents.h"
#include "Source/System/BaseGameMode.h"

#include <fmt/format.h>

namespace Source::Purchasing {

void StoreListener::BeginPlay() {
    Actor::BeginPlay();
    // A store given through SetStore beforehand is kept.
    if (store == nullptr) {
        store = &Engine::Store::Instance();
    }
    Saves::Events::SavingSaveFailedEvent::Register(*this, &StoreListener::OnSaveFailed);
}

void StoreListener::LateBeginPlay() {
    Actor::LateBeginPlay();
    // The handlers below use productDatabase without a null test, so no callbacks are installed
    // when it is missing.
    if (!productDatabase) {
        Engine::Log::Warning("StoreListener " + GetName() + " has no product database; the store is not set up");
        return;
    }
    // Copied into each callback. It tests false once the actor is gone, so a late report is
    // dropped instead of reaching a dead object.
    const Engine::Ref<StoreListener> self(*this);
    Engine::Store::Callbacks callbacks;
    callbacks.initialized = [self] {
        if (self) {
            self->OnInitialized(true);
        }
    };
    callbacks.initializeFailed = [self](const std::string& reason) {
        Engine::Log::Warning("The store could not be set up: " + reason);
        if (self) {
            self->OnInitialized(false);
        }
    };
    callbacks.purchaseCompleted = [self](const Engine::StorePurchase& purchase) {
        if (self) {
            self->OnPurchaseCompleted(purchase);
        }
    };
    callbacks.purchaseFailed = [self](const std::string& productId, Engine::StoreFailureReason reason,
                                      const std::string& message) {
        if (self) {
            self->OnPurchaseFailed(productId, reason, message);
        }
    };
    // The callbacks go in before Initialize, so that even a report made during that call finds its
    // handler.
    store->SetCallbacks(std::move(callbacks));
    store->Initialize(productDatabase->StoreProducts());
}

void StoreListener::OnDestroyed() {
    Actor::OnDestroyed();
    Saves::Events::SavingSaveFailedEvent::Unregister(*this, &StoreListener::OnSaveFailed);
    // The store's callbacks are left as they are: they check this listener is alive, and the next scene's listener
    // may have set its own already.
}

System::BaseGameMode* StoreListener::GameMode() const {
    const Engine::Ref<Ovreline::Core::World> world = GetWorld();
    const auto mode = world ? world->GetGameMode<System::BaseGameMode>() : Engine::Ref<System::BaseGameMode>();
    return mode ? mode.Get() : nullptr;
}

void StoreListener::OnSaveFailed(const Saves::Events::SavingSaveFailedEvent& failure) {
    (void)failure;
    saveFailed = true;
}

// The failure is learned through OnSaveFailed, which sets the flag while SaveAndPersists runs;
// this counts on the event being published before that call returns. Clearing the flag first keeps
// an earlier failed save from counting against this one.
bool StoreListener::Save(System::BaseGameMode& mode) {
    saveFailed = false;
    mode.SaveAndPersists();
    return !saveFailed;
}

void StoreListener::OnInitialized(bool succeeded) {
    productDatabase->SetInAppPurchasesDisabled(!succeeded);
    // The event comes after both database calls, so its subscribers see the final state. It is
    // published on failure too, with purchases disabled and a null store.
    productDatabase->SetStore(succeeded ? store : nullptr);
    IAPInitializedEvent(productDatabase).Call();
}

void StoreListener::OnPurchaseCompleted(const Engine::StorePurchase& purchase) {
    const std::shared_ptr<VornProduct> product = productDatabase->GetForId(purchase.productId);
    System::BaseGameMode* mode = GameMode();
    try {
        // The exceptions thrown in this block end in the catch below, which publishes the failure
        // without confirming, so the store keeps the purchase.
        if (mode == nullptr || mode->ShopSubsystem() == nullptr) {
            throw VornRewardingException("The store's purchase " + purchase.transactionId +
                                         " has no game mode with a shop to be granted in");
        }
        const auto& shop = mode->ShopSubsystem();
        // Tested before the product lookup result, so a transaction granted earlier can still be
        // confirmed when its product id is no longer found.
        if (shop->HasGrantedTransaction(purchase.transactionId)) {
            Engine::Log::Info(fmt::format("The store's purchase {} of {} was granted before; it is only confirmed",
                                          purchase.transactionId, purchase.productId));
            store->Confirm(purchase.transactionId);
            return;
        }
        if (!product) {
            throw VornRewardingException("No product was found for product id " + purchase.productId);
        }
        product->GrantPurchase(mode, purchase, true);
        // Recorded before the save so that the grant and its transaction id are written together.
        // Were it recorded afterwards, a restart in between would let the next delivery grant a
        // second time.
        shop->RecordGrantedTransaction(purchase.transactionId);
        if (!Save(*mode)) {
            // Told nothing, the store delivers it again; the transaction recorded with the game in memory keeps
            // that delivery from granting twice.
            throw VornRewardingException("The game could not be saved after granting " + purchase.transactionId +
                                         "; the store is not told");
        }
        // If the game stops between the save and this call, the store delivers the purchase again
        // and the check for granted transactions catches it.
        store->Confirm(purchase.transactionId);
        PurchaseSuccessEvent(purchase, product).Call();
        Save(*mode);
    } catch (const std::exception& error) {
        Engine::Log::Exception(error, "A store purchase could not be granted");
        // The product is null here when its id was not found, so subscribers have to accept that.
        PurchaseFailedEvent(product).Call();
    }
}

void StoreListener::OnPurchaseFailed(const std::string& productId, Engine::StoreFailureReason reason,
                                     const std::string& message) {
    const std::shared_ptr<VornProduct> product = productDatabase->GetForId(productId);
    // A cancellation is the player's choice, so it gets its own event and an informational log
    // line instead of a warning.
    if (reason == Engine::StoreFailureReason::Cancelled) {
        Engine::Log::Info("The store purchase of " + productId + " was cancelled");
        PurchaseCancelledEvent(product).Call();
        return;
    }
    Engine::Log::Warning(fmt::format("The store purchase of {} failed: {}", productId, message));
    PurchaseFailedEvent(product).Call();
}

} // namespace Source::Purchasing
