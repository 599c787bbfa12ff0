#pragma once

#include "Source/CommandSystem/CommandHandler.h"

namespace Source::CommandSystem {

/// The queue played at every entry to the map screen: reminders, then the popups waiting for the player, each
/// after the previous one closed, then an expired season moved on.
class MapCommandHandler : public CommandHandler {
public:
    const std::type_info& GameModeType() const override;
    CommandHandlerType HandlerType() const override { return CommandHandlerType::MainMap; }
    void CreateCommands() override;
    /// Gated by the menu tutorials.
    std::shared_ptr<CommandExecutor> CreateCommandExecutor() override;
};

} // namespace Source::CommandSystem
