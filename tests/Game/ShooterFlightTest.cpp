#include "Content/Scenes/ShooterPilot.h"
#include "Engine/Core/Random.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Render/Screen.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/Slider.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Tools/WeightedRandom.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/FuelSystem.h"
#include "Source/Aircrafts/Instruments/BulletButton.h"
#include "Source/Aircrafts/Instruments/CollectablesProgressView.h"
#include "Source/Aircrafts/Instruments/CollectedCashView.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/Instruments/MissileButton.h"
#include "Source/Aircrafts/Instruments/Throttle.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Combat/BalloonObjective.h"
#include "Source/Combat/BoardCannon.h"
#include "Source/Combat/Events/FlightObjectiveCollectedEvent.h"
#include "Source/Combat/Events/ShooterEffectEvent.h"
#include "Source/Combat/FlightObjective.h"
#include "Source/System/Shooter/ShootableSpawner.h"
#include "Source/System/Shooter/ShooterGameMode.h"
#include "Source/System/Shooter/ShooterQuality.h"
#include "Source/Tools/InterfaceOf.h"
#include "Source/Tools/OrientationChangedEvent.h"
#include "Source/Ui/InFlight/ScreenBlinder.h"
#include "Source/Ui/PostFlight/TransportBriefingPanel.h"
#include "tests/Game/FlightGame.h"
#include "tests/Game/SavedGame.h"
#include "tests/Ovreline/Support/EventRecorder.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/OffscreenOptions.h"
#include "tests/Support/ScreenDriver.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>

namespace {

using Source::Aircrafts::Instruments::BulletButton;
using Source::Aircrafts::Instruments::CollectablesProgressView;
using Source::Aircrafts::Instruments::CollectedCashView;
using Source::Aircrafts::Instruments::MissileButton;
using Source::Aircrafts::Tracking::Events::EnteredAirportAirspaceEvent;
using Source::Combat::Effects::ShooterEffectType;
using Source::Combat::Events::FlightObjectiveCollectedEvent;
using Source::Combat::Events::ShooterEffectEvent;
using Source::System::Shooter::ShooterGameMode;
using Source::Tools::CurrencyType;

constexpr const char* Route = "zakynthos-kefalonia";
constexpr int Starter = 1;
constexpr int MoxaTwin = 4;
constexpr int SerethJet8 = 5;
constexpr float FrameSeconds = 1.0f / 60;
constexpr std::uint32_t RandomSeed = 20261228;

/// A shooter flight of aircraft `id` on the short Greek route, its tank at `fuelShare` of the aircraft's own, from
/// a screen turned as `orientation`; stepped one frame into the scene.
struct ShooterRun {
    explicit ShooterRun(int id, Engine::ScreenOrientation orientation = Engine::ScreenOrientation::LandscapeLeft,
                        const Engine::PlatformOptions& options = {})
        : game(options) {
        mode = game.FlyIn<ShooterGameMode>("ShooterGameMode", Route, 1, [&](Source::System::BaseGameMode& menu) {
            auto data = menu.AircraftData()->GetById(id);
            data->SetUnlockedAircraft(true);
            savedFuel = 0.4f * data->MaxFuelCapacity();
            data->SetCurrentFuel(savedFuel);
            menu.AircraftData()->SetSelectedAircraftData(Engine::Ref<Source::Data::AircraftData>(data));
            Engine::Screen::SetOrientation(orientation);
            // The same objectives every run, whatever drew before (the menu's daily tasks).
            Engine::Random::Seed(RandomSeed);
            Ovreline::Tools::WeightedRandom::Seed(RandomSeed);
        });
        if (mode) {
            aircraft = mode->ActiveAircraft();
            cashBefore = mode->GetEconomyHandler().GetAmount(CurrencyType::Cash);
        }
    }

