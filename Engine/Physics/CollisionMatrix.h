#pragma once

#include "Engine/Scene/Layers.h"

#include <array>
#include <cstdint>

namespace Engine {

/// Which of the 32 layers collide with which. Symmetric; every pair collides until told otherwise.
/// It governs contacts and trigger overlaps alike; queries choose their layers with a mask instead.
class CollisionMatrix {
public:
    static constexpr int LayerCount = Layers::Count;

    CollisionMatrix();
    /// Throws EngineError for a layer outside 0..31.
    bool Collides(int layerA, int layerB) const;
    void SetCollides(int layerA, int layerB, bool collide);
    /// The layers `layer` collides with.
    LayerMask Mask(int layer) const;

    static void CheckLayer(int layer);

private:
    std::array<std::uint32_t, LayerCount> rows{};
};

} // namespace Engine
