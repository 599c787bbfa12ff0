/*
 * Checks three cockpit instruments against the aircraft they serve: the gear lever, a warning tied
 * to a stretch of the flight, and the altimeter's digits. The lever tests use an aircraft with
 * retractable gear, lifted off artificially, and follow one press through the lever, the
 * notification, the sound and the gear itself. The warning and altimeter tests place the starter
 * at chosen positions and read the instrument back. Gear movement, animation and the digits are
 * checked after stepping the engine, while a lever or warning changing state is checked at once.
 */
#include "Content/RegisterContent.h"
#include "Content/Scenes/StripFlight.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/SilentAudioDevice.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsBody.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Animator.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/Instruments/LandingGearControls.h"
#include "Source/Aircrafts/Instruments/WarningControl.h"
#include "Source/Aircrafts/LandingGearModule.h"
#include "Source/Tools/OrientationChangedEvent.h"
#include "Source/Tools/UnitConversions.h"
#include "Source/Ui/InFlight/InFlightNotificationEvent.h"
#include "tests/Game/StarterOnTheStrip.h"
#include "tests/Ovreline/Support/EventRecorder.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/ScreenDriver.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

using Content::Scenes::StripFlight;
using Engine::Vec2;
using Source::Aircrafts::Instruments::LandingGearControls;
using Source::Aircrafts::Instruments::WarningControl;
using Source::Ui::InFlight::InFlightNotificationEvent;

namespace {

constexpr int Portrait = 1;

// An aircraft with a gear that retracts, on the strip, its cockpit worked by the pointer.
class GearLever : public ::testing::Test {
protected:
    GearLever() {
        Content::RegisterContent();
        flight = StripFlight::SetUp(3);
        aircraft = flight.aircraft;
        bcm = aircraft->Bcm();
        engine.StepFrames(2);
    }
    // Looked up afresh on each call, since an orientation change puts another cockpit, with a
    // lever of its own, in place of the current one.
    Engine::Ref<LandingGearControls> Lever() {
        return aircraft->InstrumentCluster()->GetInstrument<LandingGearControls>();
    }
    /// The wheels leave the runway, and the aircraft is held still 50 m up.
    void LiftOff() {
        // Without gravity or speed the aircraft hangs where it is put, so the seconds spent
        // waiting for the gear cannot bring it back to the runway.
        auto& body = bcm->Body().Body();
        body.SetGravityScale(0);
        body.SetVelocity({0, 0});
        aircraft->GetSceneObject().SetPose({aircraft->GetSceneObject().GetPosition().x, 50}, 0);
        // Moving the aircraft does not by itself report that the wheels left the ground, and no
        // frame is stepped here. The end of contact between the runway and the wheels is therefore
        // delivered by hand, and the aircraft counts as airborne as soon as this returns.
        Engine::Contact contact;
        contact.collider = flight.strip.departure->GetComponent<Engine::Collider>().Get();
        contact.otherCollider = aircraft->GetSceneObject().Find("Wheels")->GetComponent<Engine::Collider>().Get();
        aircraft->OnContactEnd(contact);
    }

    // Declared first so that it is built before the engine and destroyed after it, which makes the
    // capture span the engine's whole life.
    Tests::LogCapture logs;
    Tests::HeadlessEngine engine;
    Tests::ScreenDriver driver{engine};
    StripFlight flight;
    Engine::Ref<Source::Aircrafts::VehicleController> aircraft;
    Engine::Ref<Source::Aircrafts::BodyControlModule> bcm;
};

} // namespace

TEST_F(GearLever, OnTheGroundTheLeverOnlySaysItCannotMoveAndInTheAirItMovesTheGear) {
    ASSERT_TRUE(bcm->HasLandingGear());
    ASSERT_TRUE(aircraft->IsGrounded());
    auto lever = Lever();
    ASSERT_TRUE(lever);
    Tests::EventRecorder<InFlightNotificationEvent> notes;
    driver.Click("GearUpButton");
    ASSERT_EQ(notes.Events().size(), 1u);
    EXPECT_EQ(notes.Events()[0].Message, LandingGearControls::OnGroundMessage);
    EXPECT_TRUE(lever->GearIsDown());
    EXPECT_TRUE(bcm->GearIsDown(false)) << "the gear stays down on the ground";
    EXPECT_TRUE(driver.Shows("GearUpButton"));

    // Counts over the device's entire play history, not since the last call. The count of 1 after
    // the second press therefore also shows that the refused press added nothing.
    const auto Hydraulics = [] {
        const auto* device = dynamic_cast<const Engine::SilentAudioDevice*>(&Engine::Audio::Device());
        return device == nullptr ? 0
                                 : std::count_if(device->History().begin(), device->History().end(),
                                                 [](const auto& played) { return played.clip == "GearHydraulics"; });
    };
    EXPECT_EQ(Hydraulics(), 0) << "a refused lever moves nothing";

    LiftOff();
    ASSERT_FALSE(aircraft->IsGrounded());
    driver.Click("GearUpButton");
    // The recorder still holds the refusal from the ground, so an unchanged count of one means
    // that this press raised no notification.
    EXPECT_EQ(notes.Events().size(), 1u) << "no refusal in the air";
    EXPECT_EQ(Hydraulics(), 1) << "the hydraulics run";
    // The lever changes with the press, while the gear needs its full travel time; half a second
    // is added to that before the gear is checked.
    EXPECT_FALSE(lever->GearIsDown());
    engine.StepSeconds(bcm->GetLandingGear()->tuning.gearMoveTime + 0.5);
    EXPECT_FALSE(bcm->GearIsDown(false)) << "the gear came up";
    // The visible button names the move on offer, not the present position: with the gear up, the
    // cockpit offers to lower it.
    EXPECT_TRUE(driver.Shows("GearDownButton"));
    EXPECT_FALSE(driver.Shows("GearUpButton"));
}

