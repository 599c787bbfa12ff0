/*
 * Asks a world's game mode by dynamic cast whether it runs a flight; the pointer returned is
 * borrowed and owns nothing.
 */
#include "Source/System/IFlightGameMode.h"

#include "Ovreline/Core/GameMode.h"
#include "Ovreline/Core/World.h"

namespace Source::System {

IFlightGameMode* FlightGameModeOf(const Ovreline::Core::World* world) {
    if (world == nullptr) {
        return nullptr;
    }
    Engine::Ref<Ovreline::Core::GameMode> mode = world->GetGameMode();
    return mode ? dynamic_cast<IFlightGameMode*>(mode.Get()) : nullptr;
}

} // namespace Source::System
