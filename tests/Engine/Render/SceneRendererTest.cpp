/*
 * Builds small scenes without a window and checks the draw commands, visibility callbacks and
 * bounds that come out of them. A Stage supplies an engine with a tagged main camera, and its
 * sprites share one unit square, so the expected positions can be worked out by hand. StepFrames
 * runs the engine and brings the visibility callbacks, while Frame draws the scene as it stands
 * into a fresh DrawList without stepping. Sorting layers are state shared by the whole process, so
 * a test that defines them must also have them reset, which Stage does when it is destroyed.
 */
#include "Engine/Render/SceneRenderer.h"

#include "Engine/Render/Camera.h"
#include "Engine/Render/Light2D.h"
#include "Engine/Render/SortingLayers.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextRenderer.h"
#include "Engine/Scene/SceneObject.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

// One unit wide and high around the origin, so an unscaled sprite at x covers x - 0.5 to x + 0.5;
// the numbers below rest on that. Its one paint is named "paint", the slot the flip test
// recolours.
std::shared_ptr<VectorSprite> Square() {
    return std::make_shared<VectorSprite>(
        "Square",
        std::vector<VectorShape>{
            {FillShape{Path::Rectangle({{-0.5f, -0.5f}, {0.5f, 0.5f}}), Paint::Solid(Color::White())}, "paint"}});
}

// The engine is declared first, so it exists before the constructor creates the camera and
// outlives the camera reference on the way out.
struct Stage {
    Tests::HeadlessEngine engine;
    Ref<Camera> camera;

    Stage() {
        auto object = engine.Create("Main Camera");
        object->SetTag(Camera::MainCameraTag);
        camera = object->AddComponent<Camera>(); // at the origin, 5 m half height: x within 8.9 m
    }
    // This runs even when an ASSERT ends the test early, so layers defined by one test cannot
    // change the ranks in the next.
    ~Stage() { SortingLayers::Reset(); }

    Ref<SpriteRenderer> Sprite(const char* name, Vec2 at) {
        auto object = engine.Create(name);
        object->SetPosition(at);
        auto renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(Square());
        return renderer;
    }
    /// What the scene renderer adds to a frame.
    DrawList Frame() {
        // Both the list and the renderer are new on each call, so two frames of one test can be
        // compared without leftovers from the first.
        DrawList list;
        SceneRenderer().Draw(list);
        return list;
    }
};

// Must sit on the same object as the renderer to hear its callbacks. It keeps them in order, so a
// repeated or missing one shows up as well as a wrong one.
struct Watcher : Component {
    std::vector<std::string> seen;
    void OnBecameShown() override { seen.push_back("shown"); }
    void OnBecameHidden() override { seen.push_back("hidden"); }
};

} // namespace

TEST(SceneRenderer, RenderersEnteringAndLeavingTheViewAreToldSoHeadless) {
    Stage scene;
    auto plane = scene.Sprite("Plane", {0, 0});
    auto watcher = plane->GetSceneObject().AddComponent<Watcher>();
    scene.engine.StepFrames(1);
    EXPECT_TRUE(plane->IsVisible());
    plane->GetSceneObject().SetPosition({9.3f, 0}); // its left edge at 8.8: still in view
    scene.engine.StepFrames(1);
    // The left edge is now at 9.0, just past the 8.9 where the view ends. Two frames pass but one
    // "hidden" is expected: only a change is told, not the state of each frame.
    plane->GetSceneObject().SetPosition({9.5f, 0});
    scene.engine.StepFrames(2);
    EXPECT_FALSE(plane->IsVisible());
    // The view now reaches from about -3.9 to 13.9, so the plane comes back in without having
    // moved itself.
    scene.camera->GetSceneObject().SetPosition({5, 0});
    scene.engine.StepFrames(1);
    // Disabling a renderer that is in view counts as leaving it, hence the last "hidden".
    plane->SetEnabled(false);
    scene.engine.StepFrames(1);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"shown", "hidden", "shown", "hidden"}));
}

