#include "Engine/Data/Nbt/NbtReader.h"

#include "Engine/Data/Nbt/NbtArena.h"
#include "Engine/Data/Nbt/NbtError.h"
#include "Engine/Data/Nbt/NbtList.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fmt/format.h>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {
namespace {

// The fewest payload bytes a tag of each kind takes, so a count can be checked against the bytes left.
std::size_t SmallestPayload(NbtTagType type) {
    switch (type) {
    case NbtTagType::End:
        return 0;
    case NbtTagType::Byte:
    case NbtTagType::Compound:
        return 1;
    case NbtTagType::String:
        return 2;
    case NbtTagType::Int:
    case NbtTagType::Float:
        return 4;
    case NbtTagType::List:
        return 5;
    case NbtTagType::Long:
        return 8;
    }
    return 0;
}

bool IsKnown(std::uint8_t id) {
    switch (static_cast<NbtTagType>(id)) {
    case NbtTagType::End:
    case NbtTagType::Byte:
    case NbtTagType::Int:
    case NbtTagType::Long:
    case NbtTagType::Float:
    case NbtTagType::String:
    case NbtTagType::List:
    case NbtTagType::Compound:
        return true;
    }
    return false;
}

class Input {
public:
    explicit Input(std::span<const std::uint8_t> bytes) : data(bytes) {}

    std::size_t Offset() const { return position; }
    std::size_t Left() const { return data.size() - position; }

    [[noreturn]] void Fail(const std::string& message) const { throw NbtError(message, position); }
    [[noreturn]] void FailAt(std::size_t at, const std::string& message) const { throw NbtError(message, at); }

    std::uint8_t U8() { return static_cast<std::uint8_t>(Get<1>()); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Get<2>()); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Get<4>()); }
    std::uint64_t U64() { return Get<8>(); }

    NbtTagType TagId(const char* what) {
        std::size_t at = position;
        Need(1, what);
        std::uint8_t id = U8();
        if (!IsKnown(id)) {
            FailAt(at, fmt::format("unknown tag id {} for {}", id, what));
        }
        return static_cast<NbtTagType>(id);
    }

    /// A view into the data, which outlives the parse.
    std::string_view Text(const char* what) {
        Need(2, what);
        std::size_t length = U16();
        Need(length, what);
        const char* at = reinterpret_cast<const char*>(data.data() + position);
        position += length;
        return {at, length};
    }

    void Need(std::size_t count, const char* what) const {
        if (count > Left()) {
            Fail(fmt::format("{} needs {} bytes, but only {} are left", what, count, Left()));
        }
    }

private:
    template <std::size_t Width>
    std::uint64_t Get() {
        Need(Width, "a number");
        std::uint64_t value = 0;
        if constexpr (Width == 1) {
            value = data[position];
        } else if constexpr (Width == 2) {
            std::uint16_t raw;
            std::memcpy(&raw, data.data() + position, 2);
            value = __builtin_bswap16(raw);
        } else if constexpr (Width == 4) {
            std::uint32_t raw;
            std::memcpy(&raw, data.data() + position, 4);
            value = __builtin_bswap32(raw);
        } else {
            static_assert(Width == 8);
            std::memcpy(&value, data.data() + position, 8);
            value = __builtin_bswap64(value);
        }
        position += Width;
        return value;
    }

    std::span<const std::uint8_t> data;
    std::size_t position = 0;
};

} // namespace

class NbtParser {
public:
    NbtParser(std::span<const std::uint8_t> bytes, std::size_t& tagBudget)
        : in(bytes), tagsLeft(tagBudget), levels(Scratch()), arena(new NbtArena) {}
    NbtParser(const NbtParser&) = delete;
    NbtParser& operator=(const NbtParser&) = delete;
    ~NbtParser() {
        for (Level& level : levels) {
            for (NbtTag* pending : level.tags) { // read before a failure, held by no compound yet
                NbtTag::Drop(pending);
            }
            level.tags.clear();
            level.offsets.clear();
            if (level.tags.capacity() > KeptPending) {
                // an outsized compound does not pin its buffers for the thread's life
                level.tags.shrink_to_fit();
                level.offsets.shrink_to_fit();
            }
        }
        arena->ParserDone();
    }

    Input in;

