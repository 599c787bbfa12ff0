#include "Content/RegisterContent.h"
#include "Content/Scenes/StripFlight.h"
#include "Engine/Data/Resources.h"
#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Physics/PhysicsBody.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/LandingGearModule.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Data/AircraftTemplateData.h"
#include "Source/Data/WeatherProfile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>

using namespace Content::Scenes;
using Source::Data::WindDirection;

namespace {

enum class Air { Calm, GaleFromTheLeft, GaleFromTheRight };

struct FleetCase {
    int id;
    Air air;
};

std::string Name(Air air) {
    return air == Air::Calm ? "Calm" : (air == Air::GaleFromTheLeft ? "GaleFromTheLeft" : "GaleFromTheRight");
}

class FleetFlight : public ::testing::TestWithParam<FleetCase> {
protected:
    FleetFlight() { Content::RegisterContent(); }
};

} // namespace

// Every aircraft flies the strip flight in calm air and in a gale from either side: it lifts off within 250 m,
// climbs within its vertical-speed limit (a retractable gear raised), cruises, touches down gently on the arrival
// runway (the gear lowered) and stops on it, scoring at least 90.
TEST_P(FleetFlight, LiftsOffClimbsCruisesLandsAndStops) {
    const auto [id, air] = GetParam();
    Engine::HeadlessDriver driver;
    Source::Environment::WeatherInfo weather;
    if (air != Air::Calm) {
        weather.profile = Engine::Resources::Load<Source::Data::WeatherProfile>("Weather/Gale");
        weather.windDirection = air == Air::GaleFromTheLeft ? WindDirection::Left : WindDirection::Right;
    }
    auto flight = StripFlight::SetUp(id, weather);
    ScriptedPilot pilot(flight.aircraft);
    const FlightLog log = FlyStrip(flight, pilot, [&] { driver.StepFrames(1); });
    const auto& bcm = *flight.aircraft->Bcm();
    if (air == Air::Calm) {
        std::filesystem::create_directories("artefacts");
        std::ofstream(fmt::format("artefacts/ScriptedFlight-{}.csv", id)) << log.csv;
    }
    const float score = flight.mode->Quality().Quality();
    fmt::print("{} {}: lift-off {:.0f} m, cruise {:.0f} % of top speed, touch-down {:.2f} m/s, stop {:.0f} m, fuel "
               "{:.1f} l, score {:.0f}\n",
               flight.aircraft->VehicleData()->DisplayName(), Name(air), log.liftOffDistance,
               100 * log.cruiseSpeed / bcm.MaximumAirSpeed(), log.touchDownVerticalSpeed, log.stopX - log.touchDownX,
               log.fuelUsed, score);
    EXPECT_GT(log.liftOffDistance, 0);
    EXPECT_LE(log.liftOffDistance, 250);
    EXPECT_LE(log.maxClimbRate, bcm.MaxVerticalSpeed());
    EXPECT_GE(log.cruiseMin, ScriptedPilot::CruiseAltitude - 10);
    EXPECT_LE(log.cruiseMax, ScriptedPilot::CruiseAltitude + 10);
    EXPECT_FALSE(log.crashed);
    EXPECT_FALSE(log.stalled);
    EXPECT_TRUE(log.touchDownAtArrival);
    EXPECT_LE(log.touchDownVerticalSpeed, bcm.OptimalLandingVelocity());
    EXPECT_TRUE(log.stoppedOnRunway) << "stopped at x " << log.stopX;
    EXPECT_LE(log.stopX - log.touchDownX, 200) << "braked to a stop";
    EXPECT_GE(score, 90);
    if (bcm.HasLandingGear()) {
        EXPECT_EQ(log.cruiseGearMax, 0) << "the gear is raised after take-off";
        EXPECT_EQ(log.touchDownGear, 1) << "and lowered on the approach";
    }
}

INSTANTIATE_TEST_SUITE_P(Fleet, FleetFlight, ::testing::ValuesIn([] {
                             std::vector<FleetCase> cases;
                             for (int id = 1; id <= 10; ++id) {
                                 for (Air air : {Air::Calm, Air::GaleFromTheLeft, Air::GaleFromTheRight}) {
                                     cases.push_back({id, air});
                                 }
                             }
                             return cases;
                         }()),
                         [](const auto& flown) {
                             return fmt::format("Aircraft{}{}", flown.param.id, Name(flown.param.air));
                         });

namespace {

class FleetStall : public ::testing::TestWithParam<int> {
protected:
    FleetStall() { Content::RegisterContent(); }
};

} // namespace

// Stalled level at 150 m with the engine at idle (clean, gear up), every aircraft recovers with full power and the
// nose lowered, then pulls back to level flight, losing less than 80 m.
TEST_P(FleetStall, RecoversFrom150mLosingLessThan80m) {
    Engine::HeadlessDriver driver;
    auto flight = StripFlight::SetUp(GetParam());
    auto& aircraft = *flight.aircraft;
    auto& bcm = *aircraft.Bcm();
    const auto& wings = aircraft.VehicleData()->Template()->wings;
    bcm.EngineOn();
    bcm.ChangeEngineRpm(bcm.EngineIdleRpm());
    driver.StepSeconds(5);
    // Lifted off the runway (the wheels let go), then held there while the gear comes up.
    aircraft.PauseSimulation(true);
    aircraft.GetSceneObject().SetPose({500, 150}, 0);
    aircraft.ResumeSimulation();
    driver.StepFrames(1);
    aircraft.PauseSimulation(true);
    if (bcm.HasLandingGear()) {
        bcm.GearUp();
        driver.StepSeconds(bcm.GetLandingGear()->tuning.gearMoveTime + 0.2);
    }
    aircraft.ResumeSimulation();
    // Lift at 45 % of its full value: below the 60 % that holds the aircraft up.
    const float stallSpeed = wings.wingLiftMinSpeed + 0.45f * (wings.wingLiftMaxSpeed - wings.wingLiftMinSpeed);
    aircraft.GetSceneObject().SetPose({500, 150}, 0);
    bcm.SetBodyVelocity({stallSpeed, 0});
    driver.StepFrames(2);
    ASSERT_TRUE(bcm.IsStalling());
    float lowest = 150;
    bool recovered = false;
    for (int frame = 0; frame < 60 * 60 && !recovered; ++frame) {
        bcm.ChangeEngineRpm(bcm.EngineRedlineRpm());
        const bool flying = bcm.WingLiftPercent() > 0.75f;
        // Nose down until the wings fly again, then back to level and a climb.
        const float target = flying ? 0.08f : -0.12f;
        const float rate = bcm.Body().Body().AngularVelocity() * 0.017453f * 0.25f;
        const float predicted = bcm.BodyUpOrientation() + std::sin(rate);
        bcm.ChangePitch(target - predicted > 0.01f ? 1.0f : (target - predicted < -0.01f ? -1.0f : 0.0f));
        driver.StepFrames(1);
        lowest = std::min(lowest, bcm.Altitude());
        recovered = flying && bcm.VerticalSpeed() > 0 && !bcm.IsStalling();
        ASSERT_FALSE(aircraft.FlightTracker()->HasCrashed());
    }
    fmt::print("{}: stall at 150 m recovered at {:.0f} m ({:.0f} m lost)\n", aircraft.VehicleData()->DisplayName(),
               lowest, 150 - lowest);
    EXPECT_TRUE(recovered);
    EXPECT_LT(150 - lowest, 80);
}

INSTANTIATE_TEST_SUITE_P(Fleet, FleetStall, ::testing::Range(1, 11),
                         [](const auto& flown) { return fmt::format("Aircraft{}", flown.param); });
