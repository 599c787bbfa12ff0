/*
 * Checks the layered background behind a flight: it follows the camera, scrolls with the air
 * speed, sinks out of sight over water and changes from the departure city's images to the arrival
 * city's. The Background helper builds a world with a controllable flight, a camera and four
 * layers, and steps it until the scroller is running. The tests then change the flight's fields,
 * let frames pass and read the layers' positions, offsets and sprites. OnPastHalfWay is called by
 * the test itself, and the change of images follows over later frames.
 */
#include "Source/Environment/TerrainBackgroundScroller.h"

#include "Engine/Core/Time.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Scene/Template.h"
#include "Ovreline/Core/GameMode.h"
#include "tests/Ovreline/Support/BootedWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Source::Data::CitySize;
using Source::Environment::TerrainBackgroundScroller;
using Source::Environment::TerrainLayer;

/// The flight as the background follows it, set by the test.
class FlightDouble : public Ovreline::Core::GameMode, public Source::Environment::ITerrainBackgroundFlight {
public:
    std::shared_ptr<Source::Data::RouteDirection> SelectedDirection() const override { return direction; }
    float AirSpeed() const override { return airSpeed; }
    bool IsTurned() const override { return turned; }
    bool IsAboveWater() const override { return aboveWater; }
    bool HasLandedInWater() const override { return landedInWater; }
    bool IsApproachingAnyCity() const override { return approaching; }

    std::shared_ptr<Source::Data::RouteDirection> direction;
    float airSpeed = 0;
    bool turned = false;
    bool aboveWater = false;
    bool landedInWater = false;
    // Starts out true, so a new background stands at its departure city with the skyline up.
    bool approaching = true;
};

std::shared_ptr<Source::Data::CityData> City(const char* name, CitySize size) {
    auto city = Engine::Object::Create<Source::Data::CityData>();
    city->cityName = name;
    city->citySize = size;
    city->backgroundNearSprite = std::string(name) + " Near";
    city->backgroundFarSprite = std::string(name) + " Far";
    // The city data holds only sprite names, so sprites of those names are put into the shared
    // registry for the lookup to find. They have no shapes, as only their names are checked.
    for (const auto& sprite : {city->backgroundNearSprite, city->backgroundFarSprite}) {
        Engine::VectorSpriteRegistry::Shared().Add(Engine::VectorSprite(sprite, {}));
    }
    return city;
}

/// A background of a near, a far and two skyline layers, flown from a large city to a small one.
struct Background {
    // Declared first, because members are initialised in order of declaration and `flight` is
    // taken from this world's game mode.
    Tests::BootedWorld booted{Ovreline::Core::ActorTemplate<Ovreline::Core::GameMode>(
        Engine::Template("Flight", [](SceneObject& root) { root.AddComponent<FlightDouble>(); }))};
    Ref<FlightDouble> flight = booted.world->GetGameMode().Cast<FlightDouble>();
    Ref<TerrainBackgroundScroller> scroller;
    Ref<Engine::SpriteRenderer> nearDrawing, farDrawing, largeSkyline, smallSkyline;

