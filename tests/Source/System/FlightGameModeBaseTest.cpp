/*
 * Runs a flight game mode in a scene and checks its start, its console cheats, its rewards and the
 * ways a flight can end. Each test builds its own FlightScene, sets the outcome, quality or
 * position the mode is to see, and then acts through a method, a console line, the airport screen
 * or an out-of-bounds event. Several routes lead to the end of a flight, and mode.exits shows that
 * it is carried out once. Cash is compared both in the handler and in the save file read from
 * disk.
 */
#include "Source/System/FlightGameModeBase.h"

#include "Engine/Render/Screen.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/System/InGameCheats.h"
#include "Source/Ui/InFlight/InFlightNotificationEvent.h"
#include "tests/Source/System/FlightSceneFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Source::Aircrafts::Tracking::Events::VehicleOutOfBoundsEvent;
using Source::System::DebugConsole;
using Source::System::FlightGameModeBase;
using Source::Tools::CurrencyType;
using Tests::FlightScene;

using Notice = Source::Ui::InFlight::InFlightNotificationEvent;

struct NoticeRecorder {
    // The display time goes through std::to_string, which prints six decimals, so 0.15 is expected
    // as "0.150000".
    void On(const Notice& notice) { seen.push_back(notice.Message + " " + std::to_string(notice.DisplayTime)); }
    std::vector<std::string> seen;
};

// Opens the file anew on each call, so it tells what has been written to disk and not what the
// mode holds in memory.
std::int32_t SavedCash() {
    Source::Saves::Model::SaveFile file(4);
    // Not an ASSERT, because that form returns without a value and cannot be used in a function
    // that returns one.
    EXPECT_TRUE(file.Open());
    return Source::Saves::Data::SaveDataV4(file).GetCurrency(CurrencyType::Cash);
}

TEST(FlightGameModeBase, LateBeginPlaySpawnsTheScreensTakesTheAircraftAndReportsTheMode) {
    FlightScene scene;
    auto& mode = scene.Mode();
    std::vector<std::string> spawned;
    for (const auto& actor : scene.booted->world->LiveActors()) {
        spawned.push_back(actor->GetSceneObject().GetName());
    }
    // After the game mode and its services: the airport screen, the blinder and the cloud maker, in that order.
    ASSERT_GE(spawned.size(), 3u);
    // Going back three from the end is valid only because of the size check above, which stops the
    // test on a shorter list.
    EXPECT_EQ(std::vector<std::string>(spawned.end() - 3, spawned.end()),
              (std::vector<std::string>{"Airport Ui", "Out Of Bounds Blinder", "Cloud Maker"}));
    EXPECT_TRUE(mode.AirportUi() && mode.OutOfBoundsBlinder() && mode.CloudMaker());
    ASSERT_TRUE(mode.ActiveAircraftData());
    EXPECT_EQ(mode.ActiveAircraftData()->Id(), 1);
    EXPECT_EQ(scene.analytics->started, (std::vector<std::string>{"TestFlightMode Orvo S2"}));
}

TEST(FlightGameModeBase, TheFlightKeepsTheScreenAwakeOwnsItsCheatsAndSavesItsGrantsAndItsEnd) {
    // Set before the scene exists, so that the change to NeverSleep and the return to this setting
    // at the end can both be seen.
    Engine::Screen::SetSleepTimeout(Engine::SleepTimeout::SystemSetting);
    FlightScene scene;
    auto& mode = scene.Mode();
    EXPECT_EQ(Engine::Screen::GetSleepTimeout(), Engine::SleepTimeout::NeverSleep);
    // Taken before the scene ends, because the check after EndScene still needs the container to
    // ask the console about.
    const auto cheats = mode.Cheats();
    ASSERT_TRUE(DebugConsole::Instance().HasOptionContainer(*cheats));
    // The comparison includes the order, so a cheat that is added, removed or moved changes this
    // list.
    EXPECT_EQ(DebugConsole::Instance().ActionNames(),
              (std::vector<std::string>{"RefuelPlane", "EmptyFuel", "AddMoney", "ForceLandAtTargetAirport",
                                        "ShowRatingPanel", "German", "English", "ForceEngineFail", "ForceFuelLeak",
                                        "ForceFlapsFail", "ForceLandingGearFail"}));
    const std::int32_t cash = mode.GetEconomyHandler().GetAmount(CurrencyType::Cash);
    EXPECT_TRUE(DebugConsole::Instance().RunAction("AddMoney"));
    // The unknown name must not cause a save either, as the count below is still one.
    EXPECT_FALSE(DebugConsole::Instance().RunAction("NoSuchCheat"));
    // The cheat's cash is a grant: on disk at once, through the mode's own SaveAndPersists.
    EXPECT_EQ(*scene.saves, 1);
    EXPECT_EQ(SavedCash(), cash + 1000);

    // Ending the scene has three effects checked below: the cheats leave the console, the sleep
    // setting returns and the mode saves again.
    scene.EndScene();
    EXPECT_FALSE(DebugConsole::Instance().HasOptionContainer(*cheats));
    EXPECT_EQ(Engine::Screen::GetSleepTimeout(), Engine::SleepTimeout::SystemSetting);
    // Once more at the end, with the cheat's cash in the file.
    EXPECT_EQ(*scene.saves, 2);
    EXPECT_EQ(SavedCash(), cash + 1000);
}