    Source::Aircrafts::BodyControlModule& Bcm() const { return *aircraft->Bcm(); }
    bool Flying() const { return Bcm().Body().IsSimulated(); }
    /// Steps until the card has gone and the aircraft flies (at most 10 s).
    bool StepUntilFlying() {
        for (int frame = 0; frame < 600 && !Flying(); ++frame) {
            game.engine.StepFrames(1);
        }
        return Flying();
    }
    template <class T>
    Engine::Ref<T> Landscape() const {
        return aircraft->LandscapeCockpit() ? aircraft->LandscapeCockpit()->GetInstrument<T>() : Engine::Ref<T>();
    }
    template <class T>
    Engine::Ref<T> Portrait() const {
        return aircraft->PortraitCockpit() ? aircraft->PortraitCockpit()->GetInstrument<T>() : Engine::Ref<T>();
    }
    static void Press(Source::Aircrafts::Instruments::ShootingBaseClass& button, bool down) {
        Engine::PointerEventData pointer;
        down ? button.OnPointerDown(pointer) : button.OnPointerUp(pointer);
    }

    Tests::FlightGame game;
    Engine::Ref<ShooterGameMode> mode;
    Engine::Ref<Source::Aircrafts::VehicleController> aircraft;
    float savedFuel = 0;
    std::int32_t cashBefore = 0;
};

struct FlightLog {
    int frames = 0;
    int departureEntries = 0;
    std::optional<int> arrivalEntered;
    std::optional<int> ended;
    int missiles = 0;
    float maxForwardSpeed = 0;
    float minForwardSpeed = 1e9f;
};

/// An objective still to collect between `near` and `far` metres ahead of the aircraft.
bool ObjectiveAhead(const ShooterRun& run, float near, float far) {
    const float x = run.aircraft->GetSceneObject().GetPosition().x;
    for (const auto& actor : run.mode->GetWorld()->LiveActors()) {
        if (const auto objective = actor.Cast<Source::Combat::FlightObjective>();
            objective && !objective->isCollected) {
            const float ahead = objective->GetSceneObject().GetPosition().x - x;
            if (ahead > near && ahead < far) {
                return true;
            }
        }
    }
    return false;
}

class ShooterFlight : public ::testing::TestWithParam<int> {};

// Fire held the whole way, a missile each time one is ready and a few pitch inputs to meet the objectives: the
// required share is collected, the score is 100, the route's cash and stars are paid once, the flight ends by
// itself 1.25 s after the arrival airspace (the departure one ends nothing), and the saved fuel is as it was.
TEST_P(ShooterFlight, FlownWithTheGunHeldItCollectsTheRequiredShareEndsByItselfAndPaysOnce) {
    ShooterRun run(GetParam());
    ASSERT_TRUE(run.mode);
    auto& mode = *run.mode;
    EXPECT_FALSE(run.Flying()) << "paused behind the card";
    EXPECT_EQ(Engine::Screen::Orientation(), Engine::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(mode.TotalNumberOfObjectives(), mode.shootableSpawner->SpawnedObjectives);
    EXPECT_GE(mode.TotalNumberOfObjectives(), 3);
    EXPECT_EQ(mode.RequiredObjectives(), ShooterGameMode::RequiredObjectivesOf(0.25f, mode.TotalNumberOfObjectives()));
    auto* score = dynamic_cast<Source::System::Shooter::ShooterQuality*>(mode.FlightQuality());
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->RequiredObjectives(), mode.RequiredObjectives());
    EXPECT_FLOAT_EQ(run.Bcm().Fuel(), run.Bcm().FuelCapacity()) << "a full tank for the flight";
    EXPECT_EQ(run.Bcm().EngineTargetRpm(), run.Bcm().EngineRedlineRpm());
    EXPECT_TRUE(run.Bcm().EngineRunning());
    const auto throttle = run.aircraft->InstrumentCluster()->GetInstrument<Source::Aircrafts::Instruments::Throttle>();
    ASSERT_TRUE(throttle);
    EXPECT_FLOAT_EQ(throttle->CurrentValue(), 1);
    EXPECT_FALSE(throttle->slider->GetInteractable()) << "locked";
    ASSERT_TRUE(run.StepUntilFlying());

    const auto gun = run.Landscape<BulletButton>();
    const auto missile = run.Landscape<MissileButton>();
    ASSERT_TRUE(gun);
    ASSERT_TRUE(missile);
    ShooterRun::Press(*gun, true);
    ShooterRun::Press(*missile, true);
    FlightLog log;
    Tests::EventRecorder<EnteredAirportAirspaceEvent> airspace([&](const EnteredAirportAirspaceEvent& event) {
        if (event.IsOverArrivalAirport) {
            log.arrivalEntered = log.arrivalEntered.value_or(log.frames);
        } else {
            ++log.departureEntries;
        }
    });
    Tests::EventRecorder<ShooterEffectEvent> effects([&](const ShooterEffectEvent& event) {
        log.missiles += event.EffectType() == ShooterEffectType::Explosion ? 1 : 0;
    });
    Tests::EventRecorder<FlightObjectiveCollectedEvent> collected;
    Content::Scenes::ShooterPilot pilot(run.aircraft);
    for (; log.frames < 60 * 240 && !log.ended; ++log.frames) {
        pilot.Update();
        run.game.engine.StepFrames(1);
        if (mode.HasFlightEnded()) {
            log.ended = log.frames;
        } else {
            const float forward = run.Bcm().Body().Body().Velocity().x;
            log.maxForwardSpeed = std::max(log.maxForwardSpeed, forward);
            log.minForwardSpeed = std::min(log.minForwardSpeed, forward);
        }
    }
    const auto& data = *run.aircraft->VehicleData();
    fmt::print("{}: {} placed, {} required, {} collected, {} missiles, {:.1f} s, forward {:.1f}..{:.1f} m/s\n",
               data.DisplayName(), mode.TotalNumberOfObjectives(), mode.RequiredObjectives(),
               score->CollectedObjectives(), log.missiles, log.frames * FrameSeconds, log.minForwardSpeed,
               log.maxForwardSpeed);
    ASSERT_TRUE(log.ended) << "the flight never ended";
    ASSERT_TRUE(log.arrivalEntered);
    EXPECT_NEAR((*log.ended - *log.arrivalEntered) * FrameSeconds, 1.25f, 3 * FrameSeconds);
    EXPECT_FALSE(run.aircraft->HasCrashed());
    // Capped before the physics step: what one step's thrust adds shows after it.
    EXPECT_LE(log.maxForwardSpeed, mode.maximumAirSpeed + 0.1f);
    EXPECT_GE(log.minForwardSpeed, 0);
    EXPECT_GE(score->CollectedObjectives(), mode.RequiredObjectives());
    EXPECT_EQ(static_cast<int>(collected.Events().size()), score->CollectedObjectives());
    EXPECT_FLOAT_EQ(mode.FlightQualityValue(), 100);
    EXPECT_GE(log.missiles, 2);

    const auto& result = mode.Flight().Result();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->outcome.reachedDestination);
    EXPECT_TRUE(result->outcome.usedLandingAutopilot) << "counted as the landing aid's: no landing bonus";
    EXPECT_FALSE(result->landingBonus);
    EXPECT_GT(result->cash, 0);
    EXPECT_EQ(result->stars, 3);
    auto& economy = mode.GetEconomyHandler();
    EXPECT_EQ(economy.GetAmount(CurrencyType::Cash) - run.cashBefore, result->cash)
        << "the objectives' cash is not paid";
    EXPECT_EQ(mode.PilotStarsRating(), 3);
    EXPECT_FLOAT_EQ(data.CurrentFuel(), run.savedFuel);
    const auto save = Tests::ReadSave();
    ASSERT_TRUE(save);
    EXPECT_EQ(save->GetCurrency(CurrencyType::Cash), economy.GetAmount(CurrencyType::Cash)) << "written at once";
    ASSERT_TRUE(save->AircraftSaves().Find(GetParam()));
    EXPECT_FLOAT_EQ(save->AircraftSaves().Find(GetParam())->currentFuel, run.savedFuel);

