#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/VectorSprite.h"

#include <memory>
#include <vector>

namespace Engine {

/// Simple particles: born at the object (within `shapeRadius`) at `emissionRate` per second of game
/// time, flying out along the object's right-hand direction turned by `direction` degrees, within
/// `spread` degrees either side, pulled by `gravity`; size and colour run from start to end over
/// each particle's life. Drawn as discs, or as `particleSprite` when set. At most `maxParticles`
/// live at once. Particles fly in world space.
class ParticleSystem : public Renderer {
public:
    struct Range {
        float min = 0;
        float max = 0;
    };

    float emissionRate = 10; ///< particles per second while playing
    Range lifetime{1, 1};    ///< seconds
    Range startSpeed{1, 2};  ///< world units per second
    float direction = 90;    ///< degrees from the object's right-hand direction
    float spread = 15;       ///< degrees either side
    Vec2 gravity;            ///< world units per second squared
    float shapeRadius = 0;   ///< particles are born within this of the object
    float startSize = 0.2f;  ///< world units across
    float endSize = 0.2f;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    bool looping = true; ///< keeps emitting; otherwise stops after `duration`
    float duration = 1;  ///< seconds of emission for a system that does not loop
    bool playOnStart = true;
    std::shared_ptr<const VectorSprite> particleSprite;

    int GetMaxParticles() const { return maxParticles; }
    /// Live particles beyond a lowered maximum are removed, oldest first. Negative counts as 0.
    void SetMaxParticles(int value);

    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop();
    /// Removes every live particle.
    void Clear() { particles.clear(); }
    bool IsPlaying() const { return playing; }
    /// Emits `count` particles at once (within the maximum), playing or not.
    void Emit(int count);
    std::size_t GetParticleCount() const { return particles.size(); }

    void OnStarted() override;
    void OnFrame() override;
    Rect GetBounds() const override;
    void Draw(DrawList& list, DrawPlacement at) const override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float life = 1;
    };
    void Spawn();
    void Trim();

    std::vector<Particle> particles;
    int maxParticles = 1000;
    bool playing = false;
    float playedSeconds = 0;
    float owed = 0; ///< fractions of a particle carried to the next frame
};

} // namespace Engine
