#pragma once

#include "Engine/Core/Vec3.h"

namespace Ovreline::Tools {

/// Facing tests. `direction` (and `targetDirection`) are taken as unit vectors and not normalised;
/// angles are in degrees. An angle test whose dot product lies outside [-1, 1] is false.
class VectorTools {
public:
    VectorTools() = delete;

    static float Dot(Engine::Vec3 direction, Engine::Vec3 targetDirection);
    /// Whether `direction` points at `facingThis` seen from `fromHere`, by a dot-product threshold.
    static bool IsFacing(Engine::Vec3 direction, Engine::Vec3 fromHere, Engine::Vec3 facingThis, float precision);
    static bool IsFacingDirection(Engine::Vec3 direction, Engine::Vec3 otherDirection, float precision);
    static bool IsFacingWithinAngle(Engine::Vec3 direction, Engine::Vec3 fromHere, Engine::Vec3 facingThis,
                                    float angle);
    static bool IsFacingWithinAngle(Engine::Vec3 direction, Engine::Vec3 targetDirection, float angle);
};

} // namespace Ovreline::Tools
