/*
 * Pairs the subsystem and its concrete handlers with the names under which Resources knows them.
 */
#include "Source/CommandSystem/CommandTypes.h"

#include "Engine/Data/Resources.h"
#include "Source/CommandSystem/AircraftUnlockedCommandHandler.h"
#include "Source/CommandSystem/AircraftUpgradedCommandHandler.h"
#include "Source/CommandSystem/CommandSubSystem.h"
#include "Source/CommandSystem/MapCommandHandler.h"

namespace Source::CommandSystem {

void RegisterCommandTypes() {
    // Each string is independent of the C++ name, so renaming a class leaves its registered name
    // unchanged. CommandHandler is abstract and is not registered itself.
    Engine::Resources::RegisterType<CommandSubSystem>("CommandSubSystem");
    Engine::Resources::RegisterType<MapCommandHandler>("MapCommandHandler");
    Engine::Resources::RegisterType<AircraftUnlockedCommandHandler>("AircraftUnlockedCommandHandler");
    Engine::Resources::RegisterType<AircraftUpgradedCommandHandler>("AircraftUpgradedCommandHandler");
}

} // namespace Source::CommandSystem
