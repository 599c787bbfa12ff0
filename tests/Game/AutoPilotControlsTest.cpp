/*
 * Drives the cockpit's vertical-speed panel and automatic landing button with simulated clicks,
 * and checks them against the autopilots they command. The fixture puts the starter on the strip
 * under a headless engine and keeps the two instruments its cockpit holds at that moment. Each
 * test then changes something, by a click, the enhancement switch, an orientation event or flying
 * to the approach, and compares the texts, sprites and states shown with what is expected of the
 * autopilot. Frames are stepped by hand, so a check made without a step requires the change to
 * happen at once.
 */
#include "Content/RegisterContent.h"
#include "Content/Scenes/AutoLandingFlight.h"
#include "Content/Scenes/StripFlight.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "Source/Aircrafts/Autopilot.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/FlightEnhancements.h"
#include "Source/Aircrafts/Instruments/AutoLandingControls.h"
#include "Source/Aircrafts/Instruments/AutoPilotController.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/Landing/LandingAutoPilot.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Tools/OrientationChangedEvent.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/ScreenDriver.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using Content::Scenes::StripFlight;
using Source::Aircrafts::FlightEnhancements;
using Source::Aircrafts::Instruments::AutoLandingControls;
using Source::Aircrafts::Instruments::AutoPilotController;
using State = AutoLandingControls::State;

namespace {

// The starter on the strip with its cockpit.
class AutoPilotControls : public ::testing::Test {
protected:
    // The engine is a member, so it is already running when this body starts. Content is
    // registered before the aircraft is set up, and the instruments are looked up last, after two
    // frames have run.
    AutoPilotControls() {
        Content::RegisterContent();
        flight = StripFlight::SetUp(1);
        engine.StepFrames(2);
        pilot = Cluster().GetInstrument<AutoPilotController>();
        landing = Cluster().GetInstrument<AutoLandingControls>();
    }

    // Asks the aircraft anew on every call, because turning the device swaps the cluster; pilot
    // and landing stay the instruments found at setup.
    Source::Aircrafts::Instruments::InstrumentCluster& Cluster() { return *flight.aircraft->InstrumentCluster(); }
    Source::Aircrafts::Autopilot& Autopilot() { return *flight.aircraft->Bcm()->GetAutoPilot(); }
    void SetAutoPilotEnhancement(bool on) {
        FlightEnhancements& enhancements = flight.mode->FlightEnhancements();
        // Toggle only flips the setting, so it is compared first; asking twice for the same value
        // would otherwise undo the first request.
        if (enhancements.WithAutoPilot() != on) {
            enhancements.Toggle(FlightEnhancements::Enhancement::WithAutoPilot);
        }
        // Refreshes the instruments directly, so callers can check the panels without stepping a
        // frame.
        Cluster().UpdateInstruments();
    }
    // The tests recognise a face by comparing this pointer with the sprites the instrument itself
    // holds, so no image content is examined.
    std::shared_ptr<const Engine::VectorSprite> LandingFace() {
        return landing->button->GetTargetGraphic().Cast<Engine::Image>()->GetSprite();
    }

