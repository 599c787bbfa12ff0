/*
 * Drives the landing gear of an aircraft standing on a strip and checks its timing, pose,
 * collider, mass data and stress rule. The fixture registers the content and holds one Rig, an
 * engine with its flight and gear, which Fresh replaces. Tests give the gear a command, step the
 * engine and read the result, since the progress moves only with stepped time. The tests after the
 * first rely on the 2 s move time that it checks.
 */
#include "Content/RegisterContent.h"
#include "Content/Scenes/StripFlight.h"
#include "Engine/Physics/PhysicsBody.h"
#include "Engine/Scene/SceneObject.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/BodyDamageModule.h"
#include "Source/Aircrafts/LandingGearModule.h"
#include "tests/Support/HeadlessEngine.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Content::Scenes;
using Engine::Vec2;
using Source::Aircrafts::LandingGearModule;

namespace {

constexpr int MoxaTwin = 4; // a 2 s gear

// An engine of its own with one aircraft on the strip.
struct Rig {
    // Members are built in the order they are declared, not in the order of this list: the engine
    // first, then the flight, then the gear that is read from the flight. Destruction runs
    // backwards, so the engine outlives both. Keep that order when adding members.
    explicit Rig(int id) : flight(StripFlight::SetUp(id)), gear(flight.aircraft->Bcm()->GetLandingGear()) {}
    Tests::HeadlessEngine engine;
    StripFlight flight;
    Engine::Ref<LandingGearModule> gear;
};

class LandingGear : public ::testing::Test {
protected:
    LandingGear() {
        Content::RegisterContent();
        Fresh();
    }

    void Fresh() {
        // The old Rig has to go first. Assigning straight from make_unique would build the new
        // engine while the old one is still alive.
        rig.reset();
        rig = std::make_unique<Rig>(MoxaTwin);
        // Held still on the runway: the tests watch the gear, not the aircraft settling on its belly.
        rig->flight.aircraft->PauseSimulation(true);
    }
    // This and the helpers below go through the current Rig, so a reference kept from before Fresh
    // dangles afterwards, and none of them may be called once rig is reset.
    StripFlight& Flight() { return rig->flight; }
    LandingGearModule& Gear() { return *rig->gear; }
    bool WheelsOn() { return Gear().landingCollider->IsEnabled(); }
    void Step(double seconds) { rig->engine.StepSeconds(seconds); }

    std::unique_ptr<Rig> rig;
};

} // namespace

TEST_F(LandingGear, StartsDownAndEveryRetractableAircraftHasOne) {
    ASSERT_TRUE(rig->gear);
    EXPECT_FLOAT_EQ(Gear().GearPosition(), 1);
    EXPECT_TRUE(Gear().GearIsDown());
    EXPECT_TRUE(Flight().aircraft->Bcm()->CanLandWithLandingGear());
    EXPECT_FLOAT_EQ(Gear().tuning.gearMoveTime, 2);
    // Frees the fixture's engine so that the loop has one engine at a time; from here on Gear()
    // and Flight() must not be used.
    rig.reset();
    for (int id = 1; id <= 10; ++id) {
        Rig otherRig(id);
        auto& other = otherRig.flight;
        const auto& tuning = *other.aircraft->VehicleData()->Template();
        SCOPED_TRACE(tuning.geometry.drawing);
        auto otherGear = otherRig.gear;
        // The module has to exist exactly when the geometry asks for retractable gear, so a
        // missing gear and a surplus one both fail.
        EXPECT_EQ(static_cast<bool>(otherGear), tuning.geometry.retractableGear);
        if (otherGear) {
            EXPECT_GE(otherGear->tuning.gearMoveTime, 2);
            EXPECT_LE(otherGear->tuning.gearMoveTime, 4);
            EXPECT_TRUE(otherGear->landingCollider);
        } else {
            EXPECT_TRUE(other.aircraft->Bcm()->GearIsDown(false)) << "fixed gear is always down";
        }
    }
}

