/*
 * Plays short combat scenes and checks what they leave behind: recorded events, active pooled
 * objects, positions and the life of the objectives. Objectives, cannon and missiles are tried in
 * the bare combat scene, while the shooter effects get a scene of their own that adds a module
 * with two pools. Shots are timed by setting the clock by hand, and movement is produced by
 * stepping frames, so the expected values follow from speed, frame count and collider size. Pooled
 * objects are never counted by existence but by whether they are active, since a used one goes
 * back to its pool inactive.
 */
#include "tests/Source/Combat/CombatFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Engine::Vec2;
using Tests::CombatScene;
using Type = CombatScene::Type;

// The template's reward of 5 is doubled to 10 for the gun and paid as it stands for the other two
// ways. Each case builds a new scene, so that the single event expected cannot come from an
// earlier case.
TEST(BalloonObjective, PaysTwiceForAGunHitAndOnceFlownIntoOrBlastedOnlyOnce) {
    struct Case {
        const char* name;
        int reward;
    };
    for (const Case& c : {Case{"gun", 10}, Case{"flown into", 5}, Case{"blasted", 5}}) {
        SCOPED_TRACE(c.name);
        CombatScene scene;
        const auto balloon = scene.Spawn(CombatScene::BalloonTemplate(), {100, 0});
        const std::string how = c.name;
        if (how == "gun") {
            auto cannon = scene.Cannon({0, 0});
            cannon->ShootGun();
        } else if (how == "flown into") {
            scene.Flyer({100, 0});
        } else {
            // The missile's nose is at 96 + 2 = 98, past the balloon's near edge at 97, so the
            // overlap exists in the first step and no flight is needed.
            auto cannon = scene.Cannon({96, 0});
            cannon->ShootMissile(); // inside the trigger from the start
        }
        scene.booted.engine.StepFrames(2);
        ASSERT_EQ(scene.collected.Events().size(), 1u);
        EXPECT_EQ(scene.collected.Events()[0].RewardAmount(), c.reward);
        EXPECT_EQ(scene.EffectsOf(Type::BalloonPop), 1);
        // The reference tests false once the collected balloon is gone from the world.
        EXPECT_FALSE(balloon);
    }
}

TEST(BalloonObjective, ATouchAndABlastInOneStepGiveOneEvent) {
    CombatScene scene;
    // Made before the balloon and the flyer, because the frames it steps would otherwise let those
    // two meet before the missile is fired.
    auto cannon = scene.Cannon({0, 0});
    scene.Spawn(CombatScene::BalloonTemplate(), {4, 0});
    // Both begin in the same step: the flyer's overlap and the missile's, whose blast reaches the balloon.
    scene.Flyer({4, 0});
    cannon->ShootMissile();
    scene.booted.engine.StepFrames(2);
    EXPECT_EQ(scene.collected.Events().size(), 1u);
    EXPECT_EQ(scene.EffectsOf(Type::Explosion), 1);
}

TEST(HoopObjective, IsCollectedByFlyingThroughItAndNotByTheGun) {
    CombatScene scene;
    const auto hoop = scene.Spawn(CombatScene::HoopTemplate(), {60, 0});
    auto cannon = scene.Cannon({0, 0});
    cannon->ShootGun();
    // Gives a wrongly collected hoop a frame to report itself before the list is checked.
    scene.booted.engine.StepFrames(1);
    EXPECT_TRUE(scene.collected.Events().empty());
    const auto flyer = scene.Flyer({40, 0});
    // The flyer advances 1 m a frame and, with its radius of 1, touches the hoop's near edge at x
    // = 58, about 18 frames in. The loop ends when the hoop is gone, and the limit of 30 keeps a
    // hoop that is never collected from hanging the test.
    for (int frame = 0; frame < 30 && hoop; ++frame) {
        flyer->SetPosition({40 + static_cast<float>(frame), 0});
        scene.booted.engine.StepFrames(1);
    }
    ASSERT_EQ(scene.collected.Events().size(), 1u);
    EXPECT_EQ(scene.collected.Events()[0].RewardAmount(), 10);
    EXPECT_EQ(scene.EffectsOf(Type::HoopPop), 1);
}

TEST(BoardCannon, GunShotsCloserThanItsRateOfFireAreIgnored) {
    CombatScene scene;
    auto cannon = scene.Cannon({0, 0});
    // The second shot comes 5 ms after the first and is dropped; the third, 11 ms after the first,
    // is accepted, so two of the three leave an effect.
    for (double at : {0.0, 0.005, 0.011}) {
        CombatScene::SetTime(at);
        cannon->ShootGun();
    }
    ASSERT_EQ(scene.EffectsOf(Type::BasicHit), 2);
    // The trail runs the full length whatever the ray met.
    EXPECT_FLOAT_EQ(scene.effects.Events()[0].TargetPosition().x, 250);
}

