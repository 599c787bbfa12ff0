/*
 * Checks how the parts of an aircraft fail, are destroyed and are repaired: by chance after a
 * take-off, under lasting stress, by force and in a crash. Most cases build a Rig, adjust the
 * damage module's chances and times, and then create an Announcements to record the events that
 * follow. A take-off is only an event raised by hand, and the engine must be stepped afterwards
 * for the attempt to run. Where the outcome hangs on random draws, the shared generator is seeded
 * just before the take-off.
 */
#include "Content/RegisterContent.h"
#include "Content/Scenes/StripFlight.h"
#include "Engine/Core/Random.h"
#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/Actor.h"
#include "Ovreline/Core/ActorTemplate.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/BodyDamageModule.h"
#include "Source/Aircrafts/Events/ComponentEvents.h"
#include "Source/Aircrafts/Instruments/FlightWarnings.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/LandingGearModule.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Data/AircraftData.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/OffscreenOptions.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Content::Scenes;
using Source::Aircrafts::BodyDamageModule;
using Source::Aircrafts::ComponentIntegrity;
using Source::Aircrafts::ComponentType;
using Source::Aircrafts::FailConfiguration;
using Source::Aircrafts::Instruments::FlightWarnings;
namespace Events = Source::Aircrafts::Events;

namespace {

constexpr int OrvoS2 = 1;   // fixed gear
constexpr int MoxaTwin = 4; // retractable gear

// Every failure and destruction announced while it lives, in order.
struct Announcements {
    Announcements() {
        Events::ComponentFailedEvent::Register(*this, &Announcements::OnFailed);
        Events::ComponentDestroyedEvent::Register(*this, &Announcements::OnDestroyed);
    }
    ~Announcements() {
        Events::ComponentFailedEvent::Unregister(*this, &Announcements::OnFailed);
        Events::ComponentDestroyedEvent::Unregister(*this, &Announcements::OnDestroyed);
    }
    // A copy would skip the registration in the constructor but still run the destructor, which
    // unregisters.
    Announcements(const Announcements&) = delete;
    Announcements& operator=(const Announcements&) = delete;
    void OnFailed(const Events::ComponentFailedEvent& event) { failed.push_back(event.Type); }
    void OnDestroyed(const Events::ComponentDestroyedEvent& event) { destroyed.push_back(event.Type); }
    std::vector<ComponentType> failed;
    std::vector<ComponentType> destroyed;
};

struct Rig {
    explicit Rig(int id) : flight(StripFlight::SetUp(id)), damage(flight.aircraft->Bcm()->GetDamage()) {}
    // Stays first among the members: the flight is set up when the engine already exists, and
    // since members are destroyed in reverse order the engine also outlives the flight and the
    // damage reference.
    Tests::HeadlessEngine engine;
    StripFlight flight;
    Engine::Ref<BodyDamageModule> damage;
    std::shared_ptr<Source::Data::AircraftData> ownData; ///< an aircraft data copy a case changes

    // Returns the module's own entry, not a copy, so a case can change what the module reads. A
    // type without an entry throws, which ends the test at the cause.
    FailConfiguration& Entry(ComponentType type) {
        for (auto& entry : damage->failConfigurations) {
            if (entry.Type() == type) {
                return entry;
            }
        }
        throw std::runtime_error("no such entry");
    }
    /// Every part's chance, in list order.
    void Chances(float engineChance, float fuelChance, float flapsChance, float gearChance = 0) {
        Entry(ComponentType::Engine).randomFailChance = engineChance;
        Entry(ComponentType::FuelSystem).randomFailChance = fuelChance;
        Entry(ComponentType::Flaps).randomFailChance = flapsChance;
        // The gear entry is searched for instead of fetched with Entry, which would throw on an
        // aircraft with fixed gear: that one has no gear entry, and its gear chance is simply
        // dropped.
        for (auto& entry : damage->failConfigurations) {
            if (entry.Type() == ComponentType::LandingGear) {
                entry.randomFailChance = gearChance;
            }
        }
    }
    // Raises the event directly, so no aircraft has to leave the ground. The attempt itself comes
    // only with later engine steps.
    void TakeOff() { Source::Aircrafts::Tracking::Events::TakeOffEvent({0, 0}).Call(); }
};

// The attempt's draws after a seed: the delay, then r, then one per part tried.
float FirstChanceDraw(std::uint32_t seed) {
    Engine::Random::Seed(seed);
    // Discards the draw that belongs to the delay. This must mirror the module's own order of
    // draws, or the seeds chosen by the result would no longer decide r.
    Engine::Random::Value();
    return Engine::Random::Value();
}

class BodyDamage : public ::testing::Test {
protected:
    BodyDamage() { Content::RegisterContent(); }
};

} // namespace

