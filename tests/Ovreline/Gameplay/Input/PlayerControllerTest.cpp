/*
 * Checks how a player, its controller and the controlled pawn are tied together. SpawnPlayer gives
 * a PlayerInfo a controller, which in turn takes a pawn, and the tests follow the links between
 * them in both directions. They also cover placement at a player start, the change from one pawn
 * to another with its effect on the input handler's tick, the cursor state, and what happens to
 * the old controller when the same player is spawned again.
 */
#include "Ovreline/Gameplay/Input/PlayerController.h"

#include "Engine/Input/Input.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/Template.h"
#include "Ovreline/Core/GameMode.h"
#include "Ovreline/Core/PlayerInfo.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Gameplay/Input/DefaultInputHandler.h"
#include "Ovreline/Gameplay/Pawn.h"
#include "Ovreline/Gameplay/PlayerStart.h"
#include "Ovreline/Gameplay/View/CameraManager.h"
#include "tests/Ovreline/Support/BootedWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Ref;
using Ovreline::Core::PlayerInfo;
using Ovreline::Gameplay::Pawn;
using Ovreline::Gameplay::Input::ControllerBase;
using Ovreline::Gameplay::Input::DefaultInputHandler;
using Ovreline::Gameplay::Input::IInputHandler;
using Ovreline::Gameplay::Input::PlayerController;

// Records the order in which control events reach the pawn, so a test can compare the whole
// sequence and not just the final state.
class RecordingPawn : public Pawn {
public:
    std::vector<std::string> calls;
    void OnControlTaken(ControllerBase& inController) override {
        // The entry is added after the base call, so "setup" standing before "taken" in a record
        // means the inputs were bound before that base call returned.
        Pawn::OnControlTaken(inController);
        calls.push_back("taken");
    }
    void OnControlLeft() override {
        Pawn::OnControlLeft();
        calls.push_back("left");
    }

protected:
    void SetupInputs(IInputHandler& inputHandler) override {
        (void)inputHandler;
        calls.push_back("setup");
    }
};

TEST(PlayerController, ABareDefaultControllerTakesABareDefaultPawn) {
    Tests::BootedWorld booted;
    auto player = std::make_shared<PlayerInfo>(0);
    booted.world->SpawnPlayer(player);
    auto scene = Engine::SceneManager::GetActiveScene();

    Ref<PlayerController> controller = player->GetPlayerController();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->GetName(), "Default Player Controller");
    // The late group is part of what a default controller promises; moving it would change when it
    // runs relative to other actors.
    EXPECT_EQ(controller->ActorTick().GetTickGroup(), Ovreline::Ticking::TickGroup::LateTick);
    EXPECT_EQ(controller->GetPlayerInfo(), player);
    Ref<Pawn> pawn = controller->ControlledPawn();
    ASSERT_TRUE(pawn);
    EXPECT_EQ(pawn->GetName(), "Default Player Pawn");
    EXPECT_TRUE(pawn->IsPlayerControlled());
    // Pawn and controller share one handler object, so bindings made through the pawn are the ones
    // the controller owns.
    EXPECT_EQ(pawn->GetInputHandler(), controller->GetInputHandler());
    EXPECT_EQ(controller->GetCameraManager()->GetName(), "Default Camera Manager");
    EXPECT_FALSE(controller->GetCameraManager()->ViewTarget()) << "a bare pawn has no camera component to view";
    EXPECT_EQ(booted.world->GetGameMode()->GetMainPlayerController(), controller);
    // Just player 0 was spawned, so a lookup of index 1 gives an empty reference and no error.
    EXPECT_FALSE(booted.world->GetGameMode()->GetPlayerController(1));

    // The handler's tick joins while frames run and not at the moment of spawning, so it is
    // checked after stepping.
    booted.engine.StepFrames(2);
    auto handler = std::dynamic_pointer_cast<DefaultInputHandler>(controller->GetInputHandler());
    EXPECT_TRUE(handler->GetTickFunc()->IsRegistered());
}

