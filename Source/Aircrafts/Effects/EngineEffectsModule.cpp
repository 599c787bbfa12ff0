/*
 * Plays feedback and drives the engine sound, propellers and exhaust trail as the engine starts,
 * stops or is wrecked. Engine, crash and water-landing events end up in three engine reactions,
 * which switch the component on or off; while it is on, the frame update of the engine kind reads
 * rpm and air speed from the hub and passes them to pitch, blades and smoke. The preparing calls
 * at begin-play must come first, since scrolling, fading and turning do nothing before them.
 */
#include "Source/Aircrafts/Effects/EngineEffectsModule.h"

#include "Engine/Core/Time.h"
#include "Engine/Device/Haptics.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/FeedbackPlayer.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Effects/SoundModule.h"
#include "Source/Aircrafts/Events/EngineEvents.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Source::Aircrafts::Effects {

using Events::EngineOffEvent;
using Events::EngineOnEvent;
using Tracking::Events::VehicleCrashedEvent;
using Tracking::Events::WaterLandEvent;

namespace {

void PlayFeedback(const ::Engine::Ref<::Engine::FeedbackPlayer>& feedback) {
    if (feedback) {
        feedback->Play();
    }
}

} // namespace

// An engine already running at this point gets its frame updates, but the start feedback and the
// engine loop are set off here just by the start event.
void EngineEffectsModule::LateBeginPlay() {
    ActorComponent::LateBeginPlay();
    EngineOnEvent::Register(*this, &EngineEffectsModule::HandleEngineOn);
    EngineOffEvent::Register(*this, &EngineEffectsModule::HandleEngineOff);
    VehicleCrashedEvent::Register(*this, &EngineEffectsModule::HandleCrash);
    WaterLandEvent::Register(*this, &EngineEffectsModule::HandleWaterLanding);
    subscribed = true;
    // The frame update runs only while the engine does.
    SetEnabled(bcm && bcm->EngineRunning());
}

void EngineEffectsModule::OnDestroyed() {
    ActorComponent::OnDestroyed();
    // The world clears every subscription at scene shutdown, but a module destroyed before that must not hear on.
    if (subscribed) {
        EngineOnEvent::Unregister(*this, &EngineEffectsModule::HandleEngineOn);
        EngineOffEvent::Unregister(*this, &EngineEffectsModule::HandleEngineOff);
        VehicleCrashedEvent::Unregister(*this, &EngineEffectsModule::HandleCrash);
        WaterLandEvent::Unregister(*this, &EngineEffectsModule::HandleWaterLanding);
        subscribed = false;
    }
}

void EngineEffectsModule::HandleEngineOn(const EngineOnEvent& event) {
    (void)event;
    OnEngineOn();
}

void EngineEffectsModule::HandleEngineOff(const EngineOffEvent& event) {
    (void)event;
    OnEngineOff();
}

void EngineEffectsModule::HandleCrash(const VehicleCrashedEvent& event) {
    (void)event;
    OnEngineDestroyed();
    ::Engine::Haptics::PlayConstant(0.5f, 0, 1);
}

// A water landing wrecks the engine as a crash does, without the vibration.
void EngineEffectsModule::HandleWaterLanding(const WaterLandEvent& event) {
    (void)event;
    OnEngineDestroyed();
}

void EngineEffectsModule::OnEngineOn() {
    PlayFeedback(engineOnFeedback);
    SetEnabled(true);
    if (SoundModule* sounds = Sounds()) {
        sounds->StartPlayEngineSound();
    }
}

void EngineEffectsModule::OnEngineOff() {
    PlayFeedback(engineOffFeedback);
    Silence();
}

void EngineEffectsModule::OnEngineDestroyed() {
    PlayFeedback(engineDestroyedFeedback);
    Silence();
}

void EngineEffectsModule::Silence() {
    SetEnabled(false);
    if (SoundModule* sounds = Sounds()) {
        sounds->StopPlayEngineSound();
    }
}

SoundModule* EngineEffectsModule::Sounds() const {
    return bcm && bcm->Sounds() ? bcm->Sounds().Get() : nullptr;
}

// A missing hub counts as a maximum of 0, so the early result also guards the hub access after it.
// A factor of 0.5 at 1200 of 2400 rpm gives 0.25.
float EngineEffectsModule::RpmShare(float factor) const {
    const int max = bcm ? bcm->EngineMaxRpm() : 0;
    return max == 0 ? 0.0f : factor * static_cast<float>(bcm->EngineRpm()) / static_cast<float>(max);
}

float EngineEffectsModule::SputterFactor(const ::Engine::AnimationCurve& curve) const {
    if (!bcm || !bcm->FuelCritical()) {
        return 1;
    }
    // The clock goes into the sine as radians, so the sputter repeats about every 6.28 units of
    // game time and is not random.
    return curve.Evaluate(static_cast<float>(std::sin(::Engine::Time::GameTime())));
}

