#include "Source/Ui/MainMenu/FlightPlanSelectorState.h"

#include "Ovreline/Core/World.h"
#include "Ovreline/Tools/RoutineJobs.h"
#include "Source/CommandSystem/ICommandSubsystem.h"
#include "Source/Data/MapManager.h"
#include "Source/System/BaseGameMode.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"

namespace Source::Ui::MainMenu {

namespace {

using CommandSystem::CommandHandlerType;
using CommandSystem::ICommandSubsystem;

Engine::Routine WaitAndTriggerCommands(Engine::Ref<ICommandSubsystem> commands) {
    if (!commands) {
        co_return;
    }
    // Its queues are filled in its own late start. Named: made inside the co_await, the predicate's Ref would be
    // released twice.
    Engine::WaitUntil ready{[commands] { return !commands || commands->HadLateBeginPlay(); }};
    co_await ready;
    if (commands) {
        commands->TriggerCommands(CommandHandlerType::MainMap);
    }
}

Engine::Ref<ICommandSubsystem> Commands(const Ovreline::Core::Components::ActorComponent& component) {
    auto world = component.GetWorld();
    return world ? world->GetSubsystem<ICommandSubsystem>() : Engine::Ref<ICommandSubsystem>();
}

} // namespace

void FlightPlanSelectorState::Enter() {
    UiState::Enter();
    SetupStateComponents();
    TriggerCommands();
}

void FlightPlanSelectorState::Exit() {
    UiState::Exit();
    StopCommands();
}

void FlightPlanSelectorState::TriggerCommands() {
    Ovreline::Tools::RoutineJobs::RestartJob(WaitAndTriggerCommands(Commands(*this)), commandRoutine);
}

void FlightPlanSelectorState::StopCommands() {
    Ovreline::Tools::RoutineJobs::StopJob(commandRoutine);
    if (auto commands = Commands(*this)) {
        commands->StopCommands(CommandHandlerType::MainMap);
    }
}

void FlightPlanSelectorState::SetupStateComponents() {
    if (!routeButtonsPanel || !gameMode || !gameMode->MapManager()) {
        return;
    }
    routeButtonsPanel->SetupFlightButtonsPanel(*this, gameMode->MapManager()->GetAvailableRoutes());
}

void FlightPlanSelectorState::GotToAircraftSelection() {
    if (menuState) {
        menuState->AircraftSelection();
    }
}

} // namespace Source::Ui::MainMenu
