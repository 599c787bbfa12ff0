/*
 * Tests whether one direction points along another, either by comparing the dot product with a
 * threshold or by comparing the angle in degrees. Only the vector between two points is normalized
 * here; the other directions must arrive with length 1 for the dot product to be a cosine.
 */
#include "Ovreline/Tools/VectorTools.h"

#include <cmath>

namespace Ovreline::Tools {

namespace {

constexpr float DegreesPerRadian = 57.29578f;

bool WithinAngle(float dot, float angle) {
    // acos of a value outside [-1, 1] is NaN, and every comparison with NaN is false.
    return std::acos(dot) * DegreesPerRadian <= angle;
}

} // namespace

float VectorTools::Dot(Engine::Vec3 direction, Engine::Vec3 targetDirection) {
    return direction.Dot(targetDirection);
}

// A higher precision is stricter: for unit vectors 1 demands the same direction, 0.5 accepts up to
// 60 degrees and 0 a right angle.
bool VectorTools::IsFacing(Engine::Vec3 direction, Engine::Vec3 fromHere, Engine::Vec3 facingThis, float precision) {
    return Dot(direction, (facingThis - fromHere).Normalized()) >= precision;
}

bool VectorTools::IsFacingDirection(Engine::Vec3 direction, Engine::Vec3 otherDirection, float precision) {
    return Dot(direction, otherDirection) >= precision;
}

bool VectorTools::IsFacingWithinAngle(Engine::Vec3 direction, Engine::Vec3 fromHere, Engine::Vec3 facingThis,
                                      float angle) {
    return WithinAngle(Dot(direction, (facingThis - fromHere).Normalized()), angle);
}

bool VectorTools::IsFacingWithinAngle(Engine::Vec3 direction, Engine::Vec3 targetDirection, float angle) {
    return WithinAngle(Dot(direction, targetDirection), angle);
}

} // namespace Ovreline::Tools
