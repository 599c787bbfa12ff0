/*
 * Runs a headless engine frame by frame to check that the pawn under control decides what the main
 * camera shows. The camera manager follows the controller's view target, that pawn's virtual
 * camera is switched on and the previous one off, and the director on the main camera blends to
 * it. The tests change the pawn or a camera first, then step at least one frame before they read
 * the live camera or the main camera's position and size.
 */
#include "Ovreline/Gameplay/View/CameraManager.h"

#include "Engine/Render/Camera.h"
#include "Engine/Render/CameraDirector.h"
#include "Engine/Render/FramingFollower.h"
#include "Engine/Render/VirtualCamera.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/Template.h"
#include "Ovreline/Core/PlayerInfo.h"
#include "Ovreline/Gameplay/Input/PlayerController.h"
#include "Ovreline/Gameplay/Pawn.h"
#include "Ovreline/Gameplay/View/CameraComponent.h"
#include "tests/Ovreline/Support/BootedWorld.h"
#include "tests/Support/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using Engine::Ref;
using Engine::Vec2;
using Engine::VirtualCamera;
using Ovreline::Core::PlayerInfo;
using Ovreline::Gameplay::Pawn;
using Ovreline::Gameplay::Input::PlayerController;
using Ovreline::Gameplay::View::CameraComponent;
using Ovreline::Gameplay::View::CameraManager;

/// A booted world with player 0 controlling its bare default pawn, and the made "Main Camera".
struct Stage {
    // Declared first, so the engine and world exist before the player is made and are destroyed
    // after the player and controller references are released.
    Tests::BootedWorld booted;
    std::shared_ptr<PlayerInfo> player = std::make_shared<PlayerInfo>(0);
    Ref<PlayerController> controller;

    Stage() {
        booted.world->SpawnPlayer(player);
        controller = player->GetPlayerController();
    }

    /// A pawn at `at` with a camera component on a child object whose virtual camera has lens `size`.
    Ref<Pawn> PawnWithCamera(const std::string& name, Vec2 at, float size) {
        // The lambda captures by value, so the template does not depend on the caller's arguments.
        // The virtual camera goes on before the camera component, which would otherwise have none
        // to find and would warn and add a default one.
        Engine::Template pawn(name, [size, name](Engine::SceneObject& root) {
            root.AddComponent<Pawn>();
            auto lens = Engine::SceneObject::Create(name + " Camera", Ref<Engine::SceneObject>(root));
            lens->AddComponent<VirtualCamera>()->SetOrthographicSize(size);
            lens->AddComponent<CameraComponent>();
        });
        return booted.world->SpawnActor<Pawn>(pawn, at, 0);
    }
    static Ref<VirtualCamera> CameraOf(const Ref<Pawn>& pawn) {
        // The pawn must have a camera component, on itself or on a child object, because the
        // lookup result is used unchecked.
        return pawn->GetGameComponent<CameraComponent>()->CameraHandle();
    }
    Engine::CameraDirector& Director() {
        return *Engine::Camera::Main()->GetSceneObject().GetComponent<Engine::CameraDirector>();
    }
};

TEST(CameraManager, UsesTheScenesMainCameraOrCreatesOneWithADirector) {
    for (bool sceneHasOne : {true, false}) {
        SCOPED_TRACE(sceneHasOne);
        Tests::BootedWorld booted;
        // The authored camera has to be in the scene before SpawnPlayer, because a main camera is
        // expected to exist as soon as that call returns.
        if (sceneHasOne) {
            auto authored = booted.engine.Create("Authored Camera");
            authored->SetTag(Engine::Camera::MainCameraTag);
            authored->AddComponent<Engine::Camera>();
        }
        booted.world->SpawnPlayer(std::make_shared<PlayerInfo>(0));
        auto cameras = Engine::SceneManager::FindAllWithTag(Engine::Camera::MainCameraTag);
        ASSERT_EQ(cameras.size(), 1u);
        auto manager = booted.world->FindActorOfType<CameraManager>();
        EXPECT_EQ(manager->MainCamera(), Engine::Camera::Main());
        EXPECT_EQ(cameras.front()->GetName(), sceneHasOne ? "Authored Camera" : "Main Camera");
        if (!sceneHasOne) {
            auto director = cameras.front()->GetComponent<Engine::CameraDirector>();
            ASSERT_TRUE(director);
            EXPECT_EQ(director->defaultBlend.style, Engine::CameraDirector::BlendStyle::EaseInOut);
            EXPECT_FLOAT_EQ(director->defaultBlend.seconds, 0.3f);
        }
    }
}

