#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Source::System {

/// A set of console options: named actions the debug console lists as buttons, and named values it shows as
/// fields. The scene's game mode registers its container at its start and removes it at its end.
class IOptionContainer {
public:
    struct Action {
        std::string name;
        std::function<void()> run;
    };

    /// A value read and written as text; the console checks the text against the kind before `set` sees it.
    struct Property {
        enum class Kind { Int, Float, Text };
        std::string name;
        Kind kind = Kind::Text;
        std::function<std::string()> get;
        std::function<void(const std::string&)> set;

        static Property Int(std::string name, std::function<int()> get, std::function<void(int)> set);
        static Property Float(std::string name, std::function<float()> get, std::function<void(float)> set);
        static Property Text(std::string name, std::function<std::string()> get,
                             std::function<void(const std::string&)> set);
    };

    virtual ~IOptionContainer() = default;
    virtual std::string ContainerName() const = 0;
    virtual std::vector<Action> Actions() = 0;
    virtual std::vector<Property> Properties() { return {}; }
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

    enum class SetResult { Done, NoProperty, BadValue };
    /// Sets the first property of that name, in registration order. An int takes a whole decimal number in its
    /// range, a float a finite decimal number; anything else is BadValue and nothing is set. An exception of the
    /// setter reaches the caller.
    SetResult SetProperty(std::string_view name, std::string_view value);
    /// The first property of that name as text; none when no container has one.
    std::optional<std::string> GetProperty(std::string_view name);
    /// "NAME=VALUE" sets a property, anything else runs the action of that name. Logs what was done or why not;
    /// false when nothing was done.
    bool Run(std::string_view line);

private:
    std::vector<std::shared_ptr<IOptionContainer>> containers;
};

} // namespace Source::System
