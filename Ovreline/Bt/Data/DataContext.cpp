/*
 * Keeps named variables as an NBT tree: a root compound owns one list, and each variable is a
 * compound in that list. Writes go through FindOrCreate and SetValue, which fix a variable's kind
 * with its first value. Reads go through ValueOf, then convert numbers by way of double and fall
 * back to a default. The root and list pointers must refer to the same tree, since edits go
 * through the list while saving starts from the root.
 */
#include "Ovreline/Bt/Data/DataContext.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Data/Nbt/NbtTag.h"
#include "Ovreline/Core/Exceptions/InvalidOperationException.h"
#include "Ovreline/Nbt/NbtSerializerService.h"

#include <fmt/format.h>

namespace Ovreline::Bt::Data {

using Engine::NbtByte;
using Engine::NbtCompound;
using Engine::NbtFloat;
using Engine::NbtInt;
using Engine::NbtList;
using Engine::NbtString;
using Engine::NbtTag;
using Engine::NbtTagType;

namespace {

// Creation and loading both look the list up by this key, so stored data that uses another name is
// rejected by SetSerializedData.
constexpr std::string_view ListName = "dataList";

// Setting the element type up front lets a context without variables pass the type check in
// SetSerializedData when it is copied.
std::shared_ptr<NbtList> NewList() {
    return std::make_shared<NbtList>(ListName, NbtTagType::Compound);
}

} // namespace

DataContext::DataContext() : root(std::make_shared<NbtCompound>("root")), dataRoot(NewList()) {
    root->Add(dataRoot);
}

// Copies by value through the stored form, so the two contexts share no tags and a Set on one
// never shows in the other.
DataContext::DataContext(const DataContext& other) : DataContext() {
    SetName(other.GetName());
    SetSerializedData(*other.root);
}

void DataContext::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    fields.ReadObjects("variables", [this](const Engine::JsonReader& variable, std::size_t) {
        std::string name;
        variable.Require("tagName", name);
        int kinds = 0;
        if (variable.Has("bool")) {
            bool value = false;
            variable.Read("bool", value);
            Set(name, value);
            ++kinds;
        }
        if (variable.Has("int")) {
            std::int32_t value = 0;
            variable.Read("int", value);
            Set(name, value);
            ++kinds;
        }
        if (variable.Has("float")) {
            float value = 0;
            variable.Read("float", value);
            Set(name, value);
            ++kinds;
        }
        if (variable.Has("string")) {
            std::string value;
            variable.Read("string", value);
            Set(name, std::move(value));
            ++kinds;
        }
        if (kinds > 1) {
            variable.Fail("", "a variable holds one of \"bool\", \"int\", \"float\" or \"string\"");
        }
        // A name without a value still becomes a variable: reading it warns and gives the default,
        // and the first Set decides its kind. An entry that repeats an existing name leaves that
        // variable as it is.
        if (kinds == 0 && !HasAnyTagByName(name)) {
            bool created = false;
            FindOrCreate(name, created);
        }
    });
}

// Scans the list from the front and hands out the stored compound itself, so changes made through
// the result change this context.
std::shared_ptr<NbtCompound> DataContext::Find(std::string_view tagName) const {
    for (const auto& element : dataRoot->Elements()) {
        auto& compound = element->As<NbtCompound>();
        if (compound.GetString("tagName") == tagName) {
            return std::static_pointer_cast<NbtCompound>(element.Share());
        }
    }
    return nullptr;
}

std::shared_ptr<NbtCompound> DataContext::FindOrCreate(std::string_view tagName, bool& wasCreated) {
    wasCreated = false;
    if (auto found = Find(tagName)) {
        return found;
    }
    // The new compound carries only its name; SetValue adds the value afterwards.
    auto variable = std::make_shared<NbtCompound>();
    variable->SetString("tagName", std::string(tagName));
    dataRoot->Add(variable);
    wasCreated = true;
    return variable;
}

template <class Tag, class Value>
void DataContext::SetValue(std::string_view name, Value value) {
    bool created = false;
    auto variable = FindOrCreate(name, created);
    // The kind check comes before the write, so a mismatch leaves the old value intact. After
    // Set("hp", 5) the variable holds an int, and Set("hp", 2.5f) throws instead of converting.
    if (auto existing = variable->Get("value")) {
        if (!existing->Is<Tag>()) {
            throw Core::Exceptions::InvalidCastException(fmt::format("variable '{}' holds a {} value, not a {}", name,
                                                                     Engine::ToString(existing->Type()),
                                                                     Engine::ToString(Tag::TypeId)));
        }
        existing->As<Tag>().SetValue(std::move(value));
        return;
    }
    variable->Add(std::make_shared<Tag>("value", std::move(value)));
}

