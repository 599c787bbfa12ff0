#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/Slider.h"
#include "Source/AdsEvents.h"
#include "Source/Data/AircraftData.h"
#include "Source/System/IUiGame.h"
#include "Source/Ui/ModalWindow.h"

#include <array>
#include <cstdint>

namespace Source::System {
class EconomyHandler;
} // namespace Source::System

namespace Source::Ui::MainMenu {

class UnlockedAircraftDetailPanel;

/// The main menu's refuel modal, opened from an owned aircraft's detail: a full tank for 70 cash or a rewarded
/// ad. Its listeners live only while it is shown, so a reward that comes while it is hidden refuels nothing here.
/// A refuel writes the save at once, with the cash taken.
class RefuelFromMainMenu : public ModalWindow {
public:
    Engine::Ref<Engine::Slider> refuelSlider;
    Engine::Ref<Engine::Label> refuelAmountText;
    Engine::Ref<Engine::Button> refuelCashButton;
    Engine::Ref<Engine::Label> refuelButtonText;
    Engine::Ref<Engine::Button> refuelAdsButton, closeFuelPanelButton;
    Engine::Ref<Engine::SceneObject> fuelTankFullText;
    Engine::Ref<Engine::Button> infoButton, closeInfoPanelButton;
    Engine::Ref<Engine::SceneObject> infoPanel;
    Engine::Ref<Engine::Label> cashRibbon;
    Engine::Ref<Engine::SceneObject> adIcon;
    Engine::Color defaultTextColor;

    void BeginPlay() override;
    void SetAdIconActiveStatus();
    /// Called by the detail panel right before it opens the modal.
    void SetupRefuelPanel(const Engine::Ref<Data::AircraftData>& data, const System::UiGameRef& inGameMode,
                          UnlockedAircraftDetailPanel& aircraftPanel);
    void Show() override;
    void Hide() override;

    void UpdatePanelDisplay();
    void UpdateFuelSlider();
    void OnRefuelUsingCashClick();
    void OnRefuelWithAdsClick();
    void RefuelAdsSuccessful(const RefuelAircraftAdEvent& event);
    /// Refreshes the detail panel's fuel, then closes (the detail shows again).
    void OnCloseFuelPanel();
    void OnInfoButtonClick() { SetInfoPanelActive(true); }
    void OnCloseInfoPanelButtonClick() { SetInfoPanelActive(false); }
    void SetInfoPanelActive(bool active);

protected:
    void OnDestroyed() override;

private:
    void AddListeners();
    void RemoveListeners();
    /// Fills the tank and writes the save.
    void FillTank();

    Engine::Ref<Data::AircraftData> aircraftData;
    System::EconomyHandler* economyHandler = nullptr;
    Engine::Ref<UnlockedAircraftDetailPanel> aircraftDetailPanel;
    System::UiGameRef gameMode;
    std::array<std::uint64_t, 5> listeners{};
    bool subscribed = false;
};

} // namespace Source::Ui::MainMenu
