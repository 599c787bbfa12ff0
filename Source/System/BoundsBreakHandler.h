#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"

namespace Source::System {

class FlightGameModeBase;

/// Ends the flight once the aircraft has flown fully out of the level bounds: a component of the flight game
/// mode's template. It watches (ticks) only while the aircraft is out of bounds, and fires once per time out.
class BoundsBreakHandler : public Ovreline::Core::Components::ActorComponent {
public:
    void BeginPlay() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

protected:
    void OnDestroyed() override;

private:
    void OnOutOfBounds(const Aircrafts::Tracking::Events::VehicleOutOfBoundsEvent& event);

    Engine::Ref<FlightGameModeBase> gameMode;
};

} // namespace Source::System
