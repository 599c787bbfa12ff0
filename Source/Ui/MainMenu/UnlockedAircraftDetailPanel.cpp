/*
 * Draws an owned aircraft's level, parts, prices and fuel, and turns clicks into a flight, an
 * upgrade or the refuel modal. LateBeginPlay fetches the economy handler and tutorial subsystem
 * and wires the buttons; SetupPanelDisplay then takes an aircraft, and UpdateDisplay redraws from
 * the shared aircraftData. The redraw steps here skip a missing aircraft or widget. The three
 * buttons that start a flight meet in StartFlight, while an upgrade runs as check, payment,
 * commands, level-up, save, redraw and event, in that order.
 */
#include "Source/Ui/MainMenu/UnlockedAircraftDetailPanel.h"

#include "Engine/Scene/SceneManager.h"
#include "Ovreline/Core/LevelManager.h"
#include "Ovreline/Core/World.h"
#include "Source/CommandSystem/ICommandSubsystem.h"
#include "Source/Data/MapManager.h"
#include "Source/System/IUiGame.h"
#include "Source/Tools/NumberToStringCache.h"
#include "Source/Tutorial/ITutorialSubsystem.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/MainMenu/AircraftSelectionEvents.h"
#include "Source/Ui/MainMenu/AircraftUpgradedStatsPanel.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/MainMenu/RefuelFromMainMenu.h"
#include "Source/Ui/Refuel/RefuelRules.h"

#include <algorithm>
#include <utility>

