/*
 * Checks what the cockpit instruments show against figures worked out by hand or read back from
 * the aircraft. The usual pattern is to put fuel, height or speed into the aircraft, let a frame
 * pass or call the instrument's own update, then compare a needle angle, a band's fill or a
 * label's text. That order matters, since an instrument shows the state it last read. Instruments
 * are looked up in the cockpit on show, while number and text rules that need no aircraft are
 * tried through static functions or on a display built by hand.
 */
#include "Content/RegisterContent.h"
#include "Content/Scenes/StripFlight.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Slider.h"
#include "Ovreline/Core/Actor.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Engine.h"
#include "Source/Aircrafts/FuelSystem.h"
#include "Source/Aircrafts/Instruments/Altimeter.h"
#include "Source/Aircrafts/Instruments/DigitalDisplay.h"
#include "Source/Aircrafts/Instruments/FlightDistanceIndicator.h"
#include "Source/Aircrafts/Instruments/FuelFillBar.h"
#include "Source/Aircrafts/Instruments/FuelFlowRateDisplay.h"
#include "Source/Aircrafts/Instruments/FuelGauge.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/Instruments/ObjectivesDisplay.h"
#include "Source/Aircrafts/Instruments/RpmGauge.h"
#include "Source/Aircrafts/Instruments/Tachometer.h"
#include "Source/Aircrafts/Instruments/TransportQualityDisplay.h"
#include "Source/Aircrafts/Instruments/VerticalSpeedDigitIndicator.h"
#include "Source/Aircrafts/Instruments/VerticalSpeedIndicator.h"
#include "Source/Aircrafts/Instruments/WindMonitor.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Environment/WindSim.h"
#include "Source/Tools/NumberToStringCache.h"
#include "Source/Tools/OrientationChangedEvent.h"
#include "Source/Tools/UnitConversions.h"
#include "tests/Game/StarterOnTheStrip.h"
#include "tests/Support/HeadlessEngine.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Source::Aircrafts::Instruments;
using Content::Scenes::StripFlight;
using Engine::Ref;
using Source::Tools::UnitConversions;