    /// Takes `count` tags from the budget, or fails before anything is built for them.
    void TakeTags(std::size_t count, std::size_t at) {
        if (count > tagsLeft) {
            tagsLeft = 0;
            in.FailAt(at, fmt::format("more tags than a save holds (at most {} in one file)", NbtMaxTags));
        }
        tagsLeft -= count;
    }

    /// A tag of this read, held by the caller.
    template <class T, class... Args>
    T* Make(std::string_view name, Args&&... args) {
        const bool ownsHeap = std::is_same_v<T, NbtString> || name.size() > NbtTag::InlineName::Inline;
        if (ownsHeap) {
            arena->RoomToEnd();
        }
        T* tag =
            new (arena->Allocate(sizeof(T), alignof(T))) T(NbtTag::ReadKey(), name, std::forward<Args>(args)..., arena);
        arena->Made();
        if (ownsHeap) {
            arena->MustEnd(tag);
        }
        return tag;
    }

    /// Holds a tag being built, letting go of it if the read fails before it is handed on.
    template <class T>
    class Building {
    public:
        explicit Building(T* built) : tag(built) {}
        Building(const Building&) = delete;
        Building& operator=(const Building&) = delete;
        ~Building() {
            if (tag != nullptr) {
                NbtTag::Drop(tag);
            }
        }
        T* operator->() const { return tag; }
        T* Release() { return std::exchange(tag, nullptr); }

    private:
        T* tag;
    };

    /// The root read whole, as the caller's shared_ptr.
    std::shared_ptr<NbtCompound> Hand(Building<NbtCompound>& root) {
        NbtCompound* tag = root.Release();
        arena->SetRoot(tag);
        return std::shared_ptr<NbtCompound>(
            tag, [](NbtCompound* held) { NbtTag::Drop(held); }, NbtArenaAllocator<NbtCompound>(arena));
    }

    [[gnu::always_inline]] NbtTag* ReadPayload(NbtTagType type, std::string_view name, std::size_t depth) {
        if (type == NbtTagType::List || type == NbtTagType::Compound) {
            return ReadContainer(type, name, depth);
        }
        return ReadValue(type, name);
    }

    // Inlined into the loops over children and elements: a call per tag cost more than most values take to read.
    [[gnu::always_inline]] NbtTag* ReadValue(NbtTagType type, std::string_view name) {
        switch (type) {
        case NbtTagType::Byte:
            return Make<NbtByte>(name, static_cast<std::int8_t>(in.U8()));
        case NbtTagType::Int:
            return Make<NbtInt>(name, static_cast<std::int32_t>(in.U32()));
        case NbtTagType::Long:
            return Make<NbtLong>(name, static_cast<std::int64_t>(in.U64()));
        case NbtTagType::Float:
            return Make<NbtFloat>(name, std::bit_cast<float>(in.U32()));
        case NbtTagType::String:
            return Make<NbtString>(name, std::string(in.Text("a string")));
        case NbtTagType::List:
        case NbtTagType::Compound:
        case NbtTagType::End:
            break;
        }
        in.Fail("an End tag where a value belongs");
    }

    NbtTag* ReadContainer(NbtTagType type, std::string_view name, std::size_t depth) {
        if (depth > NbtMaxDepth) {
            in.Fail(fmt::format("compounds and lists nested deeper than {} levels", NbtMaxDepth));
        }
        if (type == NbtTagType::List) {
            return ReadList(name, depth);
        }
        return ReadCompound(name, depth);
    }

    NbtCompound* ReadCompound(std::string_view name, std::size_t depth) {
        // Children wait in buffers kept per level, so the compound gets them in one allocation.
        if (levels.size() <= depth) {
            levels.resize(depth + 1);
        }
        std::size_t firstUnnamed = Missing;
        for (;;) {
            std::size_t tagAt = in.Offset();
            NbtTagType type = in.TagId("a compound child");
            if (type == NbtTagType::End) {
                break;
            }
            std::string_view childName = in.Text("a tag name");
            TakeTags(1, tagAt);
            NbtTag* child = ReadPayload(type, childName, depth + 1);
            Level& level = levels[depth]; // deeper reads may have moved the levels
            if (childName.empty() && firstUnnamed == Missing) {
                firstUnnamed = level.tags.size();
            }
            Pend(level, child, tagAt);
        }
        Level& level = levels[depth];
        Building<NbtCompound> compound(Make<NbtCompound>(name));
        // Names are checked in the order the children came, so the first bad child is the one reported.
        std::span<NbtTag* const> named(level.tags.data(), std::min(firstUnnamed, level.tags.size()));
        std::size_t duplicate = compound->IndexRead(named);
        if (duplicate != Missing) {
            in.FailAt(level.offsets[duplicate],
                      fmt::format("Compound '{}' already holds a tag named '{}'; use Set to replace it", name,
                                  level.tags[duplicate]->Name()));
        }
        if (firstUnnamed != Missing) {
            in.FailAt(level.offsets[firstUnnamed],
                      fmt::format("{} cannot go into compound '{}': children of a compound need a name",
                                  level.tags[firstUnnamed]->Describe(), name));
        }
        compound->children.reserve(level.tags.size());
        for (NbtTag* child : level.tags) {
            child->parent = compound.operator->();
            compound->children.push_back(NbtChild(NbtChild::Adopting(), child));
        }
        level.tags.clear();
        level.offsets.clear();
        return compound.Release();
    }

