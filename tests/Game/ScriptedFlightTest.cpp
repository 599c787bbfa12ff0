#include "Content/RegisterContent.h"
#include "Content/Scenes/StripFlight.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "tests/Support/HeadlessEngine.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>

using namespace Content::Scenes;

namespace {

FlightLog Fly(int id, std::vector<PilotInput>* inputs = nullptr, const std::vector<PilotInput>& replay = {}) {
    Tests::HeadlessEngine engine;
    auto flight = StripFlight::SetUp(id);
    ScriptedPilot pilot(flight.aircraft, replay);
    FlightLog log = FlyStrip(flight, pilot, [&] { engine.StepFrames(1); });
    if (inputs != nullptr) {
        *inputs = pilot.Inputs();
    }
    return log;
}

} // namespace

TEST(ScriptedFlight, StarterFliesTheStrip) {
    Content::RegisterContent();
    FlightLog log = Fly(1);
    std::filesystem::create_directories("artefacts");
    std::ofstream("artefacts/ScriptedFlight-1.csv") << log.csv;
    fmt::print("lift-off {:.1f} m at {:.1f} s, take-off event {:.1f} s, climb {:.2f} m/s, cruise {:.1f}..{:.1f} m at "
               "{:.1f} m/s, touch-down vs {:.2f} at x {:.1f} (arrival {}), stop at {:.1f} (on runway {}), crashed {}, "
               "stalled {}, fuel {:.1f}, {:.1f} s\n",
               log.liftOffDistance, log.liftOffSeconds, log.takeOffEventSeconds, log.maxClimbRate, log.cruiseMin,
               log.cruiseMax, log.cruiseSpeed, log.touchDownVerticalSpeed, log.touchDownX, log.touchDownAtArrival,
               log.stopX, log.stoppedOnRunway, log.crashed, log.stalled, log.fuelUsed, log.seconds);
}