namespace {

// Same angle, whatever the turn it is written in.
::testing::AssertionResult SameAngle(float a, float b) {
    // The remainder lies between -180 and 180, so angles a whole turn apart come out as 0: 359.98
    // against 0.01 gives -0.03 and passes, 270 against 90 gives 180 and fails.
    const float apart = std::fabs(std::remainder(a - b, 360.0f));
    if (apart < 0.05f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << a << "° is not " << b << "°";
}

// The starter on the strip with both cockpits as the template builds them, the landscape one shown.
class CockpitGauges : public ::testing::Test, public Tests::StarterOnTheStrip {
protected:
    InstrumentCluster& Shown() { return *aircraft->InstrumentCluster(); }
    // Looks in the cockpit on show at the moment of the call. A reference taken before a turn
    // still belongs to the cockpit that was left, so fetch it again after an orientation event.
    template <class T>
    Ref<T> Get() {
        return Shown().GetInstrument<T>();
    }
    // The aircraft held still at a height, as a frame's gauges read it.
    void HoldAt(float altitude) { FlyAt({0, altitude}, {0, 0}); }
};

} // namespace

TEST_F(CockpitGauges, EveryCockpitHoldsEveryDialAndDisplayPrepared) {
    // 1 turns to the portrait cockpit and 3 to the landscape one. The lookups below come after the
    // event and its frame, so each round examines the other cockpit.
    for (int orientation : {1, 3}) {
        Source::Tools::OrientationChangedEvent(orientation).Call();
        engine.StepFrames(1);
        SCOPED_TRACE(orientation);
        EXPECT_TRUE(Get<Altimeter>() && Get<Tachometer>() && Get<VerticalSpeedIndicator>() && Get<RpmGauge>() &&
                    Get<FuelGauge>());
        EXPECT_TRUE(Get<FuelFlowRateDisplay>() && Get<FuelFillBar>() && Get<VerticalSpeedDigitIndicator>() &&
                    Get<WindMonitor>() && Get<FlightDistanceIndicator>() && Get<ObjectivesDisplay>());
        EXPECT_TRUE(Get<Altimeter>()->Bcm());
        EXPECT_FALSE(Get<ObjectivesDisplay>()->GetSceneObject().IsActiveSelf()) << "hidden until the tutorial writes";
        auto score = Get<TransportQualityDisplay>();
        // Stops here on a missing display, as the lines below go through the reference.
        ASSERT_TRUE(score);
        EXPECT_EQ(score->Quality(), nullptr) << "the strip's flight has no transport score";
        EXPECT_FALSE(score->GetSceneObject().IsActiveSelf());
        EXPECT_FALSE(score->ComponentTick().TickEnabled());
    }
    // Counted after both turns, so an error logged while either cockpit was being shown fails the
    // test.
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(CockpitGauges, AHundredLitreTankMakesAScaleOf26GallonsWithTheFirstFifthRed) {
    auto& tank = *bcm->GetFuelSystem();
    // Adds only what is missing, so the reported capacity lands on 100 whatever it was: from 80 it
    // adds 20, from 120 it takes 20 away.
    tank.maxFuelCapacity += 100 - bcm->FuelCapacity();
    ASSERT_FLOAT_EQ(bcm->FuelCapacity(), 100);
    auto gauge = Get<FuelGauge>();
    // A known fill makes the red band's size predictable. It and the new capacity must be in place
    // before PrepareInstrument, which lays out the bands from them.
    gauge->maxLinerFill = 0.776f;
    gauge->PrepareInstrument(*bcm, Shown());
    EXPECT_NEAR(UnitConversions::ToGallons(100), 26.42f, 0.005f);
    EXPECT_TRUE(gauge->redlineMarker->GetSceneObject().IsActiveSelf());
    // A fifth of the scale's fill: 0.776 * 0.2 = 0.1552 of the full circle, starting at the zero
    // angle checked below.
    EXPECT_NEAR(gauge->redlineMarker->GetFillAmount(), 0.776f * 0.2f, 1e-5f);
    EXPECT_TRUE(SameAngle(gauge->redlineMarker->GetSceneObject().GetLocalRotation(), gauge->zeroGaugeRotation));
    EXPECT_FALSE(gauge->greenlineMarker->GetSceneObject().IsActiveSelf()) << "the fuel gauge has only its red band";

    // 50 of 100 litres is a share of 0.5, so the needle belongs midway between its zero and
    // maximum angles.
    tank.SetCurrentFuel(50);
    engine.StepFrames(1);
    EXPECT_TRUE(SameAngle(gauge->needle->GetRotation(), (gauge->zeroGaugeRotation + gauge->maxGaugeRotation) / 2))
        << "half the tank";
}

TEST_F(CockpitGauges, At300MetresTheAltimeterReads9843FeetWithItsNeedlesAt84And984) {
    auto altimeter = Get<Altimeter>();
    HoldAt(300);
    // Calling the update directly reads the height just set, with no further engine step that
    // could let the aircraft sink.
    altimeter->OnFrame();
    // 300 m is 984.3 ft. The needles work from that figure, while the text shows ten times as
    // much, rounded to a whole number.
    EXPECT_EQ(altimeter->altitudeDisplay->GetText(), "9843 ft");
    const float a0 = altimeter->zeroGaugeRotation;
    const float a1 = altimeter->maxGaugeRotation;
    // This needle goes round once per hundred, so only the rest counts: 984.3 less nine full
    // hundreds leaves 84.3. The second needle takes the whole 984.3 on a scale of a thousand.
    EXPECT_TRUE(SameAngle(altimeter->needle->GetRotation(), a0 + (a1 - a0) * 84.3f / 100));
    EXPECT_TRUE(SameAngle(altimeter->secondaryNeedle->GetRotation(), a0 + (a1 - a0) * 984.3f / 1000));
    // A height below zero counts as zero for both the text and the needle, which would otherwise
    // turn back past its start.
    HoldAt(-2);
    altimeter->OnFrame();
    EXPECT_EQ(altimeter->altitudeDisplay->GetText(), "0 ft") << "below the ground";
    EXPECT_TRUE(SameAngle(altimeter->needle->GetRotation(), a0));
}

// The scale has two halves that need not be equally wide: climbing is spread between the zero and
// maximum angles, sinking between the zero and minimum angles.
TEST_F(CockpitGauges, TheVerticalSpeedNeedleTakesThePositiveHalfFromZeroOnAndTheNegativeBelow) {
    auto vsi = Get<VerticalSpeedIndicator>();
    const float max = VerticalSpeedIndicator::ScaleMaximum(*bcm);
    ASSERT_GT(max, 0);
    auto& body = bcm->Body().Body();
    // Without gravity the frame stepped below does not pull the speed away from the case's value.
    body.SetGravityScale(0);
    struct Case {
        float metresPerSecond;
        float angle;
    };
    // The scale is in feet per minute and the body moves in metres per second, 196.9 to one. A
    // maximum of 2000 would give 1000 / 196.9, about 5.08 m/s, for half the scale.
    const float half = max / 2 / 196.9f;
    // The two halves land midway on their own side, and 1000 m/s either way is far off the scale,
    // so the needle has to stop at the end.
    for (const Case& c :
         {Case{0, vsi->zeroGaugeRotation}, Case{half, (vsi->zeroGaugeRotation + vsi->maxGaugeRotation) / 2},
          Case{-half, (vsi->zeroGaugeRotation + vsi->minGaugeRotation) / 2}, Case{1000, vsi->maxGaugeRotation},
          Case{-1000, vsi->minGaugeRotation}}) {
        SCOPED_TRACE(c.metresPerSecond);
        body.SetVelocity({0, c.metresPerSecond});
        engine.StepFrames(1);
        // The step may have changed the speed, so it is set again and the gauge reads exactly the
        // case's value.
        body.SetVelocity({0, c.metresPerSecond});
        vsi->OnFrame();
        EXPECT_TRUE(SameAngle(vsi->needle->GetRotation(), c.angle));
    }
    EXPECT_TRUE(vsi->greenlineMarker->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(vsi->greenlineMarker->GetFillClockwise()) << "the sink side runs the other way";
}

TEST_F(CockpitGauges, AnRpmGaugeWithoutAGreenBandImageBuildsOnlyTheRedBand) {
    auto rpm = Get<RpmGauge>();
    // Keeps hold of the image after the gauge has lost it, so the test can still see whether
    // anything touched it.
    auto green = rpm->greenlineMarker;
    rpm->greenlineMarker = {};
    green->GetSceneObject().SetActive(false); // as a fresh cockpit's
    // A full fill is the value to watch: had a green band been built on this image, the fill would
    // no longer be 1.
    green->SetFillAmount(1);
    rpm->PrepareInstrument(*bcm, Shown());
    EXPECT_TRUE(rpm->redlineMarker->GetSceneObject().IsActiveSelf());
    const float max = static_cast<float>(bcm->EngineMaxRpm());
    // The band covers the part of the scale above the redline. With a maximum of 3000 and a
    // redline of 2700 that is 300 / 3000, a tenth of maxLinerFill.
    EXPECT_NEAR(rpm->redlineMarker->GetFillAmount(),
                rpm->maxLinerFill * (max - static_cast<float>(bcm->EngineRedlineRpm())) / max, 1e-5f);
    EXPECT_FALSE(green->GetSceneObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(green->GetFillAmount(), 1) << "left alone";
}

TEST_F(CockpitGauges, TheAirSpeedBandsFollowEachOtherUpToTheCriticalSpeed) {
    auto speed = Get<Tachometer>();
    // Listed in the order in which they lie on the dial, from low to high speed; the loop compares
    // each band with the one before it.
    const std::vector<Ref<Engine::Image>> bands{speed->whiteBand, speed->whiteGreenBand, speed->greenlineMarker,
                                                speed->yellowlineMarker, speed->redlineMarker};
    // -1 marks that no band has been seen yet, so the first one has no end to meet.
    float end = -1;
    for (const auto& band : bands) {
        ASSERT_TRUE(band->GetSceneObject().IsActiveSelf());
        const float start = band->GetSceneObject().GetLocalRotation();
        if (end != -1) {
            EXPECT_TRUE(SameAngle(start, end)) << band->GetSceneObject().GetName() << " starts where the last ends";
        }
        // The fill is a share of the whole circle and clockwise angles fall: a band starting at
        // 200 with a fill of 0.25 ends at 200 - 90 = 110.
        end = start - band->GetFillAmount() * 360; // clockwise
    }
    EXPECT_TRUE(SameAngle(end, speed->maxGaugeRotation)) << "the red band ends at the critical speed";
}

TEST(DigitalDisplay, ShowsEveryPlaceWithLeadingZerosNothingBelowZeroAndNinesWhenTooWide) {
    Tests::HeadlessEngine engine;
    auto object = Engine::SceneObject::Create("Display");
    object->AddComponent<Ovreline::Core::Actor>();
    auto display = object->AddComponent<FuelFlowRateDisplay>();
    // The first label takes the highest place, so joining the texts in list order reads as the
    // number does.
    for (int i = 0; i < 3; ++i) {
        display->digits.push_back(
            Engine::SceneObject::Create("Digit" + std::to_string(i), object)->AddComponent<Engine::Label>());
    }
    auto shown = [&] {
        std::string text;
        for (const auto& digit : display->digits) {
            text += digit->GetText();
        }
        return text;
    };
    struct Case {
        int number;
        const char* text;
    };
    // Three places hold 0 to 999. 7 is padded to 007, -3 is held at 000, and 1234 shows 999 rather
    // than losing its leading digit.
    for (const Case& c :
         {Case{7, "007"}, Case{0, "000"}, Case{-3, "000"}, Case{305, "305"}, Case{999, "999"}, Case{1234, "999"}}) {
        SCOPED_TRACE(c.number);
        display->UpdateDigits(c.number);
        EXPECT_EQ(shown(), c.text);
    }
    // Half a litre a second is 30 a minute, 7.93 gallons: 8 on the display.
    EXPECT_EQ(FuelFlowRateDisplay::ShownFlow(0.5f, 1), 8);
    // The factor is applied before rounding: 7.925 gallons times 10 is 79.25, shown as 79.
    // Rounding first would give 80.
    EXPECT_EQ(FuelFlowRateDisplay::ShownFlow(0.5f, 10), 79);
    EXPECT_EQ(FuelFlowRateDisplay::ShownFlow(0, 1), 0);
}

TEST_F(CockpitGauges, TheWindShowsItsWholeStrengthHalvesToEvenWithArrowsTheWayItBlows) {
    struct Case {
        float wind;
        Source::Data::WindDirection direction;
        const char* text;
    };
    using Source::Data::WindDirection;
    // A half goes to the even neighbour, so 7.5 becomes 8 but 2.5 becomes 2. The sign of the wind
    // is dropped, and the arrows follow the direction passed in: after the number for Right,
    // before it for Left.
    for (const Case& c : {Case{7.5f, WindDirection::Right, "08 <<"}, Case{2.5f, WindDirection::Left, ">> 02"},
                          Case{-12.4f, WindDirection::Left, ">> 12"}, Case{0, WindDirection::Right, "00 <<"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(*WindMonitor::TextFor(c.wind, c.direction), c.text);
    }
    auto wind = bcm->GetWindSim();
    ASSERT_TRUE(wind);
    // The label is written during a frame, so one has to pass before it can match the current
    // wind.
    engine.StepFrames(1);
    EXPECT_EQ(Get<WindMonitor>()->windStrengthLabel->GetText(),
              *WindMonitor::TextFor(wind->CurrentWind(), wind->WindDirection()));
}

TEST(FlightDistanceIndicator, MilesToGoRoundToFivesUnlessPreciseAndFillTheTranslation) {
    struct Case {
        float miles;
        bool snap;
        std::string translated;
        const char* text;
    };
    // Snapping takes the nearest five, 123.4 to 125 and 4 to 5; without it the nearest whole mile
    // is used. Numbers below ten get a leading zero, and a translation without {0} comes back
    // unchanged.
    for (const Case& c : {Case{123.4f, true, "{0} MILES", "125 MILES"}, Case{123.4f, false, "{0} MILES", "123 MILES"},
                          Case{4, true, "{0} MILES", "05 MILES"}, Case{4, false, "{0} MILES", "04 MILES"},
                          Case{4, false, "NOCH {0} MEILEN", "NOCH 04 MEILEN"}, Case{4, false, "MILES", "MILES"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FlightDistanceIndicator::MilesText(c.miles, c.snap, c.translated), c.text);
    }
}

TEST_F(CockpitGauges, TheRouteMarkStandsOnTensCountsTheMilesDownAndTurnsBackAfterTwoFlips) {
    auto route = Get<FlightDistanceIndicator>();
    ASSERT_TRUE(route->Tracker());
    EXPECT_TRUE(route->SnapDistance());
    auto& tracker = *route->Tracker();
    ASSERT_GT(tracker.GetFlightDistance(), 0);
    const float start = route->trackStart->GetAnchoredPosition().x;
    const float end = route->trackEnd->GetAnchoredPosition().x;
    HoldAt(20);
    std::vector<std::string> miles;
    // The shares lie far enough apart for the rounded miles to differ between stops, which the
    // comparisons after the loop need.
    for (float share : {0.13f, 0.37f, 0.61f}) {
        aircraft->GetSceneObject().SetPose({tracker.GetFlightDistance() * share, 20}, 0);
        engine.StepFrames(2);
        const float x = route->progressIndicator->GetAnchoredPosition().x;
        SCOPED_TRACE(share);
        EXPECT_FLOAT_EQ(std::fmod(x, 10.0f), 0) << "on a multiple of 10";
        const float along = std::clamp(tracker.GetAbsoluteBoundsRatio(tracker.GetFlightDistance() * share), 0.0f, 1.0f);
        // Rounding to the nearest ten moves the mark by 5 at most; the extra 0.01 is for float
        // error.
        EXPECT_NEAR(x, start + (end - start) * along, 5.01f);
        miles.push_back(route->totalMilesDisplay->GetText());
    }
    EXPECT_NE(miles[0], miles[1]);
    EXPECT_NE(miles[1], miles[2]);

    auto& mark = route->progressIndicator->GetSceneObject();
    const float before = mark.GetLocalRotation();
    // The turn happens within the call, as no frame is stepped before the check. Either value of
    // the event adds half a turn, so two of them make a whole one.
    Source::Aircrafts::Tracking::Events::VehicleFlippedEvent(true).Call();
    EXPECT_TRUE(SameAngle(mark.GetLocalRotation(), before + 180));
    Source::Aircrafts::Tracking::Events::VehicleFlippedEvent(false).Call();
    EXPECT_TRUE(SameAngle(mark.GetLocalRotation(), before));
}

// The colour depends on the cases before it, so their order matters: -limit is critical right
// after limit + 1, yet calm after limit - 0.5, because exactly at the limit the last colour is
// kept.
TEST_F(CockpitGauges, TheVerticalSpeedDigitsTurnCriticalPastTheLimitAndBackBelowIt) {
    auto digits = Get<VerticalSpeedDigitIndicator>();
    const float limit = bcm->MaxVerticalSpeed();
    struct Case {
        float speed;
        bool critical;
    };
    // Either way past the limit turns it, exactly at the limit it stays, the first tick below takes the calm colour.
    for (const Case& c :
         {Case{0, false}, Case{limit, false}, Case{limit + 1, true}, Case{-limit, true}, Case{-(limit + 1), true},
          Case{limit - 0.5f, false}, Case{-limit, false}, Case{-(limit - 0.5f), false}, Case{-(limit + 2), true}}) {
        SCOPED_TRACE(c.speed);
        FlyAt({0, 50}, {0, c.speed});
        // The colour is only meaningful if the aircraft really has the case's speed, to the last
        // digit at the limit itself.
        ASSERT_FLOAT_EQ(bcm->VerticalSpeed(), c.speed);
        EXPECT_EQ(digits->label->GetColor(), c.critical ? digits->criticalColor : digits->nonCriticalColor);
        EXPECT_EQ(digits->label->GetText(),
                  *Source::Tools::NumberToStringCache::GetFor(UnitConversions::ToFeetPerMinute(c.speed)));
    }
}

TEST_F(CockpitGauges, TheFuelBarShowsTheTanksShare) {
    bcm->GetFuelSystem()->SetCurrentFuel(bcm->FuelCapacity() / 4);
    engine.StepFrames(1);
    // Compared with the fuel at this moment first, then more loosely with the quarter that was
    // set, which leaves room for fuel burnt during the frame.
    EXPECT_NEAR(Get<FuelFillBar>()->fuelSlider->GetValue(), bcm->Fuel() / bcm->FuelCapacity(), 1e-4f);
    EXPECT_NEAR(Get<FuelFillBar>()->fuelSlider->GetValue(), 0.25f, 0.01f);
    // A burn too small to move the bar's edge by a pixel leaves it; the last drop to empty always shows.
    for (const float share : {0.001f, 0.0f}) {
        bcm->GetFuelSystem()->SetCurrentFuel(bcm->FuelCapacity() * share);
        engine.StepFrames(1);
    }
    // The step from 0.001 to 0 is as small as the one ignored below, but an empty tank has to show
    // as exactly 0.
    EXPECT_EQ(Get<FuelFillBar>()->fuelSlider->GetValue(), 0);
    bcm->GetFuelSystem()->SetCurrentFuel(bcm->FuelCapacity() * 0.5f);
    engine.StepFrames(1);
    bcm->GetFuelSystem()->SetCurrentFuel(bcm->FuelCapacity() * 0.499f);
    engine.StepFrames(1);
    // A bar that had followed to 0.499 would be 0.001 off, ten times the tolerance, so this passes
    // only if it stayed at a half.
    EXPECT_NEAR(Get<FuelFillBar>()->fuelSlider->GetValue(), 0.5f, 1e-4f);
}
