#pragma once

#include "Engine/Data/Nbt/ShortCopy.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine {

/// The tag ids of the NBT format that the game uses; other ids are rejected when read.
enum class NbtTagType : std::uint8_t {
    End = 0,
    Byte = 1,
    Int = 3,
    Long = 4,
    Float = 5,
    String = 8,
    List = 9,
    Compound = 10
};

/// The deepest nesting of compounds and lists that is read or written (the root compound is level 1).
inline constexpr std::size_t NbtMaxDepth = 512;

/// The most tags one read builds: a save far into the game holds some ten thousand. Each tag takes some hundred
/// bytes in memory, so this bounds what planted bytes can make the reader allocate to a few tens of megabytes.
inline constexpr std::size_t NbtMaxTags = 200'000;

class NbtArena;
class NbtChild;
class NbtParser;

/// "End", "Byte", "Int", "Long", "Float", "String", "List", "Compound"; "Unknown" for any other value.
std::string_view ToString(NbtTagType type);

/// One NBT tag, shared by reference (`std::shared_ptr`). A tag sits in at most one compound or list
/// at a time (its parent), which keeps it alive as long as it holds it. Names and strings are plain UTF-8, not the
/// modified UTF-8 of some NBT writers (a character beyond the basic plane is its four bytes); their bytes are kept and
/// written as they are.
class NbtTag {
public:
    virtual ~NbtTag() = default;
    NbtTag(const NbtTag&) = delete;
    NbtTag& operator=(const NbtTag&) = delete;

    NbtTagType Type() const { return type; }
    /// Empty for an unnamed tag (list elements, a compound not yet named).
    std::string_view Name() const { return name.View(); }
    /// Renames a free tag; NbtError while it sits in a compound or list (remove it there first).
    void SetName(std::string_view newName);
    /// The compound or list holding this tag, or null. Not owning; cleared when the parent lets go or dies.
    const NbtTag* Parent() const { return parent; }

    template <class T>
    bool Is() const {
        return type == T::TypeId;
    }
    /// This tag as kind `T`; NbtError naming the tag and both kinds when it is of another kind.
    template <class T>
    T& As() {
        if (!Is<T>()) {
            ThrowWrongKind(T::TypeId);
        }
        return static_cast<T&>(*this);
    }
    template <class T>
    const T& As() const {
        return const_cast<NbtTag*>(this)->As<T>();
    }

    /// "tag 'day' in 'playerData'": how errors name a tag.
    std::string Describe() const;

    /// Opens the constructors only the reader may use.
    class ReadKey {
        friend class NbtParser;
        ReadKey() = default;
    };

protected:
    NbtTag(NbtTagType tagType, std::string_view tagName) : type(tagType), name(tagName) {}
    /// A tag of a read, held by the one who built it.
    NbtTag(ReadKey, NbtTagType tagType, std::string_view tagName, NbtArena* memory)
        : type(tagType), holders(1), arena(memory), name(tagName) {}
    /// Notes a change to a tag of a read (see NbtArena::Touch); nothing for other tags.
    void Touch();

private:
    friend class NbtChild;
    friend class NbtCompound;
    friend class NbtList;
    friend class NbtParser;
    [[noreturn]] void ThrowWrongKind(NbtTagType wanted) const;
    /// Makes `container` this tag's parent; NbtError when it already has one or would hold itself.
    void AttachTo(NbtTag& container);

    // A tag of a read counts its holders itself (its compound or list, and each shared_ptr handed out), and its
    // memory is the read's: reading a save and letting it go then cost no control block and no heap block per tag.
    bool FromRead() const { return arena != nullptr; }
    /// One more holder of a tag of a read.
    void Hold() {
        Touch();
        holders.fetch_add(1, std::memory_order_relaxed);
    }

    /// True when the holder letting go was the last one; the tag must then be destroyed (`DestroyRead`).
    bool LetGo() {
        // The last holder is alone with the tag: no other can add or drop one, so a load spares the atomic write.
        return holders.load(std::memory_order_acquire) == 1 || holders.fetch_sub(1, std::memory_order_acq_rel) == 1;
    }
    /// Ends a tag of a read; its memory stays with the arena, which the caller releases it to.
    void DestroyRead();
    /// Ends every tag of the read of `root`, which is let go untouched.
    static void EndUntouched(NbtTag* root);
    /// One holder of a tag of a read less, destroying it with the last.
    static void Drop(NbtTag* tag);
    /// A shared_ptr holding a tag of a read; takes over a holder the caller counted.
    template <class T>
    static std::shared_ptr<T> ShareHeld(T* tag) {
        return std::shared_ptr<T>(tag, [](T* held) { Drop(held); });
    }
    /// Lets go of the children of a compound or list being destroyed, one arena release for those of one read.
    static void LetGoAll(std::span<NbtChild> children);

