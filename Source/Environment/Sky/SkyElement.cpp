/*
 * Puts the element on the physics tick from the start and, in Prepare, stores the aircraft and
 * main camera that derived elements read while ticking.
 */
#include "Source/Environment/Sky/SkyElement.h"

#include "Source/Aircrafts/VehicleController.h"

namespace Source::Environment::Sky {

void SkyElement::BeginPlay() {
    ActorComponent::BeginPlay();
    ComponentTick().SetTickGroup(Ovreline::Ticking::TickGroup::Physics);
    ComponentTick().SetStartWithTickEnabled(true);
}

void SkyElement::Prepare(::Engine::Ref<Aircrafts::VehicleController> inAircraft) {
    aircraft = std::move(inAircraft);
    mainCam = ::Engine::Camera::Main();
}

} // namespace Source::Environment::Sky
