#pragma once

// Small physics scenes shared by the physics tests and the benchmark (header-only, no test framework).

#include "Engine/Physics/Box2d/PhysicsWorld.h"

#include <fmt/format.h>
#include <string>
#include <vector>

namespace Tests {

inline constexpr float Step = 1.0f / 60.0f;

/// Layers of a flight scene (the game names them; the physics layer knows only numbers).
namespace Layer {
inline constexpr int Default = 0;
inline constexpr int Water = 4;
inline constexpr int Airport = 8;
inline constexpr int Plane = 9;
inline constexpr int Wheels = 10;
inline constexpr int Terrain = 11;
inline constexpr int Cloud = 12;
} // namespace Layer

constexpr Engine::LayerMask MaskOf(std::initializer_list<int> layers) {
    Engine::LayerMask mask;
    for (int layer : layers) {
        mask = mask | Engine::LayerMask::Of(layer);
    }
    return mask;
}

/// Records every callback as text: "<step> <kind> <collider> <other>".
class PhysicsRecorder : public Engine::IPhysicsListener {
public:
    int step = 0;
    std::vector<std::string> events;
    std::vector<Engine::PhysicsContact> contacts;

    void Listen(Engine::PhysicsCollider& collider) { collider.SetListener(this); }
    void OnContactBegin(const Engine::PhysicsContact& c) override { Record("ContactBegin", c); }
    void OnContactEnd(const Engine::PhysicsContact& c) override { Record("ContactEnd", c); }
    void OnOverlapBegin(const Engine::PhysicsContact& c) override { Record("OverlapBegin", c); }
    void OnOverlapEnd(const Engine::PhysicsContact& c) override { Record("OverlapEnd", c); }
    size_t Count(const std::string& kind) const {
        size_t n = 0;
        for (const std::string& e : events) {
            n += e.find(" " + kind + " ") != std::string::npos;
        }
        return n;
    }

private:
    void Record(const char* kind, const Engine::PhysicsContact& c) {
        events.push_back(fmt::format("{} {} {} {}", step, kind, c.collider->Name(), c.otherCollider->Name()));
        contacts.push_back(c);
    }
};

/// Steps `world` `steps` times, counting them in `recorder` when given.
inline void StepWorld(Engine::PhysicsWorld& world, int steps, PhysicsRecorder* recorder = nullptr) {
    for (int i = 0; i < steps; ++i) {
        if (recorder) {
            ++recorder->step;
        }
        world.FixedStep(Step);
    }
}

/// A static box whose top is at `top`, spanning `left` to `right`.
inline Engine::PhysicsCollider& AddGround(Engine::PhysicsWorld& world, float left, float right, float top,
                                          int layer = Layer::Terrain, const char* name = "Ground") {
    Engine::PhysicsBody& body =
        world.CreateBody({.type = Engine::BodyType::Static, .position = {(left + right) / 2, top - 5}, .name = name});
    return body.AddCollider({.shape = Engine::BoxShape{{right - left, 10}}, .layer = layer, .name = name});
}

/// A runway of `tiles` boxes side by side (`tileWidth` each, top at y 0) merged into one composite
/// collider on a static body, as the terrain builder makes it.
inline Engine::PhysicsCollider& AddRunway(Engine::PhysicsWorld& world, float left, int tiles, float tileWidth,
                                          int layer = Layer::Airport) {
    Engine::CompositeShape composite;
    for (int i = 0; i < tiles; ++i) {
        // Laid out with float steps as a builder would: seams a few ulps apart are expected.
        float x = left + static_cast<float>(i) * tileWidth;
        composite.outlines.push_back(
            Engine::ShapeOutlines(Engine::BoxShape{{tileWidth, 4}, {x + tileWidth / 2, -2}}, {})[0]);
    }
    Engine::PhysicsBody& body = world.CreateBody({.type = Engine::BodyType::Static, .name = "Airport Root"});
    return body.AddCollider({.shape = composite, .layer = layer, .name = "Runway"});
}

/// An aircraft-like body: a fuselage box, a capsule tail and two wheels on the "Wheels" layer.
inline Engine::PhysicsBody& AddAircraft(Engine::PhysicsWorld& world, Engine::Vec2 position, Engine::Vec2 velocity,
                                        Engine::BodyType type = Engine::BodyType::Dynamic) {
    Engine::PhysicsBody& body = world.CreateBody({.type = type,
                                                  .position = position,
                                                  .velocity = velocity,
                                                  .mass = 1200,
                                                  .linearDrag = 0.1f,
                                                  .angularDrag = 1,
                                                  .name = "Aircraft"});
    body.AddCollider({.shape = Engine::BoxShape{{8, 1.6f}, {0, 1.2f}}, .layer = Layer::Plane, .name = "Fuselage"});
    body.AddCollider({.shape = Engine::CapsuleShape{{0.6f, 3}, Engine::CapsuleDirection::Vertical, {-3.8f, 2.4f}},
                      .layer = Layer::Plane,
                      .name = "Tail"});
    body.AddCollider(
        {.shape = Engine::CircleShape{0.35f, {1.5f, 0.35f}}, .layer = Layer::Wheels, .name = "FrontWheel"});
    body.AddCollider(
        {.shape = Engine::CircleShape{0.35f, {-1.5f, 0.35f}}, .layer = Layer::Wheels, .name = "BackWheel"});
    body.SetCenterOfMass({0, 1});
    body.SetInertia(1993.473f);
    return body;
}

/// A flight-like world: terrain tiles with hills and trees, two airports, water and clouds along
/// `tiles` tiles of `tileWidth` metres.
inline void AddFlightTerrain(Engine::PhysicsWorld& world, int tiles, float tileWidth) {
    AddRunway(world, 0, 6, tileWidth);
    AddRunway(world, tileWidth * static_cast<float>(tiles - 6), 6, tileWidth);
    for (int i = 6; i < tiles - 6; ++i) {
        float x = static_cast<float>(i) * tileWidth;
        Engine::PhysicsBody& tile =
            world.CreateBody({.type = Engine::BodyType::Static, .position = {x, 0}, .name = "Tile"});
        if (i % 5 == 0) {
            tile.AddCollider({.shape = Engine::BoxShape{{tileWidth, 30}, {tileWidth / 2, -15}},
                              .layer = Layer::Water,
                              .isTrigger = true,
                              .name = "Water"});
            continue;
        }
        Engine::PolygonShape hill{{{{0, -4},
                                    {tileWidth, -4},
                                    {tileWidth, 0},
                                    {tileWidth * 0.7f, 25},
                                    {tileWidth * 0.5f, 12},
                                    {tileWidth * 0.3f, 30},
                                    {0, 0}}}};
        tile.AddCollider({.shape = hill, .layer = Layer::Terrain, .name = "Hill"});
        for (int t = 0; t < 4; ++t) {
            tile.AddCollider({.shape = Engine::CapsuleShape{{1, 6},
                                                            Engine::CapsuleDirection::Vertical,
                                                            {tileWidth * (0.1f + 0.2f * t), 3}},
                              .layer = Layer::Terrain,
                              .name = "Tree"});
        }
        if (i % 3 == 0) {
            tile.AddCollider({.shape = Engine::BoxShape{{tileWidth, 40}, {tileWidth / 2, 300}},
                              .layer = Layer::Cloud,
                              .isTrigger = true,
                              .name = "Cloud"});
        }
    }
}

} // namespace Tests
