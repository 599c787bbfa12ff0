#include "Source/System/DebugConsole.h"

#include <algorithm>

namespace Source::System {

namespace {

std::unique_ptr<DebugConsole>& Slot() {
    static std::unique_ptr<DebugConsole> console;
    return console;
}

} // namespace

DebugConsole& DebugConsole::Instance() {
    auto& console = Slot();
    if (console == nullptr) {
        console = std::make_unique<DebugConsole>();
    }
    return *console;
}

bool DebugConsole::Exists() {
    return Slot() != nullptr;
}

void DebugConsole::Shutdown() {
    Slot().reset();
}

void DebugConsole::AddOptionContainer(const std::shared_ptr<IOptionContainer>& container) {
    if (container != nullptr && !HasOptionContainer(*container)) {
        containers.push_back(container);
    }
}

void DebugConsole::RemoveOptionContainer(const IOptionContainer& container) {
    std::erase_if(containers, [&](const auto& listed) { return listed.get() == &container; });
}

bool DebugConsole::HasOptionContainer(const IOptionContainer& container) const {
    return std::any_of(containers.begin(), containers.end(),
                       [&](const auto& listed) { return listed.get() == &container; });
}

bool DebugConsole::RunAction(std::string_view actionName) {
    // A copy: the action may change the registry (a cheat that ends the scene removes its container).
    const auto listed = containers;
    for (const auto& container : listed) {
        for (auto& action : container->Actions()) {
            if (action.name == actionName) {
                action.run();
                return true;
            }
        }
    }
    return false;
}

std::vector<std::string> DebugConsole::ActionNames() const {
    std::vector<std::string> names;
    for (const auto& container : containers) {
        for (const auto& action : container->Actions()) {
            names.push_back(action.name);
        }
    }
    return names;
}

} // namespace Source::System
