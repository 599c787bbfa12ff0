#pragma once

#include "Engine/Core/Ref.h"

namespace Ovreline::Core {
class World;
}
namespace Source::Aircrafts {
class VehicleController;
}

namespace Source::Ui::InFlight {

/// What the cockpit's own buttons ask of the flight's game mode, which the aircraft does not know.
/// The flight's aircraft; empty outside a flight.
Engine::Ref<Aircrafts::VehicleController> FlightAircraft(const Ovreline::Core::World* world);
/// The in-flight tutorial runs.
bool IsTutorialFlight(const Ovreline::Core::World* world);
/// Ends the flight through the mode's own end (once, whoever asks first); nothing outside a flight.
void ExitFlight(const Ovreline::Core::World* world);

} // namespace Source::Ui::InFlight