    // Leaving through the screens after the fade ended the flight: nothing more is paid.
    Tests::LogCapture warnings;
    mode.ExitAircraft();
    run.game.engine.StepFrames(5);
    EXPECT_EQ(economy.GetAmount(CurrencyType::Cash) - run.cashBefore, result->cash);
    EXPECT_EQ(mode.PilotStarsRating(), 3);
    EXPECT_TRUE(warnings.Contains(Engine::LogLevel::Warning, "has ended already"));
}

INSTANTIATE_TEST_SUITE_P(StarterTwinAndJet, ShooterFlight, ::testing::Values(Starter, MoxaTwin, SerethJet8),
                         [](const ::testing::TestParamInfo<int>& aircraft) {
                             return "Aircraft" + std::to_string(aircraft.param);
                         });

// Entering the departure airport's airspace ends nothing. A crash gives the tank back at once; the flight left
// afterwards pays nothing and keeps the saved fuel.
TEST(ShooterFlightEnd, ACrashedFlightKeepsTheSavedFuelAndPaysNothing) {
    ShooterRun run(Starter);
    ASSERT_TRUE(run.mode);
    ASSERT_TRUE(run.StepUntilFlying());
    EnteredAirportAirspaceEvent(false).Call();
    run.game.engine.StepFrames(120);
    EXPECT_FALSE(run.mode->HasFlightEnded());
    auto* fade = Source::Tools::InterfaceOf<Source::Ui::InFlight::ScreenBlinder>(run.mode->OnDemandScreenBlinder());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->Transparency(), 0) << "no fade";
    auto& body = run.Bcm().Body().Body();
    for (int frame = 0; frame < 600 && !run.aircraft->HasCrashed(); ++frame) {
        body.SetVelocity({20, -40});
        run.game.engine.StepFrames(1);
    }
    ASSERT_TRUE(run.aircraft->HasCrashed());
    EXPECT_FLOAT_EQ(run.Bcm().Fuel(), run.savedFuel) << "given back at the crash";
    run.mode->ExitAircraft();
    EXPECT_FLOAT_EQ(run.aircraft->VehicleData()->CurrentFuel(), run.savedFuel);
    EXPECT_EQ(run.mode->GetEconomyHandler().GetAmount(CurrencyType::Cash), run.cashBefore);
    const auto save = Tests::ReadSave();
    ASSERT_TRUE(save);
    EXPECT_FLOAT_EQ(save->AircraftSaves().Find(Starter)->currentFuel, run.savedFuel);
}