    // Names of up to 40 bytes (every key the game writes, a route's guid) live inside the tag, saving
    // reading a save an allocation per tag; longer ones go to the heap.
    class InlineName {
    public:
        explicit InlineName(std::string_view text) { Assign(text); }
        ~InlineName() { Release(); }
        InlineName(const InlineName&) = delete;
        InlineName& operator=(const InlineName&) = delete;

        std::string_view View() const { return {size <= Inline ? small : heap, size}; }
        bool OnHeap() const { return size > Inline; }
        void Assign(std::string_view text) {
            if (size == 0 && text.size() <= Inline) {
                CopyShort(small, text.data(), text.size());
                size = text.size();
            } else {
                AssignSlow(text);
            }
        }

        static constexpr std::size_t Inline = 40;

    private:
        void AssignSlow(std::string_view text);
        void Release() {
            if (size > Inline) {
                ReleaseHeap();
            }
            size = 0;
        }
        void ReleaseHeap();

        std::size_t size = 0;
        union {
            char small[Inline];
            char* heap;
        };
    };

    NbtTagType type;
    std::atomic<std::uint32_t> holders{0}; // a tag of a read only
    NbtArena* arena = nullptr;             // the read's, or null for a tag made with `std::make_shared`
    InlineName name;
    NbtTag* parent = nullptr;
};

/// How a compound or list holds a child: a tag made with `std::make_shared` by its shared_ptr, a tag of a read
/// by the count the tag keeps. `Share` gives a shared_ptr that keeps the child alive after its parent lets go.
class NbtChild {
public:
    explicit NbtChild(std::shared_ptr<NbtTag> tag);
    NbtChild(NbtChild&& other) noexcept = default;
    NbtChild& operator=(NbtChild&& other) noexcept {
        if (this != &other) {
            LetGo();
            pointer = std::move(other.pointer);
        }
        return *this;
    }
    ~NbtChild() { LetGo(); }

    NbtTag* get() const { return pointer.get(); }
    NbtTag& operator*() const { return *pointer; }
    NbtTag* operator->() const { return pointer.get(); }
    std::shared_ptr<NbtTag> Share() const;

private:
    friend class NbtTag;
    friend class NbtParser;
    struct Adopting {};
    // A tag of a read, its holder count already counting this one; the pointer owns nothing.
    NbtChild(Adopting, NbtTag* tag) noexcept : pointer(std::shared_ptr<NbtTag>(), tag) {}
    void LetGo() noexcept {
        if (pointer && pointer->FromRead()) {
            NbtTag::Drop(pointer.get());
        }
        pointer.reset();
    }

    std::shared_ptr<NbtTag> pointer;
};

/// A tag holding one value: byte, int, long, float or string.
template <class T, NbtTagType Kind>
class NbtValueTag final : public NbtTag {
public:
    using ValueType = T;
    static constexpr NbtTagType TypeId = Kind;

    explicit NbtValueTag(std::string_view tagName = {}, T initial = {})
        : NbtTag(Kind, tagName), value(std::move(initial)) {}
    NbtValueTag(ReadKey key, std::string_view tagName, T initial, NbtArena* memory)
        : NbtTag(key, Kind, tagName, memory), value(std::move(initial)) {}

    const T& Value() const { return value; }
    void SetValue(T newValue) {
        if constexpr (std::is_same_v<T, std::string>) {
            Touch(); // the new value may own heap memory
        }
        value = std::move(newValue);
    }

private:
    T value;
};

using NbtByte = NbtValueTag<std::int8_t, NbtTagType::Byte>;
using NbtInt = NbtValueTag<std::int32_t, NbtTagType::Int>;
using NbtLong = NbtValueTag<std::int64_t, NbtTagType::Long>;
using NbtFloat = NbtValueTag<float, NbtTagType::Float>;
using NbtString = NbtValueTag<std::string, NbtTagType::String>;

} // namespace Engine
