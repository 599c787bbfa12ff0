/*
 * Drives the map screen through its entry and exit. Entering subscribes to finished rewards,
 * refreshes the route list and buttons, then starts a coroutine that waits for the command
 * subsystem before triggering the main map's commands; leaving undoes the subscription and stops
 * both the wait and the commands. The daily countdown and hub flight events are handled for the
 * object's whole life, so they arrive even while another screen is current.
 */
#include "Source/Ui/MainMenu/FlightPlanSelectorState.h"

#include "Ovreline/Core/World.h"
#include "Ovreline/Tools/RoutineJobs.h"
#include "Source/CommandSystem/ICommandSubsystem.h"
#include "Source/Data/MapManager.h"
#include "Source/Purchasing/IReward.h"
#include "Source/System/IUiGame.h"
#include "Source/Ui/Flyers/CurrencyFlyers.h"
#include "Source/Ui/Flyers/FlyerManager.h"
#include "Source/Ui/MainMenu/FlightToHubPanel.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"

#include <cstdlib>
#include <fmt/format.h>

namespace Source::Ui::MainMenu {

namespace {

using CommandSystem::CommandHandlerType;
using CommandSystem::ICommandSubsystem;

// The handle is passed by value so that the coroutine frame owns a copy; a reference could outlive
// its target once the routine suspends.
Engine::Routine WaitAndTriggerCommands(Engine::Ref<ICommandSubsystem> commands) {
    if (!commands) {
        co_return;
    }
    // Its queues are filled in its own late start. Named: made inside the co_await, the predicate's Ref would be
    // released twice.
    Engine::WaitUntil ready{[commands] { return !commands || commands->HadLateBeginPlay(); }};
    co_await ready;
    // The wait also ends when the handle goes empty, so it has to be tested again before use.
    if (commands) {
        commands->TriggerCommands(CommandHandlerType::MainMap);
    }
}

Engine::Ref<ICommandSubsystem> Commands(const Ovreline::Core::Components::ActorComponent& component) {
    auto world = component.GetWorld();
    return world ? world->GetSubsystem<ICommandSubsystem>() : Engine::Ref<ICommandSubsystem>();
}

} // namespace

void FlightPlanSelectorState::BeginPlay() {
    UiState::BeginPlay();
    // These two registrations are paired with OnDestroyed, whereas the reward one is paired with
    // Enter and Exit.
    DailyReward::DailyRewardClockTickEvent::Register(*this, &FlightPlanSelectorState::UpdateDailyResetText);
    FlightToHubEvent::Register(*this, &FlightPlanSelectorState::HubFlightTriggered);
    subscribed = true;
}

void FlightPlanSelectorState::OnDestroyed() {
    UiState::OnDestroyed();
    if (subscribed) {
        DailyReward::DailyRewardClockTickEvent::Unregister(*this, &FlightPlanSelectorState::UpdateDailyResetText);
        FlightToHubEvent::Unregister(*this, &FlightPlanSelectorState::HubFlightTriggered);
        subscribed = false;
    }
    // Covers destruction while the screen is still current, when Exit has not dropped the
    // subscription. After a normal Exit the flag is false and this is skipped.
    if (rewardsSubscribed) {
        RewardingCompletedEvent::Unregister(*this, &FlightPlanSelectorState::RewardingCompleted);
        rewardsSubscribed = false;
    }
}

void FlightPlanSelectorState::Enter() {
    UiState::Enter();
    // A second Enter without an Exit between them would otherwise register twice, and one batch of
    // rewards would be handled twice.
    if (!rewardsSubscribed) {
        RewardingCompletedEvent::Register(*this, &FlightPlanSelectorState::RewardingCompleted);
        rewardsSubscribed = true;
    }
    SetupStateComponents();
    TriggerCommands();
}

void FlightPlanSelectorState::Exit() {
    UiState::Exit();
    StopCommands();
    if (rewardsSubscribed) {
        RewardingCompletedEvent::Unregister(*this, &FlightPlanSelectorState::RewardingCompleted);
        rewardsSubscribed = false;
    }
}

void FlightPlanSelectorState::TriggerCommands() {
    // The shared handle lets a new entry replace a wait that is still pending, so that two waits
    // do not both trigger the queue.
    Ovreline::Tools::RoutineJobs::RestartJob(WaitAndTriggerCommands(Commands(*this)), commandRoutine);
}

void FlightPlanSelectorState::StopCommands() {
    // The wait is stopped before the commands: left running, it could trigger them after the
    // screen has been left.
    Ovreline::Tools::RoutineJobs::StopJob(commandRoutine);
    if (auto commands = Commands(*this)) {
        commands->StopCommands(CommandHandlerType::MainMap);
    }
}

void FlightPlanSelectorState::SetupStateComponents() {
    // Without a map manager the route list is left as it was, while the two buttons below are
    // still refreshed.
    if (routeButtonsPanel && gameMode && gameMode->MapManager()) {
        routeButtonsPanel->SetupFlightButtonsPanel(*this, gameMode->MapManager()->GetAvailableRoutes());
    }
    if (flightToHubButton) {
        flightToHubButton->UpdateDisplay();
    }
    if (instantCashOnAdButton) {
        instantCashOnAdButton->UpdateInstantAdButtonStatus();
    }
}

void FlightPlanSelectorState::UpdateDailyResetText(const DailyReward::DailyRewardClockTickEvent& event) {
    if (timeToDailyResetText) {
        // With 1 day, 2 hours, 3 minutes and 4 seconds left the label reads "2h 3m 4s"; at minus 5
        // minutes 9 seconds it reads "0h 5m 9s".
        const Engine::TimeSpan left = event.TimeLeftUntilNext();
        // The parts as they are, days left out and no sign.
        timeToDailyResetText->SetText(
            fmt::format("{}h {}m {}s", std::abs(left.Hours()), std::abs(left.Minutes()), std::abs(left.Seconds())));
        // The pill that frames the countdown waits hidden for its first time.
        if (auto pill = timeToDailyResetText->GetSceneObject().GetParent()) {
            pill->SetActive(true);
        }
    }
}

void FlightPlanSelectorState::HubFlightTriggered(const FlightToHubEvent& event) {
    if (!menuState) {
        return;
    }
    // Set up only a panel that is there: without one the root says so and opens nothing.
    auto panel = menuState->GetModal<FlightToHubPanel>();
    // The target city is handed over before the panel is shown, so it does not open with the city
    // of an earlier request.
    if (panel) {
        panel->Setup(event.TargetCity());
    }
    menuState->ShowModal<FlightToHubPanel>();
}

void FlightPlanSelectorState::RewardingCompleted(const RewardingCompletedEvent& event) {
    // The header is checked here because the lambda below dereferences it for each reward type it
    // is asked about.
    if (!gameMode || !gameMode->FlyerManager() || !header) {
        return;
    }
    Flyers::FlyCurrencyRewards(*gameMode->FlyerManager(), event.Rewards(), GetSceneObject(),
                               [this](Tools::RewardType type) { return header->GetResourceUpdater(type); });
}

void FlightPlanSelectorState::GotToAircraftSelection() {
    // Only a MainMenuManager root offers the aircraft selection; under another root the cast is
    // empty and the call does nothing.
    if (const auto menu = menuState.Cast<MainMenuManager>()) {
        menu->AircraftSelection();
    }
}

} // namespace Source::Ui::MainMenu