TEST(SceneRenderer, DrawsSeenRenderersBySortingLayerAndOrderThroughTheMainCamera) {
    Stage scene;
    SortingLayers::Define({"Sky", "Default", "Aircraft"});
    auto plane = scene.Sprite("Plane", {1, 2});
    plane->SetSortingLayerName("Aircraft");
    auto hill = scene.Sprite("Hill", {0, 0});
    // Hill stays on the Default layer, so its order of 3 only ranks it within that layer.
    hill->SetSortingOrder(3);
    auto sky = scene.Sprite("Sky", {0, 0});
    sky->SetSortingLayerName("Sky");
    auto far = scene.Sprite("Far away", {100, 0});
    scene.camera->GetSceneObject().SetPosition({0, 1});
    scene.camera->SetOrthographicSize(4);
    scene.camera->backgroundColor = Color::FromRgb(0x0B1E3A);
    scene.engine.StepFrames(1);

    DrawList frame = scene.Frame();
    EXPECT_EQ(frame.Camera().position, Vec2(0, 1));
    EXPECT_EQ(frame.Camera().orthographicSize, 4);
    EXPECT_EQ(frame.ClearColor(), Color::FromRgb(0x0B1E3A));
    // ASSERT rather than EXPECT, because the lines below index into the commands and must not run
    // on a shorter list.
    ASSERT_EQ(frame.Commands().size(), 3u) << "the far sprite is out of view";
    // Aircraft comes first in the list and Sky last, so a command's place in the list is not back
    // to front. What lies over what is carried by the layer and order in each command.
    EXPECT_EQ(frame.Commands()[0].at.layer, SortingLayers::Rank("Aircraft"));
    EXPECT_EQ(frame.Commands()[0].at.transform.tx, 1);
    EXPECT_EQ(frame.Commands()[1].at.order, 3);
    EXPECT_EQ(frame.Commands()[2].at.layer, 0);
    EXPECT_LT(SortingLayers::Rank("Sky"), SortingLayers::Rank("Default"));
    EXPECT_FALSE(far->IsVisible());
}

TEST(SceneRenderer, GlobalLightsTintLitRenderersAndPointLightsGlow) {
    Stage scene;
    auto night = scene.engine.Create("Night")->AddComponent<Light2D>();
    night->kind = Light2D::Kind::Global;
    night->color = Color(0.4f, 0.5f, 0.9f);
    // Intensity scales the colour into the tint: 0.4, 0.5 and 0.9 times 0.5 give 0.2, 0.25 and
    // 0.45.
    night->intensity = 0.5f;
    auto lamp = scene.engine.Create("Lamp")->AddComponent<Light2D>();
    // The kind is left at its default, which draws as a point light.
    lamp->color = Color(1, 0.2f, 0.2f);
    lamp->radius = 2;
    scene.engine.StepFrames(1);
    DrawList frame = scene.Frame();
    EXPECT_EQ(frame.WorldTint(), Color(0.2f, 0.25f, 0.45f));
    // The single command is the lamp's glow; the global light shows only as the frame's tint.
    ASSERT_EQ(frame.Commands().size(), 1u);
    EXPECT_FALSE(frame.Commands()[0].at.lit);
    EXPECT_EQ(std::get<GlowShape>(frame.Commands()[0].shape).radii, Vec2(2, 2));
    night->SetEnabled(false);
    // No step in between: the tint is gathered while drawing, and without an enabled global light
    // it is white, which changes nothing.
    EXPECT_EQ(scene.Frame().WorldTint(), Color::White());
}

TEST(SceneRenderer, NoMainCameraDrawsNoScene) {
    // A bare engine instead of a Stage, since Stage would create the main camera that has to be
    // absent here.
    Tests::HeadlessEngine engine;
    engine.Create("Plane")->AddComponent<SpriteRenderer>()->SetSprite(Square());
    engine.StepFrames(1);
    DrawList frame;
    // Set before drawing to show that the caller's clear colour survives when there is no camera
    // to supply a background.
    frame.SetClearColor(Color(0.1f, 0.2f, 0.3f));
    SceneRenderer().Draw(frame);
    EXPECT_TRUE(frame.Commands().empty());
    EXPECT_EQ(frame.ClearColor(), Color(0.1f, 0.2f, 0.3f));
}

