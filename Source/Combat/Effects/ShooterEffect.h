#pragma once

#include "Engine/Core/Vec2.h"
#include "Ovreline/Core/Actor.h"
#include "Source/Combat/Effects/ShooterEffectType.h"

namespace Source::Combat::Effects {

/// A pooled shot, pop or explosion: the effects module sets it up, places it and activates it, which starts it; it
/// deactivates itself when done, which returns it to its pool.
class ShooterEffect : public Ovreline::Core::Actor {
public:
    Effects::ShooterEffectType shooterEffectType = Effects::ShooterEffectType::None;

    Effects::ShooterEffectType ShooterEffectType() const { return shooterEffectType; }
    /// Before the effect is placed and activated; `targetPosition` is where a trail ends.
    virtual void Setup(Engine::Vec2 targetPosition) { (void)targetPosition; }

    /// Starts the effect, except for the activation that comes with the pool's spawn.
    void OnActivated() override;

protected:
    virtual void StartEffect() = 0;
    /// Back to the pool.
    void Finish() { SetSceneObjectActive(false); }
};

} // namespace Source::Combat::Effects
