#pragma once

#include "Source/CommandSystem/CommandHandler.h"

namespace Source::CommandSystem {

/// After an upgrade: the stats before and after, then a newly reachable route abroad.
class AircraftUpgradedCommandHandler : public CommandHandler {
public:
    const std::type_info& GameModeType() const override;
    CommandHandlerType HandlerType() const override { return CommandHandlerType::AircraftUpgraded; }
    void CreateCommands() override;
};

} // namespace Source::CommandSystem
