/*
 * Runs particle systems in an engine without a window, stepping time by hand, and checks how many
 * particles live, where they are and whether the system still plays. Settings are made before the
 * first step, because that step starts the playing. The tests that count or place particles seed
 * the random generator first, so that they repeat.
 */
#include "Engine/Render/ParticleSystem.h"

#include "Engine/Core/Random.h"
#include "Engine/Scene/SceneObject.h"
#include "tests/Support/HeadlessEngine.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(ParticleSystem, EmitsAtItsRateAndEachLivesItsLifetime) {
    Tests::HeadlessEngine engine;
    Random::Seed(7);
    auto smoke = engine.Create("Smoke")->AddComponent<ParticleSystem>();
    smoke->emissionRate = 30;
    // Equal ends leave no chance in the lifetime, so the count settles at rate times lifetime: 30
    // * 0.5 = 15.
    smoke->lifetime = {0.5f, 0.5f};
    engine.StepFrames(1); // starts playing
    engine.StepSeconds(0.25);
    EXPECT_NEAR(static_cast<double>(smoke->GetParticleCount()), 30 * 0.25, 1);
    engine.StepSeconds(1);
    EXPECT_NEAR(static_cast<double>(smoke->GetParticleCount()), 30 * 0.5, 1) << "as many die as are born";
    smoke->Stop();
    // Slightly longer than one lifetime, so even a particle born just before Stop is gone.
    engine.StepSeconds(0.55);
    EXPECT_EQ(smoke->GetParticleCount(), 0u);
}

TEST(ParticleSystem, KeepsWithinItsMaximumAndFliesItsWay) {
    Tests::HeadlessEngine engine;
    Random::Seed(7);
    auto object = engine.Create("Sparks");
    object->SetPosition({3, 4});
    auto sparks = object->AddComponent<ParticleSystem>();
    // Keeps the system from emitting by itself, so the particles counted below come from Emit
    // alone.
    sparks->playOnStart = false;
    sparks->startSpeed = {10, 10};
    sparks->direction = 0;
    sparks->spread = 0;
    sparks->lifetime = {5, 5};
    sparks->SetMaxParticles(8);
    sparks->Emit(20);
    EXPECT_EQ(sparks->GetParticleCount(), 8u);
    engine.StepSeconds(0.5);
    Rect box = sparks->GetBounds();
    EXPECT_NEAR(box.max.x, 3 + 5 + 0.1f, 0.2f) << "10 m/s to the right for half a second";
    EXPECT_NEAR(box.max.y, 4 + 0.1f, 1e-3f);
    // Lowering the maximum takes effect at once on living particles: 8 become 3, and Draw then
    // adds one command for each.
    sparks->SetMaxParticles(3);
    EXPECT_EQ(sparks->GetParticleCount(), 3u);
    DrawList list;
    sparks->Draw(list, {});
    EXPECT_EQ(list.Commands().size(), 3u);
    EXPECT_FALSE(sparks->IsPlaying());
}

TEST(ParticleSystem, AOneShotStopsAfterItsDuration) {
    Tests::HeadlessEngine engine;
    auto burst = engine.Create("Burst")->AddComponent<ParticleSystem>();
    burst->looping = false;
    burst->duration = 0.2f;
    engine.StepFrames(1);
    EXPECT_TRUE(burst->IsPlaying());
    engine.StepSeconds(0.25);
    EXPECT_FALSE(burst->IsPlaying());
}
