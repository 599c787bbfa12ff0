/*
 * Runs the weather around a flight frame by frame: where clouds are laid and what they do to an
 * aircraft inside, which rain, snow and sky layers a profile turns on, and how scrolling layers
 * follow camera and speed. The cloud tests give a cloud maker a flight with a weather and level
 * bounds, then read the placed clouds or fly the aircraft through one. The later tests go through
 * WeatherWorld, whose constructor builds the scene and whose Setup must run before the spawned sky
 * is read. Day or night is a flag on a calendar shared by the tests, so those that set it turn it
 * back to day. The last test keeps screenshots.
 */
#include "Content/Templates/CloudTemplates.h"
#include "Content/Templates/SkyTemplates.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/CameraDirector.h"
#include "Engine/Render/FramingFollower.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/VirtualCamera.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Source/Data/WeatherLibrary.h"
#include "Source/Environment/Calendar.h"
#include "Source/Environment/CloudMaker.h"
#include "Source/Environment/PrecipitationScroller.h"
#include "Source/Environment/Sky/Aircraft/AircraftSpawner.h"
#include "Source/Environment/Sky/ScreenSizeMatchingElement.h"
#include "Source/Environment/Sky/SkyGradientController.h"
#include "Source/Environment/Sky/SkyHorizontalScroller.h"
#include "Source/Environment/WeatherController.h"
#include "Source/Environment/WindScroller.h"
#include "Source/Flight/RunningFlight.h"
#include "tests/Game/StarterOnTheStrip.h"
#include "tests/Support/OffscreenOptions.h"

#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <optional>

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vec2;
using Source::Data::CloudCoverage;
using Source::Data::Precipitation;
using Source::Environment::Cloud;
using Source::Environment::CloudMaker;
namespace Events = Source::Aircrafts::Tracking::Events;

std::shared_ptr<Source::Data::WeatherProfile> Profile(const char* name) {
    return Engine::Resources::Load<Source::Data::WeatherProfile>(name);
}

/// A profile like `base` with another coverage.
std::shared_ptr<Source::Data::WeatherProfile> WithCoverage(const char* base, CloudCoverage coverage) {
    // Create copy-constructs from the loaded profile, so the coverage changes on the copy only and
    // the loaded one keeps its own.
    auto profile = Engine::Object::Create<Source::Data::WeatherProfile>(*Profile(base));
    profile->cloudCoverage = coverage;
    return profile;
}

/// A flight of only a weather and level bounds, for the cloud maker.
Ref<Source::Flight::RunningFlight> BoundsFlight(std::shared_ptr<Source::Data::WeatherProfile> profile,
                                                std::optional<Engine::Bounds> bounds,
                                                std::shared_ptr<Source::Flight::RunningFlight>& keep) {
    // The caller's `keep` owns the flight for as long as that variable lives. A second call with
    // the same variable replaces, and lets go of, the flight from the first.
    keep = Engine::Object::Create<Source::Flight::RunningFlight>();
    keep->SetWeather({std::move(profile), Source::Data::WindDirection::Left});
    // Both arguments take the same value, nullopt included, which is how the case without bounds
    // reaches the maker.
    keep->SetLevelBounds(bounds, bounds);
    return Ref<Source::Flight::RunningFlight>(keep);
}

// The template must be registered under this name beforehand, as the result of Find is
// dereferenced at once.
Ref<CloudMaker> SpawnCloudMaker(Ovreline::Core::World& world) {
    return world.SpawnActor<CloudMaker>(*Engine::TemplateLibrary::Find("CloudMaker"));
}

// Takes the first cloud template each time, so a test can count on its size: 60 wide at scale 1.
Ref<Cloud> SpawnCloud(Ovreline::Core::World& world, Vec2 at) {
    auto cloud = world.SpawnActor<Cloud>(*Engine::TemplateLibrary::Find(Content::Templates::CloudTemplates[0]));
    cloud->GetSceneObject().SetPosition(at);
    return cloud;
}

/// Counts the in-cloud events while it lives.
struct InCloudEvents {
    int entered = 0;
    int left = 0;
    InCloudEvents() { Events::VehicleInCloudEvent::Register(*this, &InCloudEvents::Heard); }
    ~InCloudEvents() { Events::VehicleInCloudEvent::Unregister(*this, &InCloudEvents::Heard); }
    // The registration belongs to this very object. A copy would unregister a listener that it had
    // never registered.
    InCloudEvents(const InCloudEvents&) = delete;
    InCloudEvents& operator=(const InCloudEvents&) = delete;
    // The conditional yields the counter itself, so an event raises exactly one of the two.
    void Heard(const Events::VehicleInCloudEvent& event) { ++(event.EnteredCloud ? entered : left); }
};

