/*
 * Simulates particles in world space and draws each as a disc or a sprite. Every frame ages and
 * moves the live ones, drops the expired, and then, while playing, emits new ones at the set rate.
 * New particles are appended, so the list stays in order of age, which trimming relies on.
 */
#include "Engine/Render/ParticleSystem.h"

#include "Engine/Core/Time.h"
#include "Engine/Scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace Engine {

namespace {

// Particles are decoration: they draw from a generator of their own, so that the game's seeded sequence (failures,
// weather, a scripted flight) comes out the same whether an effect plays or not.
float Between(float low, float high) {
    // One generator with a fixed seed serves every system, so what one draws shifts the numbers
    // the next one gets.
    static std::minstd_rand generator(20261228);
    return low + (high - low) * std::uniform_real_distribution<float>(0, 1)(generator);
}

} // namespace

void ParticleSystem::SetMaxParticles(int value) {
    maxParticles = std::max(value, 0);
    Trim();
}

void ParticleSystem::Trim() {
    if (particles.size() > static_cast<std::size_t>(maxParticles)) {
        // The oldest are at the front: with 10 live and a maximum of 4, the first 6 go.
        particles.erase(particles.begin(), particles.end() - maxParticles);
    }
}

void ParticleSystem::Play() {
    playing = true;
    playedSeconds = 0;
}

void ParticleSystem::Stop() {
    playing = false;
    // Drops the leftover fraction so that a later Play starts counting from nothing.
    owed = 0;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && particles.size() < static_cast<std::size_t>(maxParticles); ++i) {
        Spawn();
    }
}

void ParticleSystem::Spawn() {
    const SceneObject& object = GetSceneObject();
    float angle = object.GetRotation() + direction + Between(-spread, spread);
    Vec2 heading = Vec2::Right().Rotated(angle);
    // The square root spreads births evenly over the disc; a plain random radius would crowd them
    // at the centre.
    Vec2 offset = Vec2::Right().Rotated(Between(0, 360)) * (shapeRadius * std::sqrt(Between(0, 1)));
    Particle p;
    p.position = object.GetPosition() + offset;
    p.velocity = heading * Between(startSpeed.min, startSpeed.max);
    // Kept above zero because Draw divides the age by it.
    p.life = std::max(Between(lifetime.min, lifetime.max), 1e-3f);
    particles.push_back(p);
}

void ParticleSystem::OnStarted() {
    if (playOnStart) {
        Play();
    }
}

void ParticleSystem::OnFrame() {
    float dt = Time::Delta();
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Runs before the playing check so that a stopped system still fades out, and before emission
    // so that the dead make room under the maximum.
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.life; });
    if (!playing) {
        return;
    }
    playedSeconds += dt;
    if (!looping && playedSeconds >= duration) {
        Stop();
        return;
    }
    // At 10 per second and a 0.25 s frame, 2.5 are owed: 2 are emitted and 0.5 waits, so the next
    // frame emits 3. Those refused by the maximum are not carried over.
    owed += std::max(emissionRate, 0.0f) * dt;
    int due = static_cast<int>(owed);
    owed -= static_cast<float>(due);
    Emit(due);
}

Rect ParticleSystem::GetBounds() const {
    return BoundsAroundObject(
        particles, [](const Particle& p) { return p.position; }, std::max(startSize, endSize) * 0.5f);
}

void ParticleSystem::Draw(DrawList& list, DrawPlacement at) const {
    Color tint = GetSharedMaterial()->GetColor();
    for (const Particle& p : particles) {
        float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        float size = startSize + (endSize - startSize) * t;
        Color color = Color::Lerp(startColor, endColor, t) * tint;
        if (size <= 0 || color.a <= 0) {
            continue;
        }
        if (particleSprite) {
            at.transform = Affine2::TRS(p.position, 0, {size, size});
            list.Sprite(at, particleSprite, color);
        } else {
            at.transform = Affine2::Identity();
            list.FillCircle(at, p.position, size * 0.5f, Paint::Solid(color));
        }
    }
}

} // namespace Engine
