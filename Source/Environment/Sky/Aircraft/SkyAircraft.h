#pragma once

#include "Engine/Core/AnimationCurve.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Ovreline/Core/Actor.h"

namespace Source::Environment::Sky::Aircraft {

/// Which way a background aircraft crosses the sky.
enum class Go { Left = 0, Right = 1 };

/// A far airliner crossing the sky: handed out by its pool, it flies its way for `lifetime` seconds of game time,
/// its opacity following its curve over its life, then goes back.
class SkyAircraft : public Ovreline::Core::Actor {
public:
    ::Engine::Ref<::Engine::SpriteRenderer> aircraftSprite;
    float movementSpeed = 10; ///< metres a second
    float lifetime = 30;      ///< seconds
    ::Engine::AnimationCurve alphaOverLifetime = ::Engine::AnimationCurve::Constant(1);

    SkyAircraft();

    Go Direction() const { return goDirection; }
    /// Faces the way: the object's x scale is negative going left.
    void SetDirection(Go direction);
    void OnDePool();
    void OnPool();

    void BeginPlay() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

    double TimeOfDeath() const { return timeOfDeath; }

private:
    Go goDirection = Go::Left;
    double timeOfDeath = 0;
    double timeOfLastSpawn = 0;
};

} // namespace Source::Environment::Sky::Aircraft