TEST(SpriteRenderer, FlipsTintsAndColoursItsSlots) {
    Stage scene;
    auto plane = scene.Sprite("Plane", {2, 0});
    plane->GetSceneObject().SetLocalScale({2, 1});
    plane->SetFlipX(true);
    plane->SetColor(Color(1, 1, 1, 0.5f));
    // GetMaterial gives the renderer a material of its own, and from then on GetSharedMaterial
    // returns that one too, as the check two lines down shows.
    plane->GetMaterial().SetColor(Color(0.5f, 1, 1));
    plane->SetSlotColor("paint", Color(0, 0, 1));
    EXPECT_EQ(plane->GetSharedMaterial()->GetColor(), Color(0.5f, 1, 1));
    scene.engine.StepFrames(1);
    DrawList frame = scene.Frame();
    ASSERT_EQ(frame.Commands().size(), 1u);
    const DrawCommand& command = frame.Commands()[0];
    // Local 0.5 is mirrored to -0.5, doubled by the scale to -1 and moved by the object's 2 to 1.
    EXPECT_EQ(command.at.transform.Apply({0.5f, 0}), Vec2(1, 0)) << "mirrored about its object";
    const auto& sprite = std::get<SpriteShape>(command.shape);
    // The renderer's colour and the material's are multiplied: red 1 x 0.5 = 0.5, alpha 0.5 x 1 =
    // 0.5. The slot colour below is passed on as it was set, without this tint.
    EXPECT_EQ(sprite.tint, Color(0.5f, 1, 1, 0.5f));
    ASSERT_EQ(sprite.slotColors.size(), 1u);
    EXPECT_EQ(sprite.slotColors[0].second, Color(0, 0, 1));
    // Half a unit doubled by the scale is 1 to either side of x = 2.
    EXPECT_NEAR(plane->GetBounds().min.x, 1, 1e-5f);
    EXPECT_NEAR(plane->GetBounds().max.x, 3, 1e-5f);

    // An image takes the place of the vector sprite, so GetSprite is empty afterwards. The flip
    // set above is still on, yet the local bounds run from 0 to 4: they are given before
    // mirroring.
    plane->SetImage("Images/plane.png", {4, 2}, {0, 0});
    EXPECT_EQ(plane->GetLocalBounds(), (Rect{{0, 0}, {4, 2}}));
    EXPECT_FALSE(plane->GetSprite());
}

TEST(Renderer, OwnMaterialIsACopyOfTheShared) {
    Stage scene;
    auto shared = std::make_shared<Material>("Smoke");
    shared->SetFloat("_ControlAlpha", 0.25f);
    auto a = scene.Sprite("A", {0, 0});
    auto b = scene.Sprite("B", {0, 0});
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // A property can be reached by name or by id; the id must stay the same between calls, since
    // callers keep it.
    int alpha = Material::PropertyToId("_ControlAlpha");
    EXPECT_EQ(alpha, Material::PropertyToId("_ControlAlpha"));
    a->GetMaterial().SetFloat(alpha, 1);
    // The second GetMaterial must return the same copy. A fresh copy of the shared material would
    // read 0.25 again.
    EXPECT_EQ(a->GetMaterial().GetFloat(alpha), 1);
    EXPECT_EQ(b->GetSharedMaterial()->GetFloat(alpha), 0.25f);
    EXPECT_EQ(a->GetMaterial().GetFloat("_Missing", -1), -1);
}

