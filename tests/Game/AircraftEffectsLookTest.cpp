/*
 * Stages aircraft in the moments where their lights, smoke, sparks, splash and livery show, and
 * draws them offscreen. The picture tests build a strip flight with a camera, put the aircraft
 * into position by hand, let the simulation run until the effect has built up, then aim the camera
 * and save one frame. They check that the file was written; how it looks is for a person to judge.
 * The airline name test instead plays from the first-run screens to a route flight and checks the
 * painted text and its direction.
 */
#include "Content/RegisterContent.h"
#include "Content/Scenes/StripFlight.h"
#include "Engine/Data/Resources.h"
#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsBody.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextRenderer.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/InputField.h"
#include "Ovreline/Core/GameInstance.h"
#include "Ovreline/Core/LevelManager.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Data/AircraftLibrary.h"
#include "Source/Data/AirlineIconsData.h"
#include "Source/Environment/Calendar.h"
#include "Source/System/BaseGameMode.h"
#include "Source/System/TransporterGameMode.h"
#include "tests/Game/FlightGame.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/OffscreenOptions.h"
#include "tests/Support/ScreenDriver.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Content::Scenes;
using Engine::Vec2;
using Source::Aircrafts::VehicleController;

namespace {

constexpr int OrvoS2 = 1;
constexpr int SerethJet8 = 5;

// A strip flight drawn offscreen, for a person to look at.
class StripPicture {
public:
    // The platform joins the loop before the flight is set up. The camera is made last and carries
    // the main camera tag. Its lens has no useful framing until Look is called, so call that
    // before Shoot.
    explicit StripPicture(int id, Vec2 size = {1600, 900}) : pictureSize(size) {
        Content::RegisterContent();
        auto options = Tests::OffscreenOptions();
        options.landscapeSize = size;
        platform = Engine::Platform::Create(options);
        driver.Loop().AddSystem(*platform);
        flight = StripFlight::SetUp(id);
        camera = Engine::SceneObject::Create("Main Camera");
        camera->SetTag(Engine::Camera::MainCameraTag);
        lens = camera->AddComponent<Engine::Camera>();
        lens->backgroundColor = Engine::Color::FromRgb(0x7EC8F0);
    }
    // The loop refers to the platform without owning it. Members die in reverse order, the
    // platform before the driver, so without this the loop would be left holding a destroyed
    // system.
    ~StripPicture() { driver.Loop().RemoveSystem(*platform); }
    StripPicture(const StripPicture&) = delete;
    StripPicture& operator=(const StripPicture&) = delete;

    /// Night: the night sky's colour and its tint over everything lit.
    void Night() {
        lens->backgroundColor = Engine::Color::FromRgb(0x0B1E3A);
        auto light = Engine::SceneObject::Create("Night")->AddComponent<Engine::Light2D>();
        light->kind = Engine::Light2D::Kind::Global;
        light->color = Engine::Color::FromRgb(0x4A5A86);
    }
    /// Frames `halfHeight` metres above and below `centre`.
    void Look(Vec2 centre, float halfHeight) {
        lens->SetOrthographicSize(halfHeight);
        camera->SetPosition(centre);
    }
    bool Shoot(const std::string& file) {
        // Drawing is switched on for this one frame only; the simulated seconds before it run
        // headless. The request comes before the step because that frame fulfils it. The step also
        // moves the simulation on by one frame.
        driver.Loop().SetHeadless(false);
        platform->RequestScreenshot(file);
        driver.StepFrames(1);
        driver.Loop().SetHeadless(true);
        return platform->LastScreenshotWritten() == true;
    }
    /// Level at `position` with `velocity`, free of gravity and drag.
    void Hold(VehicleController& aircraft, Vec2 position, Vec2 velocity) {
        // Gravity and drag stay at zero after the call, so the aircraft glides on instead of
        // falling. Thrust still works: an aircraft with its engine running will not keep exactly
        // this velocity.
        auto& body = aircraft.Bcm()->Body().Body();
        body.SetGravityScale(0);
        body.SetLinearDrag(0);
        aircraft.GetSceneObject().SetPose(position, 0);
        body.SetAngularVelocity(0);
        body.SetVelocity(velocity);
    }

    Tests::LogCapture logs;
    Engine::HeadlessDriver driver;
    Vec2 pictureSize;
    std::unique_ptr<Engine::Platform> platform;
    StripFlight flight;
    Engine::Ref<Engine::SceneObject> camera;
    Engine::Ref<Engine::Camera> lens;
};

} // namespace

