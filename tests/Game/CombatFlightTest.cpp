/*
 * Plays combat flights in the running game and checks what the shots do to balloon objectives,
 * using recorded events, pooled effect objects and the world's actor counts. Shots are fired
 * through the aircraft's board cannon while the aircraft is put back in place frame by frame, so
 * hits depend on the geometry set up beforehand. Other cases set the engine clock to a date before
 * the game is built, because the date decides whether a route gets balloons. The clock is shared
 * state, so it is reset once the game has gone out of scope.
 */
#include "Content/Templates/CombatTemplates.h"
#include "Engine/Device/Clock.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Ovreline/Core/World.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Combat/BalloonObjective.h"
#include "Source/Combat/BoardCannon.h"
#include "Source/Combat/Effects/ShooterEffectsModule.h"
#include "Source/Combat/Events/FlightObjectiveCollectedEvent.h"
#include "Source/Combat/Events/ShooterEffectEvent.h"
#include "Source/System/TransporterGameMode.h"
#include "tests/Game/FlightGame.h"
#include "tests/Game/StarterOnTheStrip.h"
#include "tests/Ovreline/Support/EventRecorder.h"
#include "tests/Support/OffscreenOptions.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Source::Combat::BalloonObjective;
using Source::Combat::Events::FlightObjectiveCollectedEvent;

// Walks the objects of every pool and counts those active in the hierarchy, so an object under an
// inactive parent is not counted. Idle pooled objects stay in the pool and add nothing.
int ActiveEffects(const Source::Combat::Effects::ShooterEffectsModule& module) {
    int count = 0;
    for (const auto& pool : module.pools) {
        for (const auto& effect : pool->PooledObjects()) {
            count += effect->GetSceneObject().IsActiveInHierarchy() ? 1 : 0;
        }
    }
    return count;
}

TEST(CombatFlight, TheStartersCannonShootsARowOfBalloonsWithEffectsFromThePoolsAndSpawnsNothing) {
    Tests::StarterOnTheStrip strip;
    // Recording starts before the first shot, so index 0 is the missile's balloon and the later
    // ones are the gun's.
    Tests::EventRecorder<FlightObjectiveCollectedEvent> collected;
    auto holder = strip.flight.world->SpawnActor<Ovreline::Core::Actor>("Combat");
    Content::Templates::AddShooterParts(holder->GetSceneObject());
    auto module = holder->GetGameComponent<Source::Combat::Effects::ShooterEffectsModule>();
    strip.engine.StepFrames(2);
    const auto cannon = strip.bcm->BoardCannon();
    ASSERT_TRUE(cannon);
    ASSERT_TRUE(module);

    // Five balloons ahead of the nose at its height, the aircraft held level in still air.
    strip.HoldInTheAir({0, 0}, 60);
    const Engine::Vec2 muzzle = cannon->GetSceneObject().GetPosition();
    const Engine::Template* balloon = Engine::TemplateLibrary::Find(Content::Templates::BalloonTemplate);
    ASSERT_NE(balloon, nullptr);
    for (int i = 0; i < 5; ++i) {
        // All five share the muzzle's height, at 40, 70, 100, 130 and 160 ahead of it. The 30
        // between neighbours lets the test expect a single balloon from the missile's blast.
        strip.flight.world->SpawnActor<BalloonObjective>(*balloon, muzzle + Engine::Vec2{40.0f + 30.0f * i, 0}, 0);
    }
    strip.engine.StepFrames(1);
    // Taken after the balloons are in the world and a frame has run, so a later difference can
    // only come from actors registered during the shooting.
    const std::uint64_t spawned = Ovreline::Core::World::ActorsRegistered();

    // The missile's blast takes the nearest balloon, the gun the others, one a shot.
    cannon->ShootMissile();
    for (int frame = 0; frame < 20; ++frame) {
        // Passing the aircraft its own current position with a zero vector keeps it from drifting
        // off the balloons' line.
        strip.FlyAt(strip.aircraft->GetSceneObject().GetPosition(), {0, 0});
    }
    // Fatal on a mismatch, since the next line indexes the event. The missile's balloon pays 5,
    // while the gun's pay 10 each.
    ASSERT_EQ(collected.Events().size(), 1u);
    EXPECT_EQ(collected.Events()[0].RewardAmount(), 5);
    EXPECT_GT(ActiveEffects(*module), 0) << "the explosion and the pop play";
    for (int frame = 0; frame < 60; ++frame) {
        cannon->ShootGun();
        strip.FlyAt(strip.aircraft->GetSceneObject().GetPosition(), {0, 0});
    }
    // The gun is asked to shoot 60 times for the four balloons left; the total must still be
    // exactly 1 + 4 = 5.
    ASSERT_EQ(collected.Events().size(), 5u);
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(collected.Events()[i].RewardAmount(), 10);
    }
    // Unchanged after five pops, a missile and the gunfire: the effects came from objects that
    // already existed.
    EXPECT_EQ(Ovreline::Core::World::ActorsRegistered(), spawned);
}

// The cast gives an empty reference for actors of other kinds, which filters them out. The result
// keeps the order of the world's live actors.
std::vector<Engine::Ref<BalloonObjective>> Balloons(const Ovreline::Core::World& world) {
    std::vector<Engine::Ref<BalloonObjective>> found;
    for (const auto& actor : world.LiveActors()) {
        if (auto balloon = actor.Cast<BalloonObjective>()) {
            found.push_back(balloon);
        }
    }
    return found;
}

