// Every flight mode as a player meets it, played by its script as the game itself: offscreen with software
// drawing, a screenshot at each step (artefacts/Modes-<mode>-<step>.png), then the save read back and read again
// after a second run has loaded it.

#include "Source/Tools/CurrencyType.h"
#include "tests/Game/DemoScript.h"
#include "tests/Game/SavedGame.h"
#include "tests/Support/GameProcess.h"
#include "tests/Support/TempDataFolder.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Source::Tools::CurrencyType;

/// What the table below compares of a save.
struct Snapshot {
    std::int32_t cash = 0;
    std::int32_t tokens = 0;
    std::int32_t stars = 0;
    std::int32_t flights = 0;
    std::string city;
    std::string map;
    std::int32_t day = 0;
    bool dayTime = false;
    float fuel = 0;
    std::int32_t level = 0;
    std::int64_t crashDate = 0;
    std::int64_t lastTestFlight = 0;
    bool failed = false;

    bool operator==(const Snapshot&) const = default;
    std::string Text() const {
        return fmt::format("cash {} tokens {} stars {} flights {} city {} map {} day {} {} fuel {} level {} crash {} "
                           "test flight {}{}",
                           cash, tokens, stars, flights, city, map, day, dayTime ? "day" : "night", fuel, level,
                           crashDate, lastTestFlight, failed ? " failed" : "");
    }
};

void PrintTo(const Snapshot& snapshot, std::ostream* out) {
    *out << snapshot.Text();
}

/// The save in the current data folder; `ok` false when there is none.
Snapshot Read(bool& ok) {
    auto save = Tests::ReadSave();
    ok = save != nullptr;
    Snapshot snapshot;
    if (!ok) {
        return snapshot;
    }
    snapshot.cash = save->GetCurrency(CurrencyType::Cash);
    snapshot.tokens = save->GetCurrency(CurrencyType::Tokens);
    snapshot.stars = save->Stars();
    snapshot.flights = save->SuccessfulFlights();
    snapshot.city = save->CurrentLocation().value_or("");
    snapshot.map = save->CurrentMap().value_or("");
    snapshot.day = save->Day();
    snapshot.dayTime = save->DayTime();
    if (const auto aircraft = save->AircraftSaves().Find(1)) {
        snapshot.fuel = aircraft->currentFuel;
        snapshot.level = aircraft->currentLevel;
        snapshot.crashDate = aircraft->dateOfCrash;
        snapshot.lastTestFlight = aircraft->dateOfLastTestFlight;
        snapshot.failed = aircraft->engineFail || aircraft->gearFail || aircraft->flapsFail;
    }
    return snapshot;
}

const std::vector<std::string> Clock = {"--seed", "7", "--clock", "2026-06-01T10:00"};

/// A new game's save, as the menu writes it when the player quits at once.
Snapshot NewGame() {
    Tests::TempDataFolder data;
    EXPECT_EQ(Tests::RunSkyvora(data.Path(), {.frames = 120, .extra = Clock}), 0);
    bool ok = false;
    const Snapshot snapshot = Read(ok);
    EXPECT_TRUE(ok) << "the new game wrote no save";
    return snapshot;
}

struct Mode {
    const char* name;
    std::vector<std::string> start; ///< what the script is played with beyond the clock
    std::vector<std::string> seen;  ///< log texts the player's steps must have shown, in order
    std::function<void(const Snapshot& before, const Snapshot& after)> outcome;
    std::vector<std::string> reported = {}; ///< analytics events the run must have sent, in order
};

void PrintTo(const Mode& mode, std::ostream* out) {
    *out << mode.name;
}

class FlightModesRoad : public ::testing::TestWithParam<Mode> {};

