/*
 * Keeps one 32-bit row per layer, where bit B of row A says whether the two collide.
 */
#include "Engine/Physics/CollisionMatrix.h"

#include "Engine/Core/EngineError.h"

#include <fmt/format.h>

namespace Engine {

CollisionMatrix::CollisionMatrix() {
    rows.fill(~std::uint32_t{0});
}

// Must run before a layer is used as an index or a shift count, where a value out of range would
// be undefined behaviour.
void CollisionMatrix::CheckLayer(int layer) {
    if (layer < 0 || layer >= LayerCount) {
        throw EngineError(fmt::format("Physics layer {} does not exist; layers are 0 to {}", layer, LayerCount - 1));
    }
}

bool CollisionMatrix::Collides(int layerA, int layerB) const {
    CheckLayer(layerA);
    CheckLayer(layerB);
    return (rows[layerA] >> layerB) & 1u;
}

void CollisionMatrix::SetCollides(int layerA, int layerB, bool collide) {
    CheckLayer(layerA);
    CheckLayer(layerB);
    // Both rows are written to keep the matrix symmetric: parting layers 3 and 5 clears bit 5 of
    // row 3 and bit 3 of row 5.
    auto set = [collide](std::uint32_t& row, int bit) { row = collide ? (row | (1u << bit)) : (row & ~(1u << bit)); };
    set(rows[layerA], layerB);
    set(rows[layerB], layerA);
}

LayerMask CollisionMatrix::Mask(int layer) const {
    CheckLayer(layer);
    return LayerMask(rows[layer]);
}

} // namespace Engine