TEST(CombatFlight, ARouteFlightPlacesTheOccasionsBalloonsOnlyWhileItRuns) {
    using namespace std::chrono;
    struct Case {
        const char* day;
        sys_days date;
        bool balloons;
    };
    for (const Case& c :
         {Case{"25 December", year{2026} / 12 / 25, true}, Case{"5 January", year{2027} / 1 / 5, false}}) {
        SCOPED_TRACE(c.day);
        // With a zero offset and the time at noon, the local date is the case's date whatever the
        // machine's time zone.
        Engine::Clock::SetUtcOffsetForTests(seconds(0));
        Engine::Clock::SetNowForTests(c.date + hours(12));
        {
            Tests::FlightGame game;
            const auto mode = game.Fly({}, 5);
            ASSERT_TRUE(mode);
            const auto balloons = Balloons(*mode->GetWorld());
            EXPECT_EQ(balloons.empty(), !c.balloons);
            // The spawner's own counter must agree with the balloons found alive: equal and above
            // zero in December, both zero in January, when the sprite check below has nothing to
            // loop over.
            EXPECT_EQ(static_cast<int>(balloons.size()), mode->shootableSpawner->SpawnedObjectives);
            for (const auto& balloon : balloons) {
                EXPECT_EQ(balloon->spriteRenderer->GetSprite()->Name(), "BalloonFestive");
            }
        }
        Engine::Clock::ResetForTests();
    }
}

} // namespace

namespace {

/// Kept as an artefact for a person to look at (artefacts/Combat.png beside the tests), not compared: balloons of the
/// occasion ahead, a hoop around the aircraft, the gun's trails and a missile's explosion.
TEST(CombatFlight, AShotAtTheBalloonsLooksLikeTheGame) {
    using namespace std::chrono;
    Engine::Clock::SetUtcOffsetForTests(seconds(0));
    Engine::Clock::SetNowForTests(sys_days{year{2026} / 12 / 25} + hours(12));
    {
        Tests::FlightGame game(Tests::OffscreenOptions());
        const auto mode = game.Fly({}, 240); // the pre-flight panel gone
        ASSERT_TRUE(mode);
        const auto aircraft = mode->ActiveAircraft();
        const auto bcm = aircraft->Bcm();
        const auto cannon = bcm->BoardCannon();
        auto balloons = Balloons(*mode->GetWorld());
        ASSERT_FALSE(balloons.empty());
        const Engine::Vec2 target = balloons.front()->GetSceneObject().GetPosition();
        // The muzzle on the balloon's line, 24 m short of it.
        const Engine::Vec2 muzzle = cannon->GetSceneObject().GetPosition() - aircraft->GetSceneObject().GetPosition();
        // Only the muzzle's height is taken off. For a target at (100, 50) and a muzzle offset of
        // (3, -1), the aircraft goes to (76, 51), which puts the muzzle at height 50, level with
        // the balloon.
        const Engine::Vec2 at = target - Engine::Vec2{24, 0} - Engine::Vec2{0, muzzle.y};
        bcm->Body().Body().SetGravityScale(0);
        // Held in place yet moving, as far as the tracker knows, so the airport screen stands down.
        auto hold = [&] {
            // Has to run before each step: the velocity set below carries the body forward during
            // the frame, and the next call puts it back.
            aircraft->GetSceneObject().SetPose(at, 0);
            bcm->Body().Body().SetVelocity({20, 0});
            bcm->Body().Body().SetAngularVelocity(0);
        };
        // More of them in view, above and below the line of fire.
        const Engine::Template* balloon = Engine::TemplateLibrary::Find(Content::Templates::BalloonTemplate);
        for (const Engine::Vec2 offset : {Engine::Vec2{-16, 7}, {12, 7}, {19, -6}, {-9, -7}, {6, 11}}) {
            mode->GetWorld()->SpawnActor<BalloonObjective>(*balloon, at + offset, 0);
        }
        auto hoop = mode->GetWorld()->SpawnActor(*Engine::TemplateLibrary::Find(Content::Templates::HoopTemplate),
                                                 at + Engine::Vec2{2, 0}, 0);
        hoop->GetComponent<Engine::Collider>()->SetEnabled(false); // kept in the picture
        for (int frame = 0; frame < 60; ++frame) {
            hold();
            game.engine.StepFrames(1);
        }
        // Created after the settling frames, so effects from before the missile are not counted.
        Tests::EventRecorder<Source::Combat::Events::ShooterEffectEvent> effects;
        cannon->ShootMissile();
        for (int frame = 0; frame < 18; ++frame) {
            hold();
            // The gun joins for frames 14 to 17, late enough that its trails are still fresh when
            // the picture is taken; one more shot follows the loop.
            if (frame >= 14) {
                cannon->ShootGun();
            }
            game.engine.StepFrames(1);
        }
        hold();
        cannon->ShootGun();
        EXPECT_TRUE(game.Screenshot("artefacts/Combat.png"));
        // The missile and the balloon both hear of their touch: the balloon pops and the missile still explodes.
        int explosions = 0;
        for (const auto& event : effects.Events()) {
            // Other effect types, such as those of the gun and the pop, are left out of the count.
            explosions += event.EffectType() == Source::Combat::Effects::ShooterEffectType::Explosion ? 1 : 0;
        }
        EXPECT_EQ(explosions, 1);
    }
    Engine::Clock::ResetForTests();
}

} // namespace
