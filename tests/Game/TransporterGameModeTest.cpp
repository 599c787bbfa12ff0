/*
 * Sets up a route flight inside the test process and checks it from the apron to the briefing. A
 * test creates the game, calls Fly for the game mode, and reaches the aircraft, its tracker, the
 * map and the cockpit through that mode. Flights are rarely flown: flags, poses and scores are set
 * directly, and then ExitAircraft or the landing cheat runs the end of the flight. The results are
 * read from the economy, the calendar, the briefing, the instruments or the save file. What is
 * installed or changed has to be in place before the step that reads it, so the order of calls
 * within a test matters.
 */
#include "Source/System/TransporterGameMode.h"

#include "Content/RegisterContent.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "Ovreline/Core/GameInstance.h"
#include "Ovreline/Core/LevelManager.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Tools/LevelLoadProgress.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/BodyDamageModule.h"
#include "Source/Aircrafts/Instruments/FlightDistanceIndicator.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/Instruments/TransportQualityDisplay.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Data/AircraftData.h"
#include "Source/Data/InternationalRouteData.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/System/TransportQuality.h"
#include "Source/Tasks/DailyTaskSubSystem.h"
#include "Source/Tasks/Evaluators/AlwaysTrueEvaluator.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Ui/PostFlight/TransportBriefingPanel.h"
#include "tests/Game/FlightGame.h"
#include "tests/Source/System/GameModeDoubles.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/OffscreenOptions.h"
#include "tests/Support/TempDataFolder.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::SceneManager;
using Ovreline::Core::GameInstance;
using Source::Aircrafts::Tracking::FlightStatus;
using Source::System::TransporterGameMode;
using Source::Tools::CurrencyType;

/// The end-of-flight sounds played.
class RecordingAudio : public Tests::AudioManagerDouble {
public:
    void PlayGameSuccess() override { played.push_back("success"); }
    void PlayGameFailed() override { played.push_back("failed"); }
    // Kept in the order played, so a comparison with a list of one sound also fails when a second
    // sound follows the right one.
    std::vector<std::string> played;
};

/// A season that runs.
class RunningSeason : public Tests::SeasonPassDouble {
public:
    // Fixed at true, whatever the `active` field of the double says.
    bool IsActive() const override { return true; }
};

/// The world's daily tasks made one task that any flight without a crash completes, for 30 points.
void OneTaskOf30(Ovreline::Core::World& world) {
    // An ASSERT returns from this helper only, not from the test that called it. Without the
    // subsystem the test would go on with the world's own tasks.
    const auto tasks = world.GetSubsystem<Source::Tasks::DailyTaskSubSystem>();
    ASSERT_TRUE(tasks);
    auto task = Engine::Object::Create<Source::Tasks::DailyTasksDescriptor>();
    task->taskTag = "fly-twice";
    task->reward = 30;
    task->randomWeight = 1;
    task->evaluator = std::make_shared<Source::Tasks::AlwaysTrueEvaluator>();
    // With one task in the pool and room for one, the draw has a single possible outcome, whatever
    // the weights are.
    tasks->taskPool = {task};
    tasks->maxTasks = 1;
    // Has to come last: the day's tasks are drawn anew here, from the pool and the limit set
    // above.
    tasks->RefreshDailyTaskData();
}

/// The flight game with the season doubles registered.
class FlightGame : public Tests::FlightGame {
public:
    explicit FlightGame(const Engine::PlatformOptions& options = {}) : Tests::FlightGame(options) {
        // Done in the constructor, so the type is known by name before a test calls Fly.
        Engine::Resources::RegisterType<RunningSeason>("RunningSeason");
    }
};

