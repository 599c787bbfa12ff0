#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Engine/Loop/Routine.h"
#include "Engine/Loop/RoutineHost.h"
#include "Ovreline/Core/Components/ActorComponent.h"

namespace Engine {
class SpriteRenderer;
}
namespace Source::Aircrafts {
class VehicleController;
namespace Events {
class EngineOnEvent;
class EngineOffEvent;
} // namespace Events
namespace Tracking::Events {
class EnteredAirportAirspaceEvent;
class LeftAirportAirspaceEvent;
class VehicleFlippedEvent;
} // namespace Tracking::Events
} // namespace Source::Aircrafts

namespace Source::Aircrafts::Effects {

/// A light sprite's holder; the controller switches it.
class LightBlinker : public Ovreline::Core::Components::ActorComponent {
public:
    ::Engine::Ref<::Engine::SpriteRenderer> sprite;
};

/// The aircraft's four lights: beacon and strobe blink while the engine runs; the navigation light burns while it
/// runs in the dark or low visibility, green facing right and red facing left; the landing light burns near an
/// airport in the dark or low visibility.
class LightController : public Ovreline::Core::Components::ActorComponent {
public:
    static constexpr ::Engine::Color Green{0, 1, 0, 1};
    static constexpr ::Engine::Color Red{1, 0, 0, 1};

    // Set by the aircraft template.
    ::Engine::Ref<::Engine::SpriteRenderer> navLight;
    ::Engine::Ref<::Engine::SpriteRenderer> strobeLight;
    ::Engine::Ref<::Engine::SpriteRenderer> beaconLight;
    ::Engine::Ref<::Engine::SpriteRenderer> landingLight;
    /// Seconds of game time between two toggles.
    float strobeBlinkFrequency = 0.45f;
    float beaconBlinkFrequency = 0.65f;

    void BeginPlay() override;

protected:
    void OnDestroyed() override;

private:
    void OnEngineOn(const Events::EngineOnEvent& event);
    void OnEngineOff(const Events::EngineOffEvent& event);
    void OnEnteredAirspace(const Tracking::Events::EnteredAirportAirspaceEvent& event);
    void OnLeftAirspace(const Tracking::Events::LeftAirportAirspaceEvent& event);
    void OnFlipped(const Tracking::Events::VehicleFlippedEvent& event);
    bool LightsWanted() const;
    void StopBlinking();
    static ::Engine::Routine Blink(::Engine::Ref<::Engine::SpriteRenderer> light, float seconds);

    ::Engine::Ref<VehicleController> aircraft;
    ::Engine::RoutineHandle strobeBlinker;
    ::Engine::RoutineHandle beaconBlinker;
    bool subscribed = false;
};

} // namespace Source::Aircrafts::Effects
