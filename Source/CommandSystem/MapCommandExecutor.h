#pragma once

#include "Engine/Core/Ref.h"
#include "Source/CommandSystem/CommandExecutor.h"

namespace Source::System {
class BaseGameMode;
}

namespace Source::CommandSystem {

/// The map's queue: while a menu tutorial runs it goes on only with a command that must run anyway. The tutorial
/// is the game mode's when asked.
class MapCommandExecutor : public CommandExecutor {
public:
    MapCommandExecutor(std::vector<std::shared_ptr<Command>> commands, Engine::Ref<System::BaseGameMode> gameMode)
        : CommandExecutor(std::move(commands)), gameMode(std::move(gameMode)) {}

    bool CanContinue() const override;

private:
    Engine::Ref<System::BaseGameMode> gameMode;
};

} // namespace Source::CommandSystem
