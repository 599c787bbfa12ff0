#pragma once

#include "Source/Purchasing/AircraftPurchasedEvent.h"
#include "Source/Ui/MainMenu/LockedButtonState.h"

namespace Source::Ui::MainMenu {

/// An aircraft sold in the store: its tile follows a purchase of it at once.
class IapLockedButtonState : public LockedButtonState {
public:
    void BeginPlay() override;
    void OnAircraftPurchased(const Purchasing::AircraftPurchasedEvent& event);

protected:
    void OnDestroyed() override;
};

} // namespace Source::Ui::MainMenu