// The gear's timing, step by step: each case drives the gear and checks the progress, the down test and the
// wheels' collider after each step.
TEST_F(LandingGear, MovesFreezesAndReversesOnTime) {
    struct Check {
        std::function<void(LandingGearModule&)> command; // may be empty
        double after;                                    // seconds stepped after the command
        float progress;                                  // within 0.03
        bool down;
        bool wheels;
    };
    auto up = [](LandingGearModule& g) { g.GearUp(); };
    auto down = [](LandingGearModule& g) { g.GearDown(); };
    // Works through the damage module, not the gear passed in. Flight() is evaluated when the
    // command runs, so it reaches the Rig that Fresh made for the current case.
    auto fail = [this](LandingGearModule&) { Flight().aircraft->Bcm()->GetDamage()->ForceLandingGearFail(); };
    auto immediately = [](LandingGearModule& g) { g.GearDownImmediately(); };
    struct Case {
        std::string name;
        std::vector<Check> checks;
    };
    // A 2 s gear moves 0.5 of its progress per second. In the first case 0.45 s up gives 1 - 0.225
    // = 0.775, still down; 0.1 s more gives 0.725, below the 0.75 limit; another 1.6 s would pass
    // zero and stops at 0. In the second, 1 s up gives 0.5, 0.6 s down gives 0.8, and 0.5 s more
    // stops at 1.
    const std::vector<Case> cases = {
        {"up: down until a quarter of the move, then up",
         {{up, 0.45, 0.775f, true, true}, {{}, 0.1, 0.725f, false, false}, {{}, 1.6, 0, false, false}}},
        {"a reversal half-way needs only the time back",
         {{up, 1.0, 0.5f, false, false}, {down, 0.6, 0.8f, true, true}, {{}, 0.5, 1, true, true}}},
        {"a failure freezes the gear where it is, and it ignores commands",
         {{up, 0.6, 0.7f, false, false}, {fail, 1.0, 0.7f, false, false}, {down, 1.0, 0.7f, false, false}}},
        {"down at once below 0.75: the legs are down, the progress runs on up",
         {{up, 1.5, 0.25f, false, false}, {immediately, 0.0, 0.25f, false, false}, {{}, 1.0, 0, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Rig for each case, so a gear left raised or failed by one case does not reach the
        // next.
        Fresh();
        for (const Check& check : c.checks) {
            // Calling an empty std::function throws, so a check without a command only lets time
            // pass.
            if (check.command) {
                check.command(Gear());
            }
            Step(check.after);
            // The tolerance of 0.03 equals 0.06 s of a 2 s move.
            EXPECT_NEAR(Gear().GearPosition(), check.progress, 0.03f) << "after " << check.after << " s";
            EXPECT_EQ(Gear().GearIsDown(), check.down);
            EXPECT_EQ(WheelsOn(), check.wheels);
        }
    }
}

TEST_F(LandingGear, DownImmediatelyPosesTheLegsDown) {
    Gear().GearUp();
    // Longer than the 2 s move, so the gear is fully up.
    Step(2.5);
    const Vec2 upAt = Gear().frontGearSetup.gearTransform->GetLocalPosition();
    EXPECT_NEAR(upAt.y, Gear().frontGearSetup.upPosition.y, 1e-3f) << "up, the leg is folded into the airframe";
    // No step follows, so the legs must take their pose inside the call itself. The progress stays
    // at 0, and GearIsDown goes by the progress, not by the pose.
    Gear().GearDownImmediately();
    const Vec2 downAt = Gear().frontGearSetup.gearTransform->GetLocalPosition();
    EXPECT_NEAR(downAt.y, Gear().frontGearSetup.downPosition.y, 1e-3f);
    EXPECT_NEAR(Gear().backGearSetup.gearTransform->GetLocalRotation(), Gear().backGearSetup.downAngle, 1e-3f);
    EXPECT_FALSE(Gear().GearIsDown()) << "the progress is still up";
}

TEST_F(LandingGear, SwitchingTheWheelsKeepsTheBodysMassData) {
    Engine::PhysicsBody& body = Flight().aircraft->Bcm()->Body().Body();
    const float mass = body.Mass();
    const float inertia = body.Inertia();
    const Vec2 centre = body.CenterOfMass();
    Gear().GearUp();
    Step(2.5);
    // Proves that the collider really went off; without that the comparisons below would pass
    // without testing anything.
    ASSERT_FALSE(WheelsOn());
    EXPECT_FLOAT_EQ(body.Mass(), mass);
    EXPECT_FLOAT_EQ(body.Inertia(), inertia);
    EXPECT_NEAR(body.CenterOfMass().x, centre.x, 1e-5f);
    EXPECT_NEAR(body.CenterOfMass().y, centre.y, 1e-5f);
    Gear().GearDown();
    Step(2.5);
    ASSERT_TRUE(WheelsOn());
    EXPECT_FLOAT_EQ(body.Mass(), mass);
    EXPECT_FLOAT_EQ(body.Inertia(), inertia);
}

// Stressed only when down, strictly above 80 m and strictly above 10 m/s.
TEST_F(LandingGear, IsStressedDownAtHeightAndSpeed) {
    // Undoes the pause from Fresh, as this test gives the body a height and a speed.
    Flight().aircraft->ResumeSimulation();
    struct Case {
        float altitude, speed;
        bool stressed;
    };
    for (const Case c : {Case{81, 11, true}, Case{80, 11, false}, Case{81, 10, false}, Case{150, 40, true}}) {
        SCOPED_TRACE(testing::Message() << c.altitude << " m, " << c.speed << " m/s");
        // Pose and velocity are set and read with no step between, so gravity and drag cannot
        // shift the exact limits of 80 m and 10 m/s.
        Flight().aircraft->GetSceneObject().SetPose({0, c.altitude}, 0);
        Flight().aircraft->Bcm()->SetBodyVelocity({c.speed, 0});
        EXPECT_EQ(Gear().IsUnderStress(), c.stressed);
    }
    Gear().GearUp();
    Step(2.5 / 60);
    Flight().aircraft->GetSceneObject().SetPose({0, 150}, 0);
    Flight().aircraft->Bcm()->SetBodyVelocity({40, 0});
    Step(2.5);
    // The aircraft has been flying during the steps, so height and speed are put back to values
    // that stress a lowered gear. Only the raised gear can then make the answer false.
    Flight().aircraft->GetSceneObject().SetPose({0, 150}, 0);
    Flight().aircraft->Bcm()->SetBodyVelocity({40, 0});
    EXPECT_FALSE(Gear().IsUnderStress()) << "a raised gear is never stressed";
}