// Only the x range differs between tests; height and depth are fixed and wide enough for the
// heights flown here.
Engine::Bounds Level(float minX, float maxX) {
    return Engine::Bounds::FromMinMax({minX, -300, -30}, {maxX, 300, 30});
}

Engine::Bounds StripLevel() {
    return Level(Content::Scenes::TestStrip::DepartureStart, Content::Scenes::TestStrip::ArrivalEnd);
}

// The x at which the climb test puts its extra cloud. It is tied to the scripted pilot's path, so
// a different climb needs a different value.
constexpr float ClimbCrossesCloudsAt = 360;

} // namespace

TEST(Clouds, LieEdgeToEdgeFromTheTruncatedLeftEndWithTheCoverageGaps) {
    struct Case {
        CloudCoverage coverage;
        int minGap, maxGap;
    };
    for (const Case& row : {Case{CloudCoverage::Overcast, 100, 399}, Case{CloudCoverage::Cloudy, 20, 100}}) {
        Tests::StarterOnTheStrip starter;
        // Seeded after the world is built, so that any draws made while building it do not shift
        // the row, and a failure repeats on the next run.
        Engine::Random::Seed(7);
        std::shared_ptr<Source::Flight::RunningFlight> keep;
        auto maker = SpawnCloudMaker(*starter.flight.world);
        // The odd fractions tell truncation from rounding: -5.5 must become -5, where flooring
        // would give -6, and 4000.9 must become 4000, not 4001.
        maker->SetFlight(BoundsFlight(WithCoverage("Weather/Overcast", row.coverage), Level(-5.5f, 4000.9f), keep));
        maker->CreateClouds();
        const auto& clouds = maker->PlacedClouds();
        // An assertion rather than an expectation, because front and back below need a row that is
        // not empty.
        ASSERT_GT(clouds.size(), 5u);
        EXPECT_EQ(clouds.front()->GetSceneObject().GetPosition().x, -5) << "truncated toward zero";
        for (std::size_t i = 0; i < clouds.size(); ++i) {
            const Vec2 at = clouds[i]->GetSceneObject().GetPosition();
            EXPECT_EQ(at.y, 35) << "the profile's cloud altitude";
            EXPECT_LT(at.x, 4000) << "none placed once x reaches the truncated maximum";
            if (i + 1 < clouds.size()) {
                // Next start minus this start minus this width. A cloud at 100 that is 60 wide,
                // followed by one at 260, has a gap of 100, which both coverages allow.
                const float gap =
                    clouds[i + 1]->GetSceneObject().GetPosition().x - at.x - static_cast<float>(clouds[i]->SizeX());
                EXPECT_GE(gap, row.minGap);
                EXPECT_LE(gap, row.maxGap);
            }
        }
        const Vec2 last = clouds.back()->GetSceneObject().GetPosition();
        // Uses the coverage's smallest gap. With a last cloud 60 wide, it must stand at 3840 or
        // further under Overcast (3840 + 60 + 100) and at 3920 or further under Cloudy (3920 + 60
        // + 20).
        const int gapAfter = row.coverage == CloudCoverage::Overcast ? 100 : 20;
        EXPECT_GE(last.x + static_cast<float>(clouds.back()->SizeX() + gapAfter), 4000) << "the last one ends the row";
    }
}

TEST(Clouds, NoneForClearSkiesMissingOrInvertedBoundsOrNoTemplates) {
    Tests::StarterOnTheStrip starter;
    std::shared_ptr<Source::Flight::RunningFlight> keep;
    struct Case {
        const char* what;
        CloudCoverage coverage;
        std::optional<Engine::Bounds> bounds;
    };
    // Built directly with a negative x in the second vector instead of through FromMinMax, which
    // turns the box the wrong way round in x.
    const Engine::Bounds inverted{{0, 0, 0}, {-50, 10, 0}};
    for (const Case& row :
         {Case{"clear", CloudCoverage::Clear, Level(0, 3000)}, Case{"no bounds", CloudCoverage::Overcast, std::nullopt},
          Case{"inverted bounds", CloudCoverage::Overcast, inverted}}) {
        // A new maker for each case, so an empty list cannot be the leftover of an earlier one.
        auto maker = SpawnCloudMaker(*starter.flight.world);
        maker->SetFlight(BoundsFlight(WithCoverage("Weather/Overcast", row.coverage), row.bounds, keep));
        maker->CreateClouds();
        EXPECT_TRUE(maker->PlacedClouds().empty()) << row.what;
    }
    // Spawned under a bare name and not from the template, so it has no cloud templates to pick
    // from, although its weather and bounds ask for clouds.
    auto empty = starter.flight.world->SpawnActor<CloudMaker>("Empty Cloud Maker");
    empty->SetFlight(BoundsFlight(Profile("Weather/Overcast"), Level(0, 3000), keep));
    empty->CreateClouds();
    // The second call is there for the error count below: it must stay quiet about the same lack
    // of templates.
    empty->CreateClouds();
    EXPECT_TRUE(empty->PlacedClouds().empty());
    // The log is shared with the three cases above, so a count of one also shows that clear skies
    // and unusable bounds are not reported as errors.
    EXPECT_EQ(starter.logs.Count(Engine::LogLevel::Error), 1u) << "said once";
}

