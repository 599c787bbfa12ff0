/*
 * Pairs each pause the panel makes with one resume, for game time and the aircraft separately.
 * ShowPanel records what it stopped in holdsPause and pausedAircraft; closing and destruction both
 * go through ReleasePause, which undoes just that and clears the flags.
 */
#include "Source/Ui/InFlight/ComponentFailurePanel.h"

#include "Ovreline/Core/GameMode.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Gameplay/Input/PlayerController.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Ui/ClickWiring.h"

#include <utility>

namespace Source::Ui::InFlight {

namespace {

// Walks from mode to controller to pawn; a gap at any step, or a pawn that is no aircraft, gives
// an empty reference.
Engine::Ref<Aircrafts::VehicleController> ControlledAircraft(const Ovreline::Core::World& world) {
    const auto mode = world.GetGameMode();
    const auto controller = mode ? mode->GetMainPlayerController() : nullptr;
    const auto pawn = controller ? controller->ControlledPawn() : nullptr;
    return pawn ? pawn.Cast<Aircrafts::VehicleController>() : Engine::Ref<Aircrafts::VehicleController>();
}

} // namespace

void ComponentFailurePanel::BeginPlay() {
    ActorComponent::BeginPlay();
    closeClick = ListenToClicks(closeButton, [self = Engine::Ref(*this)] {
        if (self) {
            self->ClosePanel();
        }
    });
}

void ComponentFailurePanel::OnDestroyed() {
    ActorComponent::OnDestroyed();
    UnlistenClicks(closeButton, closeClick);
    // A panel that goes with its cockpit while shown gives its pause back.
    ReleasePause();
}

void ComponentFailurePanel::ShowPanel() {
    GetSceneObject().SetActive(true);
    const auto world = GetWorld();
    // Showing a shown panel again must not pause twice, since ReleasePause resumes once.
    if (holdsPause || !world) {
        return;
    }
    holdsPause = true;
    world->GetTickManager().Pause(true);
    // Stopped already by the pause menu, or flown kinematically by the landing autopilot: not ours to resume.
    const auto aircraft = ControlledAircraft(*world);
    // Read before PauseSimulation, while the body still tells whether it was being simulated.
    pausedAircraft = aircraft && aircraft->Bcm() && aircraft->Bcm()->IsSimulated();
    if (pausedAircraft) {
        aircraft->PauseSimulation(false);
    }
}

void ComponentFailurePanel::ClosePanel() {
    GetSceneObject().SetActive(false);
    ReleasePause();
}

void ComponentFailurePanel::ReleasePause() {
    const auto world = GetWorld();
    if (!holdsPause || !world) {
        return;
    }
    holdsPause = false;
    world->GetTickManager().Resume();
    // Reads and clears the flag in one step, so the next showing starts afresh even if no aircraft
    // is found to resume.
    if (std::exchange(pausedAircraft, false)) {
        if (const auto aircraft = ControlledAircraft(*world)) {
            aircraft->ResumeSimulation();
        }
    }
}

} // namespace Source::Ui::InFlight
