#pragma once

#include "Engine/Core/Ref.h"

namespace Ovreline::Core {
class World;
}
namespace Source::Aircrafts {
class VehicleController;
}

namespace Source::Environment {

/// The aircraft flying the world's running flight (the first one handed a flight); empty outside a flight.
Engine::Ref<Aircrafts::VehicleController> FlightAircraftIn(const Ovreline::Core::World* world);

} // namespace Source::Environment