TEST(TransportFlight, ANewGameSetsUpTheFirstRouteOfZakynthosWithTheAircraftBrakedOnTheApron) {
    Tests::LogCapture log;
    FlightGame game;
    auto mode = game.Fly();
    ASSERT_TRUE(mode);
    const auto route = mode->MapManager()->SelectedRoute();
    ASSERT_TRUE(route);
    EXPECT_EQ(route->RouteGuid(), "zakynthos-kefalonia");
    EXPECT_NE(mode->WeatherInfo().profile, nullptr);
    EXPECT_TRUE(mode->WindSim());
    ASSERT_TRUE(mode->Terrain());
    EXPECT_FALSE(mode->DepartureAirportTiles().empty());
    EXPECT_TRUE(mode->LevelBounds().has_value());

    // The set-up in order, after the game mode's own services.
    std::vector<std::string> order;
    for (const auto& actor : mode->GetWorld()->LiveActors()) {
        order.push_back(actor->GetSceneObject().GetName());
    }
    const std::vector<std::string> expected = {"AirportUi",     "OutOfBoundsBlinder",    "CloudMaker",
                                               "InAppReviewer", "InFlightNotifications", "Level Bounds"};
    // Whatever comes before the airport screen belongs to the mode's own services and is skipped.
    // From there six names have to follow one another exactly; actors after them are not compared.
    auto first = std::find(order.begin(), order.end(), expected.front());
    ASSERT_NE(first, order.end());
    EXPECT_EQ(std::vector<std::string>(first, first + expected.size()), expected);

    const auto aircraft = mode->ActiveAircraft();
    ASSERT_TRUE(aircraft);
    EXPECT_EQ(aircraft->GetSceneObject().GetName(), mode->ActiveAircraftData()->Template()->GetName());
    // The flight starts at the world's origin. Along the runway the aircraft may be off by 1, but
    // in height by 0.05 only, as it has to stand on its wheels and neither hang above the ground
    // nor sink into it.
    const Engine::Vec2 at = aircraft->GetSceneObject().GetPosition();
    EXPECT_NEAR(at.x, 0, 1);
    EXPECT_NEAR(at.y, 0, 0.05f);
    EXPECT_TRUE(aircraft->IsGrounded());
    EXPECT_TRUE(aircraft->BrakesEngaged());
    EXPECT_FALSE(aircraft->HasCrashed());
    // The flight model takes its fuel from the stored aircraft data, so both have to agree before
    // the engine has used any.
    EXPECT_NEAR(aircraft->Bcm()->Fuel(), mode->ActiveAircraftData()->CurrentFuel(), 0.01f);
    EXPECT_TRUE(aircraft->FlightTracker()->IsAboveDepartureAirport());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Information, "Weather setting up"));
}

