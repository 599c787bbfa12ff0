#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/Slider.h"
#include "Source/Ui/MainMenu/AircraftDetailPanel.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Source::System {
class EconomyHandler;
}
namespace Source::Tutorial {
class ITutorialSubsystem;
}

namespace Source::Ui::MainMenu {

class AircraftUpgradedStatsPanel;
class RefuelFromMainMenu;

/// An owned aircraft: starts the flight (the fly button, and a selector of free flight and the shooter mode),
/// upgrades it for cash and opens the menu's refuel modal.
class UnlockedAircraftDetailPanel : public AircraftDetailPanel {
public:
    Engine::Ref<AircraftUpgradedStatsPanel> aircraftUpgradedStatsPanel;
    Engine::Ref<RefuelFromMainMenu> refuelFromMainMenu;
    Engine::Ref<Engine::Label> aircraftCurrentLevelText;
    Engine::Ref<Engine::SceneObject> upgradeRequirementsLabel;
    Engine::Ref<Engine::Label> collectedPartText, requiredParts, upgradeCost, nextLevelCollectionPowerValue;
    Engine::Ref<Engine::Image> progressSlider;
    Engine::Ref<Engine::SceneObject> progressRoot;
    Engine::Ref<Engine::Label> currentCollectionPowerText;
    Engine::Ref<Engine::Button> upgradeButton, refuelButton;
    Engine::Ref<Engine::Slider> fuelSlider;
    Engine::Ref<Engine::Button> flyButton, selectGameModeButton;
    Engine::Ref<Engine::SceneObject> gameModeSelectorPanel;
    /// The selector's own buttons.
    Engine::Ref<Engine::Button> freeFlightButton, shooterButton, closeGameModeSelectorButton;

    void LateBeginPlay() override;
    void SetupPanelDisplay(const Engine::Ref<Data::AircraftData>& data) override;
    void UpdateDisplay();
    void UpdateLabels() override;
    void UpdateButtonsStatus();
    void UpdateRefuelButtonStatus();
    /// The fuel bar and the refuel button; the refuel modal calls it when it closes.
    void UpdateFuelInfo();

    void OnRefuelButtonClick();
    void OnGameModeSelectorClick();
    void CloseGameModeSelectorPanel();
    void OnSimFlightButtonClick();
    void StartFreeFlightGameMode();
    void StartShooterGameMode();
    void OnUpgradeButtonClick();
    void TriggerCommands();

protected:
    void OnDestroyed() override;

private:
    /// Announces the flight, then loads `scene` unless a menu tutorial keeps the player here.
    void StartFlight(const std::string& scene);

    System::EconomyHandler* economyHandler = nullptr;
    std::shared_ptr<Tutorial::ITutorialSubsystem> tutorialSubsystem;
    std::uint64_t listeners[7] = {};
};

} // namespace Source::Ui::MainMenu
