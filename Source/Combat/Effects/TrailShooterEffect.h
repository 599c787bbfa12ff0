#pragma once

#include "Engine/Audio/SoundSource.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Loop/Routine.h"
#include "Engine/Loop/RoutineHost.h"
#include "Engine/Render/TrailRenderer.h"
#include "Source/Combat/Effects/ShooterEffect.h"

namespace Source::Combat::Effects {

/// A shot's trail: its head runs from the muzzle to the end point in one trail time, then waits there until
/// `duration` trail times have passed.
class TrailShooterEffect : public ShooterEffect {
public:
    Engine::Ref<Engine::TrailRenderer> trailRenderer;
    float duration = 1;                           ///< in trail times
    Engine::Ref<Engine::SoundSource> audioSource; ///< may be unset

    void Setup(Engine::Vec2 targetPosition) override { trailEndPosition = targetPosition; }

protected:
    void StartEffect() override;

private:
    Engine::Routine Run();

    Engine::RoutineHandle routine;
    Engine::Vec2 trailEndPosition;
};

} // namespace Source::Combat::Effects
