/*
 * Steps a headless engine and checks which view the director gives the main camera. CameraRig puts
 * the camera and its director on one object; virtual cameras just offer a position, a size and a
 * priority. In a frame the director picks the live one and cuts or blends the main camera to its
 * view. Changes to priority, enabling or targets therefore show after the next StepFrames, not at
 * once.
 */
#include "Engine/Render/CameraDirector.h"

#include "Engine/Render/Camera.h"
#include "Engine/Render/FramingFollower.h"
#include "Engine/Render/VirtualCamera.h"
#include "Engine/Scene/SceneObject.h"
#include "tests/Support/HeadlessEngine.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct CameraRig {
    // Declared first, so it exists before the objects made through it and is destroyed after the
    // references to them.
    Tests::HeadlessEngine engine;
    Ref<SceneObject> main = engine.Create("Main Camera");
    Ref<Camera> camera;
    Ref<CameraDirector> director;

    CameraRig() {
        main->SetTag(Camera::MainCameraTag);
        camera = main->AddComponent<Camera>();
        director = main->AddComponent<CameraDirector>();
    }
    Ref<VirtualCamera> Virtual(const char* name, Vec2 at, float size, int priority) {
        auto object = engine.Create(name);
        object->SetPosition(at);
        // Adding the component activates it, so the order of calls to Virtual decides between
        // cameras of equal priority.
        auto virtualCamera = object->AddComponent<VirtualCamera>();
        virtualCamera->SetOrthographicSize(size);
        virtualCamera->SetPriority(priority);
        return virtualCamera;
    }
};

} // namespace

// The main camera blends from the first view to the second when the second outranks it: over 0.3 s
// of 1/60 s frames, eased in and out. Weight w = 3t^2 - 2t^3 of t = frames since the switch / 18.
TEST(CameraDirector, BlendTableOverTime) {
    CameraRig rig;
    auto menu = rig.Virtual("Menu", {0, 0}, 5, 10);
    auto follow = rig.Virtual("Flight", {30, 10}, 10, 5);
    rig.engine.StepFrames(2);
    EXPECT_EQ(rig.director->GetLiveCamera(), menu);
    EXPECT_EQ(rig.main->GetPosition(), Vec2(0, 0)) << "the first live camera is cut to";
    EXPECT_FALSE(rig.director->IsBlending());

    // Raises it from 5 to 20, above the menu's 10; the blend starts with the next frame.
    follow->SetPriority(20);
    struct Row {
        int frame; // since the switch
        float weight, x, y, size;
    };
    // Row 6 worked out: t = 6 / 18 = 1/3, w = 3/9 - 2/27 = 0.25926, so x = 30 * w = 7.78 and size
    // = 5 + 5 * w = 6.30. The row for frame 30 shows that the view holds after the end.
    const Row table[] = {
        {1, 0.00892f, 0.27f, 0.09f, 5.04f}, {3, 0.07407f, 2.22f, 0.74f, 5.37f},   {6, 0.25926f, 7.78f, 2.59f, 6.30f},
        {9, 0.5f, 15.0f, 5.0f, 7.5f},       {12, 0.74074f, 22.22f, 7.41f, 8.70f}, {15, 0.92593f, 27.78f, 9.26f, 9.63f},
        {18, 1.0f, 30.0f, 10.0f, 10.0f},    {30, 1.0f, 30.0f, 10.0f, 10.0f},
    };
    int at = 0;
    for (const Row& row : table) {
        // Rows count from the switch, so only the difference is stepped: from row 3 to row 6 that
        // is 3 frames.
        rig.engine.StepFrames(row.frame - at);
        at = row.frame;
        Vec2 position = rig.main->GetPosition();
        float size = rig.camera->GetOrthographicSize();
        SCOPED_TRACE(row.frame);
        EXPECT_NEAR(rig.director->GetBlendWeight(), row.weight, 1e-4f);
        EXPECT_NEAR(position.x, row.x, 0.01f);
        EXPECT_NEAR(position.y, row.y, 0.01f);
        EXPECT_NEAR(size, row.size, 0.01f);
        EXPECT_EQ(rig.director->IsBlending(), row.frame < 18);
    }
    EXPECT_EQ(rig.director->GetLiveCamera(), follow);
}

TEST(CameraDirector, PicksTheHighestPriorityAndTheLatestAmongEquals) {
    CameraRig rig;
    // With the default blend the position after one frame would still lie between the two views.
    rig.director->defaultBlend.style = CameraDirector::BlendStyle::Cut;
    auto a = rig.Virtual("A", {1, 0}, 5, 1);
    auto b = rig.Virtual("B", {2, 0}, 5, 1);
    rig.engine.StepFrames(1);
    EXPECT_EQ(rig.director->GetLiveCamera(), b) << "activated last";
    a->SetEnabled(false);
    a->SetEnabled(true); // activated again: now the later one
    rig.engine.StepFrames(1);
    EXPECT_EQ(rig.director->GetLiveCamera(), a);
    EXPECT_EQ(rig.main->GetPosition(), Vec2(1, 0)) << "a cut moves at once";
    a->SetPriority(-1);
    // Both cameras have to be disabled, as a low priority alone would leave this one live when no
    // other is there.
    a->SetEnabled(false);
    b->SetEnabled(false);
    rig.engine.StepFrames(1);
    EXPECT_FALSE(rig.director->GetLiveCamera());
    EXPECT_EQ(rig.main->GetPosition(), Vec2(1, 0)) << "with no live camera the camera stays";
}

TEST(CameraDirector, AFollowCameraKeepsItsTargetAtTheOffset) {
    CameraRig rig;
    auto plane = rig.engine.Create("Plane");
    auto follow = rig.Virtual("Follow", {0, 0}, 12, 10);
    follow->SetFollow(plane);
    follow->GetSceneObject().AddComponent<FramingFollower>()->trackedObjectOffset = {8, 3};
    for (int frame = 0; frame < 5; ++frame) {
        // Moved before the step, so the camera has to catch up within the same frame; a lag of one
        // frame would show as 100 units.
        plane->SetPosition({100.0f * static_cast<float>(frame), 50});
        rig.engine.StepFrames(1);
        EXPECT_EQ(rig.main->GetPosition(), Vec2(100.0f * static_cast<float>(frame) + 8, 53));
    }
    EXPECT_EQ(rig.camera->GetOrthographicSize(), 12);
    // The camera maps the screen through its new place.
    Vec2 centre = rig.camera->ScreenToWorldPoint({640, 360});
    // Pixel (640, 360) is the centre of the 1280 by 720 screen, so it maps to the camera's own
    // place: 4 * 100 + 8 = 408 and 50 + 3 = 53.
    EXPECT_NEAR(centre.x, 408, 1e-3f);
    EXPECT_NEAR(centre.y, 53, 1e-3f);
}

TEST(Camera, MainIsTheActiveCameraTaggedMainCamera) {
    Tests::HeadlessEngine engine;
    auto other = engine.Create("Other")->AddComponent<Camera>();
    // A camera without the tag does not stand in for the main one, even when it is the only
    // camera.
    EXPECT_FALSE(Camera::Main());
    auto tagged = engine.Create("Main Camera");
    tagged->SetTag(Camera::MainCameraTag);
    auto main = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), main);
    tagged->SetActive(false);
    // An inactive object's camera does not count, though it keeps its tag.
    EXPECT_FALSE(Camera::Main());
    main->SetOrthographicSize(-3);
    // Sizes at or below zero would break the scale, which divides by the size, so a negative one
    // is raised to a small positive value.
    EXPECT_EQ(main->GetOrthographicSize(), 0.001f);
}
