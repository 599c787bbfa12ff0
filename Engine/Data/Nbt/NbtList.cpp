/*
 * Keeps unnamed elements of a single kind, checking each tag before it joins. At, Get and RemoveAt
 * share the bounds check in Element, so a bad position throws before anything changes.
 */
#include "Engine/Data/Nbt/NbtList.h"

#include "Engine/Data/Nbt/NbtArena.h"
#include "Engine/Data/Nbt/NbtError.h"

#include <fmt/format.h>

namespace Engine {

NbtList::NbtList(ReadKey key, std::string_view tagName, NbtTagType elements, NbtArena* memory)
    : NbtTag(key, TypeId, tagName, memory), elementType(elements), elements(memory) {}

NbtList::~NbtList() {
    LetGoAll(elements);
}

const NbtChild& NbtList::Element(std::size_t position) const {
    if (position >= elements.size()) {
        throw NbtError(
            fmt::format("Element {} asked of {}, which has {} elements", position, Describe(), elements.size()));
    }
    return elements[position];
}

void NbtList::Add(std::shared_ptr<NbtTag> tag) {
    Touch();
    if (!tag->Name().empty()) {
        throw NbtError(fmt::format("{} cannot go into list '{}': list elements carry no names; clear the name first",
                                   tag->Describe(), Name()));
    }
    NbtTagType kind = tag->Type();
    // An End list takes the kind of its first element, so adding an Int makes it an Int list.
    // RemoveAt leaves the kind alone, so that list still refuses a String once emptied.
    if (elementType != kind && !(elementType == NbtTagType::End && elements.empty())) {
        throw NbtError(fmt::format("A {} tag cannot go into {}, a list of kind {}", ToString(kind), Describe(),
                                   ToString(elementType)));
    }
    tag->AttachTo(*this);
    elementType = kind;
    elements.emplace_back(std::move(tag));
}

void NbtList::RemoveAt(std::size_t position) {
    Touch();
    // The element may outlive the list through a shared pointer, so its parent link is cleared
    // before the erase.
    Element(position)->parent = nullptr;
    elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(position));
}

} // namespace Engine
