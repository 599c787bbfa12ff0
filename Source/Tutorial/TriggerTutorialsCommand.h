#pragma once

#include "Engine/Core/Ref.h"
#include "Source/CommandSystem/Command.h"
#include "Source/Tutorial/TutorialSubsystem.h"

namespace Source::Tutorial {

/// The map queue's menu tutorial: starts the next one when it can trigger and holds the queue until it ends.
class TriggerTutorialsCommand : public CommandSystem::AsyncCommand {
public:
    explicit TriggerTutorialsCommand(Engine::Ref<TutorialSubsystem> subsystem)
        : tutorialSubsystem(std::move(subsystem)) {}

    /// None under way, one left to do, and the privacy policy accepted.
    bool CanExecute() override;
    Engine::Routine ExecuteAsync() override { return Run(tutorialSubsystem); }
    std::string TypeName() const override { return "TriggerTutorialsCommand"; }

private:
    static Engine::Routine Run(Engine::Ref<TutorialSubsystem> subsystem);

    Engine::Ref<TutorialSubsystem> tutorialSubsystem;
};

} // namespace Source::Tutorial