// The flight's cheats as console lines: values set and read back, double cash doubling the cheat's cash on disk.
TEST(FlightGameModeBase, TheFlightsConsoleLinesSetTheStarsAndTheScoreAndPayDoubleCash) {
    FlightScene scene;
    auto& mode = scene.Mode();
    auto& console = DebugConsole::Instance();
    EXPECT_TRUE(console.Run("Stars=7"));
    EXPECT_EQ(mode.PilotStarsRating(), 7);
    EXPECT_EQ(console.GetProperty("Stars"), "7");
    // A mode may have no score. The property is then still readable and gives "100", so the test
    // takes whichever branch fits.
    if (auto* score = mode.FlightQuality()) {
        EXPECT_TRUE(console.Run("FlightQuality=55.5"));
        EXPECT_FLOAT_EQ(score->Quality(), 55.5f);
    } else {
        EXPECT_EQ(console.GetProperty("FlightQuality"), "100") << "without a score";
    }

    auto shop = Engine::Object::Create<Tests::ShopDouble>();
    shop->doubleCash = true;
    // Replaces the shop while the flight is running, and the next cheat must already pay by the
    // new one: 1000 doubled to 2000.
    mode.SetShopSubsystem(shop);
    const std::int32_t cash = mode.GetEconomyHandler().GetAmount(CurrencyType::Cash);
    EXPECT_TRUE(console.Run("AddMoney"));
    EXPECT_EQ(mode.GetEconomyHandler().GetAmount(CurrencyType::Cash), cash + 2000);
    EXPECT_EQ(SavedCash(), cash + 2000);

    // The line counts as run although this mode has no such panel; the refusal appears only as a
    // warning in the log.
    EXPECT_TRUE(console.Run("ShowRatingPanel"));
    EXPECT_TRUE(
        scene.log.Contains(Engine::LogLevel::Warning, "Rating Panel is only available in Transporter Game Mode!"));
}

