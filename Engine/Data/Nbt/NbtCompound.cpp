#include "Engine/Data/Nbt/NbtCompound.h"

#include "Engine/Data/Nbt/NbtError.h"

#include <algorithm>
#include <bit>
#include <fmt/format.h>
#include <functional>
#include <limits>

namespace Engine {

NbtCompound::~NbtCompound() {
    for (const std::shared_ptr<NbtTag>& child : children) {
        child->parent = nullptr;
    }
}

namespace {
std::size_t Hash(std::string_view name) {
    return std::hash<std::string_view>{}(name);
}
} // namespace

std::size_t NbtCompound::Find(std::string_view childName) const {
    if (slots.empty()) {
        for (std::size_t position = 0; position < children.size(); ++position) {
            if (children[position]->Name() == childName) {
                return position;
            }
        }
        return Missing;
    }
    const std::size_t mask = slots.size() - 1;
    for (std::size_t slot = Hash(childName) & mask; slots[slot] != 0; slot = (slot + 1) & mask) {
        std::size_t position = slots[slot] - 1;
        if (children[position]->Name() == childName) {
            return position;
        }
    }
    return Missing;
}

void NbtCompound::Index(std::size_t position) {
    if (slots.size() < 2 * children.size()) {
        RebuildIndex(children.size());
        return;
    }
    const std::size_t mask = slots.size() - 1;
    std::size_t slot = Hash(children[position]->Name()) & mask;
    while (slots[slot] != 0) {
        slot = (slot + 1) & mask;
    }
    slots[slot] = static_cast<std::uint32_t>(position + 1);
}

void NbtCompound::RebuildIndex(std::size_t room) {
    slots.assign(std::bit_ceil(2 * std::max(room, children.size())), 0);
    for (std::size_t position = 0; position < children.size(); ++position) {
        Index(position);
    }
}

void NbtCompound::Reserve(std::size_t count) {
    children.reserve(count);
    if (count > ScanLimit && slots.size() < 2 * count) {
        RebuildIndex(count);
    }
}

std::shared_ptr<NbtTag> NbtCompound::Get(std::string_view childName) const {
    std::size_t position = Find(childName);
    return position == Missing ? nullptr : children[position];
}

void NbtCompound::CheckNamed(const NbtTag& tag) const {
    if (tag.Name().empty()) {
        throw NbtError(
            fmt::format("{} cannot go into compound '{}': children of a compound need a name", tag.Describe(), Name()));
    }
}

void NbtCompound::Add(std::shared_ptr<NbtTag> tag) {
    CheckNamed(*tag);
    if (Find(tag->Name()) != Missing) {
        throw NbtError(
            fmt::format("Compound '{}' already holds a tag named '{}'; use Set to replace it", Name(), tag->Name()));
    }
    if (children.size() >= std::numeric_limits<std::uint32_t>::max() - 1) {
        throw NbtError(fmt::format("Compound '{}' cannot hold more children", Name()));
    }
    tag->AttachTo(*this);
    children.push_back(std::move(tag));
    if (!slots.empty()) {
        Index(children.size() - 1);
    } else if (children.size() > ScanLimit) {
        RebuildIndex(children.size());
    }
}

void NbtCompound::Set(std::shared_ptr<NbtTag> tag) {
    CheckNamed(*tag);
    std::size_t position = Find(tag->Name());
    if (position == Missing) {
        Add(std::move(tag));
        return;
    }
    if (children[position] == tag) {
        return;
    }
    tag->AttachTo(*this);
    children[position]->parent = nullptr;
    children[position] = std::move(tag); // same name, so the index stands
}

bool NbtCompound::Remove(std::string_view childName) {
    std::size_t position = Find(childName);
    if (position == Missing) {
        return false;
    }
    children[position]->parent = nullptr;
    children.erase(children.begin() + static_cast<std::ptrdiff_t>(position));
    slots.clear();
    if (children.size() > ScanLimit) {
        RebuildIndex(children.size());
    }
    return true;
}

} // namespace Engine