TEST(TransportFlight, TheEndOfAFlightPaysReachedFlightsOnlyAndMovesThePlayerAfterTheBriefing) {
    Tests::LogCapture log;
    auto audio = Engine::Object::Create<RecordingAudio>();
    // Every flight ends in a world with a daily-task system: only a running season lets it count.
    enum Season { NoSeason, SeasonOver, SeasonRunning };
    struct Case {
        const char* name;
        FlightStatus flags;
        Season season;
        bool doubleCash;
        std::int32_t cash; ///< the route's 210 at the starter's bonus of 1.05, taken up
        std::int32_t stars;
        const char* sound;
        int prompts;
        bool bonus;
        const char* city;
        std::int32_t seasonalPoints;
    };
    const FlightStatus reached = FlightStatus::TookOff | FlightStatus::ReachedDestinationAirport;
    // Reaching the destination decides the sound and the city, even after a crash; the crash takes
    // away cash, stars, tokens and the review prompt. The landing autopilot costs the 2 tokens
    // alone. Doubling comes after the rounding: 210 * 1.05 = 220.5 is taken up to 221 and doubled
    // to 442, while doubling first would give 441.
    const Case cases[] = {
        {"reached", reached, NoSeason, false, 221, 3, "success", 1, true, "Kefalonia", 0},
        {"crashed after reaching", reached | FlightStatus::Crashed, NoSeason, false, 0, 0, "success", 0, false,
         "Kefalonia", 0},
        {"not reached", FlightStatus::TookOff, NoSeason, false, 0, 0, "failed", 0, false, "Zakynthos", 0},
        {"landing autopilot used", reached | FlightStatus::UsedLap, NoSeason, false, 221, 3, "success", 1, false,
         "Kefalonia", 0},
        {"in a season", reached, SeasonRunning, false, 221, 3, "success", 1, true, "Kefalonia", 30},
        {"after the season ended", reached, SeasonOver, false, 221, 3, "success", 1, true, "Kefalonia", 0},
        {"double cash", reached, NoSeason, true, 442, 3, "success", 1, true, "Kefalonia", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Installed before the game is built, so the mode finds the recorder when it looks for the
        // audio service. One recorder serves all the cases, hence the clearing of its list.
        Source::Tools::ServiceInstance<Source::System::IAudioManager>::Install(audio);
        audio->played.clear();
        FlightGame game;
        auto mode = game.Fly();
        ASSERT_TRUE(mode);
        if (c.season == NoSeason) {
            // No pass at all and a pass that is no longer active are separate cases. The daily
            // task is completed in both, and neither may pay its 30 points.
            mode->SetSeasonPass(nullptr);
        } else if (c.season == SeasonOver) {
            auto over = Engine::Object::Create<Tests::SeasonPassDouble>();
            over->active = false;
            mode->SetSeasonPass(over);
        } else {
            mode->SetSeasonPass(Engine::Object::Create<RunningSeason>());
        }
        OneTaskOf30(*mode->GetWorld());
        if (c.doubleCash) {
            auto shop = Engine::Object::Create<Tests::ShopDouble>();
            shop->doubleCash = true;
            mode->SetShopSubsystem(shop);
        }
        auto& economy = mode->GetEconomyHandler();
        // Taken before the flight ends, since cash and tokens start above zero in a new game and
        // only the difference is the pay. The seasonal points are compared as they stand, because
        // they start at none.
        const std::int32_t cash = economy.GetAmount(CurrencyType::Cash);
        const std::int32_t tokens = economy.GetAmount(CurrencyType::Tokens);
        const std::int32_t day = mode->FlightCalendar().Day();
        // The flags stand in for the flight itself. Nothing has lowered the score, which is still
        // at its starting 100, so a reached flight without a crash earns the full three stars.
        mode->ActiveAircraft()->FlightTracker()->SetFlag(c.flags);
        mode->ExitAircraft();

        EXPECT_EQ(economy.GetAmount(CurrencyType::Cash) - cash, c.cash);
        EXPECT_EQ(mode->PilotStarsRating(), c.stars);
        EXPECT_EQ(audio->played, std::vector<std::string>{c.sound});
        // The table's count of prompts is 0 or 1 and is compared here as shown or not shown.
        EXPECT_EQ(mode->InAppReviewPanel()->IsShown(), c.prompts == 1);
        EXPECT_EQ(economy.GetAmount(CurrencyType::Tokens) - tokens, c.bonus ? 2 : 0);
        EXPECT_EQ(economy.GetAmount(CurrencyType::Seasonal), c.seasonalPoints);
        EXPECT_EQ(mode->MapManager()->ActiveCity()->CityId(), c.city);
        // By day on day 1, the flight ends at night of the same day.
        EXPECT_EQ(mode->FlightCalendar().Day(), day);
        EXPECT_FALSE(mode->FlightCalendar().IsDayTime());
        ASSERT_TRUE(mode->BriefingPanel());
        const auto& briefing = mode->BriefingPanel()->LastDebriefing();
        EXPECT_EQ(briefing.totalRouteCashReward, c.cash);
        EXPECT_EQ(briefing.starsReward, c.stars);
        EXPECT_EQ(briefing.landingReward, c.bonus);
        EXPECT_EQ(briefing.dailyTaskResults.SumOfRewards(), c.seasonalPoints);
        // Read while the player still stood at the departure, on a screen turned upright.
        EXPECT_EQ(briefing.arrivalCity, "Kefalonia");
        EXPECT_EQ(Engine::Screen::RequestedOrientation(), Engine::ScreenOrientation::Portrait);
    }
}

TEST(TransportFlight, AnEarlierBestOf60StandsUnlessBeatenAndOnlyTheStarsBeyondItArePaid) {
    Tests::LogCapture log;
    struct Case {
        const char* name;
        float quality;
    };
    for (const Case& c : {Case{"beaten", 100}, Case{"not beaten", 50}}) {
        SCOPED_TRACE(c.name);
        FlightGame game;
        auto mode = game.Fly();
        ASSERT_TRUE(mode);
        const auto route = mode->MapManager()->SelectedRoute();
        ASSERT_TRUE(route);
        // The checks below make sure the case can tell something: if 60 were worth no stars, or as
        // many as 100, a flight that pays for all its stars and one that pays for the extra ones
        // could look the same.
        const std::int32_t earlierStars = route->GetStars(60);
        ASSERT_GT(earlierStars, 0);
        ASSERT_GT(route->GetStars(100), earlierStars);
        route->SaveStatus()->UpdatePb(60, earlierStars);
        // Read after the earlier best is stored, so that nothing the set-up may have done to the
        // rating counts as won in this flight.
        const std::int32_t rating = mode->PilotStarsRating();
        ASSERT_NE(mode->FlightQuality(), nullptr);
        // Has to be set before ExitAircraft, which works out the stars from the score at that
        // moment.
        mode->FlightQuality()->SetQuality(c.quality);
        mode->ActiveAircraft()->FlightTracker()->SetFlag(FlightStatus::TookOff |
                                                         FlightStatus::ReachedDestinationAirport);
        mode->ExitAircraft();

        // The stars of this flight beyond those already paid. At 100 that is the difference to the
        // stars of 60; at 50 the difference cannot be above zero, and the limit at 0 keeps a worse
        // flight from taking stars away.
        const std::int32_t won = std::max(route->GetStars(c.quality) - earlierStars, 0);
        ASSERT_TRUE(mode->BriefingPanel());
        const auto& briefing = mode->BriefingPanel()->LastDebriefing();
        EXPECT_EQ(briefing.previousPbStars, earlierStars);
        EXPECT_EQ(briefing.starsReward, won);
        EXPECT_EQ(mode->PilotStarsRating() - rating, won);
        // Score and stars of the record are checked apart from each other: after a flight of 100
        // the best is 100, after one of 50 it is still 60.
        EXPECT_FLOAT_EQ(route->SaveStatus()->personalBestQuality, std::max(60.0f, c.quality));
        EXPECT_EQ(route->SaveStatus()->bestAwardedStars, std::max(earlierStars, route->GetStars(c.quality)));
    }
}

TEST(TransportFlight, TheLevelBoundsLieTheStripsDesignMarginOf320mAtScale4InsideTheTerrainsOuterEdge) {
    Tests::LogCapture log;
    FlightGame game;
    auto mode = game.Fly();
    ASSERT_TRUE(mode);
    const auto aircraft = mode->ActiveAircraft();
    ASSERT_TRUE(aircraft);
    // The outer edge of the terrain, from which the margin is measured inwards. The bounds the
    // player must keep to lie 320 inside it on either side.
    const auto edge = mode->AbsoluteLevelBounds();
    ASSERT_TRUE(edge.has_value());
    const auto& tracker = *aircraft->FlightTracker();
    struct Spot {
        const char* name;
        float x;
        bool out;
        float fraction; ///< of the margin crossed
    };
    // The fraction is the way into the margin divided by 320. At 330 from the edge the margin is
    // not yet entered; at 310 it is entered by 10, so 10 / 320 = 0.03125; at 160 half of it is
    // crossed. The last spot shows that the out-of-bounds state ends once the aircraft is back
    // inside.
    const Spot spots[] = {
        {"over the arrival runway", tracker.ArrivalAirportBounds.center.x, false, 0},
        {"330 m inside the right edge", edge->Max().x - 330, false, 0},
        {"310 m inside the right edge", edge->Max().x - 310, true, 10.0f / 320},
        {"160 m inside the left edge", edge->Min().x + 160, true, 0.5f},
        {"back over the departure runway", tracker.DepartureAirportBounds.center.x, false, 0},
    };
    // Keeps the aircraft where each spot puts it; otherwise it would fall or drift during the
    // frames stepped below, and spots only 20 apart around the limit need an exact place.
    aircraft->PauseSimulation(true);
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.name);
        aircraft->GetSceneObject().SetPose({spot.x, 100}, 0);
        // The tracker's state is brought up to date by running frames, while the fraction is
        // worked out for the position passed in.
        game.engine.StepFrames(2);
        EXPECT_EQ(tracker.IsOutOfBounds(), spot.out);
        EXPECT_NEAR(mode->OutOfBoundsFraction({spot.x, 100}), spot.fraction, 1e-3f);
    }
}