TEST(CameraManager, TheViewTargetsCameraIsSwitchedOnAndThePreviousOneOff) {
    Stage stage;
    auto first = stage.PawnWithCamera("First", {0, 0}, 5);
    auto second = stage.PawnWithCamera("Second", {10, 0}, 5);
    EXPECT_FALSE(Stage::CameraOf(first)->IsEnabled()) << "every camera component starts switched off";
    EXPECT_EQ(Stage::CameraOf(first)->GetPriority(), -1);

    // No frame runs between these calls, so the checks see only their net effect: the first camera
    // went on and off again, the second stayed on, and the bare pawn took control without taking
    // the view.
    stage.controller->ControlPawn(first);
    stage.controller->ControlPawn(second);
    auto bare = stage.booted.world->SpawnActor<Pawn>(std::string("Bare"));
    stage.controller->ControlPawn(bare);
    stage.booted.engine.StepFrames(1);

    auto manager = stage.controller->GetCameraManager();
    EXPECT_FALSE(Stage::CameraOf(first)->IsEnabled());
    EXPECT_EQ(Stage::CameraOf(first)->GetPriority(), -1);
    EXPECT_TRUE(Stage::CameraOf(second)->IsEnabled());
    EXPECT_EQ(Stage::CameraOf(second)->GetPriority(), 1);
    EXPECT_EQ(manager->ViewTarget(), Ref<Ovreline::Core::Actor>(second)) << "a pawn without a camera changes nothing";
    EXPECT_EQ(manager->CameraComponent(), second->GetGameComponent<CameraComponent>());
    EXPECT_EQ(stage.Director().GetLiveCamera(), Stage::CameraOf(second));

    // Any camera of higher priority takes the view while it is enabled.
    auto cutscene = stage.booted.engine.Create("Cutscene")->AddComponent<VirtualCamera>();
    stage.booted.engine.StepFrames(1);
    // One frame is far less than the 0.3 s blend, so the live camera is the one being blended to,
    // not the one being left.
    EXPECT_EQ(stage.Director().GetLiveCamera(), cutscene);
    cutscene->SetEnabled(false);
    stage.booted.engine.StepFrames(1);
    EXPECT_EQ(stage.Director().GetLiveCamera(), Stage::CameraOf(second));
}

TEST(CameraManager, SwitchingTheViewBlendsPositionAndSizeEaseInOutOverThreeTenthsOfASecond) {
    Stage stage;
    auto first = stage.PawnWithCamera("First", {0, 0}, 5);
    auto second = stage.PawnWithCamera("Second", {10, 0}, 8);
    stage.controller->ControlPawn(first);
    // This frame gives the director a view to blend from. Without it the second pawn's camera
    // would be the first view and would be cut to.
    stage.booted.engine.StepFrames(1);
    auto main = Engine::Camera::Main();
    EXPECT_EQ(main->GetSceneObject().GetPosition(), Vec2(0, 0)) << "the first view is cut to";

    stage.controller->ControlPawn(second);
    // Three frames are 0.05 s, so t = 1/6 and the weight is 3/36 - 2/216 = 0.0741, which puts x at
    // 0.741 and the size at 5.222. Nine frames are the midpoint, 18 end the blend, and 30 show
    // that it stays at the target.
    struct Row {
        int frames; // of 1/60 s since the switch
        float weight;
    };
    // weight = 3t^2 - 2t^3 with t = seconds / 0.3
    const Row rows[] = {{1, 0.0089f}, {3, 0.0741f}, {9, 0.5f}, {15, 0.9259f}, {18, 1}, {30, 1}};
    int stepped = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.frames);
        // Rows count from the switch, so only the difference is stepped: 1, 2, 6, 6, 3 and 12
        // frames.
        stage.booted.engine.StepFrames(row.frames - stepped);
        stepped = row.frames;
        EXPECT_NEAR(stage.Director().GetBlendWeight(), row.weight, 1e-3);
        EXPECT_NEAR(main->GetSceneObject().GetPosition().x, 10 * row.weight, 1e-2);
        EXPECT_NEAR(main->GetOrthographicSize(), 5 + 3 * row.weight, 1e-2);
    }
    EXPECT_FALSE(stage.Director().IsBlending());
}

TEST(CameraComponent, AFollowCameraFramesItsPawnWithItsOffsetAndSize) {
    Stage stage;
    Engine::Template aircraft("Aircraft", [](Engine::SceneObject& root) {
        root.AddComponent<Pawn>();
        auto follow = Engine::SceneObject::Create("Follow Camera", Ref<Engine::SceneObject>(root));
        auto lens = follow->AddComponent<VirtualCamera>();
        lens->SetOrthographicSize(20);
        lens->SetFollow(Ref<Engine::SceneObject>(root));
        follow->AddComponent<Engine::FramingFollower>()->trackedObjectOffset = {0, 2};
        // Out from under the pawn at begin-play: the camera moves by its framing, not as the pawn's child.
        follow->AddComponent<CameraComponent>()->detachAtRuntime = true;
    });
    auto pawn = stage.booted.world->SpawnActor<Pawn>(aircraft, {3, 1}, 0);
    stage.controller->ControlPawn(pawn);
    auto main = Engine::Camera::Main();

    // One frame per position means the framing must catch up at once, even over the jump in x from
    // 8 to 30. For (3, 1) the offset puts the camera at (3, 3).
    for (Vec2 at : {Vec2(3, 1), Vec2(8, 1.5f), Vec2(30, 4)}) {
        pawn->GetSceneObject().SetPosition(at);
        stage.booted.engine.StepFrames(1);
        EXPECT_EQ(main->GetSceneObject().GetPosition(), at + Vec2(0, 2));
        EXPECT_EQ(main->GetOrthographicSize(), 20);
    }
    EXPECT_FALSE(Stage::CameraOf(pawn)->GetSceneObject().GetParent()) << "detached";
}

TEST(CameraComponent, WithoutAVirtualCameraItWarnsAndAddsOne) {
    Stage stage;
    Tests::LogCapture log;
    auto pawn = stage.booted.world->SpawnActor<Pawn>(std::string("Pawn"));
    // The component sits on the pawn's own object here, so the default camera must appear there
    // too, switched off like an authored one.
    pawn->AddGameComponent<CameraComponent>();

    auto camera = Stage::CameraOf(pawn);
    ASSERT_TRUE(camera);
    EXPECT_EQ(&camera->GetSceneObject(), &pawn->GetSceneObject());
    EXPECT_FALSE(camera->IsEnabled());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "No Virtual Camera found on CameraComponents Pawn. Creating default one!"));
}

} // namespace