// In, out and back into the same cloud: the cloud keeps the aircraft it first held, so only the first entry sets
// the state; both exits clear it, which the tracker publishes only once.
TEST(Clouds, TheSameCloudSetsInCloudOnceAndClearsItOnce) {
    Tests::StarterOnTheStrip starter;
    InCloudEvents events;
    const auto cloud = SpawnCloud(*starter.flight.world, {600, 60});
    starter.engine.StepFrames(1);
    EXPECT_EQ(cloud->SizeX(), 60) << "the trigger box fits the drawing";
    ASSERT_TRUE(cloud->CloudTriggerBox() && cloud->CloudTriggerBox()->IsTrigger());
    // A collider of no aircraft, with no parent, changes nothing.
    auto stray = starter.engine.Create("Stray")->AddComponent<Engine::BoxCollider>();
    // The handler is called directly, without a physics overlap, so the stray collider needs
    // neither a body nor a place near the cloud.
    cloud->OnOverlapBegin(*stray);
    EXPECT_FALSE(cloud->Aircraft());
    // Out, in, out, in, out: 500 and 700 are each 100 away from a cloud 60 wide. That makes two
    // entries and two exits, against one event of each kind expected below.
    for (const float x : {500.0f, 600.0f, 700.0f, 600.0f, 500.0f}) {
        starter.FlyAt({x, 60}, {0.1f, 0});
        starter.engine.StepFrames(1);
    }
    EXPECT_EQ(cloud->Aircraft(), starter.aircraft);
    EXPECT_EQ(events.entered, 1);
    EXPECT_EQ(events.left, 1);
    EXPECT_FALSE(starter.tracker->IsInCloud());
}

// Holding the aircraft still inside a cloud a second and a half: the turbulence pushes it down by its profile's
// strength (the body's extra acceleration against the same hold in clear air), unless the flight has the aid.
TEST(Clouds, InsideOneTheTurbulencePushesDownUnlessTheFlightHasTheAid) {
    for (const bool aid : {false, true}) {
        Tests::StarterOnTheStrip starter("Weather/Overcast");
        if (aid) {
            starter.flight.mode->Flight().Enhancements().Toggle(
                Source::Aircrafts::FlightEnhancements::Enhancement::WithoutTurbulenceEffect);
        }
        // FlyAt sets the velocity back to zero each time, so the downward speed read after it is
        // what the hold let through. Divided by the fixed step it becomes an acceleration: 0.1
        // over a step of 1/60 s is 6. Only the last of the 90 readings is returned, once the
        // effect has had time to build up.
        auto fall = [&](float x) {
            float lost = 0;
            for (int i = 0; i < 90; ++i) {
                starter.FlyAt({x, 60}, {0, 0});
                lost = -starter.Body().Velocity().y;
            }
            return lost / Engine::Time::FixedDelta();
        };
        // Measured before the cloud exists and 900 away from its place. Gravity and whatever else
        // acts in clear air are in both readings and cancel in the subtraction.
        const float clear = fall(300);
        SpawnCloud(*starter.flight.world, {1200, 60});
        starter.engine.StepFrames(1);
        const float inCloud = fall(1200);
        EXPECT_TRUE(starter.tracker->IsInCloud());
        const float push = inCloud - clear;
        const float expected = aid ? 0.0f : 4 * starter.aircraft->tuning.windEffector / starter.Body().Mass();
        // The expected value is a force over the mass, so an acceleration like `push`. The
        // tolerance is 0.05 plus five per cent: an expected 2 allows 0.15 either way, and with the
        // aid, where 0 is expected, only the 0.05 remains.
        EXPECT_NEAR(push, expected, 0.05f + expected * 0.05f) << (aid ? "with the aid" : "without it");
    }
}

