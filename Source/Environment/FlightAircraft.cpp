/*
 * Finds the flying aircraft by scanning the world's live actors, so the cost grows with their
 * number.
 */
#include "Source/Environment/FlightAircraft.h"

#include "Ovreline/Core/World.h"
#include "Source/Aircrafts/VehicleController.h"

namespace Source::Environment {

Engine::Ref<Aircrafts::VehicleController> FlightAircraftIn(const Ovreline::Core::World* world) {
    if (world == nullptr) {
        return {};
    }
    for (const auto& actor : world->LiveActors()) {
        // An aircraft that has no flight is passed over and the search goes on.
        if (auto aircraft = actor.Cast<Aircrafts::VehicleController>(); aircraft && aircraft->Flight() != nullptr) {
            return aircraft;
        }
    }
    return {};
}

} // namespace Source::Environment
