// The week's grant points killed as a crash or a flat battery would stop the game: a season-pass claim, and the
// briefing of a flight that completes a daily task. Each is played from a returning player's save, killed once the
// log shows the grant, then started twice more on the same folder: the payment shows once, never lost, never twice.

#include "Engine/Data/Nbt/NbtCompound.h"
#include "Engine/Data/Nbt/NbtList.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Tools/CurrencyType.h"
#include "tests/Game/DailyTaskFixture.h"
#include "tests/Game/DemoScript.h"
#include "tests/Game/MenuScene.h"
#include "tests/Game/SavedGame.h"
#include "tests/Source/Season/SeasonFixtures.h"
#include "tests/Support/GameProcess.h"
#include "tests/Support/TempDataFolder.h"

#include <chrono>
#include <cstdlib>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Source::Tools::CurrencyType;
using Tests::TextOf;

constexpr const char* Clock = "2026-01-12T09:00";
constexpr const char* Claim = "MainMenuManager/SeasonPassState/Level1/FreeReward/";

/// The level-1 claims of the first season in `save`: F (free) and G (gold) claimed, - not.
std::string FirstLevelClaims(const Source::Saves::Data::SaveDataV4& save) {
    const auto seasons = save.SeasonPassData();
    const auto season = seasons ? seasons->Get<Engine::NbtCompound>("Season1") : nullptr;
    const auto levels = season ? season->Get<Engine::NbtList>("rewardData") : nullptr;
    if (!levels || levels->Count() == 0) {
        return "none";
    }
    const auto& first = *levels->Get<Engine::NbtCompound>(0);
    return fmt::format("{}{}", first.GetInt("isFreeRewardClaimed") == 1 ? "F" : "-",
                       first.GetInt("isGoldRewardClaimed") == 1 ? "G" : "-");
}

/// The three-flight task's stage in `save`, and "paid" once awarded.
std::string ThreeFlightTask(const Source::Saves::Data::SaveDataV4& save) {
    const auto tasks = save.DailyTaskData();
    const auto statuses = tasks ? tasks->Get<Engine::NbtCompound>("taskData") : nullptr;
    const auto status = statuses ? statuses->Get<Engine::NbtCompound>("TASK THREE IN A ROW") : nullptr;
    return status ? fmt::format("stage {}{}", status->GetInt("currentStage"),
                                status->GetInt("wasAwarded") == 1 ? " paid" : "")
                  : "none";
}

/// One grant point: the save it starts from, the run killed on it and the runs after.
struct GrantKill {
    const char* name;
    std::function<void(Tests::MenuScene&)> returning; ///< added to the returning player's save
    std::vector<std::string> start;                   ///< the killed run's options
    std::string script; ///< its input, which kills it soon after the grant: no later save may stand in for it
    std::string after;  ///< the log line of the grant's frame
    std::string line;   ///< the line after it that the kill waits for
    std::vector<std::string> again; ///< each later start's options
    std::string againScript;
    std::vector<std::string> shown; ///< lines each later start logs: the grant shown as made
    /// What the save holds of the payment, as one line.
    std::function<std::string(const Source::Saves::Data::SaveDataV4&)> payment;
    std::string paid; ///< that line once paid
};

std::string Payment(const GrantKill& row) {
    const auto save = Tests::ReadSave();
    return save ? row.payment(*save) : "no save";
}

