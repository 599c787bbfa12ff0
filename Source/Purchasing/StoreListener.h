#pragma once

#include "Engine/Device/Store.h"
#include "Ovreline/Core/Actor.h"
#include "Source/Purchasing/ProductDatabase.h"
#include "Source/Saves/Events/SavingSaveFailedEvent.h"

#include <memory>
#include <string>

namespace Source::System {
class BaseGameMode;
}

namespace Source::Purchasing {

/// The game's side of the store in a main-menu scene. At its late begin-play (after every actor has begun and
/// subscribed) it registers the database's store products, and turns the store's reports into the purchase
/// events. A completed purchase is granted, its transaction recorded in the shop state and the game written
/// before the store is told (Confirm), then PurchaseSuccessEvent, then the game is written again with what its
/// subscribers changed. A transaction already granted is only confirmed. Any failure is logged and published as
/// PurchaseFailedEvent, and the purchase stays with the store, which delivers it again at the next start.
class StoreListener : public Ovreline::Core::Actor {
public:
    /// Set by its template.
    std::shared_ptr<ProductDatabase> productDatabase;

    /// The store spoken to; the machine's own unless a test sets another before the late begin-play.
    void SetStore(Engine::Store& other) { store = &other; }

    void BeginPlay() override;
    void LateBeginPlay() override;

protected:
    /// The store's reports to this listener go nowhere from now on; they stay with the store until confirmed.
    void OnDestroyed() override;

private:
    void OnInitialized(bool succeeded);
    void OnPurchaseCompleted(const Engine::StorePurchase& purchase);
    void OnPurchaseFailed(const std::string& productId, Engine::StoreFailureReason reason, const std::string& message);
    void OnSaveFailed(const Saves::Events::SavingSaveFailedEvent& failure);
    System::BaseGameMode* GameMode() const;
    /// SaveAndPersists; false when the write failed.
    bool Save(System::BaseGameMode& mode);

    Engine::Store* store = nullptr;
    bool saveFailed = false;
};

} // namespace Source::Purchasing
