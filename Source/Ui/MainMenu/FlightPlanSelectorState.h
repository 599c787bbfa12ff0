#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/RoutineHost.h"
#include "Engine/Ui/Label.h"
#include "Source/DailyReward/DailyRewardEvents.h"
#include "Source/Ui/MainMenu/FlightToHubButton.h"
#include "Source/Ui/MainMenu/Header.h"
#include "Source/Ui/MainMenu/InstantCashOnAd.h"
#include "Source/Ui/MainMenu/MainMenuEvents.h"
#include "Source/Ui/MainMenu/RouteButtonsPanel.h"
#include "Source/Ui/UiState.h"

namespace Source::Ui::MainMenu {

/// The map screen: the country map shows through it (its own full-screen object takes no pointer), and its route
/// list leads to the hangar. Each entry rebuilds the list from the active city's routes, refreshes the hub and
/// instant-cash buttons and plays the main map's command queue from its start; leaving stops it. While it is
/// current, cash and tokens of a closed rewarding panel fly to the header's counters.
class FlightPlanSelectorState : public UiState {
public:
    Engine::Ref<RouteButtonsPanel> routeButtonsPanel;
    Engine::Ref<FlightToHubButton> flightToHubButton;
    Engine::Ref<InstantCashOnAd> instantCashOnAdButton;
    Engine::Ref<Engine::Label> timeToDailyResetText;
    Engine::Ref<Header> header;

    void BeginPlay() override;
    void OnDestroyed() override;
    void Enter() override;
    void Exit() override;
    void SetupStateComponents();
    /// Restarts the wait for the world's command queues, then plays the main map's; nothing without them.
    void TriggerCommands();
    void StopCommands();
    void GotToAircraftSelection();

    /// "5h 3m 9s".
    void UpdateDailyResetText(const DailyReward::DailyRewardClockTickEvent& event);
    /// Opens the hub flight's confirmation for the hub city.
    void HubFlightTriggered(const FlightToHubEvent& event);
    void RewardingCompleted(const RewardingCompletedEvent& event);

private:
    Engine::RoutineHandle commandRoutine;
    bool subscribed = false;
    bool rewardsSubscribed = false;
};

} // namespace Source::Ui::MainMenu
