#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Device/Haptics.h"
#include "Engine/Scene/Component.h"

#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace Engine {

class SceneObject;
class Graphic;
class SpriteRenderer;
class ParticleSystem;

/// The target's scale swells by `punch` (0.2: a fifth) and springs back to where it was within `seconds`.
struct ScalePunch {
    Ref<SceneObject> target;
    Vec2 punch{0.2f, 0.2f};
    float seconds = 0.25f;
};

/// A UI graphic or a sprite turns `color` at once and fades back to its own colour within `seconds`.
struct ColorFlash {
    Ref<Graphic> graphic;
    Ref<SpriteRenderer> sprite;
    Color color = Color::White();
    float seconds = 0.2f;
};

/// Plays a clip once on the effects track through a sound source of the player's object.
struct SoundBurst {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    float pitch = 1;
};

/// Emits `count` particles of a particle system at once.
struct ParticleBurst {
    Ref<ParticleSystem> particles;
    int count = 12;
};

/// Plays a particle system while its player plays: stopped when the player starts, played when the step starts,
/// stopped with the player (Stop, deactivation). `authorized`, when set, is asked at each play and stop: a game
/// can switch the kind off everywhere.
struct ParticlePlay {
    Ref<ParticleSystem> particles;
    std::function<bool()> authorized;
};

/// A vibration through the haptics service.
struct HapticBurst {
    HapticPreset preset = HapticPreset::LightImpact;
};

/// One authored piece of feedback and when it starts after Play.
struct FeedbackStep {
    std::variant<ScalePunch, ColorFlash, SoundBurst, ParticleBurst, ParticlePlay, HapticBurst> effect;
    float delaySeconds = 0;
};

/// An authored sequence of visual, sound and vibration feedback, started by Play and replayable at will: Play
/// again restarts it, first putting back what a running punch or flash changed. Runs on scaled time unless told
/// otherwise; stopping, deactivation and destruction put every target back as it was.
class FeedbackPlayer final : public Component {
public:
    std::vector<FeedbackStep> steps;
    bool unscaledTime = false;

    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }
    /// Seconds from the first step's start to the last step's end.
    float LengthSeconds() const;

    void OnStarted() override;
    void OnFrame() override;
    void OnDeactivated() override;

private:
    struct Running {
        bool started = false;
        bool done = false;
        Vec2 restScale;
        Color restColor;
    };

    void Advance(float seconds);
    void Start(std::size_t index);
    void Apply(std::size_t index, float fraction);
    void Restore(std::size_t index);

    std::vector<Running> running;
    float elapsed = 0;
    bool playing = false;
};

} // namespace Engine
