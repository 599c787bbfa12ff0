#include "Engine/Data/Nbt/NbtTag.h"

#include "Engine/Data/Nbt/NbtError.h"

#include <fmt/format.h>

namespace Engine {

std::string_view ToString(NbtTagType type) {
    switch (type) {
    case NbtTagType::End:
        return "End";
    case NbtTagType::Byte:
        return "Byte";
    case NbtTagType::Int:
        return "Int";
    case NbtTagType::Long:
        return "Long";
    case NbtTagType::Float:
        return "Float";
    case NbtTagType::String:
        return "String";
    case NbtTagType::List:
        return "List";
    case NbtTagType::Compound:
        return "Compound";
    }
    return "Unknown";
}

std::string NbtTag::Describe() const {
    std::string text = name.empty() ? fmt::format("unnamed {} tag", ToString(type)) : fmt::format("tag '{}'", name);
    if (parent != nullptr && !parent->name.empty()) {
        text += fmt::format(" in '{}'", parent->name);
    }
    return text;
}

void NbtTag::SetName(std::string newName) {
    if (parent != nullptr) {
        throw NbtError(fmt::format("Cannot rename {} to '{}' while it sits in a {}; remove it there first", Describe(),
                                   newName, ToString(parent->type)));
    }
    name = std::move(newName);
}

void NbtTag::ThrowWrongKind(NbtTagType wanted) const {
    throw NbtError(fmt::format("{} is of kind {}, not {}", Describe(), ToString(type), ToString(wanted)));
}

void NbtTag::AttachTo(NbtTag& container) {
    if (parent != nullptr) {
        throw NbtError(
            fmt::format("{} already sits in a {}; remove it there first", Describe(), ToString(parent->type)));
    }
    const bool canHoldTags = type == NbtTagType::Compound || type == NbtTagType::List;
    for (const NbtTag* above = canHoldTags ? &container : nullptr; above != nullptr; above = above->parent) {
        if (above == this) {
            throw NbtError(fmt::format("{} cannot be put inside itself", Describe()));
        }
    }
    parent = &container;
}

} // namespace Engine
