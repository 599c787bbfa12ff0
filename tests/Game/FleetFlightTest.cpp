#include "Content/RegisterContent.h"
#include "Content/Scenes/StripFlight.h"
#include "Engine/Data/Resources.h"
#include "Engine/Loop/HeadlessDriver.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Data/WeatherProfile.h"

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
// runway (the gear lowered) and stops on it.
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
    fmt::print("{} {}: lift-off {:.0f} m, cruise {:.0f} % of top speed, touch-down {:.2f} m/s, stop {:.0f} m, fuel "
               "{:.1f} l\n",
               flight.aircraft->VehicleData()->DisplayName(), Name(air), log.liftOffDistance,
               100 * log.cruiseSpeed / bcm.MaximumAirSpeed(), log.touchDownVerticalSpeed, log.stopX - log.touchDownX,
               log.fuelUsed);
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
