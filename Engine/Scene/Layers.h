#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

/// The 32 named layers of the project (0 "Default"). Names are project settings: set once at start-up.
class Layers {
public:
    static constexpr int Count = 32;
    /// The layer of that name, -1 when none has it.
    static int NameToLayer(std::string_view name);
    /// The layer's name, "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    /// Throws EngineError for an index outside 0..31.
    static void SetName(int layer, std::string name);
    /// Back to only "Default" on layer 0 (tests).
    static void Reset();
};

/// A set of layers as bits (bit n = layer n).
struct LayerMask {
    std::uint32_t bits = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t value) : bits(value) {}
    static constexpr LayerMask All() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask None() { return LayerMask(0); }
    static constexpr LayerMask Of(int layer) {
        return layer >= 0 && layer < Layers::Count ? LayerMask(1u << layer) : LayerMask();
    }
    /// The mask of the named layers; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static LayerMask GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }

    constexpr bool Contains(int layer) const { return layer >= 0 && layer < Layers::Count && (bits >> layer) & 1u; }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(bits | o.bits); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(bits & o.bits); }
    constexpr LayerMask operator~() const { return LayerMask(~bits); }
    constexpr bool operator==(const LayerMask&) const = default;
};

} // namespace Engine
