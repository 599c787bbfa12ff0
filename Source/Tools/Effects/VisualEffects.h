#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Loop/RoutineHost.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/Component.h"
#include "Engine/Ui/FeedbackPlayer.h"
#include "Engine/Ui/ScrollView.h"
#include "Ovreline/Core/Actor.h"

namespace Source::Tools {

/// Breathes the object's scale between two factors of its size at start, one cycle per 2 / `speed` seconds of
/// game time.
class PulsatingEffect : public Engine::Component {
public:
    float minScaleFactor = 0.8f;
    float maxScaleFactor = 1.2f;
    float speed = 1;

    void OnStarted() override;
    void OnFrame() override;
    /// The scale factor at that game time.
    float FactorAt(double gameTime) const;

private:
    Engine::Vec2 originalScale{1, 1};
};

/// A feedback step that plays a particle system of the interface while its player plays (stopped when the player
/// starts and when it stops). `FeedbackTypeAuthorized` off makes every such step do nothing.
struct Play2DParticlesEffect {
    static inline bool FeedbackTypeAuthorized = true;

    static Engine::FeedbackStep Step(Engine::Ref<Engine::ParticleSystem> boundParticles, float delaySeconds = 0) {
        return {Engine::ParticlePlay{std::move(boundParticles), [] { return FeedbackTypeAuthorized; }}, delaySeconds};
    }
};

/// Spins the object about the view axis at `rotationSpeed` × 10 degrees a second.
class Rotate2DObject : public Engine::Component {
public:
    float rotationSpeed = 0;

    void OnFrame() override;
};

/// Blinks the sprite on its object: shown 0.4 s, hidden about 1.8 s, again and again while the object is active.
class SpriteBlinker : public Ovreline::Core::Actor {
public:
    bool autoStartBlinking = true;

    void BeginPlay() override;
    void OnActivated() override;
    /// Restarts the cycle with the sprite shown; nothing without a sprite or on an inactive object.
    void BeginBlink();

    float BlinkDelay() const { return blinkDelay; }

private:
    static Engine::Routine DoTheBlinking(SpriteBlinker& self);

    float blinkDelay = 1.75f;
    Engine::Ref<Engine::SpriteRenderer> sprite;
    bool doBlinking = false;
    Engine::RoutineHandle blinkerRoutine;
};

/// Takes the first active child of the scroll view's viewport as its content when the language changes the
/// texts it shows.
class ScrollViewTranslationFixer : public Engine::Component {
public:
    void OnCreated() override;
    void OnTranslationChanged();

private:
    Engine::Ref<Engine::ScrollView> rect;
};

/// Lets the actor components below its object find and join their actors when the object was built outside a
/// template copy's usual order.
class ManualComponentIntegrityCheck : public Engine::Component {
public:
    bool autoRegisterWithActor = true;

    void OnCreated() override;
};

/// Hides its object on the phone build; elsewhere it keeps it.
class DisableObjectOnAndroid : public Engine::Component {
public:
    void OnStarted() override;
};

} // namespace Source::Tools
