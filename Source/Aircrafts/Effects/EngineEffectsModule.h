#pragma once

#include "Engine/Core/AnimationCurve.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Ovreline/Core/Components/ActorComponent.h"

#include <vector>

namespace Engine {
class FeedbackPlayer;
class Material;
class SceneObject;
class TrailRenderer;
} // namespace Engine

namespace Source::Aircrafts {
class BodyControlModule;
namespace Events {
class EngineOnEvent;
class EngineOffEvent;
} // namespace Events
namespace Tracking::Events {
class VehicleCrashedEvent;
class WaterLandEvent;
} // namespace Tracking::Events
} // namespace Source::Aircrafts

namespace Source::Aircrafts::Effects {

class SoundModule;

/// An exhaust trail with a material of its own, whose scroll speed and opacity the engine drives.
struct EngineTrail {
    ::Engine::Ref<::Engine::TrailRenderer> engineTrail;
    ::Engine::Material* trailMaterial = nullptr; ///< the trail's own copy, from begin-play
    int smokeScrollSpeed;
    int controlAlpha;

    EngineTrail();
    void Prepare();
    /// Smoke drifts back with the air speed, up to 100.
    void Scroll(float airSpeed) const;
    void Fade(float alpha) const;
    /// Lays new smoke only while the engine runs.
    void Emit(bool emitting) const;
};

/// Propellers turning about their local x axis: the angle is kept, and each blade's drawing is squashed by
/// |cos angle| as a blade seen from the side.
struct PropellerSpin {
    /// Every hub turns alike.
    std::vector<::Engine::Ref<::Engine::SceneObject>> propellerTransforms;
    /// A sine −1..1 to the rotation factor of a sputtering engine.
    ::Engine::AnimationCurve damagedRotationSpeedEffectCurve;

    void Prepare();
    void Turn(float degrees);
    float Angle() const { return angle; }

private:
    std::vector<::Engine::Vec2> restScales;
    float angle = 0; ///< degrees, 0..360
};

/// What the engine shows and sounds: feedback when it starts, stops or is wrecked, and while it runs (the
/// component enabled) the engine loop's pitch following the rpm, plus the kind's propeller or exhaust trail.
/// A crash also shakes the phone once.
class EngineEffectsModule : public Ovreline::Core::Components::ActorComponent {
public:
    // Set by the aircraft template; each feedback may be none.
    ::Engine::Ref<BodyControlModule> bcm;
    ::Engine::Ref<::Engine::FeedbackPlayer> engineOnFeedback;
    ::Engine::Ref<::Engine::FeedbackPlayer> engineOffFeedback;
    ::Engine::Ref<::Engine::FeedbackPlayer> engineDestroyedFeedback;

    /// The pitch of an engine sound at `share` of the maximum rpm.
    static float EnginePitch(float share) { return 0.25f + 1.75f * share; }

    void LateBeginPlay() override;
    virtual void OnEngineOn();
    virtual void OnEngineOff();
    virtual void OnEngineDestroyed();

protected:
    void OnDestroyed() override;
    /// The hub's sound board, null without one.
    SoundModule* Sounds() const;
    /// The rpm over the maximum rpm, times `factor`; 0 for an engine without a maximum.
    float RpmShare(float factor) const;
    /// 1, or the sputter curve over the sine of the game clock while the tank is nearly empty.
    float SputterFactor(const ::Engine::AnimationCurve& curve) const;
    /// Stops the frame update and the engine loop.
    void Silence();
    /// Turns the propellers by this frame's rpm times the sputter factor, and returns the factor.
    float TurnPropellers(PropellerSpin& spin) const;
    /// Only the kinds are made.
    EngineEffectsModule() = default;

private:
    void HandleEngineOn(const Events::EngineOnEvent& event);
    void HandleEngineOff(const Events::EngineOffEvent& event);
    void HandleCrash(const Tracking::Events::VehicleCrashedEvent& event);
    void HandleWaterLanding(const Tracking::Events::WaterLandEvent& event);

    bool subscribed = false;
};

class JetEngineEffectsModule : public EngineEffectsModule {
public:
    EngineTrail trail;

    void BeginPlay() override;
    void OnFrame() override;
    void OnActivated() override;
    void OnDeactivated() override;
};

class PropellerEffectsModule : public EngineEffectsModule {
public:
    PropellerSpin propeller;

    void BeginPlay() override;
    void OnFrame() override;
};

class TurboPropEngineEffects : public EngineEffectsModule {
public:
    PropellerSpin propeller;
    EngineTrail trail;

    void BeginPlay() override;
    void OnFrame() override;
    void OnActivated() override;
    void OnDeactivated() override;
};

} // namespace Source::Aircrafts::Effects
