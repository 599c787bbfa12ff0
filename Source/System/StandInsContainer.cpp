#include "Source/System/StandInsContainer.h"

#include "Engine/Device/StandIns.h"

namespace Source::System {

std::vector<IOptionContainer::Action> StandInsContainer::Actions() {
    std::vector<Action> actions;
    for (Engine::StandIns::Action& action : Engine::StandIns::Actions()) {
        // The braces fill Action by position, so name must precede run.
        actions.push_back({std::move(action.name), std::move(action.run)});
    }
    return actions;
}

} // namespace Source::System