namespace Source::Ui::MainMenu {

using Tools::CurrencyType;
using Tools::NumberToStringCache;

void UnlockedAircraftDetailPanel::LateBeginPlay() {
    AircraftDetailPanel::LateBeginPlay();
    if (auto* mode = GameMode()) {
        economyHandler = &mode->GetEconomyHandler();
        tutorialSubsystem = mode->TutorialSubsystem();
    }
    CloseGameModeSelectorPanel();
    // The position in this table is the index into `listeners`, and OnDestroyed walks its own list
    // by the same index. A new button therefore needs an entry at the same place in both lists and
    // a larger `listeners` array, which holds exactly these seven.
    const std::pair<const Engine::Ref<Engine::Button>*, void (UnlockedAircraftDetailPanel::*)()> wiring[] = {
        {&flyButton, &UnlockedAircraftDetailPanel::OnSimFlightButtonClick},
        {&selectGameModeButton, &UnlockedAircraftDetailPanel::OnGameModeSelectorClick},
        {&upgradeButton, &UnlockedAircraftDetailPanel::OnUpgradeButtonClick},
        {&refuelButton, &UnlockedAircraftDetailPanel::OnRefuelButtonClick},
        {&freeFlightButton, &UnlockedAircraftDetailPanel::StartFreeFlightGameMode},
        {&shooterButton, &UnlockedAircraftDetailPanel::StartShooterGameMode},
        {&closeGameModeSelectorButton, &UnlockedAircraftDetailPanel::CloseGameModeSelectorPanel}};
    std::size_t i = 0;
    for (const auto& [button, slot] : wiring) {
        // The lambda tests its reference on each click, so a click that arrives once the panel is
        // gone calls nothing.
        listeners[i++] = ListenToClicks(*button, [target = Engine::Ref<UnlockedAircraftDetailPanel>(*this), slot] {
            if (target) {
                ((*target).*slot)();
            }
        });
    }
}

void UnlockedAircraftDetailPanel::OnDestroyed() {
    AircraftDetailPanel::OnDestroyed();
    // Same order as the wiring table: flyButton gets back listener 0 and
    // closeGameModeSelectorButton listener 6. A different order would hand a button another
    // button's listener id.
    const Engine::Ref<Engine::Button>* buttons[] = {
        &flyButton,     &selectGameModeButton,       &upgradeButton, &refuelButton, &freeFlightButton,
        &shooterButton, &closeGameModeSelectorButton};
    std::size_t i = 0;
    for (const auto* button : buttons) {
        UnlistenClicks(*button, listeners[i++]);
    }
}

void UnlockedAircraftDetailPanel::SetupPanelDisplay(const Engine::Ref<Data::AircraftData>& data) {
    // The base call comes first because UpdateDisplay works from the aircraftData member, not from
    // `data`.
    AircraftDetailPanel::SetupPanelDisplay(data);
    UpdateDisplay();
}

void UnlockedAircraftDetailPanel::UpdateDisplay() {
    UpdateLabels();
    UpdateButtonsStatus();
    UpdateFuelInfo();
}

void UnlockedAircraftDetailPanel::UpdateLabels() {
    AircraftDetailPanel::UpdateLabels();
    if (!aircraftData) {
        return;
    }
    const Data::AircraftData& data = *aircraftData;
    if (aircraftCurrentLevelText) {
        aircraftCurrentLevelText->SetText(*NumberToStringCache::GetFor(data.CurrentLevel()));
    }
    if (upgradeRequirementsLabel) {
        upgradeRequirementsLabel->SetActive(!data.FullyLevelled());
    }
    const std::int32_t required = data.NextLevelRequiredParts();
    if (collectedPartText) {
        collectedPartText->SetText(*NumberToStringCache::GetFor(data.OwnedParts()));
    }
    if (requiredParts) {
        requiredParts->SetText(*NumberToStringCache::GetFor(required));
    }
    if (progressSlider) {
        // With no parts required the bar is full, which also avoids dividing by zero. Otherwise 5
        // owned of 20 required gives 0.25, and 30 of 20 gives 1.5, clamped to 1.
        progressSlider->SetFillAmount(
            required <= 0
                ? 1.0f
                : std::clamp(static_cast<float>(data.OwnedParts()) / static_cast<float>(required), 0.0f, 1.0f));
    }
    if (progressRoot) {
        // Either trait alone, bought as an IAP or tied to the season pass, hides the whole parts
        // progress.
        progressRoot->SetActive(!data.IsIapVehicle() && !data.IsSeasonPassBasedAircraft());
    }
    if (upgradeCost) {
        upgradeCost->SetText(*NumberToStringCache::GetFor(data.CashCost()));
        // Without an economy handler the price counts as unaffordable, which matches the disabled
        // upgrade button in UpdateButtonsStatus.
        const bool affordable = economyHandler && economyHandler->HasResource(data.CashCost(), CurrencyType::Cash);
        upgradeCost->SetColor(affordable ? Engine::Color{1, 1, 1, 1} : Refuel::RefuelRules::UnaffordableColor);
    }
    if (currentCollectionPowerText) {
        currentCollectionPowerText->SetText(*NumberToStringCache::GetFor(data.AircraftCollectionPower()));
    }
    if (nextLevelCollectionPowerValue) {
        nextLevelCollectionPowerValue->SetText("+" + *NumberToStringCache::GetFor(data.NextLevelCollectionPower()));
    }
}

void UnlockedAircraftDetailPanel::UpdateButtonsStatus() {
    if (!aircraftData) {
        return;
    }
    if (upgradeButton) {
        // A fully levelled aircraft loses the button altogether; one that only lacks the cash, or
        // cannot be upgraded yet, keeps it visible but disabled.
        upgradeButton->GetSceneObject().SetActive(!aircraftData->FullyLevelled());
        upgradeButton->SetInteractable(aircraftData->CanBeUpgraded() && economyHandler &&
                                       economyHandler->HasResource(aircraftData->CashCost(), CurrencyType::Cash));
    }
    auto* mode = GameMode();
    // A missing game mode or map manager counts as no route selected, so both the fly button and
    // the mode selector stay disabled.
    const bool routeSelected = mode && mode->MapManager() && mode->MapManager()->SelectedRoute();
    if (flyButton) {
        flyButton->SetInteractable(routeSelected);
    }
    if (selectGameModeButton) {
        selectGameModeButton->SetInteractable(routeSelected);
    }
    // A mode whose flight is not in the game yet is shown but cannot be started.
    for (auto [button, scene] : {std::pair{&freeFlightButton, "FreeFlightMode"}, {&shooterButton, "ShooterGameMode"}}) {
        if (*button) {
            (*button)->SetInteractable(Engine::SceneManager::FindDefinition(scene) != nullptr);
        }
    }
    UpdateRefuelButtonStatus();
}

void UnlockedAircraftDetailPanel::UpdateRefuelButtonStatus() {
    if (refuelButton && aircraftData) {
        refuelButton->SetInteractable(
            Refuel::RefuelRules::RefuelButtonOpen(aircraftData->CurrentFuel(), aircraftData->MaxFuelCapacity()));
    }
}

void UnlockedAircraftDetailPanel::UpdateFuelInfo() {
    if (fuelSlider && aircraftData) {
        // The range goes in before the value, so that the fuel is set against this aircraft's
        // capacity and not that of the one displayed before.
        fuelSlider->SetMinValue(0);
        fuelSlider->SetMaxValue(aircraftData->MaxFuelCapacity());
        fuelSlider->SetValueWithoutNotify(aircraftData->CurrentFuel());
    }
    UpdateRefuelButtonStatus();
}

void UnlockedAircraftDetailPanel::OnRefuelButtonClick() {
    PlayClickSound();
    auto* mode = GameMode();
    if (!refuelFromMainMenu || !aircraftData || !mode) {
        return;
    }
    // The modal gets its aircraft, the game mode and this panel before it opens; the panel is
    // passed so that the modal can have the fuel display refreshed when it closes.
    refuelFromMainMenu->SetupRefuelPanel(aircraftData, gameMode, *this);
    if (auto root = Root()) {
        root->ShowModal<RefuelFromMainMenu>();
    }
}

void UnlockedAircraftDetailPanel::OnGameModeSelectorClick() {
    PlayClickSound();
    if (gameModeSelectorPanel) {
        gameModeSelectorPanel->SetActive(true);
    }
}

void UnlockedAircraftDetailPanel::CloseGameModeSelectorPanel() {
    if (gameModeSelectorPanel) {
        gameModeSelectorPanel->SetActive(false);
    }
}

void UnlockedAircraftDetailPanel::OnSimFlightButtonClick() {
    PlayClickSound();
    StartFlight("TransporterGameMode");
}

void UnlockedAircraftDetailPanel::StartFreeFlightGameMode() {
    StartFlight("FreeFlightMode");
}

void UnlockedAircraftDetailPanel::StartShooterGameMode() {
    StartFlight("ShooterGameMode");
}

// The tutorial is queried only after the event has been published, so its subscribers can still
// change the answer. Without a tutorial subsystem the scene loads straight away.
void UnlockedAircraftDetailPanel::StartFlight(const std::string& scene) {
    // The route-selection tutorial ends its last step on this event, so the tap that completes it still flies.
    FlyTriggeredEvent().Call();
    if (tutorialSubsystem && tutorialSubsystem->HasActiveTutorial()) {
        return;
    }
    Ovreline::Core::LevelManager::LoadLevelAsync(scene);
}

void UnlockedAircraftDetailPanel::OnUpgradeButtonClick() {
    PlayClickSound();
    auto* mode = GameMode();
    // The button state dates from the last redraw and the cash may have changed since, so the
    // price is checked again before anything is taken.
    if (!aircraftData || !economyHandler || !mode ||
        !economyHandler->HasResource(aircraftData->CashCost(), CurrencyType::Cash)) {
        return;
    }
    // The price is taken while the aircraft still has its old level, so the amount removed is the
    // one that was just checked.
    economyHandler->RemoveResource(aircraftData->CashCost(), CurrencyType::Cash);
    if (aircraftUpgradedStatsPanel) {
        aircraftUpgradedStatsPanel->SetAircraftData(aircraftData);
    }
    // The popup shows inside this call, so its columns read the level before the level-up below.
    TriggerCommands();
    // TriggerCommands has run other code in between, so the reference is tested again before it is
    // dereferenced.
    if (aircraftData) {
        mode->HandleAircraftLevelUp(*aircraftData, true);
    }
    // Saving after both the payment and the level-up puts the two changes into the same save.
    mode->SaveAfterGrant();
    // The redraw precedes the event, so subscribers find the panel already showing the new level
    // and the remaining cash's effect on the buttons.
    UpdateLabels();
    UpdateButtonsStatus();
    UpdateFuelInfo();
    AircraftUpgradedEvent().Call();
}

// Without a world or a command subsystem no command runs, and the upgrade carries on without its
// popup.
void UnlockedAircraftDetailPanel::TriggerCommands() {
    auto world = GetWorld();
    if (auto commands = world ? world->GetSubsystem<CommandSystem::ICommandSubsystem>()
                              : Engine::Ref<CommandSystem::ICommandSubsystem>()) {
        commands->TriggerCommands(CommandSystem::CommandHandlerType::AircraftUpgraded);
    }
}

} // namespace Source::Ui::MainMenu