TEST(SortingLayers, UnknownLayerDrawsOnDefaultAndWarnsOnce) {
    Tests::LogCapture log;
    // Default is put in front when the list leaves it out, and the second "Back" is dropped, so
    // Front ends up at index 2.
    SortingLayers::Define({"Back", "Front", "Back"});
    EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Default", "Back", "Front"}));
    EXPECT_EQ(SortingLayers::Rank("Front"), 2);
    EXPECT_EQ(SortingLayers::Rank("Frnot"), 0);
    // Asked twice on purpose: the rank is the same, but the warning must not repeat, or a misspelt
    // name would fill the log.
    EXPECT_EQ(SortingLayers::Rank("Frnot"), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    // There is no Stage here to do this.
    SortingLayers::Reset();
}

TEST(TextRenderer, DrawsItsTextAtItsObject) {
    Stage scene;
    auto object = scene.engine.Create("Sign");
    object->SetPose({1, 1}, 90);
    auto text = object->AddComponent<TextRenderer>();
    text->text = "SKYVORA";
    text->size = 0.5f;
    text->face = FontFace::SansBold;
    scene.engine.StepFrames(1);
    DrawList frame = scene.Frame();
    ASSERT_EQ(frame.Commands().size(), 1u);
    const auto& shape = std::get<TextShape>(frame.Commands()[0].shape);
    EXPECT_EQ(shape.text, "SKYVORA");
    EXPECT_EQ(shape.face, FontFace::SansBold);
    // The text's local x axis, turned by 90 degrees, points up in the world.
    Vec2 up = frame.Commands()[0].at.transform.ApplyVector({1, 0});
    EXPECT_NEAR(up.y, 1, 1e-5f) << "turned with its object";
    // Seven letters, each 0.6 of the size of 0.5 wide, make 2.1; the quarter turn makes that width
    // the height of the world bounds.
    EXPECT_NEAR(text->GetBounds().Size().y, 0.6f * 0.5f * 7, 1e-4f);
}

TEST(SpriteRenderer, TiledRepeatsCoverTheSizeShiftedByTheOffsetProperty) {
    Stage scene;
    auto sea = scene.Sprite("Sea", {0, 0}); // the square: one repeat is 1 x 1, from (-0.5, -0.5)
    sea->SetDrawMode(SpriteDrawMode::Tiled);
    sea->SetTiledSize({3, 1});
    sea->SetSharedMaterial(std::make_shared<Material>("Water"));
    // The tiled area starts at the sprite's own lower left corner and grows by the size from
    // there; it is not centred on the object: -0.5 + 3 = 2.5.
    EXPECT_EQ(sea->GetLocalBounds(), (Rect{{-0.5f, -0.5f}, {2.5f, 0.5f}}));
    struct Case {
        Vec4 offset;
        std::vector<float> centresX; // where each repeat's centre lands
    } cases[] = {
        {{0, 0, 0, 0}, {0, 1, 2}},
        {{0.25f, 0, 0, 0}, {-0.25f, 0.75f, 1.75f, 2.75f}}, // the first repeat overhangs, the last fills the gap
        {{1.25f, 0, 0, 0}, {-0.25f, 0.75f, 1.75f, 2.75f}}, // whole repeats wrap away
        {{-0.25f, 0, 0, 0}, {-0.75f, 0.25f, 1.25f, 2.25f}},
    };
    scene.engine.StepFrames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset.x);
        // Drawing reads the offset from the material each time, so the area can scroll without a
        // step and without touching the renderer.
        sea->GetSharedMaterial()->SetVector(SpriteRenderer::OffsetProperty, c.offset);
        DrawList frame = scene.Frame();
        ASSERT_EQ(frame.Commands().size(), c.centresX.size());
        for (std::size_t i = 0; i < c.centresX.size(); ++i) {
            EXPECT_NEAR(frame.Commands()[i].at.transform.Apply({0, 0}).x, c.centresX[i], 1e-5f);
        }
    }
    sea->SetTiledSize({3, 0}); // repeats along x only: one row, never shifted up or down
    sea->GetSharedMaterial()->SetVector(SpriteRenderer::OffsetProperty, {0, 0.5f, 0, 0});
    DrawList row = scene.Frame();
    ASSERT_EQ(row.Commands().size(), 3u);
    EXPECT_NEAR(row.Commands()[0].at.transform.Apply({0, 0}).y, 0, 1e-5f);
    // An axis without a size keeps the sprite's own extent, so the height is still 1.
    EXPECT_EQ(sea->GetLocalBounds(), (Rect{{-0.5f, -0.5f}, {2.5f, 0.5f}}));
}

TEST(SpriteRenderer, TiledAsAStripIsOneTiledShapeOverTheSizeAtTheOffset) {
    Stage scene;
    auto rain = scene.Sprite("Rain", {0, 0});
    rain->SetDrawMode(SpriteDrawMode::Tiled);
    rain->SetSharedMaterial(std::make_shared<Material>("Rain"));
    // This property turns the separate repeats into a single TiledShape; the size and offset keep
    // their meaning.
    rain->GetSharedMaterial()->SetFloat("_Tiled_Strip", 1);
    rain->GetSharedMaterial()->SetVector(SpriteRenderer::OffsetProperty, {1.25f, -0.25f, 0, 0});
    scene.engine.StepFrames(1);
    struct Case {
        Vec2 size;
        // Size 3 x 2 from (-0.5, -0.5) ends at (2.5, 1.5). The offset (1.25, -0.25) wraps to
        // (0.25, 0.75), and its y is dropped in the second case, which has no height.
        Rect area;
        Vec2 offset; // wrapped; none along an axis without a size
    } cases[] = {
        {{3, 2}, {{-0.5f, -0.5f}, {2.5f, 1.5f}}, {0.25f, 0.75f}},
        {{3, 0}, {{-0.5f, -0.5f}, {2.5f, 0.5f}}, {0.25f, 0}},
    };
    for (const Case& c : cases) {
        rain->SetTiledSize(c.size);
        DrawList frame = scene.Frame();
        ASSERT_EQ(frame.Commands().size(), 1u);
        // get_if gives null for another kind of shape, so the ASSERT has to come before strip is
        // used.
        const auto* strip = std::get_if<TiledShape>(&frame.Commands()[0].shape);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->area, c.area);
        EXPECT_NEAR(strip->offset.x, c.offset.x, 1e-6f);
        EXPECT_NEAR(strip->offset.y, c.offset.y, 1e-6f);
        EXPECT_EQ(strip->sprite.sprite, rain->GetSprite());
    }
}

