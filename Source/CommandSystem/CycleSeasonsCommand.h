#pragma once

#include "Engine/Core/Ref.h"
#include "Source/CommandSystem/Command.h"

namespace Source::System {
class BaseGameMode;
}

namespace Source::CommandSystem {

/// Moves an expired season with nothing left to claim on to the next one. The season is the game mode's at the
/// moment it is asked; without one the command skips.
class CycleSeasonsCommand : public Command {
public:
    explicit CycleSeasonsCommand(Engine::Ref<System::BaseGameMode> baseGameMode) : gameMode(std::move(baseGameMode)) {}

    bool CanExecute() override;
    void Execute() override;

private:
    Engine::Ref<System::BaseGameMode> gameMode;
};

} // namespace Source::CommandSystem