// A scripted climb from the strip's runway through each cloudy profile's clouds: the in-cloud events, the push
// and the score's penalty, with the seconds in cloud printed.
TEST(Clouds, AScriptedClimbFliesThroughThemAndPaysTheScore) {
    for (const char* name : {"Weather/Overcast", "Weather/ScatteredClouds", "Weather/Thunderstorm"}) {
        Tests::StarterOnTheStrip starter(name);
        std::shared_ptr<Source::Flight::RunningFlight> keep;
        auto& flight = starter.flight.mode->Flight();
        // Must come before CreateClouds, since a maker whose flight has no bounds places nothing.
        flight.SetLevelBounds(StripLevel(), StripLevel());
        auto maker = SpawnCloudMaker(*starter.flight.world);
        maker->SetFlight(Ref<Source::Aircrafts::IAircraftFlight>(flight));
        maker->CreateClouds();
        // The climb crosses the cloud level a few hundred metres after lift-off: a cloud there, whatever the draw.
        SpawnCloud(*starter.flight.world, {ClimbCrossesCloudsAt, Profile(name)->CloutAltitude()})
            ->GetSceneObject()
            .SetLocalScale({4, 1});
        InCloudEvents events;
        Content::Scenes::ScriptedPilot pilot(starter.aircraft);
        double inCloudSeconds = 0;
        float lowestScore = 100;
        // Ends at cruise or after 5400 frames, 90 s at 60 frames a second, so a pilot that never
        // gets to cruise cannot hang the run.
        for (int frame = 0; frame < 60 * 90 && pilot.CurrentPhase() != Content::Scenes::ScriptedPilot::Phase::Cruise;
             ++frame) {
            pilot.Update();
            starter.engine.StepFrames(1);

            if (starter.tracker->IsInCloud()) {
                // Each stepped frame counts as one fixed step. At 60 a second, more than 30 frames
                // in cloud are needed to pass the half second asked for below.
                inCloudSeconds += Engine::Time::FixedDelta();
            }
            // The lowest score is kept rather than the last, so a penalty still shows if the score
            // recovers after the cloud.
            lowestScore = std::min(lowestScore, starter.flight.mode->Quality().Quality());
        }
        fmt::print("{}: {} clouds placed, {:.1f} s in cloud on the climb, score {:.1f}\n", name,
                   maker->PlacedClouds().size(), inCloudSeconds, lowestScore);
        EXPECT_GE(events.entered, 1) << name;
        // Equal only if the aircraft has also left its last cloud before the loop ends.
        EXPECT_EQ(events.left, events.entered) << name;
        EXPECT_GT(inCloudSeconds, 0.5) << name;
        EXPECT_LT(lowestScore, 100) << "the in-cloud penalty is charged";
    }
}

namespace {

/// The strip with the weather controller's layers and a cloud maker, a main camera with its director following
/// the aircraft, in `weather`.
struct WeatherWorld {
    // Declared first, so it is built before the refs into its world and destroyed after them.
    Tests::StarterOnTheStrip starter;
    Ref<Source::Environment::WeatherController> controller;
    Ref<CloudMaker> maker;
    Ref<Engine::Camera> camera;

    explicit WeatherWorld(const char* weather, const Engine::PlatformOptions& platform = {})
        : starter(weather, Source::Data::WindDirection::Left, 1, platform) {
        auto cameraObject = starter.engine.Create("Main Camera");
        cameraObject->SetTag(Engine::Camera::MainCameraTag);
        camera = cameraObject->AddComponent<Engine::Camera>();
        cameraObject->AddComponent<Engine::CameraDirector>();
        auto follow = starter.engine.Create("Follow Camera");
        auto lens = follow->AddComponent<Engine::VirtualCamera>();
        // Half the height of the view: 20 up and 20 down from the camera's centre.
        lens->SetOrthographicSize(20);
        lens->SetFollow(Ref<SceneObject>(starter.aircraft->GetSceneObject()));
        follow->AddComponent<Engine::FramingFollower>();
        starter.flight.mode->Flight().SetLevelBounds(StripLevel(), StripLevel());
        maker = SpawnCloudMaker(*starter.flight.world);
        maker->SetFlight(Ref<Source::Aircrafts::IAircraftFlight>(starter.flight.mode->Flight()));
        auto root = starter.flight.world->SpawnActor(Engine::Template("Weather", [](SceneObject& object) {
            object.AddComponent<Ovreline::Core::Actor>();
            object.AddComponent<Source::Environment::WeatherController>();
            Content::Templates::AddWeatherLayers(object);
        }));
        root->SetLocalScale({4.15f, 4.15f});
        controller = root->GetComponent<Source::Environment::WeatherController>();
        starter.engine.StepFrames(2);
    }
    // Kept apart from the constructor so that a test can act in between: Photograph sets the time
    // of day there, and the test of dry weather switches the rain on.
    void Setup() {
        controller->SetupWeather(starter.flight.mode->Flight().Weather(), maker);
        starter.engine.StepFrames(2);
    }
    // Both are needed: an active layer that does not tick would hang still on the screen.
    bool Shows(const Ref<Source::Environment::PrecipitationScroller>& layer) const {
        return layer->GetSceneObject().IsActiveInHierarchy() && layer->ComponentTick().TickEnabled();
    }
};

} // namespace