    // The order of these members matters: the driver is built on the engine, and since members are
    // destroyed in reverse, the engine outlives the flight and the references to its instruments.
    Tests::HeadlessEngine engine;
    Tests::ScreenDriver driver{engine};
    StripFlight flight;
    Engine::Ref<AutoPilotController> pilot;
    Engine::Ref<AutoLandingControls> landing;
};

// The rows pin the rounding from several sides. 1 m/s is 196.9 ft/min, or 39.38 fives, shown as
// 195. The last row works out at 12.5 ft/min, exactly 2.5 fives, where rounding halves up would
// show 15 instead of 10. A descent mirrors the climb of the same size.
TEST_F(AutoPilotControls, TheTargetShowsInFeetPerMinuteToTheNearestFive) {
    struct Row {
        float metresPerSecond;
        int shown;
    };
    // 0.3 m/s is 59.07 ft/min: 11.8 fives, shown as 60; ties go to the even five.
    for (const Row row : {Row{0.3f, 60}, Row{0, 0}, Row{-0.3f, -60}, Row{1, 195}, Row{12.5f / 196.9f, 10}}) {
        EXPECT_EQ(AutoPilotController::ShownFeetPerMinute(row.metresPerSecond), row.shown) << row.metresPerSecond;
    }
}

TEST_F(AutoPilotControls, TheTargetAndItsUnitFitBetweenTheEngageButtonAndTheMinus) {
    SetAutoPilotEnhancement(true);
    engine.StepFrames(1);
    // A sign and four digits make a long reading. It is written after the last frame step, so the
    // controller gets no update in which to replace it before it is measured.
    pilot->vSpeedLabel->SetText("-1995");
    const auto unitObject = pilot->activePanel->Find("Unit");
    ASSERT_TRUE(unitObject);
    const auto box = [](const Engine::SceneObject& object) {
        return Engine::RectTransform::Of(object)->GetWorldRect();
    };
    const Engine::Rect engage = box(pilot->activationButton->GetSceneObject());
    const Engine::Rect minus = box(pilot->vSpeedDown->GetSceneObject());
    for (const auto& label : {pilot->vSpeedLabel, unitObject->GetComponent<Engine::Label>()}) {
        SCOPED_TRACE(label->GetText());
        const Engine::Rect own = box(label->GetSceneObject());
        // The rectangle comparisons below see only the label's box; text wider than its box would
        // pass them, so the laid-out width is checked too.
        EXPECT_LE(label->GetLayout().size.x, Engine::RectTransform::Of(label->GetSceneObject())->GetSize().x);
        EXPECT_GE(own.min.x, engage.max.x);
        EXPECT_LE(own.max.x, minus.min.x);
    }
}

TEST_F(AutoPilotControls, TheAutopilotPanelWorksOnlyWithItsEnhancement) {
    ASSERT_TRUE(pilot);
    const char* up = "AutoPilotController/ActivePanel/VSpeedUp";
    SetAutoPilotEnhancement(false);
    EXPECT_FALSE(driver.Shows("AutoPilotController/ActivePanel"));
    EXPECT_TRUE(driver.Shows("AutoPilotController/InactivePanel"));
    EXPECT_FALSE(pilot->vSpeedUp->IsInteractable());

    SetAutoPilotEnhancement(true);
    ASSERT_TRUE(driver.Shows(up));
    driver.Click(up);
    driver.Click(up);
    driver.Click(up);
    // The label is read after a frame has run. Three presses amount to 0.3 m/s, which is 59.07
    // ft/min and so reads 60; the tolerance on the target allows for float error in adding up the
    // steps.
    engine.StepFrames(1);
    EXPECT_NEAR(Autopilot().TargetVerticalSpeed(), 0.3f, 1e-5f);
    EXPECT_EQ(driver.Text("AutoPilotController/ActivePanel/VSpeedLabel"), "60");
    driver.Click("AutoPilotController/ActivePanel/ActivationButton");
    EXPECT_TRUE(Autopilot().IsEngaged());
    EXPECT_EQ(pilot->buttonLabel->GetText(), "DISENGAGE");
    EXPECT_EQ(pilot->controlLight->GetSprite(), pilot->lightOn);

    // Taken away on the airport screen while engaged: the autopilot lets go.
    SetAutoPilotEnhancement(false);
    // No frame has run since the enhancement went, so the release, the label and the light must
    // all change during the switch itself.
    EXPECT_FALSE(Autopilot().IsEngaged());
    EXPECT_EQ(pilot->buttonLabel->GetText(), "ENGAGE");
    EXPECT_EQ(pilot->controlLight->GetSprite(), pilot->lightOff);
}

TEST_F(AutoPilotControls, TheLabelFollowsTheAutopilotAfterTheOtherCockpitLetItGo) {
    SetAutoPilotEnhancement(true);
    driver.Click("AutoPilotController/ActivePanel/ActivationButton");
    ASSERT_TRUE(Autopilot().IsEngaged());
    // Preparing the portrait cockpit lets the autopilot go; the landscape one, shown again, says so.
    Source::Tools::OrientationChangedEvent(1).Call();
    engine.StepFrames(1);
    EXPECT_FALSE(Autopilot().IsEngaged());
    Source::Tools::OrientationChangedEvent(3).Call();
    engine.StepFrames(1);
    // pilot belongs to the cockpit found at setup, so its label says something about the visible
    // panel only if that cockpit is the current one again.
    ASSERT_EQ(flight.aircraft->InstrumentCluster(), flight.aircraft->LandscapeCockpit());
    EXPECT_EQ(pilot->buttonLabel->GetText(), "ENGAGE");
    EXPECT_EQ(pilot->controlLight->GetSprite(), pilot->lightOff);
}

TEST_F(AutoPilotControls, TheLandingButtonBlinksWhenItCanEngageAndLandsTheAircraftWhenPressed) {
    ASSERT_TRUE(landing);
    EXPECT_EQ(landing->CurrentState(), State::Inactive);
    EXPECT_EQ(LandingFace(), landing->inactiveButton);
    // Pressed while it cannot engage: nothing.
    driver.Click("AutoLandingControls/Button");
    EXPECT_FALSE(flight.aircraft->Bcm()->LandingAutoPilotEngaged());

    // A negative result means the approach was never reached, and everything after this depends on
    // being there.
    const double flown = Content::Scenes::FlyToApproach(flight, [this] { engine.StepFrames(1); });
    ASSERT_GE(flown, 0) << "never in reach of an automatic landing";
    engine.StepFrames(1);
    ASSERT_EQ(landing->CurrentState(), State::Ready);
    // Gray for 0.45 s, then green for 0.75 s, and again.
    std::vector<bool> green;
    // At 60 frames a second this covers 1.25 s, just over one full blink of 1.2 s. The face is
    // noted before each step, so index 0 is the face at the start.
    for (int frame = 0; frame < 75; ++frame) {
        green.push_back(LandingFace() == landing->readyButtonGreen);
        engine.StepFrames(1);
    }
    // The 0.45 s of gray last 27 frames, and two frames either way are allowed. If green never
    // shows, the index is 75 and the check fails.
    const auto firstGreen = std::find(green.begin(), green.end(), true) - green.begin();
    EXPECT_NEAR(static_cast<double>(firstGreen), 27, 2);

    driver.Click("AutoLandingControls/Button");
    EXPECT_EQ(landing->CurrentState(), State::Active);
    EXPECT_EQ(LandingFace(), landing->activeButton);
    EXPECT_TRUE(flight.aircraft->Bcm()->LandingAutoPilotEngaged());
    const auto tracker = flight.aircraft->Bcm()->GetFlightTracker();
    // Waits for the touch-down and the stop together, for at most 90 s of simulated time, so a
    // landing that never finishes fails the checks below instead of hanging the test.
    for (int frame = 0; frame < 60 * 90 && !(tracker->HasTouchedDown() && tracker->HasStopped()); ++frame) {
        engine.StepFrames(1);
    }
    EXPECT_TRUE(tracker->HasTouchedDown());
    EXPECT_TRUE(tracker->HasStopped());
    EXPECT_FALSE(tracker->HasCrashed());
}

TEST_F(AutoPilotControls, EnteringAnAirspaceBeforeLeavingTheDepartureLeavesTheButtonAsItWas) {
    ASSERT_TRUE(landing);
    // The event is raised by hand while the aircraft still stands on the strip, so the button has
    // to judge by the flight's progress and not by the event alone.
    Source::Aircrafts::Tracking::Events::EnteredAirportAirspaceEvent(true).Call();
    EXPECT_EQ(landing->CurrentState(), State::Inactive);
}

} // namespace
