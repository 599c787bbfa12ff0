#include "Engine/Data/Nbt/NbtTag.h"

#include "Engine/Data/Nbt/NbtError.h"

#include <cstring>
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
    std::string text = Name().empty() ? fmt::format("unnamed {} tag", ToString(type)) : fmt::format("tag '{}'", Name());
    if (parent != nullptr && !parent->Name().empty()) {
        text += fmt::format(" in '{}'", parent->Name());
    }
    return text;
}

void NbtTag::InlineName::AssignSlow(std::string_view text) {
    if (text.size() <= Inline) {
        char copy[Inline]; // `text` may lie in the name being replaced
        CopyShort(copy, text.data(), text.size());
        Release();
        CopyShort(small, copy, text.size());
    } else {
        char* copy = new char[text.size()];
        std::memcpy(copy, text.data(), text.size());
        Release();
        heap = copy;
    }
    size = text.size();
}

void NbtTag::InlineName::ReleaseHeap() {
    delete[] heap;
}

void NbtTag::SetName(std::string_view newName) {
    if (parent != nullptr) {
        throw NbtError(fmt::format("Cannot rename {} to '{}' while it sits in a {}; remove it there first", Describe(),
                                   newName, ToString(parent->type)));
    }
    name.Assign(newName);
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
