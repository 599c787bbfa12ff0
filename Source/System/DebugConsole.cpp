/*
 * Keeps the registered option containers and finds their actions and properties by name. Run takes
 * a line of text and passes a plain name to RunAction and NAME=VALUE to SetProperty, which tests
 * the text with Accepts before the typed setter parses it. Containers are asked for their lists
 * anew at each call, so a lookup sees what they offer at that moment.
 */
#include "Source/System/DebugConsole.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <type_traits>

namespace Source::System {

namespace {

// The one owner of the console. The pointer is empty before the first Instance and again after
// Shutdown, which is what Exists tests.
std::unique_ptr<DebugConsole>& Slot() {
    static std::unique_ptr<DebugConsole> console;
    return console;
}

// The whole text has to be the number: "12" gives 12, while "12x" stops before the end and gives
// nothing. Leading spaces and a plus sign are refused too, as from_chars skips neither, and a
// number outside the range of T comes back as an error.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    // from_chars also reads "inf" and "nan" as floating-point values; they are turned away here so
    // that no setter receives them.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
    }
    return value;
}

// Has to parse with the same types as the setters of Property::Int and Property::Float, which rely
// on this answer.
bool Accepts(IOptionContainer::Property::Kind kind, std::string_view value) {
    using Kind = IOptionContainer::Property::Kind;
    switch (kind) {
    case Kind::Int:
        return ParseNumber<int>(value).has_value();
    case Kind::Float:
        return ParseNumber<float>(value).has_value();
    case Kind::Text:
        return true;
    }
    return false;
}

} // namespace

IOptionContainer::Property IOptionContainer::Property::Int(std::string name, std::function<int()> get,
                                                           std::function<void(int)> set) {
    // The setter dereferences the parsed number without a test, so the text must have passed
    // Accepts for this kind first. Calling set directly with other text breaks that precondition.
    return {std::move(name), Kind::Int, [get = std::move(get)] { return std::to_string(get()); },
            [set = std::move(set)](const std::string& text) { set(*ParseNumber<int>(text)); }};
}

IOptionContainer::Property IOptionContainer::Property::Float(std::string name, std::function<float()> get,
                                                             std::function<void(float)> set) {
    // "{}" writes the shortest decimal that reads back as the same float, so 0.1f shows as 0.1 and
    // the text can be given to set again.
    return {std::move(name), Kind::Float, [get = std::move(get)] { return fmt::format("{}", get()); },
            [set = std::move(set)](const std::string& text) { set(*ParseNumber<float>(text)); }};
}

IOptionContainer::Property IOptionContainer::Property::Text(std::string name, std::function<std::string()> get,
                                                            std::function<void(const std::string&)> set) {
    return {std::move(name), Kind::Text, std::move(get), std::move(set)};
}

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
    // Containers are compared by address, not by name: two objects with the same ContainerName are
    // both listed.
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

DebugConsole::SetResult DebugConsole::SetProperty(std::string_view name, std::string_view value) {
    // A copy, as in RunAction: a getter or setter may add or remove containers, and the shared
    // pointers keep the one in use alive until the call ends.
    const auto listed = containers;
    for (const auto& container : listed) {
        for (auto& property : container->Properties()) {
            if (property.name != name) {
                continue;
            }
            // A refused value ends the search; a later property of the same name is not tried.
            if (!Accepts(property.kind, value)) {
                return SetResult::BadValue;
            }
            property.set(std::string(value));
            return SetResult::Done;
        }
    }
    return SetResult::NoProperty;
}

std::optional<std::string> DebugConsole::GetProperty(std::string_view name) {
    const auto listed = containers;
    for (const auto& container : listed) {
        for (auto& property : container->Properties()) {
            if (property.name == name) {
                return property.get();
            }
        }
    }
    return std::nullopt;
}

bool DebugConsole::Run(std::string_view line) {
    // The first equals sign splits the line, so "A=b=c" sets A to "b=c", and "A=" passes an empty
    // value, which a text property accepts and a number refuses. Spaces are kept on both sides.
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
        if (!RunAction(line)) {
            Engine::Log::Error(fmt::format("console: no action {} now", line));
            return false;
        }
        return true;
    }
    const std::string_view name = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    switch (SetProperty(name, value)) {
    case SetResult::Done:
        // The value is read back through the getter, so the log shows what the property now holds,
        // which may differ from the text typed.
        Engine::Log::Info(fmt::format("console: {} = \"{}\"", name, GetProperty(name).value_or("")));
        return true;
    case SetResult::NoProperty:
        Engine::Log::Error(fmt::format("console: no property {} now", name));
        return false;
    case SetResult::BadValue:
        Engine::Log::Error(fmt::format("console: {} does not take \"{}\"", name, value));
        return false;
    }
    return false;
}

} // namespace Source::System