TEST(WeatherController, SwitchesTheLayersMakesTheCloudsAndPlacesTheSkyOfTheTime) {
    struct Case {
        const char* weather;
        bool night;
        bool rain, snow, clouds;
        const char* sky;
    };
    for (const Case& row : {Case{"Weather/SteadyRain", false, true, false, true, "SkyStormDay"},
                            Case{"Weather/SnowShowers", true, false, true, true, "SkySnowNight"},
                            Case{"Weather/Gale", false, false, false, true, "SkyCloudyDay"},
                            Case{"Weather/ClearBreeze", true, false, false, false, "SkyClearNight"}}) {
        Source::Environment::Calendar::Shared().SetIsDayTime(!row.night);
        WeatherWorld world(row.weather);
        world.Setup();
        EXPECT_EQ(world.Shows(world.controller->rain), row.rain) << row.weather;
        EXPECT_EQ(world.Shows(world.controller->snow), row.snow) << row.weather;
        EXPECT_EQ(!world.maker->PlacedClouds().empty(), row.clouds) << row.weather;
        ASSERT_TRUE(world.controller->SpawnedSky()) << row.weather;
        // Only the start of the name is compared, so a suffix on the spawned object's name does
        // not matter.
        EXPECT_TRUE(world.controller->SpawnedSky()->GetSceneObject().GetName().starts_with(row.sky))
            << row.weather << " got " << world.controller->SpawnedSky()->GetSceneObject().GetName();
        // Of the two night rows only ClearBreeze expects stars; SnowShowers is at night too, but
        // its sky starts with SkySnow.
        const bool clearNight = row.night && std::string_view(row.sky).starts_with("SkyClear");
        EXPECT_EQ(world.controller->SpawnedSky()->GetSceneObject().Find("Stars") != nullptr, clearNight)
            << "stars through a clear night sky";
        EXPECT_EQ(world.starter.logs.Count(Engine::LogLevel::Error), 0u) << row.weather;
    }
    // The calendar outlives the worlds, and the last row leaves it at night.
    Source::Environment::Calendar::Shared().SetIsDayTime(true);
}

TEST(WeatherController, WithoutPrecipitationLeavesTheLayersAsTheSceneHasThem) {
    WeatherWorld world("Weather/Gale");
    // Switched on before Setup, so a Setup that turned layers off for dry weather would be
    // noticed. The snow is left alone and stays off.
    world.controller->SetRainEnabled(true);
    world.Setup();
    EXPECT_TRUE(world.Shows(world.controller->rain));
    EXPECT_FALSE(world.Shows(world.controller->snow));
}

