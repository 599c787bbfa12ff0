/*
 * Restarts a particle burst and its sound, then polls once a frame until both are over and returns
 * the effect to its pool.
 */
#include "Source/Combat/Effects/ParticleShooterEffect.h"

#include "Engine/Scene/SceneObject.h"

namespace Source::Combat::Effects {

namespace {

bool Alive(const Engine::ParticleSystem& system) {
    // A system that has stopped emitting still counts while its last particles are in the air.
    return system.IsPlaying() || system.GetParticleCount() > 0;
}

} // namespace

void ParticleShooterEffect::StartEffect() {
    if (effectParticleSystem) {
        for (const auto& system :
             effectParticleSystem->GetSceneObject().GetComponentsInChildren<Engine::ParticleSystem>()) {
            // Particles left from an earlier use would otherwise show in the new burst.
            system->Clear();
            system->Play();
        }
    }
    if (audioSource) {
        audioSource->Play();
    }
    // An earlier wait still running could finish the effect in the middle of its new burst.
    StopRoutine(aliveRoutine);
    aliveRoutine = StartRoutine(WaitWhilePlaying());
}

bool ParticleShooterEffect::IsPlaying() const {
    if (effectParticleSystem) {
        for (const auto& system :
             effectParticleSystem->GetSceneObject().GetComponentsInChildren<Engine::ParticleSystem>()) {
            if (Alive(*system)) {
                return true;
            }
        }
    }
    return audioSource && audioSource->IsPlaying();
}

Engine::Routine ParticleShooterEffect::WaitWhilePlaying() {
    co_await Engine::WaitForNextFrame{};
    while (IsPlaying()) {
        co_await Engine::WaitForNextFrame{};
    }
    Finish();
}

} // namespace Source::Combat::Effects
