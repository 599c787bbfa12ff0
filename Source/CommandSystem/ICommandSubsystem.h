#pragma once

#include "Ovreline/Core/Subsystems/WorldSubsystem.h"

namespace Source::CommandSystem {

/// The places where the game plays its queued commands (notifications, rewards, popups) one after another.
enum class CommandHandlerType { MainMap, AircraftUnlocked, AircraftUpgraded };

/// The world's command queues. A world may have none: callers look it up and go on without.
class ICommandSubsystem : public Ovreline::Core::Subsystems::WorldSubsystem {
public:
    /// Plays the queue from its first command.
    virtual void TriggerCommands(CommandHandlerType queue) = 0;
    /// Stops the running command and clears the queue.
    virtual void StopCommands(CommandHandlerType queue) = 0;

protected:
    ICommandSubsystem() = default;
    ICommandSubsystem(const ICommandSubsystem& other) = default;
};

} // namespace Source::CommandSystem
