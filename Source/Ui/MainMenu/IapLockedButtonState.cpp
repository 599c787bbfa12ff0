/*
 * Refreshes a store aircraft's tile when that aircraft is bought, by listening to the purchase
 * event from BeginPlay to OnDestroyed.
 */
#include "Source/Ui/MainMenu/IapLockedButtonState.h"

#include "Source/Ui/MainMenu/AircraftSelectorButton.h"

namespace Source::Ui::MainMenu {

void IapLockedButtonState::BeginPlay() {
    LockedButtonState::BeginPlay();
    Purchasing::AircraftPurchasedEvent::Register(*this, &IapLockedButtonState::OnAircraftPurchased);
}

void IapLockedButtonState::OnDestroyed() {
    LockedButtonState::OnDestroyed();
    Purchasing::AircraftPurchasedEvent::Unregister(*this, &IapLockedButtonState::OnAircraftPurchased);
}

void IapLockedButtonState::OnAircraftPurchased(const Purchasing::AircraftPurchasedEvent& event) {
    // The event reaches every registered state, so the ones holding another aircraft, or none,
    // ignore it.
    if (aircraft && event.PurchasedAircraft() == aircraft) {
        if (auto* tile = OwnerButton()) {
            tile->UpdateDisplay();
        }
    }
}

} // namespace Source::Ui::MainMenu
