#pragma once

#include "Engine/Data/Nbt/NbtTag.h"

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Engine {

/// Named children in insertion order; each name once, no unnamed children. A child replaced
/// through `Set` keeps its position.
class NbtCompound final : public NbtTag {
public:
    static constexpr NbtTagType TypeId = NbtTagType::Compound;

    explicit NbtCompound(std::string_view tagName = {}) : NbtTag(TypeId, tagName) {}
    /// A compound the reader builds: it and its lists of children live in `memory`, which outlives it.
    NbtCompound(ReadKey key, std::string_view tagName, NbtArena* memory);
    ~NbtCompound() override;

    std::size_t Count() const { return children.size(); }
    /// The children in insertion order; `Share` one to keep it beyond this compound's hold.
    std::span<const NbtChild> Children() const { return children; }
    bool Contains(std::string_view childName) const { return Locate(childName).position != Missing; }

    /// The child of that name, or null.
    std::shared_ptr<NbtTag> Get(std::string_view childName) const;
    /// The child as kind `T`, or null when there is none; NbtError when it is of another kind.
    template <class T>
    std::shared_ptr<T> Get(std::string_view childName) const {
        std::shared_ptr<NbtTag> child = Get(childName);
        if (child) {
            child->As<T>();
        }
        return std::static_pointer_cast<T>(std::move(child));
    }

    /// Appends `tag`. NbtError when it is unnamed, its name is taken, or it sits in a compound or list.
    void Add(std::shared_ptr<NbtTag> tag);
    /// Puts `tag` in place of the child of its name, which keeps its position, or appends it.
    void Set(std::shared_ptr<NbtTag> tag);
    /// Removes the child of that name; false when there is none.
    bool Remove(std::string_view childName);
    /// Makes room for `count` children, so adding that many allocates nothing more.
    void Reserve(std::size_t count);

    /// The value of the child of kind `T`, or none when it is missing; NbtError when it is of another kind.
    template <class T>
    std::optional<typename T::ValueType> GetValue(std::string_view childName) const {
        const NbtTag* child = Find(childName);
        if (child == nullptr) {
            return std::nullopt;
        }
        return child->As<T>().Value();
    }
    /// Changes the child of kind `T` in place, or adds one; NbtError when the child is of another kind.
    template <class T>
    void SetValue(std::string_view childName, typename T::ValueType value) {
        if (NbtTag* child = Find(childName)) {
            child->As<T>().SetValue(std::move(value));
        } else {
            Add(std::make_shared<T>(childName, std::move(value)));
        }
    }

    std::int8_t GetByte(std::string_view childName, std::int8_t fallback = 0) const {
        return GetValue<NbtByte>(childName).value_or(fallback);
    }
    std::int32_t GetInt(std::string_view childName, std::int32_t fallback = 0) const {
        return GetValue<NbtInt>(childName).value_or(fallback);
    }
    std::int64_t GetLong(std::string_view childName, std::int64_t fallback = 0) const {
        return GetValue<NbtLong>(childName).value_or(fallback);
    }
    float GetFloat(std::string_view childName, float fallback = 0) const {
        return GetValue<NbtFloat>(childName).value_or(fallback);
    }
    std::optional<std::string> GetString(std::string_view childName) const { return GetValue<NbtString>(childName); }

    void SetByte(std::string_view childName, std::int8_t value) { SetValue<NbtByte>(childName, value); }
    void SetInt(std::string_view childName, std::int32_t value) { SetValue<NbtInt>(childName, value); }
    void SetLong(std::string_view childName, std::int64_t value) { SetValue<NbtLong>(childName, value); }
    void SetFloat(std::string_view childName, float value) { SetValue<NbtFloat>(childName, value); }
    void SetString(std::string_view childName, std::string value) { SetValue<NbtString>(childName, std::move(value)); }

private:
    friend class NbtParser;
    static constexpr std::size_t Missing = static_cast<std::size_t>(-1);
    // Small compounds are scanned; bigger ones (a map's routes, the fleet) keep a name index.
    static constexpr std::size_t ScanLimit = 8;

    struct Lookup {
        std::size_t position; // of the child of that name, or Missing
        std::size_t slot;     // where probing for it ended, when the compound is indexed
    };
    Lookup Locate(std::string_view childName) const;
    /// The child of that name, or null; held by this compound.
    NbtTag* Find(std::string_view childName) const {
        std::size_t position = Locate(childName).position;
        return position == Missing ? nullptr : children[position].get();
    }
    void CheckNamed(const NbtTag& tag) const;
    void Index(std::size_t position);
    void RebuildIndex(std::size_t room);
    /// Indexes the names of tags just read for this empty compound, checking them once for the whole compound
    /// in their order: the position of the first named like an earlier one, or Missing. Adopts none of them.
    std::size_t IndexRead(std::span<NbtTag* const> tags);

    std::pmr::vector<NbtChild> children;
    // Open addressing by name: each used slot holds a child's position + 1, 0 marks a free slot.
    // Empty while the compound is small; otherwise a power of two, at least twice the children.
    std::pmr::vector<std::uint32_t> slots;
};

} // namespace Engine