    Background() {
        // The route must be in place before the background is spawned, since the scroller picks
        // its first images and skyline from it. The sizes differ so that the two cities use
        // different skyline layers.
        flight->direction = std::make_shared<Source::Data::RouteDirection>(City("Metropolis", CitySize::Large),
                                                                           City("Hamlet", CitySize::Small), false);
        auto camera = booted.engine.Create("Main Camera");
        // The camera carries the main-camera tag and stands away from the origin, so following it
        // shows as a change in the layers' position.
        camera->SetTag(Engine::Camera::MainCameraTag);
        camera->AddComponent<Engine::Camera>();
        camera->SetPosition({300, 40});
        booted.world->SpawnActor(Engine::Template("Terrain Background", [this](SceneObject& root) {
            // The scale makes local and world heights differ; the heights in these tests are local
            // ones.
            root.SetLocalScale({4, 4});
            root.AddComponent<Ovreline::Core::Actor>();
            scroller = root.AddComponent<TerrainBackgroundScroller>();
            // Builds a layer as an object with a child that does the drawing, so the scroller can
            // move the layer while the sprite and material belong to the child's renderer. It
            // returns the renderer for the tests to look at.
            auto layer = [&](const char* name, float maxScrollSpeed, bool city, CitySize size) {
                auto object = SceneObject::Create(name, Ref<SceneObject>(&root));
                auto renderer = SceneObject::Create("Drawing", object)->AddComponent<Engine::SpriteRenderer>();
                TerrainLayer element;
                element.layerTransform = object;
                element.renderers = {renderer};
                element.maxScrollSpeed = maxScrollSpeed;
                element.isCityLayer = city;
                element.citySize = size;
                scroller->terrainElements.push_back(element);
                return renderer;
            };
            // The order of these calls fixes the indices in terrainElements: Far is 0, the
            // skylines are 1 and 2, Near is 3. The lines below and the scrolling test rely on
            // them.
            farDrawing = layer("Far", 1500, false, CitySize::Small);
            largeSkyline = layer("Skyline Large", 900, true, CitySize::Large);
            smallSkyline = layer("Skyline Small", 900, true, CitySize::Small);
            nearDrawing = layer("Near", 600, false, CitySize::Small);
            scroller->far = scroller->terrainElements[0].layerTransform;
            scroller->near = scroller->terrainElements[3].layerTransform;
            scroller->farBackground = {farDrawing};
            scroller->nearBackground = {nearDrawing};
        }));
        booted.engine.StepFrames(3); // late begin-play, then ticking
    }
    // Finds the layer by the name given when it was built and returns its height relative to the
    // background, where 0 is the raised position.
    float Y(const char* layer) const { return scroller->GetSceneObject().Find(layer)->GetLocalPosition().y; }
    // An empty name stands for a renderer without a sprite, so a missing image fails a comparison
    // instead of crashing the test.
    std::string Near() const { return nearDrawing->GetSprite() ? nearDrawing->GetSprite()->Name() : ""; }
    std::string Far() const { return farDrawing->GetSprite() ? farDrawing->GetSprite()->Name() : ""; }
    void Fly(double seconds) { booted.engine.StepSeconds(seconds); }
};

} // namespace

TEST(TerrainBackgroundScroller, FollowsTheCameraAndScrollsWithTheAirSpeed) {
    Background background;
    EXPECT_EQ(background.Near(), "Metropolis Near");
    EXPECT_EQ(background.Far(), "Metropolis Far");
    EXPECT_FLOAT_EQ(background.scroller->GetSceneObject().Find("Near")->GetPosition().x, 300);
    background.flight->airSpeed = 60;
    const int ticks = 30;
    // A reference into the scroller's own list, so later reads of MoveX see the value as it
    // changes.
    const auto& near = background.scroller->terrainElements[3];
    float before = near.MoveX;
    background.booted.engine.StepFrames(ticks);
    // The offset grows by air speed / maxScrollSpeed per second, here 60 / 600 = 0.1. A layer with
    // a larger maxScrollSpeed, such as Far with 1500, therefore moves more slowly.
    EXPECT_NEAR(near.MoveX - before, ticks * Engine::Time::FixedDelta() * 60 / 600, 1e-4f);
    // MoveX only has an effect once it reaches the x part of the material's "_Offset", so the two
    // must agree.
    EXPECT_NEAR(near.MaterialInstance.at(0)->GetVector("_Offset").x, near.MoveX, 1e-6f);
    EXPECT_NE(near.MaterialInstance.at(0), background.farDrawing->GetSharedMaterial()) << "each its own copy";
    background.flight->turned = true;
    before = near.MoveX;
    background.booted.engine.StepFrames(ticks);
    const float back = near.MoveX - before;
    // Turned round, the layer scrolls backwards, and the offset may wrap by one on passing zero.
    // Going back 0.05 from 0.02 would end at 0.97, a difference of +0.95; taking 1 off gives the
    // true step of -0.05.
    EXPECT_NEAR(back < 0 ? back : back - 1, -ticks * Engine::Time::FixedDelta() * 60 / 600, 1e-4f);
}

