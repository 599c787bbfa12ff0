#pragma once

#include <array>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

/// One enumerator and its exact name, as messages show it and saved tags store it.
template <typename E>
struct EnumName {
    E value;
    std::string_view name;
};

/// An enumeration opts in by declaring, beside it in its own namespace (found by argument lookup):
///     constexpr auto EnumNamesOf(MyEnum) {
///         return std::to_array<Engine::EnumName<MyEnum>>({{MyEnum::A, "A"}, {MyEnum::B, "B"}});
///     }
/// The first entry for a value or a name wins when a table repeats one.
template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    {EnumNamesOf(value)};
};

/// The enumerator's name, or nothing for a value without one.
template <NamedEnum E>
constexpr std::optional<std::string_view> EnumToName(E value) {
    for (const auto& entry : EnumNamesOf(E{})) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    return std::nullopt;
}

/// The value named exactly `name` (case-sensitive), or nothing.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumNamesOf(E{})) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    return std::nullopt;
}

/// The name of any enumeration value for messages: its table name, else its number.
template <typename E>
requires std::is_enum_v<E> std::string EnumToString(E value) {
    if constexpr (NamedEnum<E>) {
        if (auto name = EnumToName(value)) {
            return std::string(*name);
        }
    }
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

} // namespace Engine
