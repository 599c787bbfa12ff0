/*
 * Holds validated surface values and a counter, shared by all materials, that rises with each
 * accepted change.
 */
#include "Engine/Physics/FrictionMaterial.h"

#include "Engine/Core/Log.h"

#include <cmath>

namespace Engine {

namespace {

std::uint64_t changes = 0;

} // namespace

std::uint64_t FrictionMaterial::ChangeCount() {
    return changes;
}

// Goes through the setters, so a refused value leaves the default in place: a friction of -1 gives
// 0.4. The name is set first because the warnings print it.
FrictionMaterial::FrictionMaterial(std::string materialName, float frictionValue, float bouncinessValue)
    : name(std::move(materialName)) {
    SetFriction(frictionValue);
    SetBounciness(bouncinessValue);
}

void FrictionMaterial::SetFriction(float value) {
    if (!std::isfinite(value) || value < 0) {
        Log::Warning(fmt::format("Friction material '{}': friction {} refused; it must be 0 or more", name, value));
        return;
    }
    friction = value;
    ++changes;
}

void FrictionMaterial::SetBounciness(float value) {
    // The finite test is needed for NaN, which would pass both range comparisons.
    if (!std::isfinite(value) || value < 0 || value > 1) {
        Log::Warning(fmt::format("Friction material '{}': bounciness {} refused; it must lie in 0..1", name, value));
        return;
    }
    bounciness = value;
    ++changes;
}

} // namespace Engine
