/*
 * Routes a queue name to the handler that plays it. Read loads the handlers, LateBeginPlay offers
 * each of them the world and its game mode, and the trigger and stop calls then look a handler up
 * by type. Triggers pass on the stored mode, so they return false until LateBeginPlay has found
 * one.
 */
#include "Source/CommandSystem/CommandSubSystem.h"

#include "Engine/Data/JsonReader.h"
#include "Ovreline/Core/World.h"
#include "Source/System/BaseGameMode.h"

namespace Source::CommandSystem {

void CommandSubSystem::Read(const Engine::JsonReader& fields) {
    ICommandSubsystem::Read(fields);
    fields.ReadAssets("commandHandlers", commandHandlers);
}

void CommandSubSystem::LateBeginPlay() {
    ICommandSubsystem::LateBeginPlay();
    auto world = GetWorld();
    gameMode = world ? world->GetGameMode().Cast<System::BaseGameMode>() : Engine::Ref<System::BaseGameMode>();
    if (!gameMode) {
        return;
    }
    for (const auto& handler : commandHandlers) {
        handler->TryInitialize(world, gameMode);
    }
}

std::shared_ptr<CommandHandler> CommandSubSystem::GetCommandHandler(CommandHandlerType type) const {
    // If two handlers share a type, LateBeginPlay offers the mode to both, but only the earlier
    // one is ever found here.
    for (const auto& handler : commandHandlers) {
        if (handler->HandlerType() == type) {
            return handler;
        }
    }
    return nullptr;
}

void CommandSubSystem::TriggerCommands(CommandHandlerType queue) {
    (void)TryTriggerCommands(queue);
}

bool CommandSubSystem::TryTriggerCommands(CommandHandlerType queue) {
    auto handler = GetCommandHandler(queue);
    return handler && handler->TryTriggerCommands(gameMode);
}

void CommandSubSystem::StopCommands(CommandHandlerType queue) {
    if (auto handler = GetCommandHandler(queue)) {
        handler->StopCommands();
    }
}

} // namespace Source::CommandSystem
