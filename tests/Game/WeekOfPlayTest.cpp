// A week of play from an empty data folder: scripts/demo-week.txt played day by day by the game itself (offscreen,
// software drawing, a screenshot per beat in artefacts/Week-*.png), each day a new start of the game on the same
// data folder at that day's morning. What the player saw is read from the log, and after each day a short second
// run reads the save back. At three grant points a copy of the folder is killed and started again: each payment
// shows once.

#include "Engine/Core/DateTime.h"
#include "Engine/Data/Nbt/NbtCompound.h"
#include "Engine/Data/Nbt/NbtList.h"
#include "Engine/Device/DataFolder.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Tools/CurrencyType.h"
#include "tests/Game/DemoScript.h"
#include "tests/Game/SavedGame.h"
#include "tests/Support/GameProcess.h"
#include "tests/Support/TempDataFolder.h"
#include "tests/Support/TempDir.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

using Source::Tools::CurrencyType;
using Tests::TextOf;

constexpr const char* Morning = "2026-01-12T09:00";

/// Plays `script` on `data` from the first morning, drawn offscreen or headless, its output in `output`; started
/// and not waited for.
pid_t StartWeek(const std::filesystem::path& data, const std::filesystem::path& script, bool drawn,
                const std::filesystem::path& output) {
    // Ads and their loads end at once, so each beat falls on the same frame run after run.
    std::ofstream(data / "standins.json") << R"({"adLoadSeconds": 0, "adWatchSeconds": 0})";
    return Tests::StartSkyvora(data,
                               {.extra = {drawn ? "--offscreen" : "--headless", "--frames", "40000", "--seed", "7",
                                          "--clock", Morning, "--data-dir", data.string(), "--input", script.string()},
                                .output = output,
                                .onlyExtra = true});
}

/// What a day leaves in the save, compared whole.
struct Week {
    std::int32_t cash = 0;
    std::int32_t tokens = 0;
    std::int32_t seasonPoints = 0;
    std::int32_t stars = 0;
    std::int32_t questsCompleted = 0;
    std::int32_t questsClaimed = 0;
    std::map<std::string, std::string> tasks; ///< tag: stage, and "paid" once awarded
    std::int32_t tasksCompleted = 0;
    bool giftOpened = false;
    std::string giftCity;
    std::string city;
    std::vector<std::string> seasonClaims; ///< season: F (free) and G (gold) per level
    std::string goldPassUntil;             ///< the day the season's gold pass ends, none without one
    std::vector<std::string> tutorials;
    std::int32_t orvoLevel = 0; ///< the starter aircraft's
    std::int32_t orvoParts = 0;
    std::string colour;
    std::map<std::string, std::string> settings;

    bool operator==(const Week&) const = default;
    std::string Text() const {
        std::vector<std::string> taskText;
        for (const auto& [tag, status] : tasks) {
            taskText.push_back(tag + " " + status);
        }
        std::vector<std::string> settingText;
        for (const auto& [tag, value] : settings) {
            settingText.push_back(tag + "=" + value);
        }
        return fmt::format(
            "cash {} | tokens {} | season points {} | stars {} | quests {}/{} | tasks [{}] done {} | gift {} at {} | "
            "city {} | season claims [{}] | gold pass {} | tutorials [{}] | Orvo S2 level {} with {} parts | "
            "colour {} | settings [{}]",
            cash, tokens, seasonPoints, stars, questsClaimed, questsCompleted, fmt::join(taskText, ", "),
            tasksCompleted, giftOpened ? "opened" : "closed", giftCity, city, fmt::join(seasonClaims, ", "),
            goldPassUntil.empty() ? "none" : "until " + goldPassUntil, fmt::join(tutorials, ","), orvoLevel, orvoParts,
            colour, fmt::join(settingText, " "));
    }
};

