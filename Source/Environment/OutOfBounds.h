#pragma once

#include "Engine/Core/Bounds.h"
#include "Engine/Core/Vec3.h"
#include "Ovreline/Core/Actor.h"

namespace Source::Environment {

/// The playable range of a flight ("Level Bounds"), measured once over the terrain strip: the outer edge is the
/// outermost terrain pivots, the playable range lies a margin inside it. The aircraft leaving the range fades the
/// screen by how far into the margin it is.
class OutOfBounds : public Ovreline::Core::Actor {
public:
    Engine::Bounds bounds;
    float outOfBoundsDistance = 0; ///< metres between the playable range and the outer edge

    /// Over every object tagged "Terrain": x from the smallest to the largest pivot, y within +-maxAltitude, z
    /// within +-30; the margin is terrainScale * 80.
    void CalculateBounds(float maxAltitude, float terrainScale);

    const Engine::Bounds& Bounds() const { return bounds; }
    const Engine::Bounds& AbsoluteBounds() const { return absoluteBounds; }
    void SetAbsoluteBounds(const Engine::Bounds& value) { absoluteBounds = value; }

    /// Inside the playable range, edges included; with `ignoreY` at any altitude.
    bool IsInBounds(Engine::Vec3 position, bool ignoreY) const { return IsInBounds(bounds, position, ignoreY); }
    /// The same test against any playable range.
    static bool IsInBounds(const Engine::Bounds& range, Engine::Vec3 position, bool ignoreY);
    /// How far x lies outside the playable range, in margins, 0..1.
    float GetOutOfBoundsFraction(Engine::Vec3 position) const;
    /// How far x lies outside the playable range, in metres (0 inside).
    float GetOutOfBoundsDistance(Engine::Vec3 position) const;

private:
    Engine::Bounds absoluteBounds;
};

} // namespace Source::Environment
