/*
 * Finds a pool's effect type by reading its first inactive copy, skipping empty references and
 * copies still in use.
 */
#include "Source/Combat/Effects/ShooterEffectPool.h"

namespace Source::Combat::Effects {

ShooterEffectType ShooterEffectPool::GetEffectType() const {
    for (const auto& effect : PooledObjects()) {
        if (effect && !effect->GetSceneObject().IsActiveInHierarchy()) {
            return effect->ShooterEffectType();
        }
    }
    return ShooterEffectType::None;
}

} // namespace Source::Combat::Effects
