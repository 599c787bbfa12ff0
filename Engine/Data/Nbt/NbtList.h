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
    /// A list the reader builds: its elements' list lives in `memory`, which outlives it.
    NbtList(ReadKey, std::string_view tagName, NbtTagType elements, std::pmr::memory_resource* memory)
        : NbtTag(TypeId, tagName), elementType(elements), elements(memory) {}
    ~NbtList() override;

    NbtTagType ElementType() const { return elementType; }
    std::size_t Count() const { return elements.size(); }
    std::span<const std::shared_ptr<NbtTag>> Elements() const { return elements; }

    /// The element at `position`; NbtError when it is out of range.
    const std::shared_ptr<NbtTag>& At(std::size_t position) const;
    /// The element at `position` as kind `T`; NbtError when out of range or of another kind.
    template <class T>
    std::shared_ptr<T> Get(std::size_t position) const {
        const std::shared_ptr<NbtTag>& element = At(position);
        element->As<T>();
        return std::static_pointer_cast<T>(element);
    }

    /// Appends `tag`. NbtError when it is named, of another kind than the list's, or sits in a compound or list.
    void Add(std::shared_ptr<NbtTag> tag);
    /// Removes the element at `position`; NbtError when it is out of range.
    void RemoveAt(std::size_t position);
    /// Makes room for `count` elements, so adding that many allocates nothing more.
    void Reserve(std::size_t count) { elements.reserve(count); }

private:
    friend class NbtParser;
    NbtTagType elementType;
    std::pmr::vector<std::shared_ptr<NbtTag>> elements;
};

} // namespace Engine