TEST_F(BodyDamage, FindsEveryPartBelowTheAircraft) {
    {
        Rig rig(MoxaTwin);
        for (ComponentType t :
             {ComponentType::Engine, ComponentType::FuelSystem, ComponentType::Flaps, ComponentType::LandingGear}) {
            EXPECT_TRUE(rig.damage->GetComponent(t) != nullptr) << static_cast<int>(t);
            EXPECT_TRUE(rig.Entry(t).HasBoundComponent());
            EXPECT_TRUE(rig.damage->IsOperational(t));
        }
        EXPECT_FALSE(rig.damage->AnyComponentFailed());
    }
    // The block above has ended the first rig, engine included, before this one is made.
    Rig fixed(OrvoS2);
    EXPECT_EQ(fixed.damage->GetComponent(ComponentType::LandingGear), nullptr);
    EXPECT_FALSE(fixed.damage->IsOperational(ComponentType::LandingGear)) << "no part: every query is false";
    EXPECT_FALSE(fixed.damage->HasFailed(ComponentType::LandingGear));
    EXPECT_FALSE(fixed.damage->UnderStressOrFailed(ComponentType::LandingGear));
    Announcements heard;
    fixed.damage->ForceLandingGearFail();
    EXPECT_EQ(heard.failed, std::vector<ComponentType>{ComponentType::LandingGear}) << "announced all the same";
}

