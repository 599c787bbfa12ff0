/*
 * Starts a tutorial through the subsystem, then stays suspended until none is active.
 */
#include "Source/Tutorial/TriggerTutorialsCommand.h"

#include "Source/Tools/SettingsStore.h"

namespace Source::Tutorial {

bool TriggerTutorialsCommand::CanExecute() {
    return tutorialSubsystem && !tutorialSubsystem->HasActiveTutorial() && tutorialSubsystem->IsTutorialAvailable() &&
           Tools::SettingsStore::IsPrivacyPolicyAccepted();
}

// Static, with the reference taken by value, so the suspended routine does not depend on the
// command object.
Engine::Routine TriggerTutorialsCommand::Run(Engine::Ref<TutorialSubsystem> subsystem) {
    if (!subsystem || !subsystem->TriggerTutorials()) {
        co_return;
    }
    // A subsystem that goes away also ends the wait.
    Engine::WaitWhile running{[subsystem] { return subsystem && subsystem->HasActiveTutorial(); }};
    co_await running;
}

} // namespace Source::Tutorial
