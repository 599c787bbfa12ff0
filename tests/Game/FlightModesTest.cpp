/*
 * Flies the game's flight modes headless inside the test process and checks what each leaves in
 * the economy, calendar, place, aircraft data and save on disk. A test builds a FlightGame, enters
 * a scene through FlyIn, then mostly sets the flight tracker's flags by hand instead of flying,
 * calls ExitAircraft and compares the result with values read beforehand. The star helpers work on
 * the route status held in memory, which reading the save overwrites, so the order of their calls
 * matters. The last test instead runs the game as a separate process and judges it by exit code
 * and log.
 */
#include "Engine/Render/Screen.h"
#include "Engine/Ui/InputScript.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/LevelManager.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/BodyDamageModule.h"
#include "Source/Aircrafts/FuelSystem.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/System/FreeFlightGameMode.h"
#include "Source/System/LandingChallengeGameMode.h"
#include "Source/System/LandingChallengeQuality.h"
#include "Source/System/MainMenuGameMode.h"
#include "Source/System/TestFlightGameMode.h"
#include "Source/System/TutorialGameMode.h"
#include "Source/Tools/CurrencyType.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Ui/InFlight/OrientationHandler.h"
#include "Source/Ui/PostFlight/TransportBriefingPanel.h"
#include "Source/Ui/PreFlight/AirportUi.h"
#include "tests/Game/FlightGame.h"
#include "tests/Game/SavedGame.h"
#include "tests/Source/Analytics/AnalyticsDouble.h"
#include "tests/Support/GameProcess.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/OffscreenOptions.h"
#include "tests/Support/TempDataFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using Tests::ReadSave;

using Source::Aircrafts::ComponentIntegrity;
using Source::Aircrafts::ComponentType;
using Source::Aircrafts::Tracking::FlightStatus;
using Source::System::BaseGameMode;
using Source::Tools::CurrencyType;

/// The stars the save on disk holds for the first route of the map from its starting city. The map's own copy is
/// overwritten with them.
std::int32_t SavedStars(Source::Data::MapData& map) {
    const auto route = map.RouteCollection()->GetFirstRouteWithCity(map.StartingCity());
    // A marker no earned rating uses: if the restore below leaves this route untouched, the caller
    // sees -1 instead of a stale value from memory.
    route->SaveStatus()->bestAwardedStars = -1;
    auto saved = ReadSave();
    // With no save the answer is -1 too, and the map in memory keeps that -1.
    if (saved == nullptr) {
        return -1;
    }
    // The restore covers the whole map, not just this route, so callers that go on flying must put
    // back the stars they had in memory.
    saved->RestoreSavedMapStatus(map);
    return route->SaveStatus()->bestAwardedStars;
}

// Reads the copy in memory and leaves it alone, unlike SavedStars, which goes to the disk and
// changes the map on the way.
std::int32_t FirstRouteStars(const Source::Data::MapData& map) {
    return map.RouteCollection()->GetFirstRouteWithCity(map.StartingCity())->SaveStatus()->bestAwardedStars;
}

// The map is const, but the status reached through its route is not: this changes the stars every
// holder of that route sees. Nothing is written to disk until the game next saves.
void SetFirstRouteStars(const Source::Data::MapData& map, std::int32_t stars) {
    map.RouteCollection()->GetFirstRouteWithCity(map.StartingCity())->SaveStatus()->bestAwardedStars = stars;
}