TEST(PlayerController, TheFirstPlayerStartPlacesControllerAndPawn) {
    // The world is left unbooted until the start object stands in the scene, so that booting finds
    // it there.
    Tests::BootedWorld booted({}, {}, false);
    auto start = booted.engine.Create("Start");
    start->SetPose({5, 6}, 90);
    start->AddComponent<Ovreline::Gameplay::PlayerStart>();
    booted.world->BootWorld({}, {});
    auto player = std::make_shared<PlayerInfo>(0);
    booted.world->SpawnPlayer(player);

    // Controller and pawn must both take over the position and the rotation of the start; one
    // alone would leave the other at its default pose.
    for (auto* object : {&player->GetPlayerController()->GetSceneObject(),
                         &player->GetPlayerController()->ControlledPawn()->GetSceneObject()}) {
        EXPECT_FLOAT_EQ(object->GetPosition().x, 5);
        EXPECT_FLOAT_EQ(object->GetPosition().y, 6);
        EXPECT_FLOAT_EQ(object->GetRotation(), 90);
    }
}

TEST(PlayerController, ControllingASecondPawnLeavesTheFirstAndSetsTheHandlerUpAgain) {
    Tests::BootedWorld booted;
    auto player = std::make_shared<PlayerInfo>(0);
    booted.world->SpawnPlayer(player);
    auto controller = player->GetPlayerController();
    auto first = booted.world->SpawnActor<RecordingPawn>(std::string("First"));
    auto second = booted.world->SpawnActor<RecordingPawn>(std::string("Second"));
    controller->ControlPawn(first);
    auto handler = std::dynamic_pointer_cast<DefaultInputHandler>(controller->GetInputHandler());
    // Kept because the handler hands out a different tick function once the second pawn is set up.
    // The old one must be gone while the new one runs.
    auto firstTick = handler->GetTickFunc();
    booted.engine.StepFrames(1);
    ASSERT_TRUE(firstTick->IsRegistered());

    controller->ControlPawn(second);
    // Gives the change of tick functions a frame to take effect before they are examined.
    booted.engine.StepFrames(1);

    // The first pawn is set up once and then left. A second "setup" here would mean that its
    // bindings were made again while it was losing control.
    EXPECT_EQ(first->calls, (std::vector<std::string>{"setup", "taken", "left"}));
    EXPECT_EQ(second->calls, (std::vector<std::string>{"setup", "taken"}));
    EXPECT_FALSE(first->GetController());
    EXPECT_EQ(controller->ControlledPawn(), Ref<Pawn>(second));
    EXPECT_FALSE(firstTick->IsRegistered()) << "the old binding's tick left";
    EXPECT_TRUE(handler->GetTickFunc()->IsRegistered());
}

TEST(PlayerController, StartsWithTheCursorShownAndFreeOrHiddenAndLocked) {
    for (bool startWithMouseCursor : {true, false}) {
        SCOPED_TRACE(startWithMouseCursor);
        Tests::BootedWorld booted;
        Engine::Template authored("Controller", [startWithMouseCursor](Engine::SceneObject& root) {
            // Set while the template builds the object, so the value is in place before the
            // spawned controller applies it to the cursor.
            root.AddComponent<PlayerController>()->startWithMouseCursor = startWithMouseCursor;
        });
        auto controller = booted.world->SpawnActor<PlayerController>(authored);
        // Refers to the live input state, so the checks after hiding and showing read the new
        // values without fetching it again.
        const Engine::InputState& input = Engine::Input::State();
        EXPECT_EQ(input.CursorVisible(), startWithMouseCursor);
        EXPECT_EQ(input.CursorLocked(), !startWithMouseCursor);

        // Hiding also locks the cursor and showing also frees it. Both calls run in both passes,
        // so they are checked from either starting state.
        controller->HideMouseCursor();
        EXPECT_FALSE(input.CursorVisible());
        EXPECT_TRUE(input.CursorLocked());
        controller->ShowMouseCursor();
        EXPECT_TRUE(input.CursorVisible());
        EXPECT_FALSE(input.CursorLocked());
    }
}

TEST(PlayerInfo, ANewControllerTakesThePlayerFromThePreviousOne) {
    Tests::BootedWorld booted;
    auto player = std::make_shared<PlayerInfo>(0);
    booted.world->SpawnPlayer(player);
    // Held so that the old controller can still be examined after the player has moved on to a new
    // one.
    auto previous = player->GetPlayerController();
    booted.world->SpawnPlayer(player);

    EXPECT_NE(player->GetPlayerController(), previous);
    // The old controller gives up its link, so that two controllers do not act for the same
    // player.
    EXPECT_EQ(previous->GetPlayerInfo(), nullptr);
    EXPECT_EQ(player->GetPlayerController()->GetPlayerInfo(), player);
}

} // namespace