void DataContext::Set(std::string_view name, std::int32_t value) {
    SetValue<NbtInt>(name, value);
}
void DataContext::Set(std::string_view name, float value) {
    SetValue<NbtFloat>(name, value);
}
void DataContext::Set(std::string_view name, bool value) {
    // NBT has no boolean tag, so true is stored as byte 1 and false as byte 0.
    SetValue<NbtByte>(name, static_cast<std::int8_t>(value ? 1 : 0));
}
void DataContext::Set(std::string_view name, std::string value) {
    SetValue<NbtString>(name, std::move(value));
}

// Null covers both an unknown name and a variable without a value, and the getters turn either
// into their default; only the second case is logged.
std::shared_ptr<NbtTag> DataContext::ValueOf(std::string_view name) const {
    auto variable = Find(name);
    if (!variable) {
        return nullptr;
    }
    auto value = variable->Get("value");
    if (!value) {
        Engine::Log::Warning(fmt::format("Trying to use tag {} which has no value assigned to it yet", name));
    }
    return value;
}

namespace {

// Numbers convert between kinds as the tag library reads them; nothing else is a number.
std::optional<double> NumberOf(const NbtTag& tag) {
    switch (tag.Type()) {
    case NbtTagType::Byte:
        return tag.As<NbtByte>().Value();
    case NbtTagType::Int:
        return tag.As<NbtInt>().Value();
    case NbtTagType::Long:
        // A double holds every 32-bit int exactly, but a long beyond 2^53 may be rounded here.
        return static_cast<double>(tag.As<Engine::NbtLong>().Value());
    case NbtTagType::Float:
        return tag.As<NbtFloat>().Value();
    default:
        return std::nullopt;
    }
}

void LogUnreadable(std::string_view name, std::string_view what, const NbtTag& tag) {
    Engine::Log::Error(fmt::format("{} is not attached to {}. Tag is {}", name, what, Engine::ToString(tag.Type())));
}

} // namespace

std::int32_t DataContext::GetInt(std::string_view name) const {
    auto value = ValueOf(name);
    if (!value) {
        return 0;
    }
    if (auto number = NumberOf(*value)) {
        // The cast drops the fraction towards zero: a stored 2.9 reads as 2 and -2.9 as -2.
        return static_cast<std::int32_t>(*number);
    }
    LogUnreadable(name, "an int value", *value);
    return 0;
}

float DataContext::GetFloat(std::string_view name) const {
    auto value = ValueOf(name);
    if (!value) {
        return 0;
    }
    if (auto number = NumberOf(*value)) {
        // Large ints lose precision: 16777217 reads back as 16777216.
        return static_cast<float>(*number);
    }
    LogUnreadable(name, "a float value", *value);
    return 0;
}

bool DataContext::GetBool(std::string_view name) const {
    auto value = ValueOf(name);
    if (!value) {
        return false;
    }
    // Floats are turned away although NumberOf could convert them, so a stored 1.0 logs an error
    // and gives false, while an int 2 gives true.
    if (value->Type() != NbtTagType::Float) {
        if (auto number = NumberOf(*value)) {
            return *number != 0;
        }
    }
    LogUnreadable(name, "a byte value that can be converted to bool", *value);
    return false;
}

std::string DataContext::GetString(std::string_view name) const {
    auto value = ValueOf(name);
    if (!value) {
        return {};
    }
    // Numbers are not formatted as text: an int 5 logs an error and gives an empty string.
    if (value->Is<NbtString>()) {
        return value->As<NbtString>().Value();
    }
    LogUnreadable(name, "a string value", *value);
    return {};
}

void DataContext::Remove(std::string_view tagName) {
    const auto elements = dataRoot->Elements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i]->As<NbtCompound>().GetString("tagName") == tagName) {
            dataRoot->RemoveAt(i);
            // Stops at the first match, as the indexes no longer fit the list after a removal. A
            // later duplicate of the name stays and becomes the one Find returns.
            return;
        }
    }
}

// Hands out the live root, not a snapshot; after SetSerializedData, a pointer obtained earlier
// refers to the replaced tree.
std::shared_ptr<NbtCompound> DataContext::GetSerializedData() const {
    return root;
}

void DataContext::SetSerializedData(const NbtCompound& data) {
    auto list = data.Get<NbtList>(ListName);
    // Find casts each element to a compound, so other lists are refused here, before any member
    // changes.
    if (!list || list->ElementType() != NbtTagType::Compound) {
        throw Core::Exceptions::InvalidCastException("stored data context has no compound list \"dataList\"");
    }
    // A tag sits in one container only: keep a copy of our own, made through the stored form.
    root = Nbt::NbtSerializerService::Deserialize(Nbt::NbtSerializerService::Serialize(data));
    // Must follow the new root, or later writes would land in the old list and be missing from
    // Store.
    dataRoot = root->Get<NbtList>(ListName);
}

std::vector<std::uint8_t> DataContext::Store() const {
    return Nbt::NbtSerializerService::Serialize(*GetSerializedData());
}

// Replaces the whole set of variables; nothing is merged with those held before.
void DataContext::Restore(std::span<const std::uint8_t> stored) {
    SetSerializedData(*Nbt::NbtSerializerService::Deserialize(stored));
}

} // namespace Ovreline::Bt::Data