TEST(TransportFlight, TheFailuresAtAFlightsEndAreStoredWithTheAircraftAndWrittenToTheSave) {
    Tests::LogCapture log;
    FlightGame game;
    auto mode = game.Fly();
    ASSERT_TRUE(mode);
    const auto data = mode->ActiveAircraftData();
    const auto damage = mode->ActiveAircraft()->Bcm()->GetDamage();
    ASSERT_TRUE(data && damage);
    data->SetFlapsFail(true); // from an earlier flight, mended since
    // Fails the engine in the flight model only. The stored data learn of it at the end of the
    // flight, which replaces all the stored failures: the engine's becomes true and the old one of
    // the flaps false.
    damage->ForceEngineFail();
    mode->ForceLandAtTargetAirport();
    EXPECT_TRUE(data->EngineFail());
    EXPECT_FALSE(data->FlapsFail());
    EXPECT_FALSE(data->GearFail()) << "a fixed gear never fails";

    mode->WriteGameDataToDisk(); // as leaving the scene does
    Source::Saves::Model::SaveFile file(4);
    ASSERT_TRUE(file.Open());
    Source::Saves::Data::SaveDataV4 save(file);
    // An empty aircraft that shares nothing but the id with the one flown. What it holds after the
    // restore can have come from the file alone, not from the data still in memory.
    auto copy = Engine::Object::Create<Source::Data::AircraftData>();
    copy->id = data->Id();
    save.RestoreSavedAircraftStatus(*copy, *mode);
    ASSERT_TRUE(copy->SavedState());
    EXPECT_TRUE(copy->SavedState()->engineFail);
    EXPECT_FALSE(copy->SavedState()->flapsFail);
}