TEST(BoardCannon, MissilesWaitTheirRateOfFireAndAnEmptyPoolDoesNotRestartIt) {
    CombatScene scene;
    auto cannon = scene.Cannon({0, 0}, 2);
    const auto& pool = cannon->flightProjectilePool;
    // No frame is stepped between the shots, so a fired missile stays active and the count changes
    // by firing alone.
    auto inFlight = [&] {
        int count = 0;
        for (const auto& missile : pool->PooledObjects()) {
            count += missile->GetSceneObject().IsActiveInHierarchy() ? 1 : 0;
        }
        return count;
    };
    struct Shot {
        double at;
        int inFlight;
    };
    // 1.0 s is too soon; 2.7 s finds the pool empty, so the wait from 1.4 s still ends at 2.65 s.
    for (const Shot& shot : {Shot{0.1, 1}, Shot{1.0, 1}, Shot{1.4, 2}, Shot{2.7, 2}}) {
        SCOPED_TRACE(shot.at);
        CombatScene::SetTime(shot.at);
        cannon->ShootMissile();
        EXPECT_EQ(inFlight(), shot.inFlight);
    }
    // Still the time set by the shot at 1.4 s: the attempt at 2.7 s got no missile and left it
    // alone.
    EXPECT_FLOAT_EQ(pool->nextPossibleRetrieval, 1.4f + 1.25f);
    // Deactivating a missile hands it back to the pool. Had the failed attempt at 2.7 s restarted
    // the wait, it would last until 3.95 s and the shot at 2.71 s would be refused.
    pool->PooledObjects()[0]->SetSceneObjectActive(false);
    CombatScene::SetTime(2.71);
    cannon->ShootMissile();
    EXPECT_EQ(inFlight(), 2);
    // The successful shot starts a new wait of 1.25 s, and the clock has not moved since.
    EXPECT_EQ(cannon->TimeUntilNextProjectile().TotalSeconds() > 1.2, true);
}

TEST(MissileProjectile, AMissThatLeavesTheBoundsIsBackInThePool) {
    CombatScene scene;
    auto cannon = scene.Cannon({0, 0}, 1);
    cannon->levelBounds = [] { return std::optional(Engine::Bounds{{0, 0}, {100, 100}}); };
    cannon->ShootMissile();
    const auto missile = cannon->flightProjectilePool->PooledObjects()[0];
    scene.booted.engine.StepFrames(30); // 80 m
    EXPECT_TRUE(missile->GetSceneObject().IsActiveInHierarchy());
    // Forty frames make 160 * 40 / 60, about 106.7 m, which is outside the bounds.
    scene.booted.engine.StepFrames(10);
    EXPECT_FALSE(missile->GetSceneObject().IsActiveInHierarchy());
    EXPECT_EQ(scene.EffectsOf(Type::Explosion), 0);
    // Far beyond the wait between shots, so the pool's one missile can be handed out again if it
    // really came back.
    CombatScene::SetTime(10);
    EXPECT_TRUE(cannon->flightProjectilePool->GetFromPool());
}

TEST(MissileProjectile, KeepsItsSpeedInOneStepAFrameAndMeetsAThinWallBetweenTwoOfItsPoses) {
    CombatScene scene;
    auto cannon = scene.Cannon({0, 0}, 1);
    // Poses 2.67 m apart: centres at 48 and 50.67, so only the capsule's length reaches the wall.
    auto wall = scene.booted.engine.Create("Wall");
    wall->SetPosition({50.5f, 0});
    wall->AddComponent<Engine::BoxCollider>()->SetSize({0.1f, 10});
    cannon->ShootMissile();
    const auto missile = cannon->flightProjectilePool->PooledObjects()[0];
    // The launch is left out of the measurement. After 15 frames in all the missile is at about 40
    // m, still short of the wall, so the distance is that of free flight.
    scene.booted.engine.StepFrames(5);
    const float before = missile->GetSceneObject().GetPosition().x;
    scene.booted.engine.StepFrames(10);
    EXPECT_NEAR(missile->GetSceneObject().GetPosition().x - before, CombatScene::MissileSpeed * 10 / 60, 0.01);
    EXPECT_EQ(Engine::Physics2D::World().LastSubstepCount(), 1) << "a missile must not sub-step the whole world";
    // Now 25 frames, or about 66.7 m of flight, which is more than enough to have met the wall at
    // 50.5.
    scene.booted.engine.StepFrames(10);
    EXPECT_EQ(scene.EffectsOf(Type::Explosion), 1);
    EXPECT_FALSE(missile->GetSceneObject().IsActiveInHierarchy());
}

// The effects' own templates: a pop with neither particles nor sound, a trail of trail time 0.1 s running 2 of them.
Engine::Template PopTemplate() {
    return Engine::Template("Test Pop", [](Engine::SceneObject& root) {
        root.AddComponent<Source::Combat::Effects::ParticleShooterEffect>()->shooterEffectType = Type::BalloonPop;
    });
}
Engine::Template TrailTemplate() {
    return Engine::Template("Test Trail", [](Engine::SceneObject& root) {
        auto effect = root.AddComponent<Source::Combat::Effects::TrailShooterEffect>();
        effect->shooterEffectType = Type::BasicHit;
        effect->trailRenderer = root.AddComponent<Engine::TrailRenderer>();
        effect->trailRenderer->time = 0.1f;
        effect->duration = 2;
    });
}