// Started from a portrait screen: the flight turns to landscape at once, and the landscape cockpit made while the
// aircraft is paused does not start it: it stays still until the card has gone.
TEST(ShooterFlightStart, StartedInPortraitItFliesInLandscapeAndTheAircraftWaitsForTheCard) {
    ShooterRun run(Starter, Engine::ScreenOrientation::Portrait);
    ASSERT_TRUE(run.mode);
    EXPECT_EQ(Engine::Screen::Orientation(), Engine::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(run.aircraft->InstrumentCluster(), run.aircraft->LandscapeCockpit());
    const Engine::Vec2 start = run.aircraft->GetSceneObject().GetPosition();
    EXPECT_FLOAT_EQ(start.y, 50);
    int pausedFrames = 0;
    while (!run.Flying() && pausedFrames < 600) {
        EXPECT_EQ(run.aircraft->GetSceneObject().GetPosition(), start);
        run.game.engine.StepFrames(1);
        ++pausedFrames;
    }
    EXPECT_GT(pausedFrames, 30) << "the card played first";
    ASSERT_TRUE(run.Flying());
    EXPECT_NEAR(run.Bcm().Body().Body().Velocity().x, run.mode->startingAirSpeed, 1) << "its start speed kept";
    const auto progress = run.Landscape<CollectablesProgressView>();
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->StarShineStatus(), std::vector<bool>(3, false)) << "no star before the first objective";
}