TEST(TransportFlight, AnInternationalRouteLeavesThePlayerAtTheTargetMapsStartingCity) {
    Tests::LogCapture log;
    FlightGame game;
    auto mode = game.Fly("athens-to-germany");
    ASSERT_TRUE(mode);
    ASSERT_TRUE(mode->MapManager()->SelectedRoute());
    mode->ForceLandAtTargetAirport();
    // The target is another map, so the player is placed in that map's starting city and not in a
    // city of the map the flight left from.
    const auto target = mode->MapManager()->TravelTargetMap();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->MapId(), "Germany");
    EXPECT_EQ(mode->MapManager()->ActiveCity()->CityId(), target->StartingCity()->CityId());
}

TEST(TransportFlight, TheAirportBoxesTopAtTheRunwayAndTheScoreIsChargedOnceAirborne) {
    Tests::LogCapture log;
    FlightGame game;
    auto mode = game.Fly();
    ASSERT_TRUE(mode);
    const auto aircraft = mode->ActiveAircraft();
    ASSERT_TRUE(aircraft);
    const auto& tracker = *aircraft->FlightTracker();
    // The runway as the wheels meet it: straight down onto each airport's ground collider.
    const std::pair<const Engine::Bounds*, const char*> airports[] = {
        {&tracker.DepartureAirportBounds, "Airport"}, {&tracker.ArrivalAirportBounds, "ArrivalAirport"}};
    for (const auto& [box, layer] : airports) {
        SCOPED_TRACE(layer);
        // The ray starts 500 above the top of the box and is 1000 long, so it would still find a
        // runway lying up to 500 below that top. The mask lets it meet this airport's layer only,
        // so that the aircraft on the apron cannot stop it.
        const auto runway = Engine::Physics2D::Raycast({box->center.x, box->Max().y + 500}, {0, -1}, 1000,
                                                       Engine::LayerMask::GetMask(layer));
        ASSERT_TRUE(runway.has_value());
        EXPECT_NEAR(box->Max().y, runway->point.y, 0.01f);
    }

    ASSERT_NE(mode->FlightQuality(), nullptr);
    EXPECT_FLOAT_EQ(mode->FlightQualityValue(), 100);
    // Stays set through both runs of 60 frames, so that the take-off flag is the one thing that
    // differs between them.
    aircraft->FlightTracker()->SetInCloud(true);
    game.engine.StepFrames(60);
    EXPECT_FLOAT_EQ(mode->FlightQualityValue(), 100) << "nothing is scored before the take-off";
    aircraft->FlightTracker()->SetFlag(FlightStatus::TookOff);
    game.engine.StepFrames(60);
    // The malus is a percentage taken off the penalty. In a cloud each frame costs 0.01, so 60
    // frames cost 0.6: a malus of 0 would leave 99.4, and one of 50 would leave 99.7.
    const float malus = mode->ActiveAircraftData()->TransportQualityPenaltyMalus();
    EXPECT_NEAR(mode->FlightQualityValue(), 100 - 60 * 0.01f * (1 - malus / 100), 1e-3f) << "a second in a cloud";
}

} // namespace