TEST_F(GearLever, ACockpitPreparedWithTheGearUpShowsItUp) {
    LiftOff();
    driver.Click("GearUpButton");
    engine.StepSeconds(bcm->GetLandingGear()->tuning.gearMoveTime + 0.5);
    ASSERT_FALSE(bcm->GearIsDown(false));
    // The portrait cockpit is made now, with the gear already up.
    const auto before = aircraft->InstrumentCluster();
    Source::Tools::OrientationChangedEvent(Portrait).Call();
    engine.StepFrames(1);
    // Without a new cluster, Lever would return the one already pressed, and the checks below
    // would say nothing about a freshly prepared cockpit.
    ASSERT_NE(aircraft->InstrumentCluster(), before);
    auto lever = Lever();
    ASSERT_TRUE(lever);
    // The new lever was never pressed, so it can know this only from the gear. A lever assuming
    // the gear down would show the wrong button.
    EXPECT_FALSE(lever->GearIsDown());
    EXPECT_TRUE(driver.Shows("GearDownButton")) << "the lever offers to lower it";
    lever->OnGearDown();
    engine.StepSeconds(bcm->GetLandingGear()->tuning.gearMoveTime + 0.5);
    EXPECT_TRUE(bcm->GearIsDown(false)) << "one press lowers it";
}

namespace {

// A warning over the stretch between x 100 and 200.
class StretchWarning : public WarningControl {
public:
    // Both ends lie at height 0 while the test flies at 50, so only the horizontal position may
    // decide whether the aircraft is within the stretch.
    Vec2 WarningStartPos() const override { return {100, 0}; }
    Vec2 WarningEndPos() const override { return {200, 0}; }
    // Never refuses, so in the test below activation alone decides whether the warning is enabled.
    bool CanEnable() override { return true; }
};

class StarterCockpit : public ::testing::Test, protected Tests::StarterOnTheStrip {};

} // namespace

TEST_F(StarterCockpit, AWarningsStretchIsStrictlyBetweenItsEndsAndItsAnimatorFollowsItsActivation) {
    auto& cluster = *aircraft->InstrumentCluster();
    auto object = Engine::SceneObject::Create("Warning", Engine::Ref<Engine::SceneObject>(cluster.GetSceneObject()));
    // Kept inactive while the components are added and wired, so that the later activation is a
    // real change and finds the animator already assigned.
    object->SetActive(false);
    auto animator = object->AddComponent<Engine::Animator>();
    animator->AddState("Quiet");
    animator->AddState("Blinking");
    // There is deliberately no transition back to Quiet: the return checked at the end has to come
    // from a reset on deactivation, not from the condition turning false.
    animator->AddTransition("Quiet", "Blinking", {Engine::Animator::Condition::IsTrue("Enable")});
    auto warning = object->AddComponent<StretchWarning>();
    warning->animator = animator;
    warning->PrepareInstrument(*bcm, cluster);

    // The ends themselves are outside: 100 and 200 fail, while half a metre inside either end
    // passes.
    const std::pair<float, bool> stretch[] = {{100, false}, {100.5f, true}, {199.5f, true}, {200, false}};
    for (const auto& [x, within] : stretch) {
        FlyAt({x, 50}, {0, 0});
        EXPECT_EQ(warning->IsWithinWarningBounds(), within) << x;
    }

    object->SetActive(true);
    EXPECT_TRUE(warning->IsEnabled());
    EXPECT_TRUE(animator->GetBool("Enable"));
    // The flag is set on activation, but the animator takes the transition only when a frame runs.
    engine.StepFrames(1);
    EXPECT_EQ(animator->GetCurrentState(), "Blinking");
    // The flag is lowered behind the warning's back. As the warning is already enabled, enabling
    // it again must not write the flag, so it stays false; a repeated write would turn it true.
    animator->SetBool("Enable", false);
    warning->EnableWarning(true);
    EXPECT_FALSE(animator->GetBool("Enable")) << "set only on a change";

    object->SetActive(false);
    EXPECT_FALSE(warning->IsEnabled());
    EXPECT_FALSE(animator->GetBool("Enable"));
    EXPECT_EQ(animator->GetCurrentState(), "Quiet") << "back to its default state";
}

TEST_F(StarterCockpit, TheAltimeterDigitsShowTheWholeTenthsOfAFootBelowTheAltitude) {
    // The factor for one metre turns each wanted reading back into a height: dividing by it here
    // cancels the conversion made for the display.
    const float perMetre = Source::Tools::UnitConversions::ToDeciFoot(1);
    // The fraction is cut off, not rounded: 1000.7 still shows 1000, and 0.6 shows 0. Every value
    // lies at least 0.1 from a whole number, so float error in converting there and back cannot
    // change the digits.
    const std::pair<float, const char*> readings[] = {
        {1000.3f, "1000 ft"}, {1000.7f, "1000 ft"}, {0.6f, "0 ft"}, {9842.9f, "9842 ft"}};
    Tests::ScreenDriver driver(engine);
    for (const auto& [tenths, shown] : readings) {
        FlyAt({0, tenths / perMetre}, {0, 0});
        engine.StepFrames(1);
        EXPECT_EQ(driver.Text("Altimeter/AltitudeDisplay"), shown) << tenths;
    }
}