// Adds an effects module whose pools have fixed places: index 0 holds two balloon pops and index 1
// a single trail. The other helpers and the tests use these indices, so the order of the list in
// the constructor matters.
struct EffectsScene : CombatScene {
    Engine::Ref<Source::Combat::Effects::ShooterEffectsModule> module;

    EffectsScene() {
        auto holder = booted.world->SpawnActor<Ovreline::Core::Actor>("Effects");
        module = holder->AddGameComponent<Source::Combat::Effects::ShooterEffectsModule>();
        for (const auto& [source, size] : {std::pair{PopTemplate(), 2}, std::pair{TrailTemplate(), 1}}) {
            auto pool = holder->AddGameComponent<Source::Combat::Effects::ShooterEffectPool>();
            pool->poolingObject = Ovreline::Core::ActorTemplate<Source::Combat::Effects::ShooterEffect>(source);
            pool->poolSize = size;
            module->pools.push_back(pool);
        }
        // The pools are configured and listed in the module before the frames that load them.
        booted.engine.StepFrames(2);
    }
    int Playing(std::size_t pool) const {
        int count = 0;
        for (const auto& effect : module->pools[pool]->PooledObjects()) {
            count += effect->GetSceneObject().IsActiveInHierarchy() ? 1 : 0;
        }
        return count;
    }
    Engine::Vec2 TrailHead() const { return module->pools[1]->PooledObjects()[0]->GetSceneObject().GetPosition(); }
};

TEST(ShooterEffectsModule, DropsAnEventWhoseEffectsAreAllPlayingAndFreesThemWithoutParticlesTheNextFrame) {
    EffectsScene scene;
    for (int i = 0; i < 3; ++i) {
        Source::Combat::Events::ShooterEffectEvent({1, 2}, Type::BalloonPop).Call();
    }
    EXPECT_EQ(scene.Playing(0), 2);
    // With both pops playing the pool has none left to offer and reports no type, which is why the
    // third event finds no taker.
    EXPECT_EQ(scene.module->pools[0]->GetEffectType(), Type::None);
    scene.booted.engine.StepFrames(2);
    EXPECT_EQ(scene.Playing(0), 0);
    EXPECT_EQ(scene.module->pools[0]->GetEffectType(), Type::BalloonPop);
}

TEST(TrailShooterEffect, ItsHeadReachesTheEndInOneTrailTimeAndWaitsThereUntilItsDuration) {
    EffectsScene scene;
    Source::Combat::Events::ShooterEffectEvent({10, 5}, Type::BasicHit, {260, 5}).Call();
    // At 60 frames a second a trail time is 6 frames; the event came between two frames.
    int frames = 0;
    float halfWay = 0;
    while (scene.TrailHead().x < 260 - 0.01f && frames < 20) {
        scene.booted.engine.StepFrames(1);
        // Taken after the fourth step, because the counter is raised only afterwards.
        halfWay = frames == 3 ? scene.TrailHead().x : halfWay;
        ++frames;
    }
    EXPECT_GE(frames, 6);
    EXPECT_LE(frames, 7);
    // A total of 6 means that the head moved in each step, so after four it is at 10 + 250 * 4 /
    // 6, about 176.7. A total of 7 means that one step passed without movement, which gives 10 +
    // 250 * 3 / 6 = 135.
    EXPECT_NEAR(halfWay, 10 + 250 * (frames == 6 ? 4.0f : 3.0f) / 6, 0.5f);
    EXPECT_FLOAT_EQ(scene.TrailHead().y, 5);
    // The frame count runs on from the first loop, so it measures the whole life of the effect: 2
    // * 0.1 s is 12 frames, and the limits below allow for the start and the return.
    while (scene.Playing(1) == 1 && frames < 30) {
        EXPECT_NEAR(scene.TrailHead().x, 260, 0.01f);
        scene.booted.engine.StepFrames(1);
        ++frames;
    }
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 14); // it goes back in the frame after its duration ends

    // Reused, it starts from its new muzzle with none of the last shot's points.
    Source::Combat::Events::ShooterEffectEvent({-50, 0}, Type::BasicHit, {200, 0}).Call();
    scene.booted.engine.StepFrames(1);
    const auto trail =
        scene.module->pools[1]->PooledObjects()[0]->GetSceneObject().GetComponent<Engine::TrailRenderer>();
    EXPECT_LE(trail->GetPointCount(), 2u);
    // One frame takes the head at most about 41.7 m from -50, so it is still left of zero. A point
    // kept from the last shot, which ran from 10 to 260, would push the edge above it.
    EXPECT_LT(trail->GetBounds().max.x, 0);
}

} // namespace
