/*
 * Converts between C++ values and the tags of a compound. Scalars go straight through the
 * compound's own setters, while lists pass through two templates that pair a tag kind with a value
 * type. No state is kept here, and a getter never writes its fallback back, so a missing tag stays
 * missing until a setter runs.
 */
#include "Source/Saves/Data/SaveTags.h"

#include "Engine/Data/Nbt/NbtList.h"
#include "Ovreline/Core/Exceptions/GameException.h"

#include <fmt/format.h>
#include <type_traits>

namespace Source::Saves::Data {

using Engine::NbtCompound;
using Engine::NbtList;

namespace {

// A missing list gives nullopt and an empty one gives an empty vector, so callers can tell "never
// written" from "nothing in it".
template <class Element, class Value>
std::optional<std::vector<Value>> ReadList(const NbtCompound& compound, std::string_view key) {
    std::shared_ptr<NbtList> list = compound.Get<NbtList>(key);
    if (!list) {
        return std::nullopt;
    }
    std::vector<Value> values;
    values.reserve(list->Count());
    for (std::size_t i = 0; i < list->Count(); ++i) {
        if constexpr (std::is_same_v<Value, bool>) {
            // The ints 1, 0, 2 read as true, false, false, the same rule as GetBoolean.
            values.push_back(list->Get<Element>(i)->Value() == 1);
        } else {
            values.push_back(list->Get<Element>(i)->Value());
        }
    }
    return values;
}

// Builds the whole list first and then sets it under the key, so the compound never holds a
// half-filled list.
template <class Element, class Values>
void WriteList(NbtCompound& compound, std::string_view key, const Values& values) {
    // The element type is stated up front, so a list with no values still has one.
    auto list = std::make_shared<NbtList>(key, Element::TypeId);
    list->Reserve(values.size());
    for (const auto& value : values) {
        // The branch depends on the tag kind, not the value type: every NbtInt list is written as
        // 1 or 0. A vector of numbers sent through here would lose its values, 5 becoming 1.
        if constexpr (std::is_same_v<Element, Engine::NbtInt>) {
            list->Add(std::make_shared<Element>(std::string_view{}, value ? 1 : 0));
        } else {
            list->Add(std::make_shared<Element>(std::string_view{}, value));
        }
    }
    compound.Set(std::move(list));
}

} // namespace

bool SaveTags::GetBoolean(const NbtCompound& compound, std::string_view key) {
    return compound.GetInt(key) == 1;
}

// Since the fallback is the current time, two reads of a missing date can differ; set the date
// once if it has to stay fixed.
Engine::DateTime SaveTags::GetDate(const NbtCompound& compound, std::string_view key) {
    std::optional<std::int64_t> packed = compound.GetValue<Engine::NbtLong>(key);
    return packed ? Engine::DateTime::FromBinary(*packed) : Engine::DateTime::Now();
}

std::optional<std::vector<bool>> SaveTags::GetBooleanList(const NbtCompound& compound, std::string_view key) {
    return ReadList<Engine::NbtInt, bool>(compound, key);
}

std::optional<std::vector<std::string>> SaveTags::GetStringList(const NbtCompound& compound, std::string_view key) {
    return ReadList<Engine::NbtString, std::string>(compound, key);
}

void SaveTags::SetIntTag(NbtCompound& compound, std::string_view key, std::int32_t value) {
    compound.SetInt(key, value);
}

void SaveTags::SetFloatTag(NbtCompound& compound, std::string_view key, float value) {
    compound.SetFloat(key, value);
}

void SaveTags::SetLongTag(NbtCompound& compound, std::string_view key, std::int64_t value) {
    compound.SetLong(key, value);
}

void SaveTags::SetBooleanTag(NbtCompound& compound, std::string_view key, bool value) {
    compound.SetInt(key, value ? 1 : 0);
}

void SaveTags::SetDateTag(NbtCompound& compound, std::string_view key, Engine::DateTime value) {
    compound.SetLong(key, value.ToBinary());
}

// Only nullopt removes the tag; an empty string is stored as a tag of its own.
void SaveTags::SetStringTag(NbtCompound& compound, std::string_view key, const std::optional<std::string>& value) {
    if (!value) {
        compound.Remove(key);
        return;
    }
    compound.SetString(key, *value);
}

void SaveTags::SetStringList(NbtCompound& compound, std::string_view key, const std::vector<std::string>& value) {
    WriteList<Engine::NbtString>(compound, key, value);
}

void SaveTags::SetBooleanList(NbtCompound& compound, std::string_view key, const std::vector<bool>& value) {
    WriteList<Engine::NbtInt>(compound, key, value);
}

void SaveTags::RequireName(const std::shared_ptr<NbtCompound>& value, std::string_view name, std::string_view member) {
    // The null test comes first because Name() is called on the pointer; a null value is reported
    // as "none".
    if (!value || value->Name() != name) {
        throw Ovreline::Core::Exceptions::GameException(
            fmt::format("{} needs a compound named \"{}\", not {}", member, name,
                        value ? fmt::format("\"{}\"", value->Name()) : "none"));
    }
}

} // namespace Source::Saves::Data
