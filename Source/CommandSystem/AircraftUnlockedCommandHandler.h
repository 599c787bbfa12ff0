#pragma once

#include "Source/CommandSystem/CommandHandler.h"

namespace Source::CommandSystem {

/// After an aircraft was unlocked in the hangar: its presentation, then a newly reachable route abroad.
class AircraftUnlockedCommandHandler : public CommandHandler {
public:
    const std::type_info& GameModeType() const override;
    CommandHandlerType HandlerType() const override { return CommandHandlerType::AircraftUnlocked; }
    void CreateCommands() override;
};

} // namespace Source::CommandSystem