// The random failure, each case from a seed: which part fails, if any.
TEST_F(BodyDamage, RandomFailureAfterTakeOff) {
    // Seeds whose first chance draw lies at or below 0.1, and between 0.1 and 0.2.
    std::uint32_t low = 0, middle = 0;
    // Tries seeds upwards from 1 until both kinds are found. The tests against 0 keep the first
    // match of each, and 0 can mean "not found yet" because no seed tried is 0.
    for (std::uint32_t seed = 1; low == 0 || middle == 0; ++seed) {
        const float r = FirstChanceDraw(seed);
        low = low == 0 && r <= 0.1f ? seed : low;
        middle = middle == 0 && r > 0.1f && r <= 0.2f ? seed : middle;
    }
    struct Case {
        std::string name;
        int aircraft;
        std::function<void(Rig&)> arrange;
        std::uint32_t seed;
        std::vector<ComponentType> failed;
    };
    // Halves the chance: 0.2 x (1 - 0.5) = 0.1, the value that separates the two seeds. An r of
    // 0.15 therefore ends the attempt, though it would pass at 0.2, while an r of 0.05 goes on to
    // the engine, whose own chance is 1.
    auto malus50 = [](Rig& rig) {
        rig.damage->randomFailureChance = 0.2f;
        auto data = rig.flight.aircraft->VehicleData()->Clone<Source::Data::AircraftData>();
        // All levels get the same malus, so the result does not depend on the level the aircraft
        // has reached.
        for (auto& level : data->progression) {
            level.mechanicalFailMalus = 50;
        }
        rig.flight.aircraft->aircraftData = Engine::Ref<Source::Data::AircraftData>(data);
        // The rig holds the clone, so it stays alive after this function returns and for as long
        // as the aircraft reads it.
        rig.ownData = data;
        rig.Chances(1, 0, 0, 0);
    };
    // At a chance of 1 the first draw cannot end the attempt, which leaves the outcome to the
    // chances of the single parts.
    auto always = [](Rig& rig) { rig.damage->randomFailureChance = 1; };
    const std::vector<Case> cases = {
        {"0.2 with a malus of 50 %: r above 0.1 fails nothing", MoxaTwin, malus50, middle, {}},
        {"0.2 with a malus of 50 %: r at most 0.1 goes on", MoxaTwin, malus50, low, {ComponentType::Engine}},
        {"engine at chance 0, then flaps at chance 1: the flaps",
         MoxaTwin,
         [&](Rig& rig) {
             always(rig);
             rig.Chances(0, 0, 1, 1);
         },
         low,
         {ComponentType::Flaps}},
        {"a gear entry first, on an aircraft without gear: skipped",
         OrvoS2,
         [&](Rig& rig) {
             always(rig);
             rig.Chances(0, 0, 1);
             // This aircraft has no gear entry of its own, so one is put at the front of the list
             // with chance 1. If it were not skipped for want of a part, it would be taken before
             // the flaps.
             FailConfiguration gear;
             gear.component = ComponentType::LandingGear;
             gear.randomFailChance = 1;
             rig.damage->failConfigurations.insert(rig.damage->failConfigurations.begin(), gear);
         },
         low,
         {ComponentType::Flaps}},
        {"the gear entry of an aircraft with gear takes its turn",
         MoxaTwin,
         [&](Rig& rig) {
             always(rig);
             rig.Chances(0, 0, 0, 1);
         },
         low,
         {ComponentType::LandingGear}},
        {"a part already failed is passed over",
         MoxaTwin,
         [&](Rig& rig) {
             always(rig);
             rig.Chances(1, 1, 0, 0);
             // This failure comes before the case starts to listen, so it is not recorded. The
             // engine's chance is 1 as well, so only its failed state makes the attempt move on to
             // the fuel system.
             rig.damage->GetComponent(ComponentType::Engine)->FailComponent();
         },
         low,
         {ComponentType::FuelSystem}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(c.aircraft);
        // With both limits at 0 the attempt is due at once, and the two frames stepped below are
        // enough for it.
        rig.damage->minTimeUntilFailAttempt = rig.damage->maxTimeUntilFailAttempt = 0;
        c.arrange(rig);
        Announcements heard;
        // Seeded after the rig is built and arranged, so draws made during the set-up cannot shift
        // the sequence the seed was chosen for.
        Engine::Random::Seed(c.seed);
        rig.TakeOff();
        rig.engine.StepFrames(2);
        EXPECT_EQ(heard.failed, c.failed);
        for (ComponentType t : c.failed) {
            EXPECT_TRUE(rig.damage->HasFailed(t));
        }
    }
}

TEST_F(BodyDamage, OneAttemptPerTakeOffAfterItsDelay) {
    Rig rig(MoxaTwin);
    rig.damage->randomFailureChance = 1;
    rig.damage->minTimeUntilFailAttempt = rig.damage->maxTimeUntilFailAttempt = 2;
    // Only the engine can fail, so each attempt adds exactly one announcement to the count.
    rig.Chances(1, 0, 0, 0);
    Announcements heard;
    rig.TakeOff();
    rig.engine.StepSeconds(1.9);
    EXPECT_TRUE(heard.failed.empty()) << "not before the delay";
    rig.engine.StepSeconds(0.2);
    EXPECT_EQ(heard.failed.size(), 1u);
    // Read and closed, as a player would: the notice holds game time, and the next attempt waits on it.
    rig.flight.aircraft->InstrumentCluster()->GetInstrument<FlightWarnings>()->CloseFailurePanels();
    // A failed part is passed over by an attempt, so without the repair the second take-off would
    // find nothing left to fail.
    rig.damage->RepairEverything();
    EXPECT_TRUE(rig.damage->IsOperational(ComponentType::Engine));
    rig.TakeOff();
    rig.engine.StepSeconds(2.1);
    EXPECT_EQ(heard.failed.size(), 2u) << "a second take-off, a second attempt";
}

TEST_F(BodyDamage, NoAttemptInAFlightThatTookOffWithoutRandomFailures) {
    Rig rig(MoxaTwin);
    rig.damage->randomFailureChance = 1;
    rig.damage->minTimeUntilFailAttempt = rig.damage->maxTimeUntilFailAttempt = 0;
    // With no delay and all chances at 1, an attempt would fail a part within the few frames
    // stepped below.
    rig.Chances(1, 1, 1, 1);
    auto& enhancements = rig.flight.mode->FlightEnhancements();
    using Enhancement = Source::Aircrafts::FlightEnhancements::Enhancement;
    enhancements.Toggle(Enhancement::WithoutRandomFailures);
    Announcements heard;
    rig.TakeOff();
    // The setting at the first take-off decides for the whole flight: switching it back and
    // raising a second take-off must not bring the attempt back.
    enhancements.Toggle(Enhancement::WithoutRandomFailures);
    rig.TakeOff();
    rig.engine.StepFrames(3);
    EXPECT_TRUE(heard.failed.empty());
    EXPECT_TRUE(rig.damage->RandomFailuresDisabled());
}

// A gear held down at 100 m and 20 m/s is stressed; at 50 m it is not. Stress times of 1 s.
TEST_F(BodyDamage, StressDestroysAPartOnceAfterItsTime) {
    // Held by pointer so that this rig and its engine can be destroyed before the practice rig is
    // built further down.
    auto rigged = std::make_unique<Rig>(MoxaTwin);
    Rig& rig = *rigged;
    rig.Entry(ComponentType::LandingGear).maxTimeUnderStress = 1;
    auto& aircraft = *rig.flight.aircraft;
    // Sets the pose and velocity again before each frame, so the simulation cannot carry the
    // aircraft away from the altitude under test. Seconds become frames at 60 a second, and the
    // added 0.5 rounds to the nearest: 0.9 s gives 54 frames, 0.2 s gives 12.
    auto hold = [&](float altitude, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
            aircraft.GetSceneObject().SetPose({0, altitude}, 0);
            aircraft.Bcm()->SetBodyVelocity({20, 0});
            rig.engine.StepFrames(1);
        }
    };
    Announcements heard;
    hold(100, 0.9);
    hold(50, 0.2);
    EXPECT_TRUE(heard.destroyed.empty()) << "the stress ended before its time";
    // Added to the first spell this makes 1.8 s of stress, well over the limit of 1 s. That the
    // gear survives shows that the break at 50 m set the count back to zero.
    hold(100, 0.9);
    EXPECT_TRUE(heard.destroyed.empty()) << "stress again: the full time again";
    // Follows the last spell without a break: 0.9 + 0.2 = 1.1 s, now past the limit.
    hold(100, 0.2);
    EXPECT_EQ(heard.destroyed, std::vector<ComponentType>{ComponentType::LandingGear});
    EXPECT_TRUE(rig.damage->IsDestroyed(ComponentType::LandingGear));
    hold(50, 0.2);
    // Longer than a full stress time, so a second destruction would have been announced by now.
    hold(100, 1.5);
    EXPECT_EQ(heard.destroyed.size(), 1u) << "a destroyed gear left down is not destroyed again";
    EXPECT_TRUE(aircraft.Bcm()->GetLandingGear()->GearIsDown());
    EXPECT_TRUE(aircraft.Bcm()->GetLandingGear()->landingCollider->IsEnabled()) << "it stays down";
    rigged.reset();

    Rig practice(MoxaTwin);
    practice.damage->MakeComponentsIndestructible();
    practice.Entry(ComponentType::LandingGear).maxTimeUnderStress = 0.1f;
    // Thirty frames are half a second, five times the stress time set above, so only the
    // indestructible setting can have kept the gear whole.
    for (int frame = 0; frame < 30; ++frame) {
        practice.flight.aircraft->GetSceneObject().SetPose({0, 100}, 0);
        practice.flight.aircraft->Bcm()->SetBodyVelocity({20, 0});
        practice.engine.StepFrames(1);
    }
    EXPECT_TRUE(practice.damage->IsOperational(ComponentType::LandingGear)) << "indestructible for practice";
}