// Each case ends a flight with other tracker flags. The flags decide the player's city and the
// crash date; money, stars, flights and miles must stay as they were in all three.
TEST(FreeFlight, TheEndKeepsCashStarsFlightsAndMilesStoresTheFuelAndACrashAndMovesAReachedPlayer) {
    const FlightStatus reached = FlightStatus::TookOff | FlightStatus::ReachedDestinationAirport;
    struct Case {
        const char* name;
        FlightStatus flags;
        // Where the player must stand after the exit, both in memory and in the save.
        const char* city;
        // Whether the exit must stamp a crash date on the aircraft data.
        bool crashDate;
    };
    // Moving and crashing are judged apart: the third case carries both flags, so the player is
    // moved to Kefalonia and the crash date is set as well.
    const Case cases[] = {
        {"reached", reached, "Kefalonia", false},
        {"crashed", FlightStatus::TookOff | FlightStatus::Crashed, "Zakynthos", true},
        {"reached, then crashed", reached | FlightStatus::Crashed, "Kefalonia", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built inside the loop so that each case has a new game and data folder; the calendar
        // check below counts on a single flight having ended.
        Tests::FlightGame game;
        auto mode = game.FlyIn<Source::System::FreeFlightGameMode>("FreeFlightMode");
        ASSERT_TRUE(mode);
        const auto aircraft = mode->ActiveAircraft();
        ASSERT_TRUE(aircraft);
        const auto damage = aircraft->Bcm()->GetDamage();
        ASSERT_TRUE(damage);
        EXPECT_TRUE(mode->CurrentOutcome().grounded) << "braked at the departure";
        EXPECT_TRUE(damage->RandomFailuresDisabled());
        EXPECT_TRUE(damage->IsOperational(ComponentType::Engine));
        EXPECT_EQ(mode->FlightQualityValue(), 0) << "unscored";
        const auto data = mode->ActiveAircraftData();
        // Failure and crash date are cleared first, so whatever they hold after the exit was put
        // there by this flight.
        data->SetEngineFail(false);
        data->SetDateOfCrash({});
        // The figure goes into the aircraft's own fuel system, not into the data. Finding 37 in
        // the data afterwards shows that the exit copied it across.
        aircraft->Bcm()->GetFuelSystem()->SetCurrentFuel(37);
        auto& economy = mode->GetEconomyHandler();
        const std::int32_t cash = economy.GetAmount(CurrencyType::Cash);
        const std::int32_t stars = mode->PilotStarsRating();
        const std::int32_t flights = mode->SuccessfulFlights();
        const float miles = mode->MilesTravelled();
        // A failed engine at the end is no failure flag of a free flight.
        damage->ForceEngineFail();
        // The flags stand in for the flight itself: the aircraft is still at its departure, and
        // the exit takes the tracker's word for what happened.
        aircraft->FlightTracker()->SetFlag(c.flags);
        mode->ExitAircraft();

        EXPECT_EQ(economy.GetAmount(CurrencyType::Cash), cash);
        EXPECT_EQ(mode->PilotStarsRating(), stars);
        EXPECT_EQ(mode->SuccessfulFlights(), flights);
        EXPECT_EQ(mode->MilesTravelled(), miles);
        EXPECT_EQ(mode->MapManager()->ActiveCity()->CityId(), c.city);
        // Each ended flight turns the calendar by half a day: day 1 by day becomes day 1 at night.
        // A second turn would give day 2.
        EXPECT_EQ(mode->FlightCalendar().Day(), 1);
        EXPECT_FALSE(mode->FlightCalendar().IsDayTime()) << "the calendar turns as after a route flight";
        EXPECT_FLOAT_EQ(data->CurrentFuel(), 37);
        // A default DateTime means no crash, so the comparison yields true exactly when a date was
        // set.
        EXPECT_EQ(data->DateOfCrash() != Engine::DateTime{}, c.crashDate);
        EXPECT_FALSE(data->EngineFail());
        ASSERT_TRUE(mode->BriefingPanel());
        // The briefing names the route's arrival in every case, even for the crashed player who
        // stays in Zakynthos.
        EXPECT_EQ(mode->BriefingPanel()->LastDebriefing().arrivalCity, "Kefalonia");
        EXPECT_EQ(mode->BriefingPanel()->LastDebriefing().totalRouteCashReward, 0);
        // No frame is stepped between the exit and this read, so the save must have been written
        // within ExitAircraft itself.
        auto saved = ReadSave();
        ASSERT_NE(saved, nullptr) << "the end writes the save";
        EXPECT_EQ(saved->CurrentLocation(), c.city);
        EXPECT_EQ(saved->GetCurrency(CurrencyType::Cash), cash);
    }
}

/// The player on Germany at night on day 9 with 3 stars earned on Greece's first route and 2 on Germany's, the save
/// written so, and a fresh process's Greece (no progress read) in memory.
void PlayerOnGermanyAtNightOnDay9(BaseGameMode& menu) {
    // Given to FlyIn as its prepare step, so it runs in the menu before the flight scene is
    // loaded. The menu's save at the scene change then takes Germany, its stars and day 9 to disk.
    auto& maps = *menu.MapManager();
    const auto greece = maps.GetMap("Greece");
    const auto germany = maps.GetMap("Germany");
    SetFirstRouteStars(*greece, 3);
    // Saved while Greece still holds 3; the next line sets memory to 0. From here disk and memory
    // differ, so a flight that wrote Greece from memory would be caught turning the 3 into 0.
    menu.StoreGameData();
    SetFirstRouteStars(*greece, 0);
    maps.SetActiveMap(germany);
    maps.SetActiveCity(germany->StartingCity());
    // Set after the store above, so these 2 stars reach the disk only through a later save.
    SetFirstRouteStars(*germany, 2);
    menu.FlightCalendar().Set(9, false);
    // Aircraft 2, not the tutorial's aircraft 1, so that the check at the end can tell whether the
    // flight changed the selection.
    menu.AircraftData()->SetSelectedAircraftData(menu.AircraftData()->GetById(2));
}

// Used once mid-flight and once back in the menu. The assertion on the save leaves this helper
// only; the calling test goes on with its next line.
void ExpectThePlayersOwnPlaceAndCalendarSaved() {
    auto saved = ReadSave();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->CurrentMap(), "Germany");
    EXPECT_EQ(saved->CurrentLocation(), "Mannheim");
    EXPECT_EQ(saved->Day(), 9);
    EXPECT_FALSE(saved->DayTime());
}

