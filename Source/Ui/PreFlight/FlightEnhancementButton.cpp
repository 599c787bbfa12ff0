/*
 * Handles a cockpit upgrade button as a toggle: one click buys the aid, the next sells it.
 * BeginPlay looks up the flight mode and routes clicks to OnClick, which changes the aid first and
 * then settles the cash, the two markers and the instruments from the state that Toggle returned.
 */
#include "Source/Ui/PreFlight/FlightEnhancementButton.h"

#include "Engine/Ui/Button.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/System/FlightGameModeBase.h"
#include "Source/Ui/ClickWiring.h"

namespace Source::Ui::PreFlight {

using Tools::CurrencyType;

void FlightEnhancementButton::BeginPlay() {
    ActorComponent::BeginPlay();
    flightMode = GetGameMode<System::FlightGameModeBase>();
    ListenToClicks(GetSceneObject().GetComponent<Engine::Button>(), [self = Engine::Ref(*this)] {
        if (self) {
            self->OnClick();
        }
    });
}

void FlightEnhancementButton::OnClick() {
    PlayClickSound();
    if (!flightMode) {
        return;
    }
    auto& aids = flightMode->FlightEnhancements();
    auto& economy = flightMode->GetEconomyHandler();
    // Cash matters for buying alone. With a price of 50 and 40 in cash, a missing aid stays
    // missing, while a held one is sold and leaves 90.
    if (!aids.HasEnhancement(enhancement) && !economy.HasResource(price, CurrencyType::Cash)) {
        return;
    }
    const bool held = aids.Toggle(enhancement);
    if (held) {
        economy.RemoveResource(price, CurrencyType::Cash);
    } else {
        // The price back as it was paid: never doubled by the double-cash bonus.
        economy.AddResource(price, CurrencyType::Cash, false, true);
    }
    if (selectedMarker) {
        selectedMarker->SetActive(held);
    }
    if (priceTag) {
        priceTag->SetActive(!held);
    }
    if (const auto aircraft = flightMode->ActiveAircraft(); aircraft && aircraft->InstrumentCluster()) {
        aircraft->InstrumentCluster()->UpdateInstruments();
    }
}

} // namespace Source::Ui::PreFlight
