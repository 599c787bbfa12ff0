#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Data/Nbt/NbtCompound.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Source::Saves::Data {

/// How the save-data views keep values as tags: a boolean is an int 1 or 0 (true only when exactly 1), a list
/// of booleans a list of ints, a date a long holding DateTime's packed form. A missing tag reads as the
/// caller's fallback and is written only by a setter. A tag of another kind under the key throws
/// Engine::NbtError, for getters and setters alike.
class SaveTags {
public:
    SaveTags() = delete;

    static bool GetBoolean(const Engine::NbtCompound& compound, std::string_view key);
    /// Missing: the device's local time now, on every read. Throws Engine::EngineError for a value that names
    /// no date.
    static Engine::DateTime GetDate(const Engine::NbtCompound& compound, std::string_view key);
    static std::optional<std::vector<bool>> GetBooleanList(const Engine::NbtCompound& compound, std::string_view key);
    static std::optional<std::vector<std::string>> GetStringList(const Engine::NbtCompound& compound,
                                                                 std::string_view key);

    /// Numbers, booleans and dates change the tag in place, or add one.
    static void SetIntTag(Engine::NbtCompound& compound, std::string_view key, std::int32_t value);
    static void SetFloatTag(Engine::NbtCompound& compound, std::string_view key, float value);
    static void SetLongTag(Engine::NbtCompound& compound, std::string_view key, std::int64_t value);
    static void SetBooleanTag(Engine::NbtCompound& compound, std::string_view key, bool value);
    static void SetDateTag(Engine::NbtCompound& compound, std::string_view key, Engine::DateTime value);
    /// None removes the tag.
    static void SetStringTag(Engine::NbtCompound& compound, std::string_view key,
                             const std::optional<std::string>& value);
    /// A new list replaces any tag of that name, in its place.
    static void SetStringList(Engine::NbtCompound& compound, std::string_view key,
                              const std::vector<std::string>& value);
    static void SetBooleanList(Engine::NbtCompound& compound, std::string_view key, const std::vector<bool>& value);

    /// A compound handed to a view in place of one of its compounds must carry that compound's name; throws
    /// Ovreline::Core::Exceptions::GameException naming `member` otherwise.
    static void RequireName(const std::shared_ptr<Engine::NbtCompound>& value, std::string_view name,
                            std::string_view member);
};

} // namespace Source::Saves::Data