TEST(TransportFlight, TheCockpitShowsTheScoreWithItsLoadAWarningWhileItDropsAndBothCitiesOnTheRoute) {
    Tests::LogCapture log;
    FlightGame game;
    auto mode = game.Fly();
    ASSERT_TRUE(mode);
    auto& cockpit = *mode->ActiveAircraft()->InstrumentCluster();
    auto display = cockpit.GetInstrument<Source::Aircrafts::Instruments::TransportQualityDisplay>();
    ASSERT_TRUE(display);
    const auto* score = display->Quality();
    ASSERT_NE(score, nullptr);
    EXPECT_TRUE(display->GetSceneObject().IsActiveInHierarchy());
    EXPECT_EQ(display->qualityLabel->GetText(), "100%");
    EXPECT_EQ(display->amountLabel->GetText(), std::to_string(score->LoadAmount()));
    // The expected picture follows the load the route drew, so the test holds for cargo as well as
    // for passengers.
    EXPECT_EQ(display->typeImage->GetSprite(), score->Load() == Source::Data::TransportType::Cargo
                                                   ? display->cargoTypeSprite
                                                   : display->passengerTypeSprite);
    EXPECT_FALSE(display->qualityWarning->GetSceneObject().IsActiveSelf());

    // The warning compares the score with the one seen before, so a single fall from 100 has to
    // light it within one frame. On the ground nothing else changes the score. The label takes 7.5
    // up to 8 and pads it to two digits.
    mode->FlightQuality()->SetQuality(7.5f); // below the score of the last evaluation
    game.engine.StepFrames(1);
    EXPECT_EQ(display->qualityLabel->GetText(), "08%");
    EXPECT_TRUE(display->qualityWarning->GetSceneObject().IsActiveSelf()) << "the score dropped";

    auto route = cockpit.GetInstrument<Source::Aircrafts::Instruments::FlightDistanceIndicator>();
    EXPECT_EQ(route->departureAirportLabel->GetText(), "Zakynthos");
    EXPECT_EQ(route->arrivalAirportLabel->GetText(), "Kefalonia");
    // Each airport has to fill some of its image but less than half, so both can be seen as
    // separate stretches of the route.
    for (const auto& airport : {route->departureAirportIndicator, route->arrivalAirportIndicator}) {
        EXPECT_GT(airport->GetFillAmount(), 0);
        EXPECT_LT(airport->GetFillAmount(), 0.5f);
    }
    EXPECT_LT(route->departureAirportIndicator->GetRectTransform().GetAnchoredPosition().x,
              route->arrivalAirportIndicator->GetRectTransform().GetAnchoredPosition().x);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST(TransportFlight, TheRouteMarkStandsWhereTheAircraftIsAlongTheLevel) {
    FlightGame game;
    auto mode = game.Fly();
    ASSERT_TRUE(mode);
    auto aircraft = mode->ActiveAircraft();
    auto route =
        aircraft->InstrumentCluster()->GetInstrument<Source::Aircrafts::Instruments::FlightDistanceIndicator>();
    ASSERT_TRUE(route && route->Tracker());
    const auto level = mode->AbsoluteLevelBounds();
    ASSERT_TRUE(level);
    const Engine::Bounds& departure = route->Tracker()->DepartureAirportBounds;
    const Engine::Bounds& arrival = route->Tracker()->ArrivalAirportBounds;
    // The line is read from left to right, with the departure on the left; the cases below rest on
    // that order.
    ASSERT_LT(departure.center.x, arrival.center.x);
    const float start = route->trackStart->GetAnchoredPosition().x;
    const float end = route->trackEnd->GetAnchoredPosition().x;
    // The line's x for a world x, from the level's edges alone.
    auto onLine = [&](float x) { return start + (end - start) * (x - level->Min().x) / level->Size().x; };
    struct Case {
        const char* where;
        float x;
    };
    for (Case c :
         {Case{"over the departure", departure.center.x}, Case{"half-way", (departure.center.x + arrival.center.x) / 2},
          Case{"over the arrival", arrival.center.x}}) {
        SCOPED_TRACE(c.where);
        aircraft->GetSceneObject().SetPose({c.x, departure.Max().y + 30}, 0);
        game.engine.StepFrames(1);
        // Rounding to the nearest ten moves the mark by up to 5, which leaves 1 for the little the
        // aircraft moves during the frame.
        EXPECT_NEAR(route->progressIndicator->GetAnchoredPosition().x, onLine(c.x), 6) << "to the nearest ten";
    }
    // Relies on the arrival being the last case of the loop: the aircraft is still there, so the
    // mark has to meet the icon.
    EXPECT_NEAR(route->progressIndicator->GetAnchoredPosition().x, route->landingIcon->GetAnchoredPosition().x, 6)
        << "on the landing icon";
}

// Drawn frames of the route flight in the air in both orientations, every dial and display of the cockpit
// showing, kept for a person to look at (artefacts/RouteCockpit*.png), not compared.
TEST(TransportFlight, ScreenshotsOfBothCockpitsInTheAir) {
    for (const Tests::NamedOrientation& c : Tests::BothOrientations) {
        SCOPED_TRACE(c.name);
        Tests::LogCapture log;
        Engine::PlatformOptions options = Tests::OffscreenOptions();
        // Set before the game is built from these options, as the cockpit has to be laid out for
        // this orientation from the start.
        options.orientation = c.orientation;
        FlightGame game(options);
        auto mode = game.Fly();
        ASSERT_TRUE(mode);
        auto aircraft = mode->ActiveAircraft();
        auto bcm = aircraft->Bcm();
        bcm->EngineOn();
        bcm->ChangeEngineRpm(bcm->EngineRedlineRpm());
        // Past the departure airport, climbing at a cruise.
        const auto& departure = aircraft->FlightTracker()->DepartureAirportBounds;
        // Placed 150 beyond the end of the departure airport and 90 above it, with the nose
        // slightly up. The speed set next matches that: three quarters of the maximum forwards and
        // a little upwards, so that the aircraft flies on instead of dropping.
        aircraft->GetSceneObject().SetPose({departure.Max().x + 150, departure.Max().y + 90}, 4);
        bcm->Body().Body().SetVelocity({0.75f * bcm->MaximumAirSpeed(), 4});
        // Lets the instruments settle on the new flight before the picture. These frames run
        // headless, and drawing is turned on for the one frame that is kept.
        game.engine.StepFrames(90);
        game.engine.Loop().SetHeadless(false);
        // Asked for before the step, because the picture is taken from the frame drawn next.
        game.engine.Platform().RequestScreenshot(std::string("artefacts/RouteCockpit") + c.name + ".png");
        game.engine.StepFrames(1);
        game.engine.Loop().SetHeadless(true);
        EXPECT_TRUE(game.engine.Platform().LastScreenshotWritten());
        // A crash during the 90 frames would still give a picture, but not one of a flight in the
        // air.
        EXPECT_FALSE(aircraft->FlightTracker()->HasCrashed());
    }
}
