/*
 * Checks how movement input travels from the player's controller to a movement component and
 * becomes motion. The first half uses a minimal component that slides its pawn, to test gathering,
 * clearing and switching input off. The second half tests the walking component against a fake
 * mover, which records each motion and lets the test decide whether it stands on ground. Stage
 * builds the pawn from a template, gives it to player 0 and steps until the component ticks.
 */
#include "Ovreline/Gameplay/MovementComponent.h"

#include "Engine/Scene/Template.h"
#include "Ovreline/Core/PlayerInfo.h"
#include "Ovreline/Gameplay/CharacterMover.h"
#include "Ovreline/Gameplay/Input/PlayerController.h"
#include "Ovreline/Gameplay/Pawn.h"
#include "Ovreline/Gameplay/VerySimpleCharacterMovementComponent.h"
#include "tests/Ovreline/Support/BootedWorld.h"
#include "tests/Support/LogCapture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using Engine::Ref;
using Engine::Vec2;
using Engine::Vec3;
using Ovreline::Gameplay::CharacterMover;
using Ovreline::Gameplay::MovementComponent;
using Ovreline::Gameplay::Pawn;
using Ovreline::Gameplay::VerySimpleCharacterMovementComponent;

/// Slides its pawn in the plane by the movement gathered, once per tick.
class SlideMovement : public MovementComponent {
public:
    using MovementComponent::ClampAngle;

protected:
    // Applies the gathered movement without scaling it by time, so the tests can expect plain
    // sums.
    void InternalApplyInput(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override {
        (void)deltaTime;
        (void)tickGroup;
        auto& object = GetSceneObject();
        object.SetPosition(object.GetPosition() + Vec2(frameMovement.x, frameMovement.y));
        // Has to be cleared once applied, or the next tick would move the pawn by the same amount
        // again.
        frameMovement = {};
    }
};

/// A body that goes where it is moved; the test says whether it stands.
class FakeMover : public CharacterMover {
public:
    std::vector<Vec3> motions; // every move, in order
    bool grounded = true;
    // Just records the motion and leaves the object where it is, so the tests read distances from
    // this list and not from a position.
    void Move(Vec3 motion) override { motions.push_back(motion); }
    bool IsGrounded() const override { return grounded; }
};

/// Player 0 controls a pawn carrying the components `build` adds; its movement ticks from the next frame.
template <class Movement>
struct Stage {
    Tests::BootedWorld booted;
    std::shared_ptr<Ovreline::Core::PlayerInfo> player = std::make_shared<Ovreline::Core::PlayerInfo>(0);
    Ref<Pawn> pawn;
    Ref<Movement> movement;

