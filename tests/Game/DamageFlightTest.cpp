#include "Content/RegisterContent.h"
#include "Content/Scenes/StripFlight.h"
#include "Engine/Audio/SoundSource.h"
#include "Engine/Core/Time.h"
#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Scene/Layers.h"
#include "Engine/Scene/SceneObject.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/BodyDamageModule.h"
#include "Source/Aircrafts/Effects/LandingGearEffectsController.h"
#include "Source/Aircrafts/Events/ComponentEvents.h"
#include "Source/Aircrafts/Instruments/FlightWarnings.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/LandingGearModule.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "tests/Support/LogCapture.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Content::Scenes;
using Source::Aircrafts::ComponentType;
using Source::Aircrafts::Effects::LandingGearEffectsController;
using Source::Aircrafts::Instruments::FlightWarnings;
namespace Events = Source::Aircrafts::Events;

namespace {

constexpr int MoxaTwin = 4;
constexpr int SerethJet8 = 5;
constexpr int Quillon900 = 9;

struct Destructions {
    Destructions() { Events::ComponentDestroyedEvent::Register(*this, &Destructions::On); }
    ~Destructions() { Events::ComponentDestroyedEvent::Unregister(*this, &Destructions::On); }
    Destructions(const Destructions&) = delete;
    Destructions& operator=(const Destructions&) = delete;
    void On(const Events::ComponentDestroyedEvent& event) { types.push_back(event.Type); }
    std::vector<ComponentType> types;
};

class DamageFlight : public ::testing::TestWithParam<int> {
protected:
    DamageFlight() { Content::RegisterContent(); }

    // The strip flight; `each` runs after every frame.
    FlightLog Fly(StripFlight& flight, ScriptedPilot& pilot, const std::function<void()>& each = {}) {
        return FlyStrip(flight, pilot, [&] {
            driver.StepFrames(1);
            if (each) {
                each();
            }
        });
    }
    static void ExpectLandedAndStopped(const FlightLog& log) {
        EXPECT_FALSE(log.crashed);
        EXPECT_TRUE(log.touchDownAtArrival);
        EXPECT_TRUE(log.stoppedOnRunway) << "stopped at x " << log.stopX;
    }

    Engine::HeadlessDriver driver;
};

std::string AircraftName(const testing::TestParamInfo<int>& info) {
    return fmt::format("Aircraft{}", info.param);
}

} // namespace

// A pilot who forgets the gear loses it on the climb: one destruction, and the gear stays down for the landing.
TEST_P(DamageFlight, GearLeftDownIsDestroyedOnTheClimbAndStillLands) {
    auto flight = StripFlight::SetUp(GetParam());
    ScriptedPilot pilot(flight.aircraft);
    pilot.KeepGearDown();
    Destructions heard;
    auto scrape = flight.aircraft->GetSceneObject().GetComponent<LandingGearEffectsController>();
    bool scraped = false;
    const FlightLog log = Fly(flight, pilot, [&] { scraped = scraped || scrape->IsScraping(); });
    EXPECT_FALSE(scraped) << "a landing on its wheels starts no scrape";
    auto& bcm = *flight.aircraft->Bcm();
    EXPECT_EQ(heard.types, std::vector<ComponentType>{ComponentType::LandingGear});
    EXPECT_TRUE(bcm.GetDamage()->IsDestroyed(ComponentType::LandingGear));
    EXPECT_TRUE(bcm.GetLandingGear()->GearIsDown());
    EXPECT_EQ(log.touchDownGear, 1);
    EXPECT_LE(log.touchDownVerticalSpeed, bcm.OptimalLandingVelocity());
    ExpectLandedAndStopped(log);
}

// The gear fails up in the cruise: the aircraft lands on its belly, grounds and slides to a stop on the runway.
TEST_P(DamageFlight, GearFailedUpBellyLandsAndSlidesToAStop) {
    auto flight = StripFlight::SetUp(GetParam());
    ScriptedPilot pilot(flight.aircraft);
    auto& bcm = *flight.aircraft->Bcm();
    auto scrape = flight.aircraft->GetSceneObject().GetComponent<LandingGearEffectsController>();
    auto sparks = scrape->particleSystems.front();
    const int authored = sparks->GetMaxParticles();
    bool failed = false;
    int scrapingFrames = 0;
    const FlightLog log = Fly(flight, pilot, [&] {
        if (!failed && pilot.CurrentPhase() == ScriptedPilot::Phase::Cruise &&
            bcm.GetLandingGear()->GearPosition() == 0) {
            bcm.GetDamage()->ForceLandingGearFail();
            flight.aircraft->InstrumentCluster()->GetInstrument<FlightWarnings>()->CloseFailurePanels();
            failed = true;
        }
        if (scrape->IsScraping()) {
            // The sound grows with the air speed up to its full volume, the sparks up to twice their authored number.
            const float share = bcm.AirSpeed() / static_cast<float>(scrape->maxReference);
            ASSERT_NEAR(scrape->audioSource->GetVolume(), std::min(share, 1.0f), 0.01f);
            ASSERT_NEAR(sparks->GetMaxParticles(), 2 * static_cast<int>(share * static_cast<float>(authored)), 2);
            ++scrapingFrames;
        }
    });
    EXPECT_GT(scrapingFrames, 0) << "the belly scraped";
    ASSERT_TRUE(scrape->IsScraping()) << "until a take-off starts or a crash";
    Source::Aircrafts::Tracking::Events::TakeOffStartedEvent().Call();
    EXPECT_FALSE(scrape->IsScraping());
    EXPECT_FALSE(scrape->audioSource->IsPlaying());
    EXPECT_FALSE(sparks->IsPlaying());
    std::filesystem::create_directories("artefacts");
    std::ofstream(fmt::format("artefacts/BellyLanding-{}.csv", GetParam())) << log.csv;
    ASSERT_TRUE(failed);
    EXPECT_EQ(log.touchDownGear, 0) << "on its belly";
    EXPECT_FALSE(bcm.GetLandingGear()->landingCollider->IsEnabled());
    ExpectLandedAndStopped(log);
}