/// The save in the engine's data folder; none when there is no save to read.
std::optional<Week> ReadWeek() {
    const auto save = Tests::ReadSave();
    if (!save) {
        return std::nullopt;
    }
    Week week;
    week.cash = save->GetCurrency(CurrencyType::Cash);
    week.tokens = save->GetCurrency(CurrencyType::Tokens);
    week.seasonPoints = save->GetCurrency(CurrencyType::Seasonal);
    week.stars = save->Stars();
    if (const auto quests = save->QuestsData()) {
        if (const auto lines = quests->Get<Engine::NbtCompound>("questCollections"); lines && lines->Count() > 0) {
            const auto& line = lines->Children().front()->As<Engine::NbtCompound>();
            week.questsCompleted = line.GetInt("completedQuests");
            week.questsClaimed = line.GetInt("claimedQuests");
        }
    }
    if (const auto tasks = save->DailyTaskData()) {
        if (const auto statuses = tasks->Get<Engine::NbtCompound>("taskData")) {
            for (const Engine::NbtChild& child : statuses->Children()) {
                const auto& status = child->As<Engine::NbtCompound>();
                week.tasks[std::string(status.Name())] =
                    std::to_string(status.GetInt("currentStage")) + (status.GetInt("wasAwarded") == 1 ? " paid" : "");
            }
        }
    }
    week.tasksCompleted = save->CompletedDailyTasks();
    const auto opened = save->GiftOpened();
    week.giftOpened = opened && !opened->empty() && opened->front();
    const auto cities = save->LocationsDailyMissions();
    week.giftCity = cities && !cities->empty() ? cities->front() : "";
    week.city = save->CurrentLocation().value_or("");
    if (const auto seasons = save->SeasonPassData()) {
        for (const Engine::NbtChild& child : seasons->Children()) {
            const auto* season = dynamic_cast<const Engine::NbtCompound*>(child.get());
            const auto levels = season ? season->Get<Engine::NbtList>("rewardData") : nullptr;
            if (!levels) {
                continue;
            }
            std::string claims = std::string(season->Name()) + " ";
            for (const Engine::NbtChild& level : levels->Elements()) {
                const auto& status = level->As<Engine::NbtCompound>();
                claims += status.GetInt("isFreeRewardClaimed") == 1 ? "F" : "-";
                claims += status.GetInt("isGoldRewardClaimed") == 1 ? "G" : "-";
                claims += ' ';
            }
            week.seasonClaims.push_back(claims.substr(0, claims.size() - 1));
            const auto pass = season->Get<Engine::NbtCompound>("goldPass");
            if (const std::int64_t until = pass ? pass->GetLong("goldPassEndDate", 0) : 0; until != 0) {
                const auto date = Engine::DateTime::FromBinary(until);
                week.goldPassUntil = fmt::format("{}-{:02}-{:02}", date.Year(), date.Month(), date.Day());
            }
        }
    }
    week.tutorials = save->CompletedTutorials();
    if (const auto orvo = save->AircraftSaves().Find(1)) {
        week.orvoLevel = orvo->currentLevel;
        week.orvoParts = orvo->ownedParts;
    }
    week.colour = save->AirlineIconColor().value_or("");
    if (const auto settings = save->SettingsData()) {
        for (const Engine::NbtChild& child : settings->Children()) {
            const std::string tag(child->Name());
            if (child->Type() == Engine::NbtTagType::Int) {
                week.settings[tag] = std::to_string(settings->GetInt(tag));
            } else if (child->Type() == Engine::NbtTagType::String) {
                week.settings[tag] = settings->GetString(tag).value_or("");
            }
        }
    }
    return week;
}

/// A short second run on `data`, `tag` naming its output, then its save.
std::optional<Week> ReadBack(const std::filesystem::path& data, const std::string& tag) {
    const auto output = data / ("back-" + tag + ".log");
    EXPECT_EQ(Tests::RunSkyvora(data, {.frames = 90, .extra = {"--clock", Morning}, .output = output}), 0)
        << TextOf(output);
    return ReadWeek();
}