    explicit Stage(bool withMover = true) {
        booted.world->SpawnPlayer(player);
        // The mover is optional so that a test can see how the walking component behaves without
        // one.
        Engine::Template walker("Walker", [withMover](Engine::SceneObject& root) {
            root.AddComponent<Pawn>();
            if (withMover) {
                root.AddComponent<FakeMover>();
            }
            root.AddComponent<Movement>();
        });
        pawn = booted.world->SpawnActor<Pawn>(walker, {0, 0}, 0);
        player->GetPlayerController()->ControlPawn(pawn);
        movement = pawn->GetGameComponent<Movement>();
        // Two frames are stepped before the tests add input, since movement added before the
        // component ticks would not be applied in the expected frame.
        booted.engine.StepFrames(2); // late begin-play registers the component's tick
        movement->EnableInput();
    }
    // For stages built with a mover; without one there is no component to dereference.
    FakeMover& Mover() { return *pawn->GetSceneObject().template GetComponent<FakeMover>(); }
};

TEST(MovementComponent, ClampAngleBringsTheAngleIntoHalfATurnThenTheLimits) {
    struct Case {
        float angle, min, max, expected;
    };
    // The angle is first brought into half a turn and then limited: 350 becomes -10 and fits,
    // while 190 becomes -170 and is raised to -45. Both 180 and -540 end as 180, so the half turn
    // comes out positive.
    const Case cases[] = {{350, -45, 45, -10}, {190, -45, 45, -45},   {-30, -45, 45, -30},
                          {730, -45, 45, 10},  {180, -360, 360, 180}, {-540, -360, 360, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_FLOAT_EQ(SlideMovement::ClampAngle(c.angle, c.min, c.max), c.expected);
    }
}

TEST(MovementComponent, ThePlayersInputMovesThePawnOncePerTickWhileInputIsOn) {
    Stage<SlideMovement> stage;
    auto controller = stage.player->GetPlayerController();
    ASSERT_EQ(stage.pawn->GetMovementComponent(), Ref<MovementComponent>(stage.movement));
    auto at = [&] { return stage.pawn->GetSceneObject().GetPosition(); };

    controller->AddMovementInput(1, 0, 0);
    // Inputs within one frame add up: 1 + 0.5 along x and 0 + 2 along y give the expected (1.5,
    // 2).
    controller->AddMovementInput(0.5f, 2, 0);
    stage.booted.engine.StepFrames(1);
    EXPECT_EQ(at(), Vec2(1.5f, 2)) << "gathered, then applied once";

    stage.movement->DisableInput();
    // This has to come while input is off. If the component merely postponed it, the pawn would
    // jump to x = 6.5 after EnableInput.
    controller->AddMovementInput(5, 0, 0);
    stage.booted.engine.StepFrames(1);
    EXPECT_FALSE(stage.movement->ComponentTick().TickEnabled());
    stage.movement->EnableInput();
    stage.booted.engine.StepFrames(1);
    EXPECT_EQ(at(), Vec2(1.5f, 2)) << "input while ignored is dropped, not kept";
    EXPECT_TRUE(stage.movement->ComponentTick().TickEnabled());
}

TEST(VerySimpleCharacterMovementComponent, WalksAtItsSpeedAlongItsLook) {
    constexpr float Frame = 1.0f / 60;
    Stage<VerySimpleCharacterMovementComponent> stage;
    auto& walker = *stage.movement;
    auto horizontal = [&] { // the walk of the last tick (the fall comes after it)
        auto& motions = stage.Mover().motions;
        // A tick makes two moves, the walk and then the fall, so the walk is the last entry but
        // one.
        Vec3 m = motions[motions.size() - 2];
        return Vec2(m.x, m.z);
    };
    stage.booted.engine.StepFrames(1); // a first application gives the look its delta

    walker.AddMovementInput(1, 0, 1);
    stage.booted.engine.StepFrames(1);
    // The input (1, 0, 1) is about 1.41 long, yet the step stays at 5 / 60, about 0.083.
    EXPECT_NEAR(horizontal().Magnitude(), 5 * Frame, 1e-6) << "diagonal is no faster";

    walker.BeginCrouch();
    walker.AddMovementInput(0, 0, 1);
    stage.booted.engine.StepFrames(1);
    EXPECT_NEAR(horizontal().y, 5 * 0.55f * Frame, 1e-6);
    walker.EndCrouch();

    // Rotation input is scaled by the frame's seconds, so 90 / Frame, which is 5400, turns the
    // look by 90 degrees in one tick.
    walker.AddRotationInput(0, 90 / Frame, 30 / Frame); // yaw a quarter turn right, roll 30 degrees
    stage.booted.engine.StepFrames(1);
    // The walk is added after the turn has had a tick of its own, so it follows the new look.
    walker.AddMovementInput(0, 0, 1);
    stage.booted.engine.StepFrames(1);
    EXPECT_NEAR(horizontal().x, 5 * Frame, 1e-5) << "forward is now +x";
    EXPECT_NEAR(horizontal().y, 0, 1e-5);
    EXPECT_NEAR(stage.pawn->GetSceneObject().GetRotation(), 30, 1e-3) << "the pawn takes the roll";

    walker.ignoreRollRotation = true;
    walker.AddRotationInput(0, 0, 30 / Frame);
    stage.booted.engine.StepFrames(1);
    EXPECT_NEAR(stage.pawn->GetSceneObject().GetRotation(), 30, 1e-3) << "the roll is kept";
}

TEST(VerySimpleCharacterMovementComponent, JumpsOnlyFromGroundAndFallsAtMostAtGravity) {
    Stage<VerySimpleCharacterMovementComponent> stage;
    auto& walker = *stage.movement;
    stage.Mover().grounded = false;
    walker.Jump();
    // Checked as at most 0 and not as exactly 0, because a pawn in the air may already have a
    // falling speed.
    EXPECT_LE(walker.FrameMovement().y, 0) << "no jump in the air";

    stage.Mover().grounded = true;
    walker.Jump();
    // The speed needed to rise 2 units against a gravity of 9.81: the root of 39.24, about 6.26.
    EXPECT_FLOAT_EQ(walker.FrameMovement().y, std::sqrt(2 * 2 * 9.81f));
    stage.Mover().grounded = false;
    // 120 frames are two seconds. Falling freely for that long would take 6.26 down to about
    // -13.4, so the -9.81 found afterwards is a limit and not a passing value.
    stage.booted.engine.StepFrames(120);
    EXPECT_FLOAT_EQ(walker.FrameMovement().y, -9.81f);
    // The mover receives a distance for the frame and not a speed: 9.81 / 60 is about 0.16
    // downwards.
    EXPECT_FLOAT_EQ(stage.Mover().motions.back().y, -9.81f / 60);
}

TEST(VerySimpleCharacterMovementComponent, WithoutAMoverItWarnsAndTakesNoInput) {
    // Declared before the stage so that a warning given while the stage is being set up is
    // captured too.
    Tests::LogCapture log;
    Stage<VerySimpleCharacterMovementComponent> stage(false);
    // Jumping and moving must simply do nothing without a mover; the frames stepped afterwards
    // show that the tick copes with that as well.
    stage.movement->Jump();
    stage.movement->AddMovementInput(1, 0, 1);
    stage.booted.engine.StepFrames(2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "has no CharacterMover on its object"));
}

} // namespace