/// A scripted session's lines played before each of `frames` frames.
void Play(Tests::FlightGame& game, const std::string& lines, int frames) {
    std::istringstream text(lines);
    auto script = Engine::InputScript::Parse(text);
    // A parse error ends Play without playing a frame, but the calling test continues.
    ASSERT_TRUE(script.Errors().empty());
    for (int frame = 0; frame < frames; ++frame) {
        // Frames count from 0 at each call, not from the start of the game. With "0 pause" and "1
        // resume" over 3 frames, the pause comes before the first step, the resume before the
        // second, and the third step has no line of its own.
        script.RunDue(game.engine.Platform(), static_cast<std::uint64_t>(frame));
        game.engine.StepFrames(1);
    }
}

// One game is taken through three stages: sent to the background mid-flight, crashed, and returned
// to the menu. Memory must show the flight's Greece on day 1 by day while flying, yet the disk
// must hold Germany, Mannheim and day 9 at night after the first and the last stage.
template <class Mode>
void FliesOnGreeceByDayAndLeavesThePlayersOwnPlaceCalendarAndProgress(const char* scene) {
    // Declared before the game so that it is destroyed after it and catches messages from start-up
    // and both scene changes.
    Tests::LogCapture log;
    Tests::FlightGame game;
    auto mode = game.FlyIn<Mode>(scene, {}, 120, PlayerOnGermanyAtNightOnDay9);
    ASSERT_TRUE(mode);
    auto& maps = *mode->MapManager();
    const auto greece = maps.GetMap("Greece");
    const auto germany = maps.GetMap("Germany");
    const auto aircraftData = mode->ActiveAircraftData();
    // Taken during the flight, before the crash. The flight's full tank belongs to the aircraft,
    // while this figure belongs to the player's data and must survive the exit.
    const float fuelBefore = aircraftData->CurrentFuel();
    const Engine::DateTime crashBefore = aircraftData->DateOfCrash();

    // The flight: Greece's first route from Zakynthos, on day 1 by day, with a full and indestructible aircraft.
    EXPECT_EQ(maps.ActiveMap(), Engine::Ref<Source::Data::MapData>(greece));
    EXPECT_EQ(maps.ActiveCity()->CityId(), "Zakynthos");
    EXPECT_EQ(mode->Flight().Direction()->DepartureCity()->CityId(), "Zakynthos");
    EXPECT_EQ(mode->FlightCalendar().Day(), 1);
    EXPECT_TRUE(mode->FlightCalendar().IsDayTime());
    EXPECT_TRUE(mode->CurrentOutcome().grounded) << "braked at the departure";
    const auto& bcm = *mode->ActiveAircraft()->Bcm();
    EXPECT_FLOAT_EQ(bcm.Fuel(), bcm.FuelCapacity());
    EXPECT_TRUE(bcm.GetDamage()->RandomFailuresDisabled());
    EXPECT_EQ(mode->WeatherInfo().windDirection, Source::Data::WindDirection::Left);
    // The flight has made Greece the active map; the place keeps the player's own map aside so
    // that a save can name it.
    EXPECT_EQ(mode->Place().PlayersMap(), Engine::Ref<Source::Data::MapData>(germany));

    // The application goes to the background mid-flight: the save gets the player's own place and calendar...
    Play(game, "0 pause\n1 resume\n", 3);
    ExpectThePlayersOwnPlaceAndCalendarSaved();
    EXPECT_EQ(SavedStars(*greece), 3) << "Greece's progress on disk, not the flight's unread copy";
    // SavedStars has just put 3 into memory. Unless it goes back to 0, the later check for 3 on
    // disk would pass even if the flight saved its own Greece.
    SetFirstRouteStars(*greece, 0);
    EXPECT_EQ(SavedStars(*germany), 2);
    // Put back explicitly, so that a wrong value read from the disk fails once here and does not
    // carry over into the later checks.
    SetFirstRouteStars(*germany, 2);
    // ...and the flight goes on where it was.
    EXPECT_EQ(maps.ActiveMap(), Engine::Ref<Source::Data::MapData>(greece));
    EXPECT_EQ(maps.ActiveCity()->CityId(), "Zakynthos");
    EXPECT_EQ(mode->FlightCalendar().Day(), 1);
    EXPECT_TRUE(mode->FlightCalendar().IsDayTime());

    // A crash: the briefing names the route's arrival; the aircraft data keep their fuel and have no crash date.
    mode->ActiveAircraft()->FlightTracker()->SetFlag(FlightStatus::TookOff | FlightStatus::Crashed);
    mode->ExitAircraft();
    ASSERT_TRUE(mode->BriefingPanel());
    EXPECT_EQ(mode->BriefingPanel()->LastDebriefing().arrivalCity, "Kefalonia");
    EXPECT_EQ(mode->BriefingPanel()->LastDebriefing().totalRouteCashReward, 0);
    EXPECT_FLOAT_EQ(aircraftData->CurrentFuel(), fuelBefore);
    EXPECT_EQ(aircraftData->DateOfCrash(), crashBefore);

    Ovreline::Core::LevelManager::LoadLevelAsync("MainMenu");
    auto menu = game.StepUntilMode<Source::System::MainMenuGameMode>();
    ASSERT_TRUE(menu);
    ExpectThePlayersOwnPlaceAndCalendarSaved();
    EXPECT_EQ(FirstRouteStars(*germany), 2) << "restored by the menu";
    // Read from the disk again after the crash and the return to the menu: still the 3 stored
    // before the flight, though memory held 0 meanwhile.
    EXPECT_EQ(SavedStars(*greece), 3);
    // The test flight flies the player's choice; the tutorial's aircraft stays selected.
    EXPECT_EQ(menu->AircraftData()->SelectedAircraftData()->Id(),
              (std::is_same_v<Mode, Source::System::TutorialGameMode> ? 1 : 2));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST(TestFlight, FliesOnGreeceByDayAndLeavesThePlayersOwnPlaceCalendarAndProgress) {
    FliesOnGreeceByDayAndLeavesThePlayersOwnPlaceCalendarAndProgress<Source::System::TestFlightGameMode>(
        "TestTicketFlight");
}

TEST(Tutorial, FliesOnGreeceByDayAndLeavesThePlayersOwnPlaceCalendarAndProgress) {
    FliesOnGreeceByDayAndLeavesThePlayersOwnPlaceCalendarAndProgress<Source::System::TutorialGameMode>("Tutorial");
}

TEST(Tutorial, TheRunnerComesAfterTheCardAndTheExitButtonStopsItAndEndsTheFlight) {
    Tests::FlightGame game;
    // At 60 frames a second, 600 frames are 10 s, long enough for the card to go and the runner to
    // appear; the usual 120 are not relied on here.
    auto mode = game.FlyIn<Source::System::TutorialGameMode>("Tutorial", {}, 600);
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->ActiveAircraftData()->Id(), 1);
    const auto runner = mode->TutorialHandlerInstance();
    ASSERT_TRUE(runner) << "the card has gone";
    EXPECT_TRUE(runner->GetSceneObject().IsActiveSelf());
    // The screen turns with the device, never upside down, and the cockpit has no button for it.
    const auto turn =
        mode->ActiveAircraft()->InstrumentCluster()->GetInstrument<Source::Ui::InFlight::OrientationHandler>();
    ASSERT_TRUE(turn && turn->orientationButton);
    EXPECT_FALSE(turn->orientationButton->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(Engine::Screen::IsAutoRotationAccepted(Engine::ScreenOrientation::LandscapeRight));
    EXPECT_FALSE(Engine::Screen::IsAutoRotationAccepted(Engine::ScreenOrientation::PortraitUpsideDown));
    const auto airport = mode->AirportUi();
    ASSERT_TRUE(airport && airport->ExitButton());
    // Raises the button's click event directly, so no pointer position or input script is
    // involved.
    airport->ExitButton()->Clicked().Invoke("exit");
    EXPECT_TRUE(mode->HasFlightEnded());
    EXPECT_FALSE(runner->GetSceneObject().IsActiveSelf());
    // A spawn asked for after the flight has ended must neither replace the runner nor create a
    // second one, hence the comparison with the one held from before.
    mode->SpawnTutorialHandler();
    EXPECT_EQ(mode->TutorialHandlerInstance(), runner) << "one runner per flight";
}

// Holds the score at its starting 100 through 30 frames with the flags already set, then expects
// the exit to settle it: 100 pays 221 cash and 3 stars, 0 pays nothing.
TEST(LandingChallenge, ScoresOnceAtTheExitAndPaysFromThatScore) {
    const FlightStatus reached = FlightStatus::TookOff | FlightStatus::ReachedDestinationAirport;
    struct Case {
        const char* name;
        FlightStatus flags;
        float score;
        std::int32_t cash, stars;
    };
    const Case cases[] = {
        // Landed at rest on the apron: a clean landing keeps its full score, which pays the route's cash and stars.
        {"a clean landing", reached | FlightStatus::TouchedDown, 100, 221, 3},
        // A crash that a tick's evaluation would have scored 0 at once.
        {"a crash", reached | FlightStatus::Crashed, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tests::FlightGame game;
        auto mode = game.FlyIn<Source::System::LandingChallengeGameMode>("LandingChallenge");
        ASSERT_TRUE(mode);
        // Makes sure the figures below come from the challenge's own scoring and not from another
        // quality class behind the same pointer.
        ASSERT_NE(dynamic_cast<Source::System::LandingChallengeQuality*>(mode->FlightQuality()), nullptr);
        EXPECT_GT(mode->RecommendedAircraftArrivalSpeed(), 0);
        // Set before the 30 frames, not after, so that an evaluation on each tick would have had
        // its chance to drop the crash to 0.
        mode->ActiveAircraft()->FlightTracker()->SetFlag(c.flags);
        game.engine.StepFrames(30);
        EXPECT_EQ(mode->FlightQualityValue(), 100) << "no evaluation while flying";
        auto& economy = mode->GetEconomyHandler();
        // A new game already has cash, so the payment is checked as a difference. Its star rating
        // starts at 0 and can be compared directly.
        const std::int32_t cash = economy.GetAmount(CurrencyType::Cash);
        mode->ExitAircraft();
        EXPECT_EQ(mode->FlightQualityValue(), c.score);
        EXPECT_EQ(economy.GetAmount(CurrencyType::Cash) - cash, c.cash);
        EXPECT_EQ(mode->PilotStarsRating(), c.stars);
        ASSERT_TRUE(mode->BriefingPanel());
        EXPECT_EQ(mode->BriefingPanel()->LastDebriefing().totalRouteCashReward, c.cash);
    }
}

/// The threads of this process.
std::size_t ThreadCount() {
    // Linux lists one directory entry here for each thread of the process, so counting the entries
    // counts the threads.
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

TEST(FlightModes, EachModeReportsItsStartUnderItsClassNameAndStartsNoThread) {
    using Analytics = Source::Tools::ServiceInstance<Source::Analytics::IAnalyticsManager>;
    // The test keeps its own share of the double, to read what was reported while the game uses it
    // through the service.
    auto analytics = std::make_shared<Tests::AnalyticsDouble>();
    const std::pair<const char*, const char*> scenes[] = {
        {"TransporterGameMode", "TransporterGameMode"},   {"FreeFlightMode", "FreeFlightGameMode"},
        {"TestTicketFlight", "TestFlightGameMode"},       {"Tutorial", "TutorialGameMode"},
        {"LandingChallenge", "LandingChallengeGameMode"}, {"ShooterGameMode", "ShooterGameMode"}};
    for (const auto& [scene, name] : scenes) {
        SCOPED_TRACE(scene);
        Tests::FlightGame game;
        // Installed once the game is built and before the scene is entered, so the mode's start is
        // reported to the double; the list is then cleared to hold this scene's reports alone.
        Analytics::Install(analytics);
        analytics->started.clear();
        // Counted after the engine has started, so threads of the engine itself are part of the
        // baseline.
        const auto threads = ThreadCount();
        // All six modes are reached through the route flight's class: the cast in StepUntilMode
        // has to succeed for each. A single settling frame is enough for the start to be reported.
        ASSERT_TRUE(game.FlyIn<Source::System::TransporterGameMode>(scene, {}, 1));
        // Comparing the whole list also rules out a second report. The scene's name can differ
        // from the class: FreeFlightMode must report "FreeFlightGameMode Orvo S2".
        EXPECT_EQ(analytics->started, std::vector<std::string>{std::string(name) + " Orvo S2"});
        EXPECT_EQ(ThreadCount(), threads) << "no scene starts a thread";
    }
    // The service outlives this test, so the double is taken out again before other tests run in
    // the process.
    Analytics::Install(nullptr);
}

/// The cards and briefings of the four modes, drawn; kept as artefacts (artefacts/*.png), not compared.
TEST(FlightModes, TheCardsAndBriefingsDrawn) {
    struct Case {
        const char* scene;
        const char* card; ///< none: the route's card, shown by the route flight's pictures
        // Null for the tutorial, whose case ends after the card without a landing.
        const char* briefing;
        const char* scoreLine;
    };
    const Case cases[] = {
        {"FreeFlightMode", nullptr, "artefacts/BriefingFreeFlight.png", "100 %"},
        {"LandingChallenge", nullptr, "artefacts/BriefingLandingChallenge.png", "10 / 10"},
        {"TestTicketFlight", "artefacts/FlightCardTestFlight.png", "artefacts/BriefingTestFlight.png", "0 %"},
        {"Tutorial", "artefacts/FlightCardTutorial.png", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Tests::FlightGame game(Tests::OffscreenOptions());
        // Just 20 frames, a third of a second, so that the card is still on screen for its
        // picture.
        auto mode = game.FlyIn<Source::System::TransporterGameMode>(c.scene, {}, 20);
        ASSERT_TRUE(mode);
        if (c.card != nullptr) {
            EXPECT_TRUE(game.Screenshot(c.card));
        }
        if (c.briefing == nullptr) {
            continue;
        }
        // Two more seconds of flight before the forced landing, then one second for the briefing
        // to be up and drawn.
        game.engine.StepFrames(120);
        mode->ForceLandAtTargetAirport();
        game.engine.StepFrames(60);
        ASSERT_TRUE(mode->BriefingPanel());
        // In these modes the label fuelLeftStatus carries the score: "100 %" for the free flight,
        // "10 / 10" for the landing challenge, "0 %" for the test flight.
        EXPECT_EQ(mode->BriefingPanel()->fuelLeftStatus->GetText(), c.scoreLine);
        // Only a flight that paid has cash to double.
        EXPECT_EQ(mode->BriefingPanel()->doubleRouteRewardAdButton->GetSceneObject().IsActiveSelf(),
                  mode->BriefingPanel()->LastDebriefing().totalRouteCashReward > 0);
        EXPECT_TRUE(game.Screenshot(c.briefing));
    }
}

/// The log's lines at that level ("[warning]"), after the start-up.
std::vector<std::string> LogLines(const Tests::TempDataFolder& data, const std::string& level) {
    // A log that cannot be opened gives an empty list, the same as a log without matches. The
    // caller therefore first looks for the line saying the scene has loaded before it trusts an
    // empty list of warnings.
    std::ifstream in(data.Path() / "skyvora.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // A plain substring search, so it serves for any text in a line and not just for levels.
        if (line.find(level) != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(FlightModes, EachSceneRunsNineHundredFramesOnANewGameWithNoWarningButTheRouteFlightsOwn) {
    // The scene's name must stay second in each list: extra[1] is used for the trace and for the
    // expected "loaded" line. The landing challenge is forced to land at 600, which leaves 300 of
    // the 900 frames for what follows the landing.
    const std::vector<std::vector<std::string>> runs = {
        {"--scene", "FreeFlightMode", "--route", "zakynthos-kefalonia"},
        {"--scene", "TestTicketFlight"},
        {"--scene", "Tutorial"},
        {"--scene", "LandingChallenge", "--route", "zakynthos-kefalonia", "--console", "ForceLandAtTargetAirport@600"},
        {"--scene", "ShooterGameMode", "--route", "zakynthos-kefalonia"},
    };
    for (const auto& extra : runs) {
        SCOPED_TRACE(extra[1]);
        Tests::TempDataFolder data;
        ASSERT_EQ(Tests::RunSkyvora(data.Path(), {.frames = 900, .extra = extra}), 0);
        EXPECT_FALSE(LogLines(data, "scene " + extra[1] + " loaded").empty());
        auto warnings = LogLines(data, "[warning]");
        // The route flight's own, as it replaces the framework's pawn before that pawn's late begin-play.
        std::erase_if(warnings, [](const std::string& line) {
            return line.find("Found a null ref for a scheduled late begin play") != std::string::npos;
        });
        // Compared with an empty list instead of testing for emptiness, so that a failure prints
        // the offending lines.
        EXPECT_EQ(warnings, std::vector<std::string>{});
        EXPECT_EQ(LogLines(data, "[error]"), std::vector<std::string>{});
    }
}

} // namespace