TEST(PrecipitationScroller, FallsAtItsSpeedPlusTheClimbAndHangsFromTheTopBelowTheClouds) {
    using Source::Environment::PrecipitationScroller;
    WeatherWorld world("Weather/SteadyRain");
    world.Setup();
    const Source::Environment::WeatherInfo calm{Profile("Weather/ClearCalm"), Source::Data::WindDirection::Left};
    // This call and the next pass the same climb of 0.5. On the ground it is left out, giving 0.2
    // for snow; aloft it is added, giving 0.8 + 0.5 = 1.3 for rain.
    EXPECT_FLOAT_EQ(PrecipitationScroller::TextureSpeed(Precipitation::Snow, {0, 0.5f}, calm, false).y, 0.2f)
        << "snow on the ground";
    EXPECT_FLOAT_EQ(PrecipitationScroller::TextureSpeed(Precipitation::Rain, {0, 0.5f}, calm, true).y, 1.3f)
        << "rain aloft, the camera climbing half a metre a step";
    const Source::Environment::WeatherInfo gale{Profile("Weather/Gale"), Source::Data::WindDirection::Right};
    EXPECT_FLOAT_EQ(PrecipitationScroller::TextureSpeed(Precipitation::Rain, {0.1f, 0}, gale, true).x,
                    0.8f + 20.0f / 30 * 0.25f);
    const auto& rain = world.controller->rain;
    const float halfHeight = world.camera->GetOrthographicSize();
    world.starter.FlyAt({800, 20}, {30, 0});
    world.starter.engine.StepFrames(1);
    // Read after the frame, because the camera moves with the aircraft and the layer is pinned to
    // where the camera ends up. It is read again for the same reason after the second flight.
    const Vec2 camera = world.camera->GetSceneObject().GetPosition();
    EXPECT_NEAR(rain->AnchoredPosition().y, camera.y + halfHeight, 0.01f) << "below the clouds: from the top";
    EXPECT_NEAR(rain->GetSceneObject().GetPosition().x, camera.x, 0.01f);
    world.starter.FlyAt({800, 60}, {30, 0});
    world.starter.engine.StepFrames(1);
    EXPECT_NEAR(rain->AnchoredPosition().y, world.camera->GetSceneObject().GetPosition().y - halfHeight, 0.01f)
        << "above the cloud level: at the bottom";
    // The scrolled offset wraps within one length of the texture, so it does not grow with the
    // length of the flight.
    EXPECT_GE(rain->Move().y, 0.0f);
    EXPECT_LT(rain->Move().y, 1.0f);
}

TEST(WindScroller, StreaksShowWithTheSpeedAndScrollBackWhileTurned) {
    using Source::Environment::WindScroller;
    struct Case {
        float airSpeed, verticalSpeed, alpha;
    };
    // With a maximum of 50 the rows fit half of the larger speed's share, held between 0 and 1: 25
    // gives 0.25, a vertical 30 outweighs an air speed of 10 and gives 0.3, 80 stops at 0.5, and
    // negative speeds give 0.
    for (const Case& row :
         {Case{0, 0, 0}, Case{25, 3, 0.25f}, Case{10, 30, 0.3f}, Case{80, 0, 0.5f}, Case{-5, -5, 0}}) {
        EXPECT_FLOAT_EQ(WindScroller::StreakAlpha(row.airSpeed, row.verticalSpeed, 50), row.alpha)
            << row.airSpeed << " " << row.verticalSpeed;
    }
    WeatherWorld world("Weather/ClearCalm");
    world.Setup();
    const auto& streaks = world.controller->windStreaks;
    world.starter.FlyAt({800, 60}, {30, 0});
    world.starter.engine.StepFrames(1);
    const float ahead = streaks->MoveTextureSpeedX();
    EXPECT_GT(ahead, 0);
    EXPECT_NEAR(streaks->MainAlpha(),
                WindScroller::StreakAlpha(world.starter.bcm->AirSpeed(), world.starter.bcm->VerticalSpeed(),
                                          world.starter.bcm->MaximumAirSpeed()),
                1e-5f);
    auto& object = world.starter.aircraft->GetSceneObject();
    // Turned by mirroring x, with the velocity reversed below as well, so the aircraft still flies
    // forwards. The streaks must then keep their speed within five per cent and change only its
    // sign.
    object.SetLocalScale({-object.GetLocalScale().x, object.GetLocalScale().y});
    world.starter.FlyAt({800, 60}, {-30, 0});
    world.starter.engine.StepFrames(1);
    EXPECT_NEAR(streaks->MoveTextureSpeedX(), -ahead, std::abs(ahead) * 0.05f) << "turned: the other way";
}

