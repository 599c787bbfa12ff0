#pragma once

#include "Engine/Data/Nbt/NbtTag.h"

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <span>
#include <vector>

namespace Engine {

/// Unnamed elements of one kind, in order. An empty list of kind End takes the kind of its first element.
class NbtList final : public NbtTag {
public:
    static constexpr NbtTagType TypeId = NbtTagType::List;

    explicit NbtList(std::string_view tagName = {}, NbtTagType elements = NbtTagType::End)
        : NbtTag(TypeId, tagName), elementType(elements) {}
    /// A list the reader builds: it and its elements' list live in `memory`, which outlives it.
    NbtList(ReadKey key, std::string_view tagName, NbtTagType elements, NbtArena* memory);
    ~NbtList() override;

    NbtTagType ElementType() const { return elementType; }
    std::size_t Count() const { return elements.size(); }
    /// The elements in order; `Share` one to keep it beyond this list's hold.
    std::span<const NbtChild> Elements() const { return elements; }

    /// The element at `position`; NbtError when it is out of range.
    std::shared_ptr<NbtTag> At(std::size_t position) const { return Element(position).Share(); }
    /// The element at `position` as kind `T`; NbtError when out of range or of another kind.
    template <class T>
    std::shared_ptr<T> Get(std::size_t position) const {
        const NbtChild& element = Element(position);
        element->As<T>();
        return std::static_pointer_cast<T>(element.Share());
    }

    /// Appends `tag`. NbtError when it is named, of another kind than the list's, or sits in a compound or list.
    void Add(std::shared_ptr<NbtTag> tag);
    /// Removes the element at `position`; NbtError when it is out of range.
    void RemoveAt(std::size_t position);
    /// Makes room for `count` elements, so adding that many allocates nothing more.
    void Reserve(std::size_t count) {
        Touch();
        elements.reserve(count);
    }

private:
    friend class NbtParser;
    const NbtChild& Element(std::size_t position) const;

    NbtTagType elementType;
    std::pmr::vector<NbtChild> elements;
};

} // namespace Engine