// artefacts/FleetNight.png: the ten parked at night, engines running, every light lit.
TEST(AircraftLook, FleetAtNightScreenshotOffscreen) {
    // The picture is six times as wide as it is high, to fit a row of parked aircraft. The 400 /
    // 2400 further down is this same ratio and has to change with it.
    StripPicture picture(OrvoS2, {2400, 400});
    picture.Night();
    constexpr float FirstTail = -55;
    float x = FirstTail;
    std::vector<Engine::Ref<VehicleController>> fleet;
    auto library = Engine::Resources::Load<Source::Data::AircraftLibrary>("AircraftLibrary");
    for (int id : {1, 2, 8, 4, 3, 5, 10, 7, 9, 6}) {
        auto data = library->GetById(id);
        // Start values far outside any hull, so the first point replaces both. The hull is
        // measured in the aircraft's own coordinates, with the nose towards positive x.
        float nose = -1e9f, tail = 1e9f;
        for (const auto& outline : data->Template()->geometry.hull) {
            for (Vec2 p : outline) {
                nose = std::max(nose, p.x);
                tail = std::min(tail, p.x);
            }
        }
        // On entry x is where this tail should be; now it becomes the aircraft's origin. With a
        // tail at -3 and a nose at 5, the first origin is -55 + 3 = -52. Adding 5 + 4 afterwards
        // gives -43, the next tail, 4 m beyond this nose at -47.
        x -= tail;
        if (id == 1) {
            // The flight already has this aircraft, so it is moved into the row; the others are
            // spawned.
            picture.flight.aircraft->GetSceneObject().SetPosition({x, 0});
            fleet.push_back(picture.flight.aircraft);
        } else {
            fleet.push_back(picture.flight.world->SpawnActor<VehicleController>(*data->SpawnTemplate(), {x, 0}, 0));
        }
        x += nose + 4;
    }
    // Half the row plus a margin of 2 m. The half height follows from the picture's ratio, and the
    // centre is raised so that the lower edge is always at y = -4: if x ends at 65, the half width
    // is 62, the half height 10.33 and the centre's y 6.33.
    const float halfWidth = (x - FirstTail) / 2 + 2;
    picture.Look({(x + FirstTail) / 2, halfWidth * 400 / 2400 - 4}, halfWidth * 400 / 2400);
    picture.driver.StepFrames(30);
    for (const auto& aircraft : fleet) {
        aircraft->Bcm()->EngineOn();
    }
    // Only the flight's own aircraft is told it is night: the parked ones light up for the picture.
    for (const auto& aircraft : fleet) {
        for (const char* light : {"Navigation Light", "Landing Light"}) {
            aircraft->GetSceneObject().Find(light)->GetComponent<Engine::SpriteRenderer>()->SetEnabled(true);
        }
    }
    picture.driver.StepSeconds(0.8); // strobes and beacons both lit
    EXPECT_TRUE(picture.Shoot("artefacts/FleetNight.png"));
    EXPECT_EQ(picture.logs.Count(Engine::LogLevel::Error), 0u);
}

// artefacts/JetTrail.png: the jet at full power, its exhaust glowing and smoking behind it.
TEST(AircraftLook, JetTrailScreenshotOffscreen) {
    StripPicture picture(SerethJet8);
    auto& aircraft = *picture.flight.aircraft;
    picture.driver.StepFrames(2);
    aircraft.Bcm()->EngineOn();
    aircraft.Bcm()->ChangeEngineRpm(aircraft.Bcm()->EngineMaxRpm());
    // Placed high above the strip, with room to fly for the three seconds in which the trail
    // forms.
    picture.Hold(aircraft, {100, 60}, {60, 0});
    picture.driver.StepSeconds(3);
    // Read after the steps, because the engine has been pushing the jet all along. The camera then
    // looks 8 m behind it: a half height of 10 shows about 17.8 m to either side, so some 26 m of
    // trail fit behind the jet and 10 m ahead.
    const Vec2 at = aircraft.GetSceneObject().GetPosition();
    picture.Look(at + Vec2{-8, 2}, 10);
    EXPECT_TRUE(picture.Shoot("artefacts/JetTrail.png"));
}

// artefacts/BellyScrape.png: the jet sliding on its belly, sparks flying back.
TEST(AircraftLook, BellyScrapeScreenshotOffscreen) {
    StripPicture picture(SerethJet8);
    auto& aircraft = *picture.flight.aircraft;
    auto& bcm = *aircraft.Bcm();
    // The gear goes up in the air, where the jet can't rest on it. Only then is the jet brought
    // down to the runway, and the assertion below stops the test if the wheels are still out.
    picture.Hold(aircraft, {60, 30}, {40, 0});
    picture.driver.StepFrames(2);
    bcm.GearUp();
    picture.driver.StepSeconds(3);
    ASSERT_FALSE(bcm.GearIsDown(false));
    // The belly a hair above the runway.
    float belly = 1e9f;
    for (const auto& outline : aircraft.VehicleData()->Template()->geometry.hull) {
        for (Vec2 p : outline) {
            belly = std::min(belly, p.y);
        }
    }
    // The lowest hull point ends at y = 0.05: with a belly at -1.2 the origin goes to 1.25.
    // Nothing pulls the jet down any more, so the touchdown is announced by hand on the next line.
    picture.Hold(aircraft, {aircraft.GetSceneObject().GetPosition().x, 0.05f - belly}, {40, 0});
    Source::Aircrafts::Tracking::Events::TouchDownStarted().Call();
    picture.driver.StepSeconds(0.4);
    picture.Look(aircraft.GetSceneObject().GetPosition() + Vec2{-6, 3}, 8);
    EXPECT_TRUE(picture.Shoot("artefacts/BellyScrape.png"));
}