TEST(Material, VectorPropertiesAreZeroUntilSetAndCopiedWithTheMaterial) {
    Material water("Water");
    EXPECT_EQ(water.GetVector("_Offset"), (Vec4{}));
    water.SetVector("_Offset", {0.5f, 0.25f, 0, 1});
    // Copying a material copies its values: a later change to the copy must not reach the one it
    // came from.
    Material copy = water;
    copy.SetVector("_Offset", {0.1f, 0, 0, 0});
    EXPECT_EQ(water.GetVector("_Offset"), (Vec4{0.5f, 0.25f, 0, 1}));
    EXPECT_EQ(copy.GetVector(Material::PropertyToId("_Offset")), (Vec4{0.1f, 0, 0, 0}));
}

TEST(SceneRenderer, AnotherActiveCameraDrawsWhatItSeesIntoItsViewportOverTheWorldAndUnderTheUi) {
    Stage scene;
    // Only the inset camera can see this one, as the main view ends at 8.9.
    scene.Sprite("Far", {40, 0});
    scene.Sprite("Near", {0, 0});
    auto object = scene.engine.Create("Inset Camera");
    object->SetPosition({40, 0});
    auto inset = object->AddComponent<Camera>();
    inset->SetOrthographicSize(2);
    inset->backgroundColor = Color::FromRgb(0x102030);
    inset->SetViewportRect({{0.75f, 0.5f}, {1.5f, 1}}); // kept within the screen
    EXPECT_EQ(inset->GetViewportRect().max, (Vec2{1, 1}));
    EXPECT_EQ(Camera::Main(), scene.camera) << "an untagged camera never becomes the main one";

    DrawList list;
    // The viewport is a fraction of the screen, so a size is needed to place it in pixels: 0.75 x
    // 1280 = 960 and 0.5 x 720 = 360.
    list.Camera().screenSize = {1280, 720};
    SceneRenderer().Draw(list);
    ASSERT_FALSE(list.Commands().empty());
    const DrawCommand& last = list.Commands().back();
    ASSERT_TRUE(std::holds_alternative<LayerShape>(last.shape));
    EXPECT_EQ(last.at.space, DrawSpace::Screen);
    EXPECT_LT(last.at.layer, 0) << "under the UI's layer 0";
    // The view's corners land on the viewport's: 320 x 360 pixels at the top right.
    const Rect seen = std::get<LayerShape>(last.shape).layer->Bounds();
    // Orthographic size is half the height, so 2 gives 4; the width follows from the viewport's
    // 320 x 360 pixels, not from the whole screen.
    EXPECT_NEAR(seen.Size().y, 4, 1e-4f);
    EXPECT_NEAR(seen.Size().x, 4 * 320.0f / 360.0f, 1e-4f);
    const Vec2 low = last.at.transform.Apply(seen.min);
    const Vec2 high = last.at.transform.Apply(seen.max);
    EXPECT_NEAR(low.x, 960, 1e-2f);
    EXPECT_NEAR(low.y, 360, 1e-2f);
    EXPECT_NEAR(high.x, 1280, 1e-2f);
    EXPECT_NEAR(high.y, 720, 1e-2f);
    // Its own background, then only the sprite it sees.
    const auto& content = std::get<LayerShape>(last.shape).layer->Content().Commands();
    ASSERT_EQ(content.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<FillShape>(content[0].shape));
    EXPECT_TRUE(std::holds_alternative<SpriteShape>(content[1].shape));
    // Inside the layer the sprite keeps its world position; the layer's own transform takes it to
    // the screen.
    EXPECT_NEAR(content[1].at.transform.tx, 40, 1e-4f);

    // A sorting layer it leaves out (what is pinned to the main camera's screen) is not drawn in it, though seen.
    SortingLayers::Define({"Sky", "Default"});
    // Placed right on Far, so the inset camera sees both and only the layer can tell them apart.
    scene.Sprite("Pinned", {40, 0})->SetSortingLayerName("Sky");
    inset->skippedSortingLayers = {"Sky"};
    DrawList skipping;
    skipping.Camera().screenSize = {1280, 720};
    SceneRenderer().Draw(skipping);
    ASSERT_TRUE(std::holds_alternative<LayerShape>(skipping.Commands().back().shape));
    // The background and Far. In the next round Pinned joins them and makes three; had the unknown
    // name meant Default, Far would have gone and left two.
    EXPECT_EQ(std::get<LayerShape>(skipping.Commands().back().shape).layer->Content().Commands().size(), 2u);
    inset->skippedSortingLayers = {"Unknown"};
    DrawList unknown;
    unknown.Camera().screenSize = {1280, 720};
    SceneRenderer().Draw(unknown);
    EXPECT_EQ(std::get<LayerShape>(unknown.Commands().back().shape).layer->Content().Commands().size(), 3u)
        << "an unknown name leaves out nothing, not the default layer";
    SortingLayers::Reset();

    object->SetActive(false);
    DrawList without;
    without.Camera().screenSize = {1280, 720};
    SceneRenderer().Draw(without);
    // Pinned was added after the first list was drawn, but the main camera does not see it, so the
    // counts still differ by the inset layer alone.
    EXPECT_EQ(without.Commands().size(), list.Commands().size() - 1) << "nothing while it is inactive";
}

