#pragma once

#include "Engine/Core/Ref.h"
#include "Source/CommandSystem/CommandHandler.h"
#include "Source/CommandSystem/ICommandSubsystem.h"

#include <memory>
#include <vector>

namespace Source::System {
class BaseGameMode;
}

namespace Source::CommandSystem {

/// The world's command queues: at its late start every authored handler of the running game mode's exact type
/// gets new commands and a new executor. The screens then trigger or stop a handler by its type.
class CommandSubSystem : public ICommandSubsystem {
public:
    /// Authored (Content/Data/CommandSubSystem.json), in order; shared by every world's copy.
    std::vector<std::shared_ptr<CommandHandler>> commandHandlers;

    void Read(const Engine::JsonReader& fields) override;
    void LateBeginPlay() override;

    /// The first handler of that type; null when none is authored.
    std::shared_ptr<CommandHandler> GetCommandHandler(CommandHandlerType type) const;
    void TriggerCommands(CommandHandlerType queue) override;
    /// As TriggerCommands, with the handler's answer: true while one of its commands runs.
    bool TryTriggerCommands(CommandHandlerType queue);
    void StopCommands(CommandHandlerType queue) override;

private:
    Engine::Ref<System::BaseGameMode> gameMode;
};

} // namespace Source::CommandSystem
