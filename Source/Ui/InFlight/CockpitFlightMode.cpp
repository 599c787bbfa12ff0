/*
 * Answers the cockpit's questions by casting the world's current game mode to the type that knows
 * the answer. A null world or a mode of another type gives an empty aircraft, false, or no action,
 * so callers need no check of their own.
 */
#include "Source/Ui/InFlight/CockpitFlightMode.h"

#include "Ovreline/Core/World.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/System/FlightGameModeBase.h"
#include "Source/System/TutorialGameMode.h"

namespace Source::Ui::InFlight {

Engine::Ref<Aircrafts::VehicleController> FlightAircraft(const Ovreline::Core::World* world) {
    const auto mode = world != nullptr ? world->GetGameMode().Cast<System::FlightGameModeBase>() : nullptr;
    return mode ? mode->ActiveAircraft() : Engine::Ref<Aircrafts::VehicleController>();
}

bool IsTutorialFlight(const Ovreline::Core::World* world) {
    return world != nullptr && world->GetGameMode().Cast<System::TutorialGameMode>();
}

void ExitFlight(const Ovreline::Core::World* world) {
    if (const auto mode = world != nullptr ? world->GetGameMode().Cast<System::FlightGameModeBase>() : nullptr) {
        mode->ExitAircraft();
    }
}

} // namespace Source::Ui::InFlight
