/*
 * Looks the flight's aircraft up once and passes that same reference to each element's virtual
 * Prepare, where some kinds add their own scaling or material setup.
 */
#include "Source/Environment/Sky/Skybox.h"

#include "Source/Aircrafts/VehicleController.h"
#include "Source/Environment/FlightAircraft.h"
#include "Source/Environment/Sky/SkyElement.h"

namespace Source::Environment::Sky {

void Skybox::LateBeginPlay() {
    Actor::LateBeginPlay();
    const auto aircraft = FlightAircraftIn(GetWorld().TryGet());
    for (const auto& element : GetSceneObject().GetComponentsInChildren<SkyElement>(true)) {
        element->Prepare(aircraft);
    }
}

} // namespace Source::Environment::Sky