/// The started `game` on `data` waited for, and a copy of its folder taken at each pause of the script, once the
/// save the pause writes is in the log: `copies` holds them in order. The game's exit code.
int WaitCopyingAtPauses(pid_t game, const std::filesystem::path& data, std::vector<std::filesystem::path>& copies) {
    int status = 0;
    std::size_t from = 0;
    for (;;) {
        const std::string log = TextOf(data / "skyvora.log");
        const auto pause = log.find("input: pause", from);
        const auto saved = pause == std::string::npos ? pause : log.find("Saved the game", pause);
        if (saved != std::string::npos) {
            const auto copy = data / ("day-" + std::to_string(copies.size() + 1));
            std::filesystem::create_directories(copy);
            // The save is whole once logged; a file the pause is still replacing beside it is passed by.
            for (const auto& file : std::filesystem::directory_iterator(data)) {
                if (file.is_regular_file() && file.path().extension() != ".log" && file.path().extension() != ".tmp") {
                    std::error_code gone;
                    std::filesystem::copy_file(file.path(), copy / file.path().filename(), gone);
                }
            }
            copies.push_back(copy);
            from = saved;
            continue;
        }
        if (waitpid(game, &status, WNOHANG) == game) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

/// The save of each day's copy, read back by a short run on it later that day: on another day the board would draw
/// a new set and the gift move on. The runs go side by side.
std::vector<Week> ReadBackEach(const std::vector<std::filesystem::path>& copies) {
    std::vector<pid_t> runs;
    for (std::size_t day = 0; day < copies.size(); ++day) {
        runs.push_back(
            Tests::StartSkyvora(copies[day], {.frames = 90,
                                              .extra = {"--clock", fmt::format("2026-01-{:02}T12:00", 12 + day)},
                                              .output = copies[day] / "back-day.log"}));
    }
    std::vector<Week> weeks;
    const auto current = Engine::DataFolder::Path();
    for (std::size_t day = 0; day < copies.size(); ++day) {
        EXPECT_EQ(Tests::WaitForSkyvora(runs[day]), 0) << TextOf(copies[day] / "back-day.log");
        Engine::DataFolder::Set(copies[day]);
        if (const auto week = ReadWeek()) {
            weeks.push_back(*week);
        } else {
            ADD_FAILURE() << "no save in " << copies[day];
        }
    }
    Engine::DataFolder::Set(current);
    return weeks;
}

/// The values the script printed for `path`, in order, without the source mark.
std::vector<std::string> Printed(const std::string& log, const std::string& path) {
    std::vector<std::string> values;
    const std::string start = "input: " + path + " = ";
    for (const std::string& line : Tests::LinesWith(log, start)) {
        auto value = line.substr(line.find(start) + start.size());
        values.push_back(value.substr(0, value.rfind(" (")));
    }
    return values;
}

/// Log lines at warning level or above but for those the game writes on purpose: the framework's for a scene
/// change, and the ads manager's for the next ad asked for while one loads.
std::vector<std::string> Troubles(const std::string& log) {
    static const std::vector<std::string> allowed = {
        "Found a null ref for a scheduled late begin play",
        "Attempt to load a new ad while a request is already processing.",
    };
    auto lines = Tests::LinesWith(log, "[error]");
    for (std::string& line : Tests::LinesWith(log, "[warning]")) {
        if (std::none_of(allowed.begin(), allowed.end(),
                         [&](const std::string& text) { return line.find(text) != std::string::npos; })) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

/// What a kill left: the save after one more start, and after a second one.
struct AfterKill {
    std::optional<Week> again;
    std::optional<Week> twice;
    std::string log; ///< the killed run's own
};

/// `script` up to its first print of `path`, then held there by a wait that is never met: a kill that watches the
/// log for that print lands on its beat however late it comes, not some frames further on.
std::filesystem::path HeldAtFirstPrint(const std::filesystem::path& script, const std::string& path,
                                       const std::filesystem::path& folder) {
    std::ifstream in(script);
    const std::filesystem::path held = folder / "held.txt";
    std::ofstream out(held);
    for (std::string line; std::getline(in, line);) {
        out << line << '\n';
        if (line.ends_with(" print " + path)) {
            out << std::stoi(line) + 1 << " wait NeverShown\n";
            return held;
        }
    }
    ADD_FAILURE() << "no print of " << path << " in " << script;
    return held;
}

/// `script` played headless on a fresh folder, held at its first print of `path` and killed as soon as the log
/// shows it as `shown`; then the folder started twice more, as a player would.
AfterKill KilledAt(const std::filesystem::path& script, const std::string& path, const std::string& shown) {
    Tests::TempDir copy;
    AfterKill after;
    const pid_t game = StartWeek(copy.Path(), HeldAtFirstPrint(script, path, copy.Path()), false, copy / "killed.log");
    EXPECT_GT(game, 0);
    const std::string line = "input: " + path + " = " + shown;
    EXPECT_TRUE(Tests::KillSkyvoraAtLogLine(game, copy.Path(), line, std::chrono::seconds(600)))
        << "no " << line << ": " << TextOf(copy / "killed.log");
    after.log = TextOf(copy / "skyvora.log");
    const auto current = Engine::DataFolder::Path();
    Engine::DataFolder::Set(copy.Path());
    after.again = ReadBack(copy.Path(), "again");
    after.twice = ReadBack(copy.Path(), "twice");
    Engine::DataFolder::Set(current);
    return after;
}

std::int32_t Amount(const std::string& printed) {
    return std::stoi(printed.substr(printed.find_first_of("0123456789")));
}

// The first days as a player meets them: each beat shows what it should, and the save holds what they paid.
TEST(WeekOfPlay, TheFirstDaysShowEachBeatAndTheSaveHoldsWhatTheyPaid) {
    ::setenv("TZ", "UTC", 1);
    Tests::TempDataFolder data;
    const auto script = Tests::DemoScriptInto("week", data.Path(), "Week");
    // Drawn through Mesa, whose driver leaks at exit: those leaks are not ours.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1", 1);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const auto output = data / "week.log";
    const pid_t game = StartWeek(data.Path(), script, true, output);
    ASSERT_GT(game, 0);
    std::vector<std::filesystem::path> days;
    ASSERT_EQ(WaitCopyingAtPauses(game, data.Path(), days), 0) << TextOf(output);
    ::unsetenv("SDL_VIDEODRIVER");
    const std::string log = TextOf(output);
    EXPECT_EQ(Troubles(log), std::vector<std::string>{});
    EXPECT_FALSE(Tests::LinesWith(log, "input: quit").empty()) << "the script did not reach its end";

    // Day 1: the route lesson, the Kefalonia quest met and claimed, the gift paid into the counter, the night flight
    // home.
    EXPECT_EQ(Printed(log, "SelectRouteTutorial/Step0/HintText"),
              std::vector<std::string>{"\"TAP THE ROUTE TO KEFALONIA.\" (shown)"});
    const auto quests = Printed(log, "MainMenuManager/FlightPlanSelectorState/QuestPanel");
    ASSERT_EQ(quests.size(), 7u);
    EXPECT_EQ(quests[0], "\"HOLD 2000 CASH\" (shown)") << "the first quest claimed";
    const auto cash = Printed(log, "MainMenuManager/Header/CashUpdater/AmountText");
    ASSERT_EQ(cash.size(), 11u);
    const auto gift = Printed(log, "GiftBoxPanel/Panel/RewardText");
    ASSERT_EQ(gift.size(), 3u);
    EXPECT_EQ(gift[0], gift[1]) << "shown with the tap that paid it";
    const std::int32_t giftCash = Amount(gift[1]);
    EXPECT_GE(giftCash, 100);
    EXPECT_LE(giftCash, 300);
    EXPECT_EQ(Printed(log, "MainMenuManager/Header/ActiveMapDetailsUi/ActiveCityName"),
              (std::vector<std::string>{"\"Kefalonia\" (shown)", "\"Zakynthos\" (shown)", "\"Kefalonia\" (shown)",
                                        "\"Zakynthos\" (shown)", "\"Kalamata\" (shown)", "\"Zakynthos\" (shown)",
                                        "\"Kefalonia\" (shown)", "\"Zakynthos\" (shown)", "\"Kefalonia\" (shown)"}));
    const std::string reminders = TextOf(data / "notifications.json");
    EXPECT_NE(reminders.find("\"channel\": \"reminders\""), std::string::npos) << reminders;
    EXPECT_NE(reminders.find("\"status\": \"Scheduled\""), std::string::npos) << reminders;

    // Day 2: the badge of the new set, gone once the board shows; the reshuffled row changed alone; over 2,000 cash
    // the cash quest claimed and the timed quest announced; its wait cut short, claimed with the Moxa Twin's parts.
    EXPECT_EQ(Printed(log, "MainMenuManager/Footer/DailyTaskButton/DailyTaskNotification"),
              (std::vector<std::string>{"\"\" (shown)", "\"\" (hidden)"}));
    EXPECT_EQ(Printed(log, "AdStandIn/Card"),
              std::vector<std::string>{"\"Rewarded ad: ShuffleSingleDailyTask\" (shown)"});
    // A print of the board's three rows: the first one, or with `fromEnd` that many before the last.
    const auto rows = [&](std::optional<std::size_t> fromEnd) {
        std::vector<std::string> set;
        for (const char* row : {"Task1", "Task2", "Task3"}) {
            const auto printed =
                Printed(log, std::string("MainMenuManager/DailyTaskPanel/Panel/TaskRoot/") + row + "/Description");
            const std::size_t at = fromEnd ? printed.size() - 1 - *fromEnd : 0;
            set.push_back(at < printed.size() ? printed[at] : "");
        }
        return set;
    };
    const auto third = Printed(log, "MainMenuManager/DailyTaskPanel/Panel/TaskRoot/Task3/Description");
    ASSERT_EQ(third.size(), 5u);
    EXPECT_NE(third[0], third[1]) << "the ad's reshuffle";
    // The same seed and script draw the same set in every run.
    EXPECT_EQ(
        rows(std::nullopt),
        (std::vector<std::string>{"\"FLY A ROUTE WITHOUT USING THE FLAPS\" (shown)", "\"FLY A ROUTE IN A JET\" (shown)",
                                  "\"LAND AT YOUR DESTINATION WITH NOTHING BROKEN\" (shown)"}));
    EXPECT_EQ(quests[1], "\"HOLD 2000 CASH\" (shown)");
    EXPECT_EQ(quests[2], "\"WAIT FOR YOUR MOXA TWIN PARTS\" (shown)");
    EXPECT_EQ(quests[3], "\"WAIT FOR YOUR MOXA TWIN PARTS\" (shown)") << "half a minute before it is met";
    EXPECT_EQ(Printed(log, "MainMenuManager/TimedQuestStartedPanel"),
              std::vector<std::string>{"\"NEW TIMED QUEST\" (shown)"});
    EXPECT_EQ(Printed(log, "MainMenuManager/QuestCompletedPanel/Panel/QuestDescription"),
              std::vector<std::string>{"\"WAIT FOR YOUR MOXA TWIN PARTS\" (shown)"});
    EXPECT_EQ(Printed(log, "MainMenuManager/MapCrateDrawManager/NumberOfPartsWonText"),
              std::vector<std::string>{"\"+35\" (shown)"});
    EXPECT_EQ(quests[4], "\"FLY TO CORFU\" (shown)");

    // Day 3: the whole set renewed for the 60 tokens, and the season pass's first two free levels claimed.
    EXPECT_NE(rows(2), rows(1));
    const auto tokens = Printed(log, "MainMenuManager/Header/TokensUpdater/AmountText");
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[1], "\"0\" (shown)") << "the price paid";
    EXPECT_EQ(Printed(log, "MainMenuManager/SeasonPassState/Level1/FreeReward/CheckMark"),
              std::vector<std::string>{"\"\" (shown)"});
    EXPECT_EQ(Printed(log, "MainMenuManager/SeasonPassState/Level2/FreeReward/CheckMark"),
              std::vector<std::string>{"\"\" (shown)"});
    EXPECT_EQ(Amount(cash[6]), Amount(cash[5]) + 1000) << "the first level's cash";
    // The day's parts pack for the Orvo S2 bought with the week's cash: twelve parts for 900.
    EXPECT_EQ(Printed(log, "MainMenuManager/AircraftPartsRewardingPanel/NumberOfPartsWonText"),
              std::vector<std::string>{"\"+12\" (shown)"});
    EXPECT_EQ(Amount(cash[7]), Amount(cash[6]) - 900);

    // Day 4: the music off, the map in German, then in English again.
    EXPECT_EQ(Printed(log, "MainMenuManager/OptionsState/Panel/MusicButton/RedCross"),
              std::vector<std::string>{"\"\" (shown)"});
    EXPECT_EQ(quests[5], "\"FLIEG NACH KORFU\" (shown)");
    EXPECT_EQ(quests[6], "\"FLY TO CORFU\" (shown)");
    // The flight to Kalamata flown for real: its stars open the route to Corfu, and Kalamata holds the day's gift.
    // At Kefalonia the unlock lesson then runs to the Moxa Twin unlocked.
    EXPECT_EQ(Printed(log, "MainMenuManager/RouteUnlockedPanel"),
              (std::vector<std::string>{"\"NEW ROUTES UNLOCKED\" (shown)", "\"NEW ROUTES UNLOCKED\" (hidden)"}));
    const auto stars = Printed(log, "MainMenuManager/Header/Profile/TotalStarsRating/NumStarsLabel");
    ASSERT_EQ(stars.size(), 2u);
    EXPECT_GE(Amount(stars[0]), 5) << "the route to Corfu asks for 5";
    EXPECT_GE(Amount(gift[2]), 100);
    EXPECT_EQ(Printed(log, "UnlockPlanesTutorial/Step0/HintText"),
              std::vector<std::string>{"\"YOUR MOXA TWIN PARTS ARE IN. TAP THE ROUTE TO CORFU.\" (shown)"});
    EXPECT_EQ(Printed(log, "MainMenuManager/UnlockedPresentationPanel/Panel/AircraftName"),
              std::vector<std::string>{"\"Moxa Twin\" (shown)"});
    EXPECT_EQ(Printed(log, "MainMenuManager/States/AircraftSelectorState/AircraftScroll/Viewport/Content/Aircraft:4/"
                           "UnlockedState"),
              std::vector<std::string>{"\"\" (shown)"});
    // The day's pack for the Orvo S2 is the medium one again: its parts reach the next level's.
    EXPECT_EQ(Printed(log, "MainMenuManager/AircraftPartsRewardingPanel/ReadyToUpgradedText"),
              std::vector<std::string>{"\"READY TO UPGRADE\" (shown)"});

    // Day 5: home at Zakynthos with the parts, the upgrade lesson from its route to the upgrade, paid in cash, whose
    // figures the popup shows with the lesson gone; the hangar shows the new level and what is left of the parts.
    EXPECT_EQ(Printed(log, "UpgradePlanesTutorial/Step0/HintText"),
              std::vector<std::string>{"\"TAP THE ROUTE TO ATHENS.\" (shown)"});
    EXPECT_EQ(Printed(log, "UpgradePlanesTutorial/Step3/HintText"),
              std::vector<std::string>{
                  "\"UPGRADE THE ORVO S2 TO EARN MORE PER FLIGHT. SHORT OF CASH? TAP ANYWHERE.\" (shown)"});
    const std::string detail = "MainMenuManager/UnlockedAircraftDetailPanel/Panel/";
    EXPECT_EQ(Printed(log, detail + "AircraftCurrentLevelText"),
              (std::vector<std::string>{"\"1\" (shown)", "\"2\" (shown)"}));
    EXPECT_EQ(Printed(log, detail + "ProgressRoot/UpgradeRequirementsLabel/CollectedPartText"),
              (std::vector<std::string>{"\"24\" (shown)", "\"4\" (shown)"}));
    EXPECT_EQ(Printed(log, detail + "UpgradeButton/UpgradeCost"), std::vector<std::string>{"\"500\" (shown)"});
    EXPECT_EQ(Amount(cash[9]), Amount(cash[8]) - 500) << "the upgrade paid";
    const std::string stats = "MainMenuManager/AircraftUpgradedStatsPanel/Panel/";
    EXPECT_EQ(Printed(log, stats + "AircraftName"), std::vector<std::string>{"\"Orvo S2\" (shown)"});
    EXPECT_EQ(Printed(log, stats + "CollectionPower/Before"), std::vector<std::string>{"\"12\" (shown)"});
    EXPECT_EQ(Printed(log, stats + "CollectionPower/After"), std::vector<std::string>{"\"16\" (shown)"});
    EXPECT_EQ(Printed(log, "UpgradePlanesTutorial/Background"), std::vector<std::string>{"\"\" (hidden)"});

    // Then the gold pass bought in the shop from the season screen's button: owned, active on the season screen it
    // goes back to, and a gold reward claimed there.
    EXPECT_EQ(Printed(log, "MainMenuManager/ShopState/Segment:SeasonPass/Product:skyvora.season.goldpass/Owned"),
              std::vector<std::string>{"\"OWNED\" (shown)"});
    EXPECT_EQ(Printed(log, "MainMenuManager/SeasonPassState/GoldenPassActivate"),
              (std::vector<std::string>{"\"GET GOLD PASS\" (shown)", "\"GET GOLD PASS\" (hidden)"}));
    EXPECT_EQ(Printed(log, "MainMenuManager/SeasonPassState/GoldenPassActivated"),
              std::vector<std::string>{"\"GOLD PASS ACTIVE\" (shown)"});
    EXPECT_EQ(Printed(log, "MainMenuManager/SeasonPassState/Level2/GoldenReward/CheckMark"),
              std::vector<std::string>{"\"\" (shown)"});

    // Day 6: the season ended early, its rewards left paid with their popup, the next one a day away. Day 7: it runs,
    // with a fresh track.
    EXPECT_EQ(Printed(log, "UnclaimedSeasonRewardingPanel/Subtitle"),
              std::vector<std::string>{"\"REWARDS LEFT FROM THE LAST SEASON\" (shown)"});
    const auto next = Printed(log, "MainMenuManager/Footer/NextSeasonText");
    ASSERT_EQ(next.size(), 4u);
    EXPECT_EQ(next[0], "\"\" (hidden)");
    EXPECT_EQ(next[1], "\"23h \" (shown)");
    EXPECT_TRUE(next[2].ends_with("s \" (shown)")) << next[2] << ": seconds to go on the seventh morning";
    EXPECT_EQ(next[3], "\"\" (hidden)");
    const auto timer = Printed(log, "MainMenuManager/SeasonPassState/TimerText");
    ASSERT_EQ(timer.size(), 2u);
    EXPECT_TRUE(timer[1].starts_with("\"27d 23h")) << timer[1];
    EXPECT_EQ(Printed(log, "MainMenuManager/SeasonPassState/Level1/FreeReward/Lock"),
              std::vector<std::string>{"\"LOCKED\" (shown)"});

    // The save at each day's end, read back by a second short run.
    const auto week = ReadBackEach(days);
    ASSERT_EQ(week.size(), 7u);
    for (std::size_t day = 0; day < week.size(); ++day) {
        fmt::print("after day {} | {}\n", day + 1, week[day].Text());
    }
    EXPECT_EQ(week[0].cash, Amount(cash[2]));
    EXPECT_EQ(week[0].questsClaimed, 1);
    EXPECT_TRUE(week[0].giftOpened);
    EXPECT_EQ(week[0].giftCity, "Kefalonia");
    EXPECT_EQ(week[0].city, "Zakynthos");
    EXPECT_EQ(week[0].tutorials, std::vector<std::string>{"SelectRoute"});
    EXPECT_EQ(week[0].settings.at("IsPrivacyPolicyAccepted"), "1");

    EXPECT_EQ(week[1].cash, Amount(cash[5]));
    EXPECT_EQ(week[1].tokens, Amount(tokens[0]));
    EXPECT_EQ(week[1].questsCompleted, 3);
    EXPECT_EQ(week[1].questsClaimed, 3);
    EXPECT_EQ(week[1].city, "Zakynthos");
    EXPECT_EQ(week[1].tasks,
              (std::map<std::string, std::string>{{"TASK JET", "0"}, {"TASK NO FLAPS", "0"}, {"TASK NO FLIP", "0"}}))
        << "the board's set with the reshuffled row";
    EXPECT_EQ(week[1].seasonPoints, 0) << "flights put down by the console complete no task";

    EXPECT_EQ(week[2].cash, Amount(cash[7]));
    EXPECT_EQ(week[2].tokens, 5) << "60 set, 60 paid, 5 claimed";
    EXPECT_EQ(week[2].seasonPoints, 40);
    ASSERT_FALSE(week[2].seasonClaims.empty());
    EXPECT_EQ(week[2].seasonClaims.front().substr(0, 14), "Season1 F- F- ");
    EXPECT_EQ(week[2].tasks, (std::map<std::string, std::string>{
                                 {"TASK MANUAL LANDING", "0"}, {"TASK NO FLIP", "0"}, {"TASK THREE IN A ROW", "0"}}))
        << "the set bought with tokens";
    EXPECT_EQ(week[2].questsClaimed, 3);
    EXPECT_EQ(week[2].orvoParts, 12);
    EXPECT_EQ(week[3].settings.at("IsMusicOn"), "0");
    EXPECT_EQ(week[3].colour, "#E53935") << "the profile's red";
    EXPECT_EQ(week[3].stars, Amount(stars[1]));
    EXPECT_EQ(week[3].tutorials, (std::vector<std::string>{"SelectRoute", "UnlockPlanes"}));
    EXPECT_EQ(week[3].orvoLevel, 1);
    EXPECT_EQ(week[3].orvoParts, 24);
    EXPECT_EQ(week[3].city, "Kefalonia");
    EXPECT_TRUE(week[3].giftOpened);
    EXPECT_EQ(week[3].giftCity, "Kalamata");
    EXPECT_EQ(week[3].goldPassUntil, "");
    EXPECT_EQ(week[4].goldPassUntil, "2026-02-02") << "to the season's end";
    ASSERT_FALSE(week[4].seasonClaims.empty());
    EXPECT_EQ(week[4].seasonClaims.front().substr(0, 14), "Season1 F- FG ") << "the second level's gold claimed";
    EXPECT_EQ(week[4].tokens, Amount(tokens[3]));
    EXPECT_GT(week[4].tokens, week[3].tokens);
    EXPECT_EQ(week[4].city, "Zakynthos");
    EXPECT_EQ(week[4].orvoLevel, 2) << "upgraded";
    EXPECT_EQ(week[4].orvoParts, 4) << "24 less the level's 20";
    EXPECT_EQ(week[4].cash, Amount(cash[9])) << "after the upgrade";
    EXPECT_EQ(week[4].tutorials, (std::vector<std::string>{"SelectRoute", "UnlockPlanes", "UpgradePlanes"}));
    EXPECT_EQ(week[5].seasonPoints, 0) << "the ended season's points gone with it";
    EXPECT_EQ(week[5].goldPassUntil, "") << "and its gold pass";
    EXPECT_EQ(week[5].seasonClaims, std::vector<std::string>{"Season1 -- -- -- -- -- -- -- -- -- --"});
    EXPECT_EQ(week[6].cash, Amount(cash[10]));
    EXPECT_EQ(week[6].orvoLevel, 2);
    EXPECT_EQ(week[6].city, "Kefalonia");
    EXPECT_EQ(week[6].colour, "#E53935");
    for (const char* shot : {"Week-1-privacy.png",       "Week-1-route-lesson.png",  "Week-1-quest-reward.png",
                             "Week-1-gift.png",          "Week-2-tasks.png",         "Week-2-timed-quest.png",
                             "Week-2-parts.png",         "Week-3-tokens.png",        "Week-3-season-claim.png",
                             "Week-4-german.png",        "Week-4-colour.png",        "Week-4-unlock-lesson.png",
                             "Week-4-unlocked.png",      "Week-5-upgrade-route.png", "Week-5-upgrade-button.png",
                             "Week-5-upgrade-stats.png", "Week-5-gold-pass.png",     "Week-5-gold-claim.png",
                             "Week-6-unclaimed.png",     "Week-7-season.png"}) {
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::current_path() / "artefacts" / shot)) << shot;
    }

    // Killed just after the gift's pay was written: the next start shows the gift paid, and the one after does not
    // pay it again.
    const auto killed = KilledAt(script, "GiftBoxPanel/Panel/RewardText", "\"+");
    ASSERT_TRUE(killed.again && killed.twice);
    fmt::print("killed at the gift | {}\n", killed.again->Text());
    EXPECT_TRUE(killed.again->giftOpened);
    const auto killedCash = Printed(killed.log, "MainMenuManager/Header/CashUpdater/AmountText");
    const auto killedGift = Printed(killed.log, "GiftBoxPanel/Panel/RewardText");
    ASSERT_EQ(killedCash.size(), 1u) << "killed before the counter's second reading";
    ASSERT_EQ(killedGift.size(), 1u) << "killed on the frame that paid";
    EXPECT_EQ(killed.again->cash, Amount(killedCash[0]) + Amount(killedGift[0])) << "the gift paid, once";
    EXPECT_EQ(killed.twice->cash, killed.again->cash) << "never twice";
    EXPECT_TRUE(killed.twice->giftOpened);
}

} // namespace