TEST(TerrainBackgroundScroller, SinksOverWaterAndStaysDownAfterAWaterLanding) {
    Background background;
    background.flight->aboveWater = true;
    background.Fly(20);
    const float sunk = background.Y("Near");
    EXPECT_LT(sunk, -10);
    EXPECT_LT(background.Y("Far"), -10);
    // The water flag goes off as the landing flag comes on, so the further sinking can only come
    // from the landing.
    background.flight->aboveWater = false;
    background.flight->landedInWater = true;
    background.Fly(10);
    EXPECT_LT(background.Y("Near"), sunk) << "still going down";
    background.flight->landedInWater = false;
    background.Fly(10);
    // With both flags off the layers rise again. The tolerance leaves room for an approach that
    // has not quite reached 0.
    EXPECT_GT(background.Y("Near"), -0.1f) << "back up over land";
}

TEST(TerrainBackgroundScroller, SkylinesShowOnlyNearAnAirportAndForTheCitysSize) {
    Background background;
    // Both cities have a skyline layer to match, but only the one for the departure city's size,
    // Large, is active at the start.
    EXPECT_TRUE(background.largeSkyline->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(background.smallSkyline->GetSceneObject().IsActiveSelf());
    background.flight->approaching = false;
    background.Fly(5);
    EXPECT_LT(background.Y("Skyline Large"), -1);
    // Compared exactly with 0: leaving the airport moves the city layers alone, and the hills must
    // not stir at all.
    EXPECT_EQ(background.Y("Near"), 0) << "the hills stay";
    background.flight->approaching = true;
    background.Fly(10);
    EXPECT_GT(background.Y("Skyline Large"), -0.1f);
}

// The call at the half-way point switches the skylines at once, but the near and far images wait
// until their layers are low enough to hide the change. The second case begins with the layers
// already deep down, where the change must still happen, and just once.
TEST(TerrainBackgroundScroller, PastHalfWayTheImagesChangeOnceTheLayersHaveSunkAlsoOverWater) {
    struct Case {
        const char* name;
        double secondsOverWater; // before the half-way point
    } cases[] = {{"over land", 0}, {"sunk deep over water first", 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Background background;
        background.flight->aboveWater = c.secondsOverWater > 0;
        background.Fly(c.secondsOverWater);
        background.scroller->OnPastHalfWay();
        EXPECT_FALSE(background.largeSkyline->GetSceneObject().IsActiveSelf());
        EXPECT_TRUE(background.smallSkyline->GetSceneObject().IsActiveSelf());
        // Both cases go on over land, so the layers are free to come up again after the change.
        background.flight->aboveWater = false;
        int changes = 0;
        std::string shown = background.Near();
        // Steps one frame at a time so that the height is read in the very frame in which the
        // image changes. The 2400 frames leave time to sink, change and rise.
        for (int tick = 0; tick < 60 * 40; ++tick) {
            background.booted.engine.StepFrames(1);
            if (background.Near() != shown) {
                ++changes;
                shown = background.Near();
                EXPECT_LE(background.Y("Near"), TerrainBackgroundScroller::NearSwapY + 0.1f) << "out of sight";
            }
        }
        // Exactly one change: none would leave the departure city up, and more would mean that the
        // images flicker or are swapped again.
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(background.Near(), "Hamlet Near");
        EXPECT_EQ(background.Far(), "Hamlet Far");
        // The pending request must be cleared, or the next time the layers sank the change would
        // be made again.
        EXPECT_FALSE(background.scroller->changeBackgroundImages);
        EXPECT_GT(background.Y("Near"), -0.5f) << "risen again with the arrival city";
    }
}
