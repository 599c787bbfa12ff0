/*
 * Implements naming, attaching and, above all, the lifetime of NBT tags. A tag with no arena
 * belongs to ordinary shared_ptrs; a tag of a read counts its own holders and has its memory in
 * the arena of that read. Every holder ends in LetGo, and the last one destroys the tag and then
 * releases it to the arena. An untouched read whose root goes is ended in one sweep, which works
 * only because changes and new holders call Touch first.
 */
#include "Engine/Data/Nbt/NbtTag.h"

#include "Engine/Data/Nbt/NbtArena.h"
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

// Names only the nearest container, and only if it has a name: an Int inside the list 'scores'
// gives "unnamed Int tag in 'scores'".
std::string NbtTag::Describe() const {
    std::string text = Name().empty() ? fmt::format("unnamed {} tag", ToString(type)) : fmt::format("tag '{}'", Name());
    if (parent != nullptr && !parent->Name().empty()) {
        text += fmt::format(" in '{}'", parent->Name());
    }
    return text;
}

// Takes what Assign cannot do in place: a name that is already set, or a text over 40 bytes.
// `small` and `heap` share storage, so the old name is released before either is written, and
// `size` is set last because Release zeroes it. The allocation comes before Release, so a failed
// one leaves the old name whole.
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
    // A long new name owns heap memory that was not noted when the tag was read, so the quick
    // sweep must be ruled out first.
    Touch();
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
    // Only a container can be above another tag, so values skip the walk. If A holds B, putting A
    // into B visits B, then A, and throws.
    for (const NbtTag* above = canHoldTags ? &container : nullptr; above != nullptr; above = above->parent) {
        if (above == this) {
            throw NbtError(fmt::format("{} cannot be put inside itself", Describe()));
        }
    }
    parent = &container;
}

// Ends the object without giving back its memory; the caller must still call Release on the arena.
void NbtTag::DestroyRead() {
    switch (type) {
    case NbtTagType::Byte:
    case NbtTagType::Int:
    case NbtTagType::Long:
    case NbtTagType::Float:
        if (!name.OnHeap()) {
            return; // owns nothing: its bytes go with the arena's blocks
        }
        break;
    case NbtTagType::End:
    case NbtTagType::String:
    case NbtTagType::List:
    case NbtTagType::Compound:
        break;
    }
    this->~NbtTag();
}

void NbtTag::Touch() {
    if (arena != nullptr) {
        arena->Touch();
    }
}

void NbtTag::Drop(NbtTag* tag) {
    if (!tag->LetGo()) {
        return;
    }
    // Fetched now because the tag is destroyed before its arena is told.
    NbtArena* memory = tag->arena;
    if (tag == memory->Root() && memory->Pristine()) {
        EndUntouched(tag);
        return;
    }
    tag->DestroyRead();
    memory->Release(1);
}

void NbtTag::EndUntouched(NbtTag* root) {
    // Untouched, every tag of the read sits in the tree under `root`, held by its parent alone, and the child lists
    // lie in the blocks; what owns heap memory was noted when read.
    NbtArena* memory = root->arena;
    for (NbtTag* tag : memory->ToEnd()) {
        if (tag->type == NbtTagType::Compound || tag->type == NbtTagType::List) {
            tag->name.~InlineName(); // its children end here too, not through it
        } else {
            tag->~NbtTag();
        }
    }
    memory->Release(memory->Tags());
}

void NbtTag::LetGoAll(std::span<NbtChild> children) {
    NbtArena* memory = nullptr;
    std::size_t gone = 0; // tags of `memory` destroyed, released together
    for (NbtChild& child : children) {
        NbtTag* tag = child.pointer.get();
        if (tag == nullptr) {
            continue;
        }
        if (!tag->FromRead()) {
            tag->parent = nullptr;
            child.pointer.reset();
            continue;
        }
        // Emptied first, so that the NbtChild's own destructor does not drop the same holder
        // again.
        child.pointer = nullptr;
        if (!tag->LetGo()) {
            tag->parent = nullptr; // held elsewhere too
            continue;
        }
        // Children of arenas A, A, B cause Release(2) on A here and Release(1) on B after the
        // loop.
        if (tag->arena != memory) {
            if (gone > 0) {
                memory->Release(gone);
            }
            memory = tag->arena;
            gone = 0;
        }
        tag->DestroyRead(); // the tags counted in `gone` still hold the arena
        ++gone;
    }
    if (gone > 0) {
        memory->Release(gone);
    }
}

// `tag` must not be null. For a tag of a read the stored pointer owns nothing, so Hold counts this
// child before the argument's own holder goes: a sole holder moved in takes the count from 1 to 2
// and back to 1.
NbtChild::NbtChild(std::shared_ptr<NbtTag> tag) {
    if (tag->FromRead()) {
        tag->Hold();
        pointer = std::shared_ptr<NbtTag>(std::shared_ptr<NbtTag>(), tag.get());
    } else {
        pointer = std::move(tag);
    }
}

std::shared_ptr<NbtTag> NbtChild::Share() const {
    if (!pointer->FromRead()) {
        return pointer;
    }
    // Counts the holder that the deleter made by ShareHeld will drop.
    pointer->Hold();
    return NbtTag::ShareHeld(pointer.get());
}

} // namespace Engine
