/*
 * Starts the game as a process of its own, with a scene, a time of day, scripted input and console
 * cheats on the command line, and judges the run by what it leaves behind. Each test makes a
 * temporary data folder and hands its path to the process. Afterwards the exit status, the log
 * text and the save file are the evidence, as no object of the running game is in reach here. The
 * save is read after the process has ended, so it shows what got to the disk rather than what the
 * game held in memory.
 */
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/Tools/CurrencyType.h"
#include "tests/Game/SavedGame.h"
#include "tests/Support/GameProcess.h"
#include "tests/Support/TempDataFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace {

using Tests::ReadSave;

using Source::Tools::CurrencyType;

// Gives the whole log as one string. A log that cannot be opened gives an empty string, in which
// every search for a forbidden text finds nothing, so a check for absence says more next to one
// for a text that must be there.
std::string Log(const Tests::TempDataFolder& data) {
    std::ifstream in(data.Path() / "skyvora.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(StartScript, ANewGameFliesTheFirstRouteOfZakynthosAndTheLandingCheatPaysItOnce) {
    Tests::TempDataFolder data;
    // The landing cheat is given twice for the same moment, so the second one meets a flight that
    // has already ended. Paid twice, the cash would be 600 + 2 * 221 = 1042 instead of 821, and
    // two flights would be counted.
    ASSERT_EQ(Tests::RunSkyvora(
                  data.Path(), {.frames = 600,
                                .extra = {"--scene", "TransporterGameMode", "--console", "ForceLandAtTargetAirport@400",
                                          "--console", "ForceLandAtTargetAirport@400"}}),
              0);
    const std::string log = Log(data);
    EXPECT_NE(log.find("scene TransporterGameMode loaded"), std::string::npos);
    EXPECT_NE(log.find("Weather setting up"), std::string::npos);
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    auto saved = ReadSave();
    ASSERT_NE(saved, nullptr);
    // Zakynthos to Kefalonia pays 210 at the starter's bonus of 1.05, taken up, once; the landing bonus is 2 tokens.
    EXPECT_EQ(saved->GetCurrency(CurrencyType::Cash), 600 + 221);
    EXPECT_EQ(saved->GetCurrency(CurrencyType::Tokens), 50 + 2);
    EXPECT_EQ(saved->Stars(), 3);
    EXPECT_EQ(saved->SuccessfulFlights(), 1);
    EXPECT_EQ(saved->Day(), 1);
    // The flight left by day, so its end moves the calendar to the night of day 1 and not yet to
    // day 2.
    EXPECT_FALSE(saved->DayTime());
    EXPECT_EQ(saved->CurrentLocation(), "Kefalonia");
}

// Flown at night, the flight's end turns the calendar to the next day.
TEST(StartScript, ATimeOfDayGoesIntoTheFlightThroughTheSave) {
    Tests::TempDataFolder data;
    ASSERT_EQ(Tests::RunSkyvora(data.Path(), {.frames = 600,
                                              .extra = {"--scene", "TransporterGameMode", "--time-of-day", "Night",
                                                        "--console", "ForceLandAtTargetAirport@400"}}),
              0);
    auto saved = ReadSave();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->SuccessfulFlights(), 1);
    EXPECT_EQ(saved->Day(), 2);
    EXPECT_TRUE(saved->DayTime());
}

TEST(StartScript, AKillRightAfterTheBriefingKeepsThePayTheUpgradeAndTheFlightInTheSave) {
    Tests::TempDataFolder data;
    // The autopilot bought on the airport screen, the landing cheat, and the process killed the frame after the
    // briefing is on the screen: no scene change and no quit write the save after that.
    const auto script = data.Path() / "kill-after-briefing.txt";
    // The stream is a temporary that is destroyed at the end of this statement. That flushes and
    // closes the script before the process below opens it; a named stream would still hold the
    // text in its buffer.
    std::ofstream(script) << "0 wait AirportUi/Canvas/Upgrades Button\n"
                             "10 click AirportUi/Canvas/Upgrades Button\n"
                             "11 wait Cockpit Upgrades/Enhancement AUTOPILOT\n"
                             "20 click Cockpit Upgrades/Enhancement AUTOPILOT\n"
                             "30 click Cockpit Upgrades/Close Button\n"
                             "31 wait TransportBriefingPanel/Panel/Small Next Button\n"
                             "32 kill\n";
    EXPECT_EQ(Tests::RunSkyvora(data.Path(), {.frames = 900,
                                              .extra = {"--scene", "TransporterGameMode", "--input", script.string(),
                                                        "--console", "ForceLandAtTargetAirport@600"}}),
              -1)
        << "killed, not quit";
    const std::string log = Log(data);
    EXPECT_EQ(log.find("ran "), std::string::npos) << "the run did not reach its end";
    auto saved = ReadSave();
    ASSERT_NE(saved, nullptr);
    // 600 at the start, 60 for the autopilot, 221 for Zakynthos to Kefalonia.
    EXPECT_EQ(saved->GetCurrency(CurrencyType::Cash), 600 - 60 + 221);
    EXPECT_EQ(saved->GetCurrency(CurrencyType::Tokens), 50 + 2);
    EXPECT_EQ(saved->Stars(), 3);
    EXPECT_EQ(saved->SuccessfulFlights(), 1);
    EXPECT_EQ(saved->CurrentLocation(), "Kefalonia");
}

TEST(StartScript, AStartScriptNamingWhatTheGameDoesNotKnowEndsWithStatusTwo) {
    Tests::TempDataFolder data;
    // These runs are judged by their status alone: an unknown scene, an unknown cheat, a time of
    // day without a scene and an unknown route each have to end in 2, not in a run that quietly
    // ignores the argument.
    EXPECT_EQ(Tests::RunSkyvora(data.Path(), {.frames = 30, .extra = {"--scene", "Nowhere"}}), 2);
    EXPECT_EQ(Tests::RunSkyvora(data.Path(), {.frames = 30, .extra = {"--console", "NoSuchCheat@5"}}), 2);
    EXPECT_EQ(Tests::RunSkyvora(data.Path(), {.frames = 30, .extra = {"--time-of-day", "Night"}}), 2)
        << "a time of day needs a scene";
    EXPECT_EQ(Tests::RunSkyvora(data.Path(), {.frames = 200,
                                              .extra = {"--scene", "TransporterGameMode", "--route", "no-such-route"}}),
              2);
}

} // namespace