// The fire buttons are held: a tap between two ticks fires nothing, a hold fires on every tick, a release stops at
// the next, and a button carried to the other orientation's cockpit starts released there. The missile button
// counts the whole seconds to the next missile and cannot be pressed meanwhile.
TEST(ShooterFlightButtons, FireWhileHeldStartReleasedInTheOtherCockpitAndCountTheMissilesWait) {
    ShooterRun run(Starter);
    ASSERT_TRUE(run.mode);
    ASSERT_TRUE(run.StepUntilFlying());
    auto& engine = run.game.engine;
    int shots = 0;
    Tests::EventRecorder<ShooterEffectEvent> effects(
        [&](const ShooterEffectEvent& event) { shots += event.EffectType() == ShooterEffectType::BasicHit ? 1 : 0; });
    const auto gun = run.Landscape<BulletButton>();
    ASSERT_TRUE(gun);
    ShooterRun::Press(*gun, true);
    ShooterRun::Press(*gun, false);
    engine.StepFrames(2);
    EXPECT_EQ(shots, 0) << "a tap";

    Tests::ScreenDriver driver(engine);
    driver.Press("ShooterCockpitLandscape/BulletButton", {0.5f, 0.5f});
    engine.StepFrames(4);
    EXPECT_EQ(shots, 5) << "one shot a tick while held";
    driver.Release();
    const int held = shots;
    engine.StepFrames(3);
    EXPECT_LE(shots, held + 1);
    const int released = shots;
    engine.StepFrames(3);
    EXPECT_EQ(shots, released) << "stopped";

    ShooterRun::Press(*gun, true);
    Source::Tools::OrientationChangedEvent::Turn(Engine::ScreenOrientation::Portrait);
    const auto portraitGun = run.Portrait<BulletButton>();
    ASSERT_TRUE(portraitGun);
    EXPECT_FALSE(portraitGun->IsPressed());
    const int beforeTurn = shots;
    engine.StepFrames(3);
    EXPECT_EQ(shots, beforeTurn) << "the new cockpit never heard the finger";
    Source::Tools::OrientationChangedEvent::Turn(Engine::ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(gun->IsPressed()) << "nor does the old one, shown again";
    engine.StepFrames(3);
    EXPECT_EQ(shots, beforeTurn);

    const auto missile = run.Landscape<MissileButton>();
    ASSERT_TRUE(missile);
    EXPECT_FALSE(missile->timerText->GetSceneObject().IsActiveSelf()) << "ready";
    ShooterRun::Press(*missile, true);
    engine.StepFrames(1);
    ShooterRun::Press(*missile, false);
    engine.StepFrames(2); // about 1.2 s to wait
    const double wait = run.Bcm().BoardCannon()->TimeUntilNextProjectile().TotalSeconds();
    EXPECT_GT(wait, 1);
    EXPECT_LT(wait, 1.25);
    EXPECT_TRUE(missile->timerText->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(missile->timerText->GetText(), "2");
    EXPECT_FALSE(missile->fireButton->GetInteractable());
    engine.StepFrames(75);
    EXPECT_FALSE(missile->timerText->GetSceneObject().IsActiveSelf()) << "at 0 the timer hides";
    EXPECT_TRUE(missile->fireButton->GetInteractable());
}

// Each collected objective moves the bar and counts once; cash rewards add up in the view and are never paid.
TEST(ShooterFlightButtons, TheCockpitShowsTheCollectionAndTheCashCollectedWithoutPayingIt) {
    ShooterRun run(Starter);
    ASSERT_TRUE(run.mode);
    ASSERT_TRUE(run.StepUntilFlying());
    const auto progress = run.Landscape<CollectablesProgressView>();
    const auto cash = run.Landscape<CollectedCashView>();
    ASSERT_TRUE(progress);
    ASSERT_TRUE(cash);
    const int required = run.mode->RequiredObjectives();
    ASSERT_GE(required, 3);
    for (int i = 0; i < required; ++i) {
        FlightObjectiveCollectedEvent(CurrencyType::Cash, 10).Call();
    }
    FlightObjectiveCollectedEvent(CurrencyType::Tokens, 3).Call();
    EXPECT_EQ(progress->StarShineStatus(), std::vector<bool>(3, true));
    EXPECT_FLOAT_EQ(progress->progressBar->GetFillAmount(), 1);
    EXPECT_EQ(progress->collectedObjectsCount->GetText(), std::to_string(required + 1));
    EXPECT_EQ(cash->CollectedReward(), 10 * required) << "cash only";
    EXPECT_EQ(cash->collectedCashText->GetText(), std::to_string(10 * required));
    Source::Tools::OrientationChangedEvent::Turn(Engine::ScreenOrientation::Portrait);
    EXPECT_EQ(run.Portrait<CollectedCashView>()->CollectedReward(), 10 * required) << "carried over";
    EXPECT_FLOAT_EQ(run.Portrait<CollectablesProgressView>()->progressBar->GetFillAmount(), 1);
    Source::Tools::OrientationChangedEvent::Turn(Engine::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(run.mode->GetEconomyHandler().GetAmount(CurrencyType::Cash), run.cashBefore);
}

/// Kept as artefacts for a person to look at (artefacts/Shooter*.png), not compared: the card over the paused
/// aircraft, the flight with the gun held (objectives, trails, the stars and the cash collected), the briefing.
TEST(ShooterFlightLook, TheCardTheFlightAndTheBriefingDrawn) {
    ShooterRun run(Starter, Engine::ScreenOrientation::LandscapeLeft, Tests::OffscreenOptions());
    ASSERT_TRUE(run.mode);
    run.game.engine.StepFrames(20);
    EXPECT_TRUE(run.game.Screenshot("artefacts/ShooterCard.png"));
    ASSERT_TRUE(run.StepUntilFlying());
    ShooterRun::Press(*run.Landscape<BulletButton>(), true);
    ShooterRun::Press(*run.Landscape<MissileButton>(), true);
    Content::Scenes::ShooterPilot pilot(run.aircraft);
    const auto* score = dynamic_cast<Source::System::Shooter::ShooterQuality*>(run.mode->FlightQuality());
    ASSERT_NE(score, nullptr);
    bool drawn = false;
    for (int frame = 0; frame < 60 * 240 && !run.mode->HasFlightEnded(); ++frame) {
        pilot.Update();
        run.game.engine.StepFrames(1);
        // Once a star shines, with the next objective close ahead in the picture; the gun often takes them before
        // they come into view, so failing that, once the third star shines.
        const int collected = score->CollectedObjectives();
        if (!drawn && collected >= 3 && (ObjectiveAhead(run, 10, 28) || collected >= 8)) {
            EXPECT_TRUE(run.game.Screenshot("artefacts/ShooterInFlight.png"));
            drawn = true;
        }
    }
    EXPECT_TRUE(drawn);
    ASSERT_TRUE(run.mode->HasFlightEnded());
    run.game.engine.StepFrames(90);
    ASSERT_TRUE(run.mode->BriefingPanel());
    EXPECT_EQ(run.mode->BriefingPanel()->fuelLeftStatus->GetText(), "100 %");
    Tests::ScreenDriver driver(run.game.engine);
    driver.Click("ReviewDialog/LikeTheGame/CloseButton"); // the review prompt a paid flight asks
    run.game.engine.StepFrames(30);
    EXPECT_TRUE(run.game.Screenshot("artefacts/ShooterBriefing.png"));
}

} // namespace
