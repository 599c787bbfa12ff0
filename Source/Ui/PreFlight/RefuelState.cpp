/*
 * Runs the airport refuel panel. Clicks and engine events come in through the handlers wired in
 * BeginPlay, and UpdatePanelDisplay works out afresh from fuel, engine and cash which controls to
 * show. The two ways to pay meet in Refill: cash goes there directly, an ad by way of
 * RefuelAircraftAdEvent. Refill then fills the tank, saves and redraws.
 */
#include "Source/Ui/PreFlight/RefuelState.h"

#include "Engine/Core/Format.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/FuelSystem.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/IAdsManager.h"
#include "Source/System/FlightGameModeBase.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/Refuel/RefuelRules.h"

namespace Source::Ui::PreFlight {

using Aircrafts::Events::EngineOffEvent;
using Aircrafts::Events::EngineOnEvent;
using Tools::CurrencyType;
using Ui::Refuel::RefuelRules;

void RefuelState::BeginPlay() {
    AirportState::BeginPlay();
    flightMode = GetGameMode<System::FlightGameModeBase>();
    const Engine::Ref<RefuelState> self(*this);
    infoClick = ListenToClicks(infoButton, [self] {
        if (self) {
            self->SetInfoPanelShown(true);
        }
    });
    EngineOnEvent::Register(*this, &RefuelState::OnEngineOn);
    EngineOffEvent::Register(*this, &RefuelState::OnEngineOff);
    RefuelAircraftAdEvent::Register(*this, &RefuelState::RefuelAdsSuccessful);
    cashClick = ListenToClicks(refuelCashButton, [self] {
        if (self) {
            self->RefuelCash();
        }
    });
    adsClick = ListenToClicks(refuelAdsButton, [self] {
        if (self) {
            self->RefuelAds();
        }
    });
    closeInfoClick = ListenToClicks(closeInfoPanelButton, [self] {
        if (self) {
            self->SetInfoPanelShown(false);
        }
    });
}

void RefuelState::LateBeginPlay() {
    AirportState::LateBeginPlay();
    // The icon is hidden while the ads-free offer is held; without a flight mode it stays visible.
    if (adIcon) {
        adIcon->SetActive(!(flightMode && flightMode->HasAdsFreeOffer()));
    }
    UpdateFuelSlider();
    UpdatePanelDisplay();
}

// Undoes BeginPlay pair by pair, with the listener ids stored there. A registration added in
// BeginPlay needs its counterpart here.
void RefuelState::OnDestroyed() {
    AirportState::OnDestroyed();
    EngineOnEvent::Unregister(*this, &RefuelState::OnEngineOn);
    EngineOffEvent::Unregister(*this, &RefuelState::OnEngineOff);
    RefuelAircraftAdEvent::Unregister(*this, &RefuelState::RefuelAdsSuccessful);
    UnlistenClicks(infoButton, infoClick);
    UnlistenClicks(refuelCashButton, cashClick);
    UnlistenClicks(refuelAdsButton, adsClick);
    UnlistenClicks(closeInfoPanelButton, closeInfoClick);
}

void RefuelState::Enter() {
    AirportState::Enter();
    UpdateFuelSlider();
    UpdatePanelDisplay();
    StartAnimation();
}

// Gives an empty reference when the flight mode, the aircraft or its control module is absent, so
// the drawing methods can run before an aircraft exists.
Engine::Ref<Aircrafts::FuelSystem> RefuelState::FuelSystem() const {
    if (!flightMode || !flightMode->ActiveAircraft() || !flightMode->ActiveAircraft()->Bcm()) {
        return {};
    }
    return flightMode->ActiveAircraft()->Bcm()->GetFuelSystem();
}

bool RefuelState::CanRefuel() const {
    const auto fuel = FuelSystem();
    const auto& bcm = flightMode->ActiveAircraft()->Bcm();
    return fuel && fuel->CurrentFuelCapacity() < fuel->MaxFuelCapacity() && !bcm->EngineRunning();
}

// Call it straight after CanRefuel has returned true: the fuel system and the flight mode are used
// here without a check.
void RefuelState::Refill() {
    const auto fuel = FuelSystem();
    fuel->Refill();
    // The new level goes into the aircraft's data before the save below, so that the saved state
    // has the filled tank.
    if (const auto data = flightMode->ActiveAircraftData()) {
        data->SetCurrentFuel(fuel->CurrentFuelCapacity());
    }
    // A crash after the refuel must lose neither the cash nor the fuel.
    flightMode->SaveAfterGrant();
    UpdateFuelSlider();
    UpdatePanelDisplay();
}

void RefuelState::RefuelCash() {
    PlayClickSound();
    // The flight mode is tested first because both later conditions use it. At the price of 70, a
    // player with 70 passes and ends with 0; one with 69 gets nothing.
    if (!flightMode || !RefuelRules::CanAfford(flightMode->GetEconomyHandler().GetAmount(CurrencyType::Cash)) ||
        !CanRefuel()) {
        return;
    }
    // Taken before Refill, which writes the save. In the opposite order the save would hold the
    // fuel with the cash still unspent.
    flightMode->GetEconomyHandler().RemoveResource(RefuelRules::CashPrice, CurrencyType::Cash);
    Refill();
}

// Makes the request and changes no fuel itself; the tank is filled in RefuelAdsSuccessful once the
// event arrives.
void RefuelState::RefuelAds() {
    PlayClickSound();
    if (const auto ads = Tools::ServiceInstance<IAdsManager>::Get()) {
        ads->RefuelForAds();
    }
}

void RefuelState::RefuelAdsSuccessful(const RefuelAircraftAdEvent&) {
    // Checked again here, since the engine or the tank may have changed between the click and the
    // event.
    if (flightMode && CanRefuel()) {
        Refill();
    }
}

void RefuelState::OnEngineOn(const EngineOnEvent&) {
    UpdatePanelDisplay();
}

void RefuelState::OnEngineOff(const EngineOffEvent&) {
    UpdatePanelDisplay();
}

void RefuelState::SetInfoPanelShown(bool shown) {
    PlayClickSound();
    if (infoPanel) {
        infoPanel->SetActive(shown);
    }
}

void RefuelState::UpdateFuelSlider() {
    const auto fuel = FuelSystem();
    if (!fuel) {
        return;
    }
    if (refuelSlider) {
        refuelSlider->SetMaxValue(fuel->MaxFuelCapacity());
        refuelSlider->SetValueWithoutNotify(fuel->CurrentFuelCapacity());
    }
    if (refuelAmountText) {
        refuelAmountText->SetText(RefuelRules::PercentText(fuel->CurrentFuelCapacity(), fuel->MaxFuelCapacity()));
    }
}

void RefuelState::UpdatePanelDisplay() {
    // Engine events can arrive before the panel is ready; until then the controls are left as they
    // are.
    if (!HadLateBeginPlay() || !flightMode) {
        return;
    }
    const auto& economy = flightMode->GetEconomyHandler();
    if (cashRibbon) {
        cashRibbon->SetText(Engine::Format("{0}", economy.GetAmount(CurrencyType::Cash)));
    }
    const auto fuel = FuelSystem();
    // A missing fuel system counts as full, which hides both offers. It also protects the next
    // line: "not full" implies that the aircraft and its control module were found. At 98 of 100
    // the tank is not full, so a running engine brings up the turn-off hint and a stopped one the
    // two buttons.
    const bool full = !fuel || RefuelRules::IsFull(fuel->CurrentFuelCapacity(), fuel->MaxFuelCapacity());
    const bool engineRunning = !full && flightMode->ActiveAircraft()->Bcm()->EngineRunning();
    const bool offered = !full && !engineRunning;
    if (refuelCashButton) {
        refuelCashButton->GetSceneObject().SetActive(offered);
    }
    if (refuelAdsButton) {
        refuelAdsButton->GetSceneObject().SetActive(offered);
    }
    if (fuelTankFullText) {
        fuelTankFullText->SetActive(full);
    }
    if (turnOffEngineText) {
        turnOffEngineText->SetActive(engineRunning);
    }
    // Lack of cash greys out the cash button and recolours its label but does not hide it; the ad
    // button is not affected.
    const bool affordable = RefuelRules::CanAfford(economy.GetAmount(CurrencyType::Cash));
    if (refuelCashButton) {
        refuelCashButton->SetInteractable(affordable);
    }
    if (refuelButtonText) {
        refuelButtonText->SetColor(affordable ? defaultTextColor : RefuelRules::UnaffordableColor);
    }
    if (refuelSlider && fuel) {
        refuelSlider->SetValueWithoutNotify(fuel->CurrentFuelCapacity());
    }
}

} // namespace Source::Ui::PreFlight
