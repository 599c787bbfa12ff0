/*
 * Measures the terrain strip and then tells whether, and how far along x, a position has left the
 * playable range. CalculateBounds has to run before the queries on the flight's own range, as they
 * read the bounds and margin it stores.
 */
#include "Source/Environment/OutOfBounds.h"

#include "Engine/Scene/SceneManager.h"

#include <algorithm>
#include <limits>

namespace Source::Environment {

void OutOfBounds::CalculateBounds(float maxAltitude, float terrainScale) {
    // The limits start inverted so that the first pivot sets both of them.
    float minX = std::numeric_limits<float>::infinity();
    float maxX = -std::numeric_limits<float>::infinity();
    for (const auto& terrain : Engine::SceneManager::FindAllWithTag("Terrain")) {
        const float x = terrain->GetPosition().x;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
    }
    // With scale 1 and pivots from 0 to 1000 the margin is 80: the absolute range stays 0 to 1000
    // and the playable one is 80 to 920.
    outOfBoundsDistance = terrainScale * 80;
    absoluteBounds = Engine::Bounds::FromMinMax({minX, -maxAltitude, -30}, {maxX, maxAltitude, 30});
    bounds = Engine::Bounds::FromMinMax({minX + outOfBoundsDistance, -maxAltitude, -30},
                                        {maxX - outOfBoundsDistance, maxAltitude, 30});
}

bool OutOfBounds::IsInBounds(const Engine::Bounds& range, Engine::Vec3 position, bool ignoreY) {
    if (ignoreY) {
        // The position is a copy; moving it to the range's middle height makes the y test below
        // pass.
        position.y = range.center.y;
    }
    const Engine::Vec3 lo = range.Min(), hi = range.Max();
    return position.x >= lo.x && position.x <= hi.x && position.y >= lo.y && position.y <= hi.y && position.z >= lo.z &&
           position.z <= hi.z;
}

float OutOfBounds::GetOutOfBoundsDistance(Engine::Vec3 position) const {
    const float lo = bounds.Min().x, hi = bounds.Max().x;
    if (position.x < lo) {
        return lo - position.x;
    }
    return position.x > hi ? position.x - hi : 0.0f;
}

float OutOfBounds::GetOutOfBoundsFraction(Engine::Vec3 position) const {
    // Without a margin there is nothing to divide by, so any distance outside counts in full.
    // Otherwise, 40 metres out with a margin of 80 gives 0.5.
    if (!(outOfBoundsDistance > 0)) {
        return GetOutOfBoundsDistance(position) > 0 ? 1.0f : 0.0f;
    }
    return std::clamp(GetOutOfBoundsDistance(position) / outOfBoundsDistance, 0.0f, 1.0f);
}

} // namespace Source::Environment
