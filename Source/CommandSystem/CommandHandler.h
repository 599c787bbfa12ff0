#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Data/DataAsset.h"
#include "Ovreline/Core/World.h"
#include "Source/CommandSystem/Command.h"
#include "Source/CommandSystem/CommandExecutor.h"
#include "Source/CommandSystem/ICommandSubsystem.h"

#include <memory>
#include <typeinfo>
#include <vector>

namespace Source::System {
class BaseGameMode;
}

namespace Source::CommandSystem {

/// A queue of commands bound to one exact game-mode type. The asset is shared by every scene: each start of a
/// scene of that mode builds new commands and a new executor; other scenes only give it their world.
class CommandHandler : public Engine::DataAsset {
public:
    CommandHandler() = default;

    /// The game mode served; a type derived from it does not match.
    virtual const std::type_info& GameModeType() const = 0;
    /// The name the screens trigger it by.
    virtual CommandHandlerType HandlerType() const = 0;
    virtual std::shared_ptr<CommandExecutor> CreateCommandExecutor();
    /// Builds a new list into `commands`.
    virtual void CreateCommands() = 0;

    void TryInitialize(const Engine::Ref<Ovreline::Core::World>& newWorld,
                       const Engine::Ref<System::BaseGameMode>& gameMode);
    bool IsGameModeValid(const Engine::Ref<System::BaseGameMode>& gameMode) const;
    /// CreateCommands and the executor without the type test.
    void Initialize();
    /// False, doing nothing, for a game mode of another type or before the first initialisation.
    bool TryTriggerCommands(const Engine::Ref<System::BaseGameMode>& gameMode);
    void StopCommands();

    const std::vector<std::shared_ptr<Command>>& Commands() const { return commands; }
    const std::shared_ptr<CommandExecutor>& Executor() const { return commandExecutor; }
    const Engine::Ref<Ovreline::Core::World>& World() const { return world; }

protected:
    CommandHandler(const CommandHandler&) = default;

    /// The world's game mode as M; empty without one or for another type.
    template <class M>
    Engine::Ref<M> WorldGameMode() const {
        return world ? world->GetGameMode().template Cast<M>() : Engine::Ref<M>();
    }

    std::shared_ptr<CommandExecutor> commandExecutor;
    std::vector<std::shared_ptr<Command>> commands;
    Engine::Ref<Ovreline::Core::World> world;
};

} // namespace Source::CommandSystem