float EngineEffectsModule::TurnPropellers(PropellerSpin& spin) const {
    const float factor = SputterFactor(spin.damagedRotationSpeedEffectCurve);
    // The rpm figure serves directly as degrees per second: 1200 rpm over a 0.02 s frame turn the
    // blades 24 degrees at factor 1. The hub is used unchecked, so callers must test it first.
    spin.Turn(factor * static_cast<float>(bcm->EngineRpm()) * ::Engine::Time::Delta());
    return factor;
}

EngineTrail::EngineTrail()
    : smokeScrollSpeed(::Engine::Material::PropertyToId("_SmokeScrollSpeed")),
      controlAlpha(::Engine::Material::PropertyToId("_ControlAlpha")) {}

void EngineTrail::Prepare() {
    // A borrowed pointer, not owned here; while it is null, scrolling and fading do nothing.
    trailMaterial = engineTrail ? &engineTrail->GetMaterial() : nullptr;
}

void EngineTrail::Scroll(float airSpeed) const {
    if (trailMaterial != nullptr) {
        trailMaterial->SetFloat(smokeScrollSpeed, std::clamp(airSpeed, 0.0f, 100.0f));
    }
}

void EngineTrail::Fade(float alpha) const {
    if (trailMaterial != nullptr) {
        trailMaterial->SetFloat(controlAlpha, alpha);
    }
}

void EngineTrail::Emit(bool emitting) const {
    if (engineTrail) {
        engineTrail->SetEmitting(emitting);
    }
}

void PropellerSpin::Prepare() {
    restScales.clear();
    for (const auto& hub : propellerTransforms) {
        // A missing hub still takes a slot, so that both lists keep the same indices.
        restScales.push_back(hub ? hub->GetLocalScale() : ::Engine::Vec2{1, 1});
    }
}

void PropellerSpin::Turn(float degrees) {
    // The remainder keeps the sign of its input, so a negative angle gets one full turn added: -30
    // becomes 330.
    angle = std::fmod(angle + degrees, 360.0f);
    if (angle < 0) {
        angle += 360;
    }
    const float squash = std::abs(std::cos(angle * std::numbers::pi_v<float> / 180));
    for (std::size_t i = 0; i < propellerTransforms.size() && i < restScales.size(); ++i) {
        if (propellerTransforms[i]) {
            // Scaled from the stored rest size, because scaling the current size would shrink the
            // blade further with each frame. At 60 degrees the height is half, at 90 practically
            // nothing.
            propellerTransforms[i]->SetLocalScale({restScales[i].x, restScales[i].y * squash});
        }
    }
}

void JetEngineEffectsModule::BeginPlay() {
    EngineEffectsModule::BeginPlay();
    trail.Prepare();
}

void JetEngineEffectsModule::OnFrame() {
    if (!bcm) {
        return;
    }
    // No sputter factor here: a critical tank leaves the jet's pitch and smoke tied to the plain
    // rpm. Half the maximum gives a pitch of 1.125.
    const float share = std::clamp(RpmShare(1), 0.0f, 1.0f);
    if (SoundModule* sounds = Sounds()) {
        sounds->AdjustEngineSoundPitch(EnginePitch(share));
    }
    trail.Scroll(bcm->AirSpeed());
    trail.Fade(share);
}

void JetEngineEffectsModule::OnActivated() {
    EngineEffectsModule::OnActivated();
    trail.Emit(true);
}

void JetEngineEffectsModule::OnDeactivated() {
    EngineEffectsModule::OnDeactivated();
    trail.Emit(false);
}

void PropellerEffectsModule::BeginPlay() {
    EngineEffectsModule::BeginPlay();
    propeller.Prepare();
}

void PropellerEffectsModule::OnFrame() {
    if (!bcm) {
        return;
    }
    // The same factor goes into blades and pitch, so both falter together.
    const float factor = TurnPropellers(propeller);
    if (SoundModule* sounds = Sounds()) {
        sounds->AdjustEngineSoundPitch(EnginePitch(std::clamp(RpmShare(factor), 0.0f, 1.0f)));
    }
}

void TurboPropEngineEffects::BeginPlay() {
    EngineEffectsModule::BeginPlay();
    propeller.Prepare();
    trail.Prepare();
}

void TurboPropEngineEffects::OnFrame() {
    if (!bcm) {
        return;
    }
    const float factor = TurnPropellers(propeller);
    // Unclamped: above the maximum rpm the whine climbs on (the device still caps it).
    if (SoundModule* sounds = Sounds()) {
        sounds->AdjustEngineSoundPitch(EnginePitch(RpmShare(factor)));
    }
    // The smoke's opacity is left alone here, unlike the jet's; the frame update changes just its
    // scroll speed.
    trail.Scroll(bcm->AirSpeed());
}

void TurboPropEngineEffects::OnActivated() {
    EngineEffectsModule::OnActivated();
    trail.Emit(true);
}

void TurboPropEngineEffects::OnDeactivated() {
    EngineEffectsModule::OnDeactivated();
    trail.Emit(false);
}

} // namespace Source::Aircrafts::Effects