TEST_P(FlightModesRoad, TheScriptPlaysToItsEndAndLeavesTheModesSave) {
    const Mode& mode = GetParam();
    ::setenv("TZ", "UTC", 1);
    const Snapshot before = NewGame();
    Tests::TempDataFolder data;
    std::vector<std::string> args = {
        "--offscreen",
        "--frames",
        "30000",
        "--data-dir",
        data.Path().string(),
        "--input",
        Tests::DemoScriptInto(mode.name, data.Path(), std::string("Modes-") + mode.name).string()};
    args.insert(args.end(), Clock.begin(), Clock.end());
    args.insert(args.end(), mode.start.begin(), mode.start.end());
    // Drawn through Mesa, whose driver leaks at exit: those leaks are not ours.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1", 1);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const auto output = data.Path() / "out.log";
    ASSERT_EQ(Tests::RunSkyvora(data.Path(), {.extra = args, .output = output, .onlyExtra = true}), 0)
        << Tests::TextOf(output);
    ::unsetenv("SDL_VIDEODRIVER");
    const std::string log = Tests::TextOf(output);
    EXPECT_EQ(Tests::LinesWith(log, "[error]"), std::vector<std::string>{}) << "every step found its control in time";
    auto warnings = Tests::LinesWith(log, "[warning]");
    // The framework's own, for the pawn a flight replaces before that pawn's late begin-play.
    std::erase_if(warnings, [](const std::string& line) {
        return line.find("Found a null ref for a scheduled late begin play") != std::string::npos;
    });
    EXPECT_EQ(warnings, std::vector<std::string>{});
    EXPECT_FALSE(Tests::LinesWith(log, "input: quit").empty()) << "the script did not reach its end";
    std::size_t from = 0;
    for (const std::string& text : mode.seen) {
        const auto at = log.find(text, from);
        EXPECT_NE(at, std::string::npos) << "not seen (in order): " << text;
        from = at == std::string::npos ? from : at;
    }

    const std::string analytics = Tests::TextOf(data.Path() / "analytics.jsonl");
    from = 0;
    for (const std::string& event : mode.reported) {
        const auto at = analytics.find("\"event\":\"" + event + "\"", from);
        EXPECT_NE(at, std::string::npos) << "not reported (in order): " << event;
        from = at == std::string::npos ? from : at;
    }

    bool ok = false;
    const Snapshot after = Read(ok);
    ASSERT_TRUE(ok) << "the run wrote no save";
    fmt::print("{}: before {}\n{}: after  {}\n", mode.name, before.Text(), mode.name, after.Text());
    mode.outcome(before, after);
    // A second run loads that save and writes it back unchanged in what the table compares.
    ASSERT_EQ(Tests::RunSkyvora(data.Path(), {.frames = 120, .extra = Clock}), 0);
    const Snapshot again = Read(ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(again, after);
}

// The road's first steps to the hangar, written once for the modes the hangar reaches: the first day's lesson
// takes the player to a route flight first, left at the gate.
const std::vector<std::string> ToTheHangar = {
    "input: click MainMenuManager/PrivacyPolicyState",
    "input: click MainMenuManager/TutorialSuggestionState",
    "input: click MainMenuManager/States/AircraftSelectorState",
    "input: click MainMenuManager/UnlockedAircraftDetailPanel/Panel/FlyButton",
    "input: click TransportBriefingPanel/Panel/Next Button",
    "input: click MainMenuManager/States/AircraftSelectorState"};

std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

/// What a landed flight with the airport's autopilot bought, after the lesson's flight left at the gate, leaves of
/// the player's cash and place, beyond the pay.
void ExpectLandedAtKefalonia(const Snapshot& before, const Snapshot& after) {
    EXPECT_EQ(after.city, "Kefalonia");
    EXPECT_EQ(after.map, before.map);
    EXPECT_TRUE(after.dayTime && after.day == before.day + 1) << "the calendar turns after each flight: two of them";
}

const Mode Modes[] = {
    {"weather",
     {"--scene", "TransporterGameMode", "--route", "zakynthos-kefalonia", "--weather", "Thunderstorm", "--time-of-day",
      "Night"},
     {"input: click TakeOffCheckList/Button", "input: TakeOffCheckList/Tasks/Throttle = \"FULL THROTTLE\" (shown)",
      "input: TakeOffCheckList/Button = \"\" (hidden)", "frames for TurbulenceWarning", "input: click PauseMenu/Button",
      "input: click PauseMenuPanel/Card/Resume", "input: console ForceEngineFail",
      "input: click FailurePanels/EngineFailPanel/Card/Close", "input: click AirportUi/Canvas/Standby/Exit Button/Exit",
      "Flaps Line/Value = \"OPERATIONAL\"", "input: click TransportBriefingPanel/Panel/Small Next Button"},
     [](const Snapshot& before, const Snapshot& after) {
         EXPECT_EQ(after.city, "Kefalonia");
         EXPECT_GT(after.cash, before.cash - 60) << "paid beyond the autopilot bought";
         EXPECT_GT(after.stars, before.stars);
         EXPECT_EQ(after.flights, before.flights + 1);
         EXPECT_TRUE(after.dayTime && after.day == before.day + 1) << "flown at night: the next morning";
         EXPECT_TRUE(after.failed) << "the engine waits for its repair";
     }},
    {"free-flight",
     {},
     Then(ToTheHangar,
          {"input: click MainMenuManager/UnlockedAircraftDetailPanel/Panel/GameModeSelectorPanel/FreeFlightButton",
           "input: Altimeter/AltitudeDisplay = \"", "input: click AirportUi/Canvas/Standby/Exit Button/Exit",
           "input: click FreeFlightBriefingPanel/Panel/Next Button"}),
     [](const Snapshot& before, const Snapshot& after) {
         ExpectLandedAtKefalonia(before, after);
         EXPECT_LT(after.cash, before.cash) << "the autopilot is bought; a free flight pays nothing";
         EXPECT_EQ(after.stars, before.stars);
         EXPECT_EQ(after.flights, before.flights);
     }},
    {"shooter",
     {},
     Then(ToTheHangar, {"input: click MainMenuManager/UnlockedAircraftDetailPanel/Panel/GameModeSelectorPanel/"
                        "ShooterButton",
                        "input: press ShooterCockpitLandscape/BulletButton",
                        "input: click TransportBriefingPanel/Panel/Small Next Button"}),
     [](const Snapshot& before, const Snapshot& after) {
         ExpectLandedAtKefalonia(before, after);
         EXPECT_GT(after.cash, before.cash);
         EXPECT_GT(after.stars, before.stars);
         // A new game's tank is full without a figure; the shooter writes the starter's full tank as one.
         EXPECT_TRUE(std::isinf(before.fuel));
         EXPECT_FLOAT_EQ(after.fuel, 197.6f) << "the shooter flies on a tank of its own";
     }},
    {"test-flight",
     {"--scene", "TestTicketFlight"},
     {"input: Altimeter/AltitudeDisplay = \"", "input: click AirportUi/Canvas/Standby/Exit Button/Exit",
      "input: click TransportBriefingPanel/Panel/Next Button"},
     [](const Snapshot& before, const Snapshot& after) { EXPECT_EQ(after, before); }},
    {"tutorial",
     {"--scene", "Tutorial"},
     {"input: click TutorialRunner/Canvas/StartedMovingPanel/Dismiss",
      "input: click TutorialRunner/Canvas/Flaps0Panel/Dismiss",
      "input: click TutorialRunner/Canvas/ReachAltitudePanel/Dismiss",
      "input: click TutorialRunner/Canvas/AutoLandingPanel/Dismiss",
      "input: click TutorialRunner/Canvas/FinisherPanel/Dismiss",
      "input: click AirportUi/Canvas/Standby/Exit Button/Exit",
      "input: click TransportBriefingPanel/Panel/Next Button"},
     [](const Snapshot& before, const Snapshot& after) { EXPECT_EQ(after, before); },
     {"TutorialTakeOffStepsCompleted", "TutorialFlyingStepsCompleted", "TutorialCompletedSuccessful"}},
    {"landing-challenge",
     {"--scene", "LandingChallenge"},
     {"input: Altimeter/AltitudeDisplay = \"", "input: click FailurePanels/FlapsFailPanel/Card/Close",
      "input: click AirportUi/Canvas/Standby/Exit Button/Exit",
      "input: click LandingChallengeBriefingPanel/Panel/Small Next Button"},
     [](const Snapshot& before, const Snapshot& after) {
         EXPECT_GT(after.cash, before.cash) << "paid from the landing's score";
     }},
};

INSTANTIATE_TEST_SUITE_P(EveryMode, FlightModesRoad, ::testing::ValuesIn(Modes),
                         [](const ::testing::TestParamInfo<Mode>& param) {
                             std::string name = param.param.name;
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
