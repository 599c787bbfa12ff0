#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/Slider.h"
#include "Source/AdsEvents.h"
#include "Source/Aircrafts/Events/EngineEvents.h"
#include "Source/Ui/PreFlight/AirportStates.h"

#include <cstdint>

namespace Source::Aircrafts {
class FuelSystem;
}

namespace Source::Ui::PreFlight {

/// The airport screen's refuel panel: with the engine off and the tank below full, the tank is filled for the
/// fixed price or by a rewarded ad. Each refuel writes the save at once, with the cash it took.
class RefuelState : public AirportState {
public:
    // Set by the screen's template in Content/Templates/Ui.
    Engine::Ref<Engine::Slider> refuelSlider;
    Engine::Ref<Engine::Label> refuelAmountText;
    Engine::Ref<Engine::Button> infoButton;
    Engine::Ref<Engine::Button> closeInfoPanelButton;
    Engine::Ref<Engine::SceneObject> infoPanel;
    Engine::Ref<Engine::Button> refuelCashButton;
    Engine::Ref<Engine::Label> refuelButtonText;
    Engine::Ref<Engine::Button> refuelAdsButton;
    Engine::Ref<Engine::SceneObject> fuelTankFullText;
    Engine::Ref<Engine::SceneObject> turnOffEngineText;
    Engine::Ref<Engine::SceneObject> adIcon;
    Engine::Ref<Engine::Label> cashRibbon;
    Engine::Color defaultTextColor = Engine::Color::White();

    void BeginPlay() override;
    void LateBeginPlay() override;
    void Enter() override;

    void RefuelCash();
    void RefuelAds();
    void UpdateFuelSlider();
    void UpdatePanelDisplay();

protected:
    void OnDestroyed() override;

private:
    void OnEngineOn(const Aircrafts::Events::EngineOnEvent& event);
    void OnEngineOff(const Aircrafts::Events::EngineOffEvent& event);
    void RefuelAdsSuccessful(const RefuelAircraftAdEvent& event);
    void SetInfoPanelShown(bool shown);
    /// The active aircraft's, found again at each use: the aircraft comes after the screen.
    Engine::Ref<Aircrafts::FuelSystem> FuelSystem() const;
    bool CanRefuel() const;
    /// Fills the tank and writes the save with it.
    void Refill();

    Engine::Ref<System::FlightGameModeBase> flightMode;
    std::uint64_t infoClick = 0;
    std::uint64_t cashClick = 0;
    std::uint64_t adsClick = 0;
    std::uint64_t closeInfoClick = 0;
};

} // namespace Source::Ui::PreFlight
