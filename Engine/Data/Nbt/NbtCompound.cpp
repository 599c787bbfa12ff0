/*
 * Keeps a compound's children in insertion order and finds them by name, scanning them while they
 * are few and probing a table of positions once the compound outgrows ScanLimit or Reserve asks
 * for more. Add, Set, Remove and the getters go through Locate, which reports the child's position
 * and the slot where probing ended. The table refers to children by position, so a change that
 * shifts positions has to rebuild it. IndexRead serves the parser, filling the table before the
 * children are in place.
 */
#include "Engine/Data/Nbt/NbtCompound.h"

#include "Engine/Data/Nbt/NbtArena.h"
#include "Engine/Data/Nbt/NbtError.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fmt/format.h>
#include <limits>

namespace Engine {

NbtCompound::NbtCompound(ReadKey key, std::string_view tagName, NbtArena* memory)
    : NbtTag(key, TypeId, tagName, memory), children(memory), slots(memory) {}

NbtCompound::~NbtCompound() {
    LetGoAll(children);
}

namespace {

// The bytes after the last whole word, read in at most two loads: copying a few bytes into a word and loading it
// stalls the load until the copy lands, which cost more than the rest of the hash.
std::uint64_t Tail(const char* text, std::size_t size) {
    if (size >= 4) {
        std::uint32_t head = 0;
        std::uint32_t last = 0;
        std::memcpy(&head, text, 4);
        std::memcpy(&last, text + size - 4, 4);
        return (std::uint64_t{head} << 32) | last;
    }
    // For 1 to 3 bytes, the first, middle and last cover them all, with repeats: size 2 reads
    // bytes 0, 1 and 1.
    if (size > 0) {
        return (std::uint64_t{static_cast<std::uint8_t>(text[0])} << 16) |
               (std::uint64_t{static_cast<std::uint8_t>(text[size / 2])} << 8) |
               static_cast<std::uint8_t>(text[size - 1]);
    }
    return 0;
}

// Eight bytes a step with a multiply-xorshift mix: names are short, and this beats a general string hash on them.
std::size_t Hash(std::string_view name) {
    // The length seeds the hash because Tail repeats bytes: "a", "aa" and "aaa" give the same tail
    // and differ only here.
    std::uint64_t hash = name.size() * 0x9E3779B97F4A7C15ull;
    std::size_t at = 0;
    for (; at + 8 <= name.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, name.data() + at, 8);
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        // A multiply carries bits only upward, so the high half is folded down before the next
        // step.
        hash ^= hash >> 32;
    }
    std::uint64_t rest = 0;
    if (at < name.size()) {
        if (name.size() >= 8) {
            std::memcpy(&rest, name.data() + name.size() - 8, 8); // overlaps the last word: fine for a hash
        } else {
            rest = Tail(name.data(), name.size());
        }
    }
    // Every input bit reaches the low bits the table uses.
    hash = (hash ^ rest) * 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 32;
    hash *= 0xC4CEB9FE1A85EC53ull;
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

} // namespace

NbtCompound::Lookup NbtCompound::Locate(std::string_view childName) const {
    if (slots.empty()) {
        for (std::size_t position = 0; position < children.size(); ++position) {
            if (children[position]->Name() == childName) {
                return {position, Missing};
            }
        }
        return {Missing, Missing};
    }
    const std::size_t mask = slots.size() - 1;
    std::size_t slot = Hash(childName) & mask;
    // Probing ends because at least half the slots are free. For an absent name, the free slot
    // reached is where Add may store it.
    for (; slots[slot] != 0; slot = (slot + 1) & mask) {
        std::size_t position = slots[slot] - 1;
        if (children[position]->Name() == childName) {
            return {position, slot};
        }
    }
    return {Missing, slot};
}

// Takes the first free slot without comparing names, so the name must not be indexed yet and the
// table must have room.
void NbtCompound::Index(std::size_t position) {
    const std::size_t mask = slots.size() - 1;
    std::size_t slot = Hash(children[position]->Name()) & mask;
    while (slots[slot] != 0) {
        slot = (slot + 1) & mask;
    }
    slots[slot] = static_cast<std::uint32_t>(position + 1);
}

void NbtCompound::RebuildIndex(std::size_t room) {
    // Nine children give bit_ceil(18) = 32 slots; the power of two lets a mask wrap the probe.
    slots.assign(std::bit_ceil(2 * std::max(room, children.size())), 0);
    for (std::size_t position = 0; position < children.size(); ++position) {
        Index(position);
    }
}

void NbtCompound::Reserve(std::size_t count) {
    Touch();
    children.reserve(count);
    if (count > ScanLimit && slots.size() < 2 * count) {
        RebuildIndex(count);
    }
}

std::size_t NbtCompound::IndexRead(std::span<NbtTag* const> tags) {
    if (tags.size() > ScanLimit) {
        slots.assign(std::bit_ceil(2 * tags.size()), 0);
        const std::size_t mask = slots.size() - 1;
        for (std::size_t position = 0; position < tags.size(); ++position) {
            const std::string_view name = tags[position]->Name();
            std::size_t slot = Hash(name) & mask;
            for (; slots[slot] != 0; slot = (slot + 1) & mask) {
                // Slots refer to `tags` here, as the compound has no children yet; they hold for
                // `children` only if the caller appends the tags in this same order. A duplicate
                // leaves the table partly filled, so the compound has to be dropped then.
                if (tags[slots[slot] - 1]->Name() == name) {
                    return position;
                }
            }
            slots[slot] = static_cast<std::uint32_t>(position + 1);
        }
        return Missing;
    }
    for (std::size_t position = 1; position < tags.size(); ++position) {
        const std::string_view name = tags[position]->Name();
        for (std::size_t earlier = 0; earlier < position; ++earlier) {
            if (tags[earlier]->Name() == name) {
                return position;
            }
        }
    }
    return Missing;
}

std::shared_ptr<NbtTag> NbtCompound::Get(std::string_view childName) const {
    std::size_t position = Locate(childName).position;
    return position == Missing ? nullptr : children[position].Share();
}

void NbtCompound::CheckNamed(const NbtTag& tag) const {
    if (tag.Name().empty()) {
        throw NbtError(
            fmt::format("{} cannot go into compound '{}': children of a compound need a name", tag.Describe(), Name()));
    }
}

void NbtCompound::Add(std::shared_ptr<NbtTag> tag) {
    Touch();
    CheckNamed(*tag);
    const Lookup at = Locate(tag->Name());
    if (at.position != Missing) {
        throw NbtError(
            fmt::format("Compound '{}' already holds a tag named '{}'; use Set to replace it", Name(), tag->Name()));
    }
    // A slot stores position + 1 in 32 bits, with 0 meaning free, so the count must stay within
    // that range.
    if (children.size() >= std::numeric_limits<std::uint32_t>::max() - 1) {
        throw NbtError(fmt::format("Compound '{}' cannot hold more children", Name()));
    }
    tag->AttachTo(*this);
    children.emplace_back(std::move(tag));
    // The slot Locate ended on is still free and is reused while the table stays at most half
    // full: a 16th child fits 32 slots, a 17th would need 34 and rebuilds to 64.
    if (!slots.empty() && slots.size() >= 2 * children.size()) {
        slots[at.slot] = static_cast<std::uint32_t>(children.size());
    } else if (children.size() > ScanLimit) {
        RebuildIndex(children.size());
    }
}

void NbtCompound::Set(std::shared_ptr<NbtTag> tag) {
    Touch();
    CheckNamed(*tag);
    std::size_t position = Locate(tag->Name()).position;
    if (position == Missing) {
        Add(std::move(tag));
        return;
    }
    // Setting a child that is already here changes nothing; going on would try to attach a tag
    // that has a parent.
    if (children[position].get() == tag.get()) {
        return;
    }
    tag->AttachTo(*this);
    // Someone may still share the old child, so its link to this compound is cut before it is let
    // go.
    children[position]->parent = nullptr;
    children[position] = NbtChild(std::move(tag)); // same name, so the index stands
}

bool NbtCompound::Remove(std::string_view childName) {
    Touch();
    std::size_t position = Locate(childName).position;
    if (position == Missing) {
        return false;
    }
    children[position]->parent = nullptr;
    children.erase(children.begin() + static_cast<std::ptrdiff_t>(position));
    // Erasing moves each later child down by one, which makes their slots stale. At ScanLimit or
    // fewer the table stays empty and Locate scans.
    slots.clear();
    if (children.size() > ScanLimit) {
        RebuildIndex(children.size());
    }
    return true;
}

} // namespace Engine
