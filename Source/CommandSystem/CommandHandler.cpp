/*
 * Ties a command list to one game mode. TryInitialize keeps the world and, for a matching mode,
 * builds the commands and their executor; TryTriggerCommands later runs that executor and
 * StopCommands empties it.
 */
#include "Source/CommandSystem/CommandHandler.h"

#include "Ovreline/Core/World.h"
#include "Source/System/BaseGameMode.h"

#include <typeindex>

namespace Source::CommandSystem {

std::shared_ptr<CommandExecutor> CommandHandler::CreateCommandExecutor() {
    return std::make_shared<CommandExecutor>(commands);
}

void CommandHandler::TryInitialize(const Engine::Ref<Ovreline::Core::World>& newWorld,
                                   const Engine::Ref<System::BaseGameMode>& gameMode) {
    // Must be set before Initialize, because CreateCommands overrides reach the game mode through
    // it.
    world = newWorld;
    if (IsGameModeValid(gameMode)) {
        Initialize();
    }
}

bool CommandHandler::IsGameModeValid(const Engine::Ref<System::BaseGameMode>& gameMode) const {
    if (!gameMode) {
        return false;
    }
    const System::BaseGameMode& mode = *gameMode; // the Ref's dereference checks, so typeid gets a plain object
    return std::type_index(typeid(mode)) == std::type_index(GameModeType());
}

void CommandHandler::Initialize() {
    // The list comes first: the executor copies it when made, so commands created afterwards would
    // not reach it.
    CreateCommands();
    commandExecutor = CreateCommandExecutor();
}

bool CommandHandler::TryTriggerCommands(const Engine::Ref<System::BaseGameMode>& gameMode) {
    return IsGameModeValid(gameMode) && commandExecutor && commandExecutor->Execute();
}

void CommandHandler::StopCommands() {
    if (commandExecutor) {
        commandExecutor->ClearQueue();
    }
}

} // namespace Source::CommandSystem
