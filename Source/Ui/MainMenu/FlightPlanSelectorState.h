#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/RoutineHost.h"
#include "Source/Ui/MainMenu/RouteButtonsPanel.h"
#include "Source/Ui/UiState.h"

namespace Source::Ui::MainMenu {

/// The map screen: the country map shows through it (its own full-screen object takes no pointer), and its route
/// list leads to the hangar. Each entry rebuilds the list from the active city's routes and plays the main map's
/// command queue from its start; leaving stops it.
class FlightPlanSelectorState : public UiState {
public:
    Engine::Ref<RouteButtonsPanel> routeButtonsPanel;

    void Enter() override;
    void Exit() override;
    void SetupStateComponents();
    /// Restarts the wait for the world's command queues, then plays the main map's; nothing without them.
    void TriggerCommands();
    void StopCommands();
    void GotToAircraftSelection();

private:
    Engine::RoutineHandle commandRoutine;
};

} // namespace Source::Ui::MainMenu
