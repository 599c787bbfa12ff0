/*
 * Rebuilds the local store's actions as debug console actions on every call, moving each name and
 * callable into the new list.
 */
#include "Source/System/StoreContainer.h"

#include "Engine/Device/LocalStore.h"

namespace Source::System {

std::vector<IOptionContainer::Action> StoreContainer::Actions() {
    std::vector<Action> actions;
    for (Engine::LocalStore::Action& action : Engine::LocalStore::Actions()) {
        actions.push_back({std::move(action.name), std::move(action.run)});
    }
    return actions;
}

} // namespace Source::System
