#pragma once

#include "Engine/Data/Nbt/ShortCopy.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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

class NbtParser;

/// "End", "Byte", "Int", "Long", "Float", "String", "List", "Compound"; "Unknown" for any other value.
std::string_view ToString(NbtTagType type);

/// One NBT tag, shared by reference (`std::shared_ptr`). A tag sits in at most one compound or list
/// at a time (its parent). Names and strings are plain UTF-8, not the modified UTF-8 of some NBT writers
/// (a character beyond the basic plane is its four bytes); their bytes are kept and written as they are.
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

private:
    friend class NbtCompound;
    friend class NbtList;
    friend class NbtParser;
    [[noreturn]] void ThrowWrongKind(NbtTagType wanted) const;
    /// Makes `container` this tag's parent; NbtError when it already has one or would hold itself.
    void AttachTo(NbtTag& container);

    // Names of up to 40 bytes (every key the game writes, a route's guid) live inside the tag, saving
    // reading a save an allocation per tag; longer ones go to the heap.
    class InlineName {
    public:
        explicit InlineName(std::string_view text) { Assign(text); }
        ~InlineName() { Release(); }
        InlineName(const InlineName&) = delete;
        InlineName& operator=(const InlineName&) = delete;

        std::string_view View() const { return {size <= Inline ? small : heap, size}; }
        void Assign(std::string_view text) {
            if (size == 0 && text.size() <= Inline) {
                CopyShort(small, text.data(), text.size());
                size = text.size();
            } else {
                AssignSlow(text);
            }
        }

    private:
        static constexpr std::size_t Inline = 40;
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
    InlineName name;
    NbtTag* parent = nullptr;
};

/// A tag holding one value: byte, int, long, float or string.
template <class T, NbtTagType Kind>
class NbtValueTag final : public NbtTag {
public:
    using ValueType = T;
    static constexpr NbtTagType TypeId = Kind;

    explicit NbtValueTag(std::string_view tagName = {}, T initial = {})
        : NbtTag(Kind, tagName), value(std::move(initial)) {}

    const T& Value() const { return value; }
    void SetValue(T newValue) { value = std::move(newValue); }

private:
    T value;
};

using NbtByte = NbtValueTag<std::int8_t, NbtTagType::Byte>;
using NbtInt = NbtValueTag<std::int32_t, NbtTagType::Int>;
using NbtLong = NbtValueTag<std::int64_t, NbtTagType::Long>;
using NbtFloat = NbtValueTag<float, NbtTagType::Float>;
using NbtString = NbtValueTag<std::string, NbtTagType::String>;

} // namespace Engine
