#pragma once

#include "Engine/Audio/SoundSource.h"
#include "Engine/Core/Ref.h"
#include "Engine/Loop/Routine.h"
#include "Engine/Loop/RoutineHost.h"
#include "Engine/Render/ParticleSystem.h"
#include "Source/Combat/Effects/ShooterEffect.h"

namespace Source::Combat::Effects {

/// A burst of particles with a sound. It stays until its particles (its own and its children's) have died and its
/// sound has played; without either it goes back the next frame.
class ParticleShooterEffect : public ShooterEffect {
public:
    Engine::Ref<Engine::ParticleSystem> effectParticleSystem; ///< may be unset
    Engine::Ref<Engine::SoundSource> audioSource;             ///< may be unset

    /// Particles still emitting or alive, or the sound still playing.
    bool IsPlaying() const;

protected:
    void StartEffect() override;

private:
    Engine::Routine WaitWhilePlaying();

    Engine::RoutineHandle aliveRoutine;
};

} // namespace Source::Combat::Effects