    NbtList* ReadList(std::string_view name, std::size_t depth) {
        NbtTagType elementType = in.TagId("list elements");
        std::size_t countAt = in.Offset();
        auto count = static_cast<std::int32_t>(in.U32());
        if (count < 0) {
            in.FailAt(countAt, fmt::format("negative list length {}", count));
        }
        if (elementType == NbtTagType::End && count > 0) {
            in.FailAt(countAt, fmt::format("list of End tags with {} elements", count));
        }
        auto elements = static_cast<std::size_t>(count);
        if (elements * SmallestPayload(elementType) > in.Left()) {
            in.FailAt(countAt, fmt::format("list of {} {} tags needs at least {} bytes, but only {} are left", elements,
                                           ToString(elementType), elements * SmallestPayload(elementType), in.Left()));
        }
        TakeTags(elements, countAt); // before the room for them is made
        Building<NbtList> list(Make<NbtList>(name, elementType));
        list->elements.reserve(elements);
        for (std::size_t i = 0; i < elements; ++i) {
            // Fresh, unnamed and of the list's kind: nothing for Add to check. Room was made, so nothing throws
            // between reading the element and the list holding it.
            NbtTag* element = ReadPayload(elementType, {}, depth + 1);
            element->parent = list.operator->();
            list->elements.push_back(NbtChild(NbtChild::Adopting(), element));
        }
        return list.Release();
    }

private:
    static constexpr std::size_t KeptPending = 4096;
    static constexpr std::size_t Missing = static_cast<std::size_t>(-1);

    struct Level {
        std::vector<NbtTag*> tags;        // read, held by the parser until their compound adopts them
        std::vector<std::size_t> offsets; // where each tag starts, for errors
    };
    // Kept per thread, so a read allocates no buffers once the first has grown them.
    static std::vector<Level>& Scratch() {
        thread_local std::vector<Level> scratch;
        return scratch;
    }

    static void Pend(Level& level, NbtTag* tag, std::size_t offset) {
        try {
            level.tags.push_back(tag);
        } catch (...) {
            NbtTag::Drop(tag);
            throw;
        }
        level.offsets.push_back(offset); // a failure here leaves the tag pending, dropped with the parser
    }

    std::size_t& tagsLeft;
    std::vector<Level>& levels; // by nesting level
    NbtArena* arena;
};

std::shared_ptr<NbtCompound> NbtReader::ReadRoot(std::span<const std::uint8_t> bytes) {
    std::size_t tagsLeft = NbtMaxTags;
    return ReadRoot(bytes, tagsLeft);
}

std::shared_ptr<NbtCompound> NbtReader::ReadRoot(std::span<const std::uint8_t> bytes, std::size_t& tagsLeft) {
    NbtParser parser(bytes, tagsLeft);
    Input& in = parser.in;
    if (bytes.empty()) {
        in.Fail("no data");
    }
    parser.TakeTags(1, 0);
    NbtTagType type = in.TagId("the root tag");
    if (type != NbtTagType::Compound) {
        in.FailAt(0, fmt::format("the root tag is of kind {}, not a compound", ToString(type)));
    }
    std::string_view name = in.Text("the root name");
    NbtParser::Building<NbtCompound> root(parser.ReadCompound(name, 1));
    if (in.Left() > 0) {
        in.Fail(fmt::format("{} bytes follow the root compound", in.Left()));
    }
    return parser.Hand(root);
}

} // namespace Engine