TEST(FlightGameModeBase, ExitAircraftEndsTheFlightOnceWhicheverCallerComesFirst) {
    FlightScene scene;
    auto& mode = scene.Mode();
    // Has to be in place before the first call, which reads it when it ends the flight.
    mode.outcome = {1609.344f * 4, true, true, true, false, true, false};
    mode.ExitAircraft();
    // The first call ends the flight, and this one and the next find it over. Each adds a warning
    // and nothing else, hence two repeats and one exit.
    mode.ForceLandAtTargetAirport();
    mode.ExitAircraft();
    EXPECT_EQ(mode.exits, 1);
    EXPECT_TRUE(mode.HasFlightEnded());
    // A reached flight that landed on water counts both, once.
    EXPECT_EQ(mode.SuccessfulFlights(), 1);
    EXPECT_EQ(mode.WaterLands(), 1);
    // Only asks that some distance was counted and leaves the exact amount open.
    EXPECT_GT(mode.MilesTravelled(), 0);
    int repeats = 0;
    for (const auto& warning : scene.log.Messages(Engine::LogLevel::Warning)) {
        // Counts by a part of the text, so other warnings logged during the scene do not disturb
        // the total.
        repeats += warning.find("has ended already") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(repeats, 2);
}

TEST(FlightGameModeBase, TheExitButtonLeavesOnTheGroundOrAfterACrashAndRefusesInTheAir) {
    FlightScene scene;
    auto& mode = scene.Mode();
    NoticeRecorder notices;
    Notice::Register(notices, &NoticeRecorder::On);
    mode.outcome.grounded = false;
    mode.AirportUi()->TryAbandonAircraft();
    // Ends the recording after the single refused attempt, so nothing from the crash below reaches
    // the list, and the local recorder is not left registered when it goes out of scope.
    Notice::Unregister(notices, &NoticeRecorder::On);
    EXPECT_EQ(notices.seen, (std::vector<std::string>{"CANNOT ABANDON AIRCRAFT 0.150000"}));
    EXPECT_EQ(mode.exits, 0);
    // Crashed in the air, then the bounds break: one end of flight.
    mode.outcome.crashed = true;
    // The aircraft is still off the ground, so the crash alone is what permits leaving now.
    mode.AirportUi()->TryAbandonAircraft();
    EXPECT_EQ(mode.exits, 1);
    // Beyond the distance that ends a flight by itself, so without the guard against a second end
    // the exit count would rise to two.
    mode.position = {-150, 40};
    VehicleOutOfBoundsEvent(true).Call();
    scene.StepFrames(3);
    EXPECT_EQ(mode.exits, 1);
}

TEST(FlightGameModeBase, CashIsTheCeilingOfBonusTimesRewardInSinglePrecisionDoubledWithTheBonus) {
    for (const bool doubleCash : {false, true}) {
        SCOPED_TRACE(doubleCash ? "double cash" : "plain");
        // A new scene for each turn keeps the cash and the bonus of one run out of the other.
        FlightScene scene;
        auto& mode = scene.Mode();
        // The scene's shop has to be a ShopDouble, since the result of the cast is dereferenced at
        // once.
        std::dynamic_pointer_cast<Tests::ShopDouble>(mode.ShopSubsystem())->doubleCash = doubleCash;
        const std::int32_t before = mode.GetEconomyHandler().GetAmount(CurrencyType::Cash);
        // 1.1f x 100 is 110 in single precision; in double it would pay 111.
        const std::int32_t paid = mode.RewardCashForFlight();
        EXPECT_EQ(paid, doubleCash ? 220 : 110);
        // The returned sum must be what was really added, with the doubling counted once: 220 and
        // not 440.
        EXPECT_EQ(mode.GetEconomyHandler().GetAmount(CurrencyType::Cash), before + paid);
    }
}

TEST(FlightGameModeBase, StarsGainedAboveTheBestAndTheBestKeptAsRecords) {
    // Thresholds 30, 60 and 90 % give 1, 2 and 3 stars.
    struct Case {
        const char* name;
        float bestQuality;
        std::int32_t bestStars;
        float quality;
        std::int32_t gained;
        float bestQualityAfter;
        std::int32_t bestStarsAfter;
        // Follows the score and not the stars: in the last case 70 beats 50, so the date moves
        // although the stars stay at 3.
        bool dateMoves;
    };
    // The gain is the stars of this flight less the best so far, and never below zero. A quality
    // of 95 earns 3 stars, so a best of 1 gives 2, while 70 earns 2 against a best of 3 and gives
    // 0.
    const Case cases[] = {
        {"stars above the best", 40, 1, 95, 2, 95, 3, true},
        {"a higher score with the same stars", 70, 2, 80, 0, 80, 2, true},
        {"fewer stars", 95, 3, 70, 0, 95, 3, false},
        {"fewer stars with a higher score", 50, 3, 70, 0, 70, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlightScene scene;
        // A reference to the route's own status, so the checks below read what the mode has
        // written to it.
        auto& status = *scene.route->SaveStatus();
        status.personalBestQuality = c.bestQuality;
        status.bestAwardedStars = c.bestStars;
        // A marker value; any other number afterwards shows that the date was written.
        status.dateOfPb = 7;
        scene.Mode().quality = c.quality;
        EXPECT_EQ(scene.Mode().CheckAndUpdateRouteStarReward(), c.gained);
        EXPECT_FLOAT_EQ(status.personalBestQuality, c.bestQualityAfter);
        EXPECT_EQ(status.bestAwardedStars, c.bestStarsAfter);
        EXPECT_EQ(status.dateOfPb != 7, c.dateMoves);
    }
}

TEST(FlightGameModeBase, LeavingTheBoundsEndsTheFlightOnlyAtTheOuterLimit) {
    FlightScene scene;
    auto& mode = scene.Mode();
    const auto& blinder = mode.OutOfBoundsBlinder();
    scene.StepFrames(2);
    // Out, half-way to the limit, and back: nothing ends, and the cover goes at once.
    mode.position = {-50, 300};
    VehicleOutOfBoundsEvent(true).Call();
    // The cover follows the position as frames pass, so it is read only after some have run.
    scene.StepFrames(2);
    // The value grows with the cover: 0 is clear and 1 is full. Being 50 outside with the limit at
    // 100 gives 0.5.
    EXPECT_FLOAT_EQ(blinder->Transparency(), 0.5f);
    mode.position = {10, 300};
    VehicleOutOfBoundsEvent(false).Call();
    // Read before any further frame, which shows that the event itself clears the cover.
    EXPECT_FLOAT_EQ(blinder->Transparency(), 0);
    scene.StepFrames(2);
    EXPECT_EQ(mode.exits, 0);
    // Out to the limit: the flight ends once, under a full cover.
    mode.position = {-100, 10};
    VehicleOutOfBoundsEvent(true).Call();
    scene.StepFrames(5);
    EXPECT_EQ(mode.exits, 1);
    EXPECT_FLOAT_EQ(blinder->Transparency(), 1);
    // Still farther out and with no new event, so the frames that follow must notice that the
    // flight is already over.
    mode.position = {-120, 10};
    scene.StepFrames(5);
    EXPECT_EQ(mode.exits, 1);
}

} // namespace
