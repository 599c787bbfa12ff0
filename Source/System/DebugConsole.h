#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Source::System {

/// A set of console options: named actions the debug console lists as buttons. The scene's game mode registers
/// its container at its start and removes it at its end.
class IOptionContainer {
public:
    struct Action {
        std::string name;
        std::function<void()> run;
    };

    virtual ~IOptionContainer() = default;
    virtual std::string ContainerName() const = 0;
    virtual std::vector<Action> Actions() = 0;
};

/// The process-wide debug console's registry of option containers (its window comes with the cheats' screen).
/// Made on first use of Instance; Shutdown ends it, after which Exists is false until the next Instance.
/// Main thread only.
class DebugConsole {
public:
    static DebugConsole& Instance();
    static bool Exists();
    static void Shutdown();

    /// A container added twice is listed once.
    void AddOptionContainer(const std::shared_ptr<IOptionContainer>& container);
    /// Nothing when it is not listed.
    void RemoveOptionContainer(const IOptionContainer& container);
    bool HasOptionContainer(const IOptionContainer& container) const;
    const std::vector<std::shared_ptr<IOptionContainer>>& OptionContainers() const { return containers; }

    /// Runs the first action of that name, searching the containers in registration order; false when no
    /// container has one. An exception of the action reaches the caller.
    bool RunAction(std::string_view actionName);
    /// Every action name of every container, in order.
    std::vector<std::string> ActionNames() const;

private:
    std::vector<std::shared_ptr<IOptionContainer>> containers;
};

} // namespace Source::System
