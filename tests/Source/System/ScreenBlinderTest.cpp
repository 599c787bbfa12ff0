#include "Source/Ui/InFlight/ScreenBlinder.h"

#include "Engine/Core/Time.h"
#include "tests/Source/System/FlightSceneFixture.h"

#include <gtest/gtest.h>

namespace {

using Source::Aircrafts::Tracking::Events::VehicleOutOfBoundsEvent;
using Source::Ui::InFlight::BlinderMode;

TEST(ScreenBlinder, OnDemandFadesRunOnGameTimeAndRestartFromTheirOwnStart) {
    Tests::FlightScene scene;
    auto blinder = scene.Mode().OutOfBoundsBlinder();
    blinder->mode = BlinderMode::OnDemandTimed;
    int done = 0;
    blinder->StartFadeIn(1);
    scene.StepFrames(10);
    // A fade-out started during the fade-in starts from clear and rises to full cover once.
    blinder->StartFadeOut(1, [&] { ++done; });
    EXPECT_FLOAT_EQ(blinder->Transparency(), 0);
    scene.StepFrames(30);
    EXPECT_GT(blinder->Transparency(), 0.1f);
    EXPECT_LT(blinder->Transparency(), 0.5f); // ease-in: a quarter at half time
    // Going out of bounds is not its business; back in bounds clears it, and the fade writes again.
    VehicleOutOfBoundsEvent(true).Call();
    scene.StepFrames(1);
    VehicleOutOfBoundsEvent(false).Call();
    EXPECT_FLOAT_EQ(blinder->Transparency(), 0);
    Engine::Time::SetTimeScale(0);
    const float held = (scene.StepFrames(1), blinder->Transparency());
    scene.StepFrames(60);
    EXPECT_FLOAT_EQ(blinder->Transparency(), held);
    Engine::Time::SetTimeScale(1);
    scene.StepFrames(40);
    EXPECT_FLOAT_EQ(blinder->Transparency(), 1);
    EXPECT_EQ(done, 1);
}

TEST(ScreenBlinder, AnOutOfBoundsBlinderRefusesOnDemandFades) {
    Tests::FlightScene scene;
    auto blinder = scene.Mode().OutOfBoundsBlinder();
    bool done = false;
    blinder->StartFadeOut(0.5f, [&] { done = true; });
    scene.StepFrames(60);
    EXPECT_FALSE(done);
    EXPECT_FLOAT_EQ(blinder->Transparency(), 0);
    EXPECT_TRUE(scene.log.Contains(Engine::LogLevel::Warning,
                                   "This Blinder is not configured to handle on demand fades. Ignoring request."));
}

} // namespace