INSTANTIATE_TEST_SUITE_P(RetractableGear, DamageFlight, ::testing::Values(MoxaTwin, SerethJet8), AircraftName);

// An engine failed in the cruise gives four fifths of its rpm: the aircraft flies on at the reduced power and lands.
class EngineFailedFlight : public DamageFlight {};

TEST_P(EngineFailedFlight, FliesOnAtReducedPowerAndLands) {
    auto flight = StripFlight::SetUp(GetParam());
    ScriptedPilot pilot(flight.aircraft);
    auto& bcm = *flight.aircraft->Bcm();
    bool failed = false;
    int failedRpm = 0;
    double failedAt = 0;
    const FlightLog log = Fly(flight, pilot, [&] {
        if (!failed && pilot.CurrentPhase() == ScriptedPilot::Phase::Cruise) {
            bcm.GetDamage()->ForceEngineFail();
            // The pilot reads the notice and closes it: it holds game time until then.
            flight.aircraft->InstrumentCluster()->GetInstrument<FlightWarnings>()->CloseFailurePanels();
            failed = true;
            failedAt = Engine::Time::GameTime();
        }
        if (failed && Engine::Time::GameTime() > failedAt + 5) {
            failedRpm = std::max(failedRpm, bcm.EngineRpm());
        }
    });
    std::filesystem::create_directories("artefacts");
    std::ofstream(fmt::format("artefacts/EngineFailed-{}.csv", GetParam())) << log.csv;
    ASSERT_TRUE(failed);
    EXPECT_TRUE(bcm.GetDamage()->HasFailed(ComponentType::Engine));
    EXPECT_LT(failedRpm, bcm.EngineRedlineRpm()) << "reduced power";
    ExpectLandedAndStopped(log);
}

INSTANTIATE_TEST_SUITE_P(Fleet, EngineFailedFlight, ::testing::Values(MoxaTwin, Quillon900), AircraftName);

// Dropped level onto ground with its gear failed up or down: the belly grounds a gentle contact, crashes a hard one,
// and with the gear down a belly contact is ignored (only the wheels ground it).
TEST(BellyContact, GroundsCrashesOrIsIgnored) {
    Content::RegisterContent();
    struct Case {
        std::string name;
        bool gearUp;
        float sinkRate; // m/s at release
        bool grounded, crashed;
    };
    const std::vector<Case> cases = {
        {"gear up, gentle", true, 0.3f, true, false},
        {"gear up, hard", true, 6.0f, false, true},
        {"gear down on a block under the belly", false, 0.3f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tests::LogCapture logs;
        Engine::HeadlessDriver driver;
        auto flight = StripFlight::SetUp(MoxaTwin);
        auto& aircraft = *flight.aircraft;
        auto& bcm = *aircraft.Bcm();
        aircraft.PauseSimulation(true);
        const auto& tuning = *aircraft.VehicleData()->Template();
        // The block: airport ground between the wheels, 100 m up, so that the wheels hang free beside it.
        const float front = tuning.geometry.wheels.back().x;
        const float back = tuning.geometry.wheels.front().x;
        auto block = Engine::SceneObject::Create("Belly Block");
        block->SetLayer(Engine::Layers::NameToLayer("Airport"));
        Engine::SceneObject::Create("Block Tile", block);
        auto box = block->AddComponent<Engine::BoxCollider>();
        box->SetSize({(front - back) * 0.6f, 1});
        block->SetPosition({100 + (front + back) / 2, 99.5f});
        if (c.gearUp) {
            bcm.GearUp();
            driver.StepSeconds(bcm.GetLandingGear()->tuning.gearMoveTime + 0.2);
            bcm.GetDamage()->ForceLandingGearFail();
            aircraft.InstrumentCluster()->GetInstrument<FlightWarnings>()->CloseFailurePanels();
        }
        // The belly's lowest point 5 cm above the block's top, or half a metre for a hard contact.
        float belly = 1e9f;
        for (const auto& outline : tuning.geometry.hull) {
            for (const auto& point : outline) {
                belly = std::min(belly, point.y);
            }
        }
        aircraft.GetSceneObject().SetPose({100, 100 - belly + (c.crashed ? 0.5f : 0.05f)}, 0);
        aircraft.ResumeSimulation();
        bcm.SetBodyVelocity({0, -c.sinkRate});
        driver.StepSeconds(0.5);
        EXPECT_EQ(aircraft.IsGrounded(), c.grounded);
        EXPECT_EQ(aircraft.FlightTracker()->HasCrashed(), c.crashed);
        if (!c.gearUp) {
            EXPECT_TRUE(logs.Contains(Engine::LogLevel::Information, "Ignoring collision (Cannot Ground)!"));
        }
    }
}
