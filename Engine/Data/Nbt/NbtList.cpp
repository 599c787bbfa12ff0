#include "Engine/Data/Nbt/NbtList.h"

#include "Engine/Data/Nbt/NbtError.h"

#include <fmt/format.h>

namespace Engine {

NbtList::~NbtList() {
    for (std::shared_ptr<NbtTag>& element : elements) {
        element->parent = nullptr;
        element.reset(); // while its bytes are at hand
    }
}

const std::shared_ptr<NbtTag>& NbtList::At(std::size_t position) const {
    if (position >= elements.size()) {
        throw NbtError(
            fmt::format("Element {} asked of {}, which has {} elements", position, Describe(), elements.size()));
    }
    return elements[position];
}

void NbtList::Add(std::shared_ptr<NbtTag> tag) {
    if (!tag->Name().empty()) {
        throw NbtError(fmt::format("{} cannot go into list '{}': list elements carry no names; clear the name first",
                                   tag->Describe(), Name()));
    }
    NbtTagType kind = tag->Type();
    if (elementType != kind && !(elementType == NbtTagType::End && elements.empty())) {
        throw NbtError(fmt::format("A {} tag cannot go into {}, a list of kind {}", ToString(kind), Describe(),
                                   ToString(elementType)));
    }
    tag->AttachTo(*this);
    elementType = kind;
    elements.push_back(std::move(tag));
}

void NbtList::RemoveAt(std::size_t position) {
    At(position)->parent = nullptr;
    elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(position));
}

} // namespace Engine