// Screen-pinned layers move in the late ticks; the camera must have moved by then, or they trail it by a frame.
TEST(Sky, PinnedElementsKeepTheirPlaceOnTheScreenInASteepClimb) {
    Source::Environment::Calendar::Shared().SetIsDayTime(false);
    WeatherWorld world("Weather/ClearCalm");
    world.Setup();
    // The sky has been chosen by now, so the calendar goes back to day before an assertion below
    // can end the test early.
    Source::Environment::Calendar::Shared().SetIsDayTime(true);
    const auto stars = world.controller->SpawnedSky()->GetSceneObject().Find("Stars");
    ASSERT_TRUE(stars);
    const float top = world.camera->GetOrthographicSize();
    for (int frame = 0; frame < 30; ++frame) {
        // Rises 0.5 a frame, which is the given 30 a second at 60 frames. Stars one frame behind
        // the camera would be off by about 0.5, far beyond the tolerance of 0.001.
        world.starter.FlyAt({800, 40 + 0.5f * static_cast<float>(frame)}, {20, 30});
        const Vec2 camera = world.camera->GetSceneObject().GetPosition();
        EXPECT_NEAR(stars->GetPosition().y - camera.y, top, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(stars->GetPosition().x - camera.x, 0, 1e-3f) << "frame " << frame;
    }
}

TEST(Sky, GradientBandsSpawnsAndScreenSizedElements) {
    namespace Sky = Source::Environment::Sky;
    using Sky::SkyGradientController;
    EXPECT_FLOAT_EQ(SkyGradientController::HorizonOffset(250, 500), 0.5f);
    EXPECT_FLOAT_EQ(SkyGradientController::HorizonOffset(-20, 500), 0);
    EXPECT_FLOAT_EQ(SkyGradientController::HorizonOffset(900, 500), 1);
    // A zero second argument gives 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(SkyGradientController::HorizonOffset(100, 0), 0);

    WeatherWorld world("Weather/ClearCalm");
    world.Setup();
    auto& sky = world.controller->SpawnedSky()->GetSceneObject();
    // The far band follows the flight's progress and stops at 1.
    Ref<Sky::SkyHorizontalScroller> far;
    for (const auto& scroller : sky.GetComponents<Sky::SkyHorizontalScroller>()) {
        // The far band is recognised as the scroller that does not repeat.
        if (!scroller->scrollRepeating) {
            far = scroller;
        }
    }
    ASSERT_TRUE(far);
    far->worldSize = 10;
    world.starter.tracker->SetFlightDistance(1000);
    static const int offsetId = Engine::Material::PropertyToId(Engine::SpriteRenderer::OffsetProperty);
    for (int i = 0; i < 120; ++i) {
        world.starter.FlyAt({800 + static_cast<float>(i), 60}, {60, 0});
    }
    EXPECT_FLOAT_EQ(far->MaterialInstance()->GetVector(offsetId).x, 1);

    // A band from 100 to 300 m: not at exactly 100 m, at 300 m.
    auto spawner = sky.GetComponentInChildren<Sky::Aircraft::AircraftSpawner>();
    ASSERT_TRUE(spawner);
    // A copy, which then replaces the whole list, so no other entry of the spawner can answer the
    // calls below. Its next spawn at 0 makes it due at once.
    auto band = spawner->spawns.front();
    band.minSpawnHeight = 100;
    band.maxSpawnHeight = 300;
    band.nextSpawn = 0;
    spawner->spawns = {band};
    // This refusal must not use up the turn, or the call at 300 right after it would find nothing
    // due.
    EXPECT_FALSE(spawner->TrySpawn(100));
    const auto sent = spawner->TrySpawn(300);
    ASSERT_TRUE(sent);
    EXPECT_FALSE(spawner->TrySpawn(300)) << "not due again yet";

    // It lives its lifetime of game time exactly, fading by its curve.
    sent->lifetime = 1;
    sent->alphaOverLifetime = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    // Called by hand to start the life over with the lifetime and curve just set, as TrySpawn had
    // already sent the aircraft out with its own.
    sent->OnDePool();
    world.starter.engine.StepSeconds(0.5);
    EXPECT_NEAR(sent->aircraftSprite->GetColor().a, 0.5f, 0.03f);
    EXPECT_TRUE(sent->GetSceneObject().IsActiveSelf());
    // Thirty frames are the other half second, which brings the age to exactly 1 s; the two frames
    // after them take it past.
    world.starter.engine.StepFrames(30);
    EXPECT_TRUE(sent->GetSceneObject().IsActiveSelf()) << "alive at exactly its lifetime";
    world.starter.engine.StepFrames(2);
    EXPECT_FALSE(sent->GetSceneObject().IsActiveSelf()) << "back in the pool after it";

    // A screen-size element on a renderer without a sprite never scales or ticks.
    auto holder = world.starter.flight.world->SpawnActor(Engine::Template("Sized", [](SceneObject& object) {
        object.AddComponent<Ovreline::Core::Actor>();
        auto renderer = object.AddComponent<Engine::SpriteRenderer>();
        object.AddComponent<Sky::ScreenSizeMatchingElement>()->controlledRenderer = renderer;
    }));
    // Unequal factors, so that any rescaling, even to a uniform size, would show.
    holder->SetLocalScale({2, 3});
    world.starter.engine.StepFrames(2);
    auto element = holder->GetComponent<Sky::ScreenSizeMatchingElement>();
    // An aircraft is handed over, so the missing sprite is what has to keep the tick off.
    element->Prepare(world.starter.aircraft);
    world.starter.engine.StepFrames(3);
    EXPECT_FALSE(element->ComponentTick().TickEnabled());
    EXPECT_EQ(holder->GetLocalScale(), (Vec2{2, 3}));
}

namespace {

/// One frame of `weather` drawn offscreen to artefacts/NAME.png, the aircraft held level at `at` flying `velocity`
/// for two seconds first (the sky's layers settle, the rain falls).
void Photograph(const char* weather, bool night, Vec2 at, Vec2 velocity, const std::string& name,
                bool intoACloud = false) {
    WeatherWorld world(weather, Tests::OffscreenOptions());
    // After the flight's start, which puts the saved calendar back, and before the sky is chosen for the time.
    Source::Environment::Calendar::Shared().SetIsDayTime(!night);
    world.Setup();
    if (intoACloud) {
        // Two seconds short of the first cloud past `at`, so the frame shows the aircraft entering it.
        for (const auto& cloud : world.maker->PlacedClouds()) {
            if (const float x = cloud->GetSceneObject().GetPosition().x; x > at.x) {
                // Over the two seconds the aircraft covers twice its speed and ends 20 short of
                // the cloud's position: for a cloud at 1700 and a speed of 30 it starts at 1620
                // and is at 1680 for the picture. With no cloud further on, `at` stays as given.
                at.x = x - 2 * velocity.x - 20;
                break;
            }
        }
    }
    // The settling frames need no drawing; headless is turned off again just before the frame that
    // is kept.
    world.starter.engine.Loop().SetHeadless(true);
    for (int frame = 0; frame < 120; ++frame) {
        // Moved along by hand at the given velocity, so place and speed agree. The last of these
        // is 119/60 s on, and the picture's own frame follows at 2 s without a jump.
        world.starter.FlyAt(at + velocity * (static_cast<float>(frame) / 60), velocity);
    }
    std::filesystem::create_directories("artefacts");
    world.starter.engine.Loop().SetHeadless(false);
    // Asked for before the final FlyAt, so that the frame it leads to is the one written.
    world.starter.engine.Platform().RequestScreenshot("artefacts/" + name + ".png");
    world.starter.FlyAt(at + velocity * 2, velocity);
    // Only once the frame is taken: the sky's parts read the calendar while they settle.
    Source::Environment::Calendar::Shared().SetIsDayTime(true);
    EXPECT_EQ(world.starter.engine.Platform().LastScreenshotWritten(), true) << name;
    EXPECT_EQ(world.starter.logs.Count(Engine::LogLevel::Error), 0u) << name;
}

} // namespace

// The weather as it looks, kept as artefacts: every profile at 120 m by day and by night, a climb into a cloud,
// rain and snow under the clouds, the wind streaks of a gale at speed.
TEST(WeatherLook, EveryProfileByDayAndNightAndTheWeathersUpClose) {
    // The engine lives only inside this lambda and is gone before Photograph builds engines of its
    // own. The library outlives it through the returned pointer.
    const auto library = [] {
        Tests::HeadlessEngine engine;
        Content::RegisterContent();
        return Engine::Resources::Load<Source::Data::WeatherLibrary>("WeatherLibrary");
    }();
    ASSERT_TRUE(library);
    for (const auto& profile : library->profiles) {
        const std::string name = profile->GetName();
        for (const bool night : {false, true}) {
            // Takes the part after the slash, so Weather/Gale by day becomes Weather-Gale-Day. A
            // name without a slash is used whole, as find then gives npos and adding 1 wraps to 0.
            Photograph(name.c_str(), night, {1500, 120}, {35, 0},
                       fmt::format("Weather-{}-{}", name.substr(name.find('/') + 1), night ? "Night" : "Day"));
        }
    }
    // Climbing at 2 for two seconds from 29 brings the aircraft to 33, just under this profile's
    // clouds at 35.
    Photograph("Weather/Overcast", false, {1500, 29}, {30, 2}, "CloudClimb", true);
    Photograph("Weather/SteadyRain", false, {1500, 18}, {30, 0}, "Rain");
    Photograph("Weather/Blizzard", false, {1500, 15}, {30, 0}, "Snow");
    Photograph("Weather/Gale", false, {1500, 120}, {48, 0}, "WindStreaksGale");
}