std::vector<GrantKill> GrantKills() {
    const std::string seasonButton = "MainMenuManager/Footer/SeasonPassButton";
    const std::string openSeason = "1 wait " + seasonButton + "\n20 click " + seasonButton + "\n21 wait " +
                                   "MainMenuManager/SeasonPassState/Level1\n";
    return {
        {.name = "a season-pass claim",
         .returning =
             [](Tests::MenuScene& menu) { menu.Mode().GetEconomyHandler().SetResource(500, CurrencyType::Cash); },
         .start = {"--clock", Clock},
         .script = "10 console SeasonPoints=20\n" + openSeason + "40 wait " + Claim + "ClaimButton\n60 click " + Claim +
                   "ClaimButton\n200 kill\n",
         .after = std::string("input: click ") + Claim + "ClaimButton",
         .line = "Saved the game to",
         .again = {"--clock", Clock},
         .againScript = openSeason + "40 print " + Claim + "ClaimButton\n41 print " + Claim + "CheckMark\n42 print " +
                        seasonButton + "/SeasonRewardNotification\n50 quit\n",
         .shown = {std::string("input: ") + Claim + "ClaimButton = \"CLAIM\" (hidden)",
                   std::string("input: ") + Claim + "CheckMark = \"\" (shown)",
                   "input: " + seasonButton + "/SeasonRewardNotification = \"\" (hidden)"},
         .payment =
             [](const Source::Saves::Data::SaveDataV4& save) {
                 return fmt::format("cash {} | level 1 {}", save.GetCurrency(CurrencyType::Cash),
                                    FirstLevelClaims(save));
             },
         .paid = "cash 1500 | level 1 F-"},
        {.name = "a briefing with a completed task",
         // One task on the board, two of its three flights flown.
         .returning = [](Tests::MenuScene& menu) { Tests::OneTaskOnTheBoard(menu, "TASK THREE IN A ROW", 2); },
         .start = {"--seed", "7", "--clock", Clock, "--scene", "TransporterGameMode"},
         .script = Tests::DemoFlight() + "6600 kill\n",
         .after = "Results is True",
         .line = "Saved the game to",
         .again = {"--seed", "7", "--clock", Clock, "--scene", "TransporterGameMode"},
         // The review prompt may come again: the kill fell before its answer was saved.
         .againScript =
             Tests::DemoFlight({"InAppReviewer"}) + "6520 print TransportBriefingPanel/Task Completed\n6530 quit\n",
         .shown = {"input: TransportBriefingPanel/Task Completed = \"\" (hidden)"},
         .payment =
             [](const Source::Saves::Data::SaveDataV4& save) {
                 return fmt::format("season points {} | tasks done {} | {}", save.GetCurrency(CurrencyType::Seasonal),
                                    save.CompletedDailyTasks(), ThreeFlightTask(save));
             },
         .paid = "season points 80 | tasks done 1 | stage 3 paid"},
    };
}

// Each grant killed just after it was made: the next start shows it made and its payment on disk, once; the start
// after that neither pays it again nor loses it.
TEST(WeekKills, EachGrantKilledJustAfterItIsPaidOnce) {
    ::setenv("TZ", "UTC", 1);
    for (const GrantKill& row : GrantKills()) {
        SCOPED_TRACE(row.name);
        Tests::TempDataFolder data;
        {
            Tests::FrozenClock clock(Tests::Local(2026, 1, 12, 9));
            Tests::SaveAReturningPlayer(row.returning);
        }
        // Ads and their loads end at once, as in the week, so that each start plays the same frames.
        std::ofstream(data / "standins.json") << R"({"adLoadSeconds": 0, "adWatchSeconds": 0})";
        std::ofstream(data / "killed.txt") << row.script;
        auto start = row.start;
        start.insert(start.end(), {"--input", (data / "killed.txt").string()});
        const pid_t game =
            Tests::StartSkyvora(data.Path(), {.frames = 20000, .extra = start, .output = data / "killed.log"});
        ASSERT_GT(game, 0);
        ASSERT_TRUE(Tests::KillSkyvoraAtLogLine(game, data.Path(), row.line, std::chrono::seconds(240), row.after))
            << TextOf(data / "skyvora.log");
        EXPECT_EQ(Payment(row), row.paid) << "killed";

        std::ofstream(data / "again.txt") << row.againScript;
        auto again = row.again;
        again.insert(again.end(), {"--input", (data / "again.txt").string()});
        for (const char* run : {"again", "twice"}) {
            SCOPED_TRACE(run);
            const auto output = data / (std::string(run) + ".log");
            std::filesystem::remove(data / "skyvora.log");
            ASSERT_EQ(Tests::RunSkyvora(data.Path(), {.frames = 12000, .extra = again, .output = output}), 0)
                << TextOf(output);
            const std::string log = TextOf(data / "skyvora.log");
            for (const std::string& line : row.shown) {
                EXPECT_NE(log.find(line), std::string::npos)
                    << line << " in\n"
                    << fmt::format("{}", fmt::join(Tests::LinesWith(log, "input:"), "\n"));
            }
            EXPECT_EQ(Payment(row), row.paid);
        }
    }
}

} // namespace