// The bounds are kept between frames: whatever moves a sprite or changes what it draws must still bring it into
// view, also through a parent or without the object moving at all.
TEST(SceneRenderer, KeptBoundsFollowEveryChangeThatMovesOrResizesASprite) {
    const struct {
        const char* change;
        std::function<void(SpriteRenderer&)> apply;
    } cases[] = {
        {"its parent moved",
         [](SpriteRenderer& r) {
             // The sprite itself is not touched: it goes from 10 to 8 with its parent, which puts
             // its left edge at 7.5.
             r.GetSceneObject().GetParent()->SetPosition({-2, 0});
         }},
        {"a wider image",
         [](SpriteRenderer& r) {
             r.SetImage("wide.png", {4, 1});
         }},
        {"tiled wider, mirrored",
         [](SpriteRenderer& r) {
             // The flip is what brings it into view. Unmirrored, the tiles would run from 9.5 to
             // 13.5; mirrored about x = 10 they run from 6.5 to 10.5.
             r.SetDrawMode(SpriteDrawMode::Tiled);
             r.SetTiledSize({4, 1});
             r.SetFlipX(true);
         }},
        {"scaled",
         [](SpriteRenderer& r) {
             // Four times as wide around x = 10, it starts at 8.
             r.GetSceneObject().SetLocalScale({4, 1});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        Stage scene;
        auto holder = scene.engine.Create("Holder");
        auto sprite = scene.Sprite("Sprite", {10, 0}); // left edge at 9.5, the view ends at 8.9
        sprite->GetSceneObject().SetParent(holder);
        // The bounds have been worked out before the change, so a renderer that missed the change
        // would go on using the old ones and stay hidden.
        scene.engine.StepFrames(2);
        ASSERT_FALSE(sprite->IsVisible());
        c.apply(*sprite);
        scene.engine.StepFrames(1);
        EXPECT_TRUE(sprite->IsVisible());
    }
}

// Destroys another object from within the callback, while the renderers are still being told. The
// victim has to be set before the first step.
struct Destroyer : Component {
    Ref<SceneObject> victim;
    void OnBecameShown() override { Engine::Destroy(victim); }
};

// Writes to a list owned by the test, which can still be read after this component is gone. The
// pointer must be set before the first step.
struct Teller : Component {
    std::vector<std::string>* heard = nullptr;
    void OnBecameShown() override { heard->push_back("shown"); }
};

TEST(SceneRenderer, ARendererDestroyedByAnotherOnesVisibilityCallbackIsToldNothing) {
    Stage scene;
    // First is created before Second and both are in view, so both would be told in the same frame
    // if Second were not destroyed.
    auto first = scene.Sprite("First", {0, 0});
    auto second = scene.Sprite("Second", {1, 0});
    first->GetSceneObject().AddComponent<Destroyer>()->victim = Ref<SceneObject>(second->GetSceneObject());
    std::vector<std::string> heard;
    second->GetSceneObject().AddComponent<Teller>()->heard = &heard;
    scene.engine.StepFrames(2);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(first->IsVisible());
}