TEST_F(BodyDamage, CrashDestroysTheRestAndWrecksTheDrawing) {
    struct Case {
        std::string name;
        std::function<void(Rig&)> before;
        std::vector<ComponentType> announced;
    };
    const std::vector<Case> cases = {
        {"intact",
         [](Rig&) {},
         {ComponentType::Engine, ComponentType::FuelSystem, ComponentType::Flaps, ComponentType::LandingGear}},
        {"engine already destroyed",
         [](Rig& rig) { rig.damage->GetComponent(ComponentType::Engine)->DestroyComponent(); },
         {ComponentType::FuelSystem, ComponentType::Flaps, ComponentType::LandingGear}},
        {"indestructible, flaps failed",
         [](Rig& rig) {
             // Being indestructible holds against stress but not against a crash, and a part that
             // has merely failed can still be destroyed, so all four are expected here.
             rig.damage->MakeComponentsIndestructible();
             rig.damage->ForceFlapsFail();
         },
         {ComponentType::Engine, ComponentType::FuelSystem, ComponentType::Flaps, ComponentType::LandingGear}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(MoxaTwin);
        ASSERT_TRUE(rig.damage->AircraftMaterial());
        EXPECT_FLOAT_EQ(rig.damage->AircraftMaterial()->GetFloat(BodyDamageModule::DamageAmountProperty, -1), 0);
        c.before(rig);
        // Listening starts after the preparation, so an engine destroyed there is not counted as
        // the crash's doing.
        Announcements heard;
        rig.damage->Crash();
        // Compares the order too: engine, fuel system, flaps, landing gear.
        EXPECT_EQ(heard.destroyed, c.announced);
        EXPECT_TRUE(rig.damage->IsDestroyed(ComponentType::Engine));
        EXPECT_TRUE(rig.damage->IsDestroyed(ComponentType::LandingGear));
        EXPECT_FLOAT_EQ(rig.damage->AircraftMaterial()->GetFloat(BodyDamageModule::DamageAmountProperty), 1);
        for (const auto& sprite : rig.damage->aircraftSprites) {
            EXPECT_EQ(sprite->GetSharedMaterial(), rig.damage->AircraftMaterial()) << "one material for all";
        }
        rig.damage->RepairEverything();
        EXPECT_FALSE(rig.damage->AnyComponentFailed());
    }
}

// A damage module with no drawings to show damage on makes no material, and its crash still destroys the parts.
TEST_F(BodyDamage, WithoutDrawingsACrashSetsNoMaterial) {
    Rig rig(MoxaTwin);
    // The template has an actor and the damage module and nothing else, so there is no sprite to
    // give a material to, and the crash has to get through without one.
    const Engine::Template bare("Bare Damage", [](Engine::SceneObject& root) {
        root.AddComponent<Ovreline::Core::Actor>();
        root.AddComponent<BodyDamageModule>();
    });
    auto actor = rig.flight.world->SpawnActor(Ovreline::Core::ActorTemplate<Ovreline::Core::Actor>(bare));
    ASSERT_TRUE(actor);
    auto damage = actor->GetSceneObject().GetComponent<BodyDamageModule>();
    ASSERT_TRUE(damage);
    EXPECT_FALSE(damage->AircraftMaterial());
    damage->Crash();
    EXPECT_FALSE(damage->AircraftMaterial());
}

// Every aircraft of the fleet shows its damage: its drawing carries shapes that follow "_DamageAmount".
TEST_F(BodyDamage, EveryAircraftHasDamageShapes) {
    for (int id = 1; id <= 10; ++id) {
        Rig rig(id);
        SCOPED_TRACE(rig.flight.aircraft->VehicleData()->DisplayName());
        ASSERT_FALSE(rig.damage->aircraftSprites.empty());
        const auto& sprite = rig.damage->aircraftSprites.front()->GetSprite();
        ASSERT_TRUE(sprite);
        const auto& properties = sprite->OpacityProperties();
        EXPECT_NE(std::find(properties.begin(), properties.end(), BodyDamageModule::DamageAmountProperty),
                  properties.end());
        // Engine, fuel system and flaps make three entries; retractable gear adds the fourth.
        EXPECT_EQ(rig.damage->failConfigurations.size(), rig.flight.aircraft->Bcm()->HasLandingGear() ? 4u : 3u);
        // Accepts a chance from 0.1 to 0.2.
        EXPECT_NEAR(rig.damage->randomFailureChance, 0.15f, 0.05f);
    }
}

// Kept for a person to look at (artefacts/Damage.png): an intact aircraft, the same with its gear up, and a wreck.
TEST(BodyDamageLook, WreckBesideAnIntactAircraftScreenshotOffscreen) {
    Tests::LogCapture logs;
    Content::RegisterContent();
    Engine::HeadlessDriver driver;
    auto options = Tests::OffscreenOptions();
    options.landscapeSize = {1800, 400};
    auto platform = Engine::Platform::Create(options);
    driver.Loop().AddSystem(*platform);

    constexpr int Ilmar300 = 7;
    auto flight = StripFlight::SetUp(Ilmar300);
    auto data = flight.aircraft->VehicleData();
    constexpr float Spacing = 38;
    auto raised =
        flight.world->SpawnActor<Source::Aircrafts::VehicleController>(*data->SpawnTemplate(), {Spacing, 0}, 0);
    auto wreck =
        flight.world->SpawnActor<Source::Aircrafts::VehicleController>(*data->SpawnTemplate(), {2 * Spacing, 0}, 0);
    // Paused first, so that the aircraft stays 1 m up while its gear folds, instead of dropping
    // onto its hull.
    raised->PauseSimulation(true);
    raised->Bcm()->GetSceneObject().SetPosition({Spacing, 1});
    raised->Bcm()->GearUp();
    wreck->Bcm()->GetDamage()->Crash();
    auto camera = Engine::SceneObject::Create("Main Camera");
    camera->SetTag(Engine::Camera::MainCameraTag);
    auto lens = camera->AddComponent<Engine::Camera>();
    lens->backgroundColor = Engine::Color::FromRgb(0x7EC8F0);
    // Three places of 38 m make a view 114 m wide, so half of it is 57 and the size is 57 x 400 /
    // 1800 = 12.7. The camera stands over the middle aircraft, and its height leaves 2 m of the
    // view below the runway.
    const float halfWidth = 1.5f * Spacing;
    lens->SetOrthographicSize(halfWidth * 400 / 1800);
    camera->SetPosition({Spacing, halfWidth * 400 / 1800 - 2});
    // Run without drawing, these seconds give the raised gear time to travel; the check that it is
    // no longer down depends on them.
    driver.StepSeconds(4);
    EXPECT_TRUE(wreck->Bcm()->GetDamage()->IsDestroyed(ComponentType::Engine));
    EXPECT_FALSE(raised->Bcm()->GearIsDown(false));
    driver.Loop().SetHeadless(false);
    platform->RequestScreenshot("artefacts/Damage.png");
    driver.StepFrames(1);
    EXPECT_TRUE(platform->LastScreenshotWritten());
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
    // The loop must let go of the platform while it still exists, as the platform is destroyed
    // before the driver.
    driver.Loop().RemoveSystem(*platform);
}