// artefacts/WaterSplash.png: the starter ditching in the sea.
TEST(AircraftLook, WaterSplashScreenshotOffscreen) {
    StripPicture picture(OrvoS2);
    auto& aircraft = *picture.flight.aircraft;
    auto sea = picture.flight.strip.sea;
    const auto box = sea->GetComponent<Engine::Collider>()->Bounds();
    picture.driver.StepFrames(2);
    aircraft.Bcm()->EngineOn();
    // Over the middle of the sea, half a metre above its surface. At a sink rate of 0.5 m/s the
    // water would be a second away, so the overlap is reported by hand after one frame.
    picture.Hold(aircraft, {(box.min.x + box.max.x) / 2, box.max.y + 0.5f}, {20, -0.5f});
    picture.driver.StepFrames(1);
    aircraft.OnOverlapBegin(*sea->GetComponent<Engine::Collider>());
    picture.driver.StepSeconds(0.35);
    picture.Look(aircraft.GetSceneObject().GetPosition() + Vec2{0, 2}, 7);
    EXPECT_TRUE(picture.Shoot("artefacts/WaterSplash.png"));
}

// The name typed on the first-run screen is painted on the fuselage, and reads left to right flying either way
// (artefacts/Livery.png).
TEST(AircraftLook, TheAirlineNameTypedAtFirstRunIsOnTheFuselageReadableWhenFlipped) {
    Tests::FlightGame game(Tests::OffscreenOptions());
    Ovreline::Core::GameInstance::OnGameLoad();
    game.StepUntilMode<Source::System::BaseGameMode>();
    Tests::ScreenDriver driver(game.engine);
    driver.Click("MainMenuManager/PrivacyPolicyState/Panel/AcceptPrivacyPolicyButton");
    const std::string field = "MainMenuManager/AirlineRenameState/Panel/NameInputField";
    driver.Click(field);
    auto input = driver.Find(field)->GetComponent<Engine::InputField>();
    // The field may start with a name in it, and typing would add to that. The limit of 64 keeps
    // the test from hanging if Backspace does nothing; the leftover text would then fail the
    // comparison below.
    for (int i = 0; i < 64 && !input->GetText().empty(); ++i) {
        driver.Key(Engine::Key::Backspace);
    }
    driver.Type("Blue Gull Air");
    driver.Click("MainMenuManager/AirlineRenameState/Panel/NextButton");
    Ovreline::Core::LevelManager::LoadLevelAsync("TransporterGameMode");
    auto mode = game.StepUntilMode<Source::System::TransporterGameMode>();
    ASSERT_TRUE(mode);
    game.engine.StepFrames(60);
    auto aircraft = mode->ActiveAircraft();
    ASSERT_TRUE(aircraft);
    auto label = aircraft->GetSceneObject().Find("Call Sign");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetComponent<Engine::TextRenderer>()->text, "Blue Gull Air");
    // A positive world scale means the text is not mirrored. It is the product of the scales up
    // the hierarchy, so once the aircraft's x is negated the label has to negate its own: -1 * -1
    // = 1. That happens during the next frame, hence the step before the second check.
    EXPECT_GT(label->GetLossyScale().x, 0);
    auto& root = aircraft->GetSceneObject();
    root.SetLocalScale({-root.GetLocalScale().x, root.GetLocalScale().y});
    game.engine.StepFrames(1);
    EXPECT_GT(label->GetLossyScale().x, 0) << "counter-mirrored: the letters read left to right";
}

// artefacts/Livery.png: the name and icon painted as the route flight paints them, on a jet facing right and one
// flying flipped.
TEST(AircraftLook, LiveryScreenshotOffscreen) {
    StripPicture picture(SerethJet8);
    auto second = picture.flight.world->SpawnActor<VehicleController>(
        *picture.flight.aircraft->VehicleData()->SpawnTemplate(), {0, 8}, 0);
    auto& flipped = second->GetSceneObject();
    flipped.SetLocalScale({-1, 1});
    auto icons = Engine::Resources::Load<Source::Data::AirlineIconsData>("Tables/AirlineIconsData");
    // The name and icon are set directly on the objects, as there is no saved airline in this
    // flight to take them from.
    for (const auto& aircraft : {picture.flight.aircraft, second}) {
        auto& root = aircraft->GetSceneObject();
        root.Find("Call Sign")->GetComponent<Engine::TextRenderer>()->text = "Blue Gull Air";
        auto icon = root.Find("Airline Icon")->GetComponent<Engine::SpriteRenderer>();
        icon->SetSprite(Engine::VectorSpriteRegistry::Shared().Find(icons->GetIconByName("AirlineIconGlobe")));
        icon->SetColor(icons->Colors()[4]);
    }
    // Holds the second jet in the air at 8 m while the frames run. Those frames also give the
    // flipped jet's text time to turn itself round.
    second->PauseSimulation(true);
    picture.driver.StepFrames(3);
    // Shows from y = -1 to y = 13, which takes in both the jet on the ground and the one at 8 m.
    picture.Look({0, 6}, 7);
    EXPECT_TRUE(picture.Shoot("artefacts/Livery.png"));
}
