/*
 * The out-of-bounds event switches this component's ticking on and off. Each tick measures the
 * active aircraft's position against the game mode's bounds and exits the aircraft once the
 * fraction reaches 1.
 */
#include "Source/System/BoundsBreakHandler.h"

#include "Source/System/FlightGameModeBase.h"

namespace Source::System {

using Aircrafts::Tracking::Events::VehicleOutOfBoundsEvent;

void BoundsBreakHandler::BeginPlay() {
    ActorComponent::BeginPlay();
    if (const auto owner = Owner()) {
        gameMode = owner.Cast<FlightGameModeBase>();
    }
    VehicleOutOfBoundsEvent::Register(*this, &BoundsBreakHandler::OnOutOfBounds);
}

void BoundsBreakHandler::OnDestroyed() {
    ActorComponent::OnDestroyed();
    VehicleOutOfBoundsEvent::Unregister(*this, &BoundsBreakHandler::OnOutOfBounds);
}

void BoundsBreakHandler::OnOutOfBounds(const VehicleOutOfBoundsEvent& event) {
    SetEnableTick(event.IsOutOfBounds);
}

void BoundsBreakHandler::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    ActorComponent::ProcessTick(deltaTime, tickGroup);
    if (!gameMode) {
        return;
    }
    const auto position = gameMode->ActiveAircraftPosition();
    if (position && gameMode->OutOfBoundsFraction(*position) >= 1) {
        // Ticking stops before the exit, so the following ticks do not exit the aircraft again;
        // the next out-of-bounds event can switch it back on.
        SetEnableTick(false);
        gameMode->ExitAircraft();
    }
}

} // namespace Source::System
