#include "Engine/Data/Nbt/NbtReader.h"

#include "Engine/Data/Nbt/NbtError.h"
#include "Engine/Data/Nbt/NbtList.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <fmt/format.h>
#include <memory>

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
        for (std::size_t i = 0; i < Width; ++i) {
            value = (value << 8) | data[position + i];
        }
        position += Width;
        return value;
    }

    std::span<const std::uint8_t> data;
    std::size_t position = 0;
};

// The tags of one read come from a few large blocks instead of a heap block each (the allocator was nearly half
// of a read). Every tag made from them holds the blocks, which go when the last such tag does.
class TagArena {
public:
    TagArena() = default;
    TagArena(const TagArena&) = delete;
    TagArena& operator=(const TagArena&) = delete;

    void* Allocate(std::size_t size, std::size_t alignment) {
        std::size_t pad = (alignment - reinterpret_cast<std::uintptr_t>(next) % alignment) % alignment;
        if (next == nullptr || pad + size > left) {
            std::size_t blockSize = std::max(BlockBytes, size + alignment);
            blocks.push_back(std::unique_ptr<std::byte[]>(new std::byte[blockSize])); // not zeroed: tags fill it
            next = blocks.back().get();
            left = blockSize;
            pad = (alignment - reinterpret_cast<std::uintptr_t>(next) % alignment) % alignment;
        }
        std::byte* at = next + pad;
        next = at + size;
        left -= pad + size;
        return at;
    }

private:
    static constexpr std::size_t BlockBytes = 64 * 1024;
    std::vector<std::unique_ptr<std::byte[]>> blocks;
    std::byte* next = nullptr;
    std::size_t left = 0;
};

template <class T>
struct ArenaAllocator {
    using value_type = T;
    explicit ArenaAllocator(std::shared_ptr<TagArena> from) : arena(std::move(from)) {}
    template <class U>
    ArenaAllocator(const ArenaAllocator<U>& other) : arena(other.arena) {} // NOLINT: rebinding converts
    T* allocate(std::size_t count) { return static_cast<T*>(arena->Allocate(count * sizeof(T), alignof(T))); }
    void deallocate(T*, std::size_t) noexcept {} // the blocks go with the arena
    template <class U>
    bool operator==(const ArenaAllocator<U>& other) const {
        return arena == other.arena;
    }
    std::shared_ptr<TagArena> arena;
};

class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, std::size_t& tagBudget)
        : in(bytes), tagsLeft(tagBudget), pending(Scratch()), tags(std::make_shared<TagArena>()) {}
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;
    ~Parser() {
        for (std::vector<Pending>& level : pending) {
            level.clear();
            if (level.capacity() > KeptPending) {
                level.shrink_to_fit(); // an outsized compound does not pin its buffer for the thread's life
            }
        }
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

    template <class T, class... Args>
    std::shared_ptr<T> Make(Args&&... args) {
        return std::allocate_shared<T>(tags, std::forward<Args>(args)...);
    }

    std::shared_ptr<NbtTag> ReadPayload(NbtTagType type, std::string_view name, std::size_t depth) {
        switch (type) {
        case NbtTagType::Byte:
            return Make<NbtByte>(name, static_cast<std::int8_t>(in.U8()));
        case NbtTagType::Int:
            return Make<NbtInt>(name, static_cast<std::int32_t>(in.U32()));
        case NbtTagType::Long:
            return Make<NbtLong>(name, static_cast<std::int64_t>(in.U64()));
        case NbtTagType::Float:
            return Make<NbtFloat>(name, std::bit_cast<float>(in.U32()));
        case NbtTagType::String: {
            return Make<NbtString>(name, std::string(in.Text("a string")));
        }
        case NbtTagType::List:
        case NbtTagType::Compound:
            if (depth > NbtMaxDepth) {
                in.Fail(fmt::format("compounds and lists nested deeper than {} levels", NbtMaxDepth));
            }
            if (type == NbtTagType::List) {
                return ReadList(name, depth);
            }
            return ReadCompound(name, depth);
        case NbtTagType::End:
            break;
        }
        in.Fail("an End tag where a value belongs");
    }

    std::shared_ptr<NbtCompound> ReadCompound(std::string_view name, std::size_t depth) {
        // Children wait in a buffer kept per level, so the compound gets them in one allocation.
        if (pending.size() <= depth) {
            pending.resize(depth + 1);
        }
        pending[depth].clear();
        for (;;) {
            std::size_t tagAt = in.Offset();
            NbtTagType type = in.TagId("a compound child");
            if (type == NbtTagType::End) {
                break;
            }
            std::string_view childName = in.Text("a tag name");
            TakeTags(1, tagAt);
            std::shared_ptr<NbtTag> child = ReadPayload(type, childName, depth + 1);
            pending[depth].push_back({std::move(child), tagAt});
        }
        auto compound = Make<NbtCompound>(name);
        compound->Reserve(pending[depth].size());
        for (Pending& child : pending[depth]) {
            try {
                compound->Add(std::move(child.tag));
            } catch (const NbtError& error) {
                in.FailAt(child.offset, error.what());
            }
        }
        return compound;
    }

    std::shared_ptr<NbtList> ReadList(std::string_view name, std::size_t depth) {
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
        auto list = Make<NbtList>(name, elementType);
        list->Reserve(elements);
        for (std::size_t i = 0; i < elements; ++i) {
            list->Add(ReadPayload(elementType, {}, depth + 1));
        }
        return list;
    }

private:
    static constexpr std::size_t KeptPending = 4096;

    struct Pending {
        std::shared_ptr<NbtTag> tag;
        std::size_t offset;
    };
    // Kept per thread, so a read allocates no buffers once the first has grown them.
    static std::vector<std::vector<Pending>>& Scratch() {
        thread_local std::vector<std::vector<Pending>> scratch;
        return scratch;
    }

    std::size_t& tagsLeft;
    std::vector<std::vector<Pending>>& pending; // by nesting level
    ArenaAllocator<NbtTag> tags;
};

} // namespace

std::shared_ptr<NbtCompound> NbtReader::ReadRoot(std::span<const std::uint8_t> bytes) {
    std::size_t tagsLeft = NbtMaxTags;
    return ReadRoot(bytes, tagsLeft);
}

std::shared_ptr<NbtCompound> NbtReader::ReadRoot(std::span<const std::uint8_t> bytes, std::size_t& tagsLeft) {
    Parser parser(bytes, tagsLeft);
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
    std::shared_ptr<NbtCompound> root = parser.ReadCompound(name, 1);
    if (in.Left() > 0) {
        in.Fail(fmt::format("{} bytes follow the root compound", in.Left()));
    }
    return root;
}

} // namespace Engine
