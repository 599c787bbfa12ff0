#pragma once

#include "Engine/Core/AnimationCurve.h"
#include "Engine/Render/ParticleSystem.h"
#include "Source/Environment/Sky/AnchoredSkyElement.h"

namespace Source::Environment::Sky {

/// Wind particles ahead of the aircraft: the faster it flies the more of them, streaming back along its flight
/// path at a share of its speed.
class WindParticleController : public AircraftAnchoredSkyElement {
public:
    ::Engine::Ref<::Engine::ParticleSystem> windEffects;
    float particleSpeedModifier = 1.5f;
    /// From the speed fraction to particles a second.
    ::Engine::AnimationCurve emittedParticlesCurve = ::Engine::AnimationCurve::Linear(0, 0, 1, 20);

    void LateBeginPlay() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;
};

} // namespace Source::Environment::Sky
