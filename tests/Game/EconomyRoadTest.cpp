// The economy as a returning player meets it, from a planted save: scripts/demo-economy.txt played by the game
// itself (offscreen, software drawing, a screenshot per step in artefacts/Economy-*.png), what the player saw
// read from the log, then the save read back to the unit; and the same road killed at every frame of each
// purchase, which must leave the save as it was before that purchase or after it, whole.

#include "Engine/Data/Nbt/NbtCompound.h"
#include "Engine/Device/Clock.h"
#include "Engine/Device/DataFolder.h"
#include "Ovreline/Core/GameInstance.h"
#include "Source/Crates/CrateSubsystem.h"
#include "Source/Saves/Data/SaveTags.h"
#include "Source/Saves/SaveSystem.h"
#include "Source/System/DebugConsole.h"
#include "Source/System/MainMenuGameMode.h"
#include "Source/Tools/CurrencyType.h"
#include "Source/Tools/SettingsStore.h"
#include "Source/Tutorial/TutorialSubsystem.h"
#include "tests/Game/DemoScript.h"
#include "tests/Game/MenuScene.h"
#include "tests/Game/SavedGame.h"
#include "tests/Support/GameProcess.h"
#include "tests/Support/TempDataFolder.h"
#include "tests/Support/TempDir.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Source::Tools::CurrencyType;
using Tests::TextOf;

const std::filesystem::path Fixture =
    std::filesystem::path(SKY_CONTENT_DIR) / ".." / "tests" / "Game" / "Fixtures" / "economy-start.save";
// The wall clock the fixture was written at; the road's runs start a minute later, so its timers run on.
constexpr const char* FixtureClock = "2026-03-02T10:00";
constexpr const char* RoadClock = "2026-03-02T10:01";

/// Writes the road's start through the game's own save view: a named airline at Zakynthos with 30 pilot stars, the
/// Orvo S2 and the Moxa Twin unlocked at level 4 (collection power enough for the hub), 5,000 cash, 200 tokens, a
/// full stock of free crates and the menu's lessons done.
void WriteStart(const std::filesystem::path& to) {
    Tests::TempDataFolder data;
    ::setenv("TZ", "UTC", 1);
    Engine::Clock::SetNowForTests(*Engine::Clock::ParseLocal(FixtureClock));
    {
        Tests::MenuScene menu(false);
        auto& mode = menu.Mode();
        Source::Tools::SettingsStore::SetIsPrivacyPolicyAccepted(true);
        mode.SetAirlineName(std::string("Blue Horizon Air"));
        mode.SetPilotStarsRating(30);
        for (const auto& aircraft : mode.AircraftData()->Aircrafts()) {
            if (aircraft->DisplayName() == "Orvo S2" || aircraft->DisplayName() == "Moxa Twin") {
                aircraft->SetUnlockedAircraft(true);
                mode.HandleAircraftLevelUp(*aircraft, 4, false);
            }
        }
        mode.GetEconomyHandler().SetResource(5000, CurrencyType::Cash);
        mode.GetEconomyHandler().SetResource(200, CurrencyType::Tokens);
        ASSERT_TRUE(Source::System::DebugConsole::Instance().RunAction("FillFreeCrates"));
        // A returning player, past the menu's lessons.
        for (const auto& tutorial : mode.GetWorld()->GetSubsystem<Source::Tutorial::TutorialSubsystem>()->Tutorials()) {
            tutorial->SetCompleted(true);
        }
        EXPECT_GE(mode.GetEconomyHandler().GetAmount(CurrencyType::CollectionPower), 120);
        mode.SaveAndPersists();
    }
    Engine::Clock::ResetForTests();
    std::filesystem::copy_file(Source::Saves::SaveSystem::SaveFileLocation(), to,
                               std::filesystem::copy_options::overwrite_existing);
}

/// What the road changes in a save, compared whole.
struct Economy {
    std::int32_t cash = 0;
    std::int32_t tokens = 0;
    std::map<std::int32_t, std::int32_t> parts; ///< per aircraft id
    std::int32_t freeCrates = 0;
    std::int64_t freeCrateDate = 0;
    std::vector<bool> packagesBought;
    std::int32_t doubleCash = 0;
    std::vector<std::string> transactions;
    bool starterCountdown = false;
    std::string city;

    bool operator==(const Economy&) const = default;
    std::string Text() const {
        std::string partsText;
        for (const auto& [id, owned] : parts) {
            partsText += fmt::format(" {}:{}", id, owned);
        }
        std::string bought;
        for (bool one : packagesBought) {
            bought += one ? '1' : '0';
        }
        return fmt::format("cash {} tokens {} parts{} free crates {} ({}) packages {} double cash {} transactions {} "
                           "starter countdown {} city {}",
                           cash, tokens, partsText, freeCrates, freeCrateDate, bought, doubleCash,
                           fmt::join(transactions, ","), starterCountdown, city);
    }
};

void PrintTo(const Economy& economy, std::ostream* out) {
    *out << economy.Text();
}

/// The save in the current data folder; none when there is no save to read.
std::optional<Economy> ReadEconomy() {
    const auto save = Tests::ReadSave();
    if (!save) {
        return std::nullopt;
    }
    Economy economy;
    economy.cash = save->GetCurrency(CurrencyType::Cash);
    economy.tokens = save->GetCurrency(CurrencyType::Tokens);
    for (const auto& [id, status] : save->AircraftSaves().Entries()) {
        economy.parts[id] = status->ownedParts;
    }
    economy.freeCrates = save->AvailableFreeCrates();
    economy.freeCrateDate = save->DateOfFreeCrateGeneration().Ticks();
    economy.packagesBought = save->AircraftPackagesBought();
    if (const auto shop = save->ShopData()) {
        if (const auto owned = shop->Get<Engine::NbtCompound>("nonConsumables")) {
            economy.doubleCash = owned->GetInt("hasDoubleCash");
        }
        economy.transactions = Source::Saves::Data::SaveTags::GetStringList(*shop, "grantedTransactions")
                                   .value_or(std::vector<std::string>{});
        if (const auto countdowns = shop->Get<Engine::NbtCompound>("countdowns")) {
            economy.starterCountdown = countdowns->Contains("starterPack");
        }
    }
    economy.city = save->CurrentLocation().value_or("");
    return economy;
}

/// The fixture as the game's save in `folder` (the engine's data folder when none).
void PlantStart(const std::filesystem::path& folder = Engine::DataFolder::Path()) {
    std::filesystem::copy_file(Fixture, folder / Source::Saves::SaveSystem::SaveFileLocation().filename(),
                               std::filesystem::copy_options::overwrite_existing);
}

/// The save in `folder`, read as the game reads it.
std::optional<Economy> ReadEconomyIn(const std::filesystem::path& folder) {
    const auto current = Engine::DataFolder::Path();
    Engine::DataFolder::Set(folder);
    auto economy = ReadEconomy();
    Engine::DataFolder::Set(current);
    return economy;
}

std::vector<std::string> RoadArguments(const std::filesystem::path& data, const std::filesystem::path& script,
                                       bool drawn) {
    std::vector<std::string> args = {"--frames", "20000",      "--seed",      "7",       "--clock",
                                     RoadClock,  "--data-dir", data.string(), "--input", script.string()};
    args.insert(args.begin(), drawn ? "--offscreen" : "--headless");
    return args;
}

// The fixture is what the game's save view writes for the road's start: SKYVORA_WRITE_FIXTURES=1 writes it again.
TEST(EconomyRoad, TheStartSaveHoldsTheRoadsStart) {
    if (std::getenv("SKYVORA_WRITE_FIXTURES") != nullptr) {
        WriteStart(Fixture);
    }
    ASSERT_TRUE(std::filesystem::exists(Fixture)) << "SKYVORA_WRITE_FIXTURES=1 writes it";
    Tests::TempDataFolder data;
    PlantStart();
    const auto start = ReadEconomy();
    ASSERT_TRUE(start);
    EXPECT_EQ(start->cash, 5000);
    EXPECT_EQ(start->tokens, 200);
    EXPECT_EQ(start->freeCrates, 3);
    EXPECT_EQ(start->city, "Zakynthos");
    EXPECT_EQ(start->doubleCash, 0);
    EXPECT_TRUE(start->transactions.empty());
    const auto save = Tests::ReadSave();
    EXPECT_EQ(save->Stars(), 30);
    EXPECT_EQ(save->SettingsData()->GetInt("IsPrivacyPolicyAccepted"), 1) << "no first run";
    EXPECT_EQ(save->CompletedTutorials().size(), 3u);
}

/// The values the script printed for `path`, in order.
std::vector<std::string> Printed(const std::string& log, const std::string& path) {
    std::vector<std::string> values;
    const std::string start = "input: " + path + " = ";
    for (const std::string& line : Tests::LinesWith(log, start)) {
        values.push_back(line.substr(line.find(start) + start.size()));
    }
    return values;
}

/// Plays `script` on `data` as the game: offscreen and drawn in software, or headless; its exit code (-1 when a
/// signal ended it), its output in `output`.
int Play(const std::filesystem::path& data, const std::filesystem::path& script, bool drawn,
         const std::filesystem::path& output, bool wait = true, pid_t* started = nullptr) {
    // Ads and their loads end at once, so every step of the road falls on the same frame run after run.
    std::ofstream(data / "standins.json") << R"({"adLoadSeconds": 0, "adWatchSeconds": 0})";
    const Tests::GameRun run{.extra = RoadArguments(data, script, drawn), .output = output, .onlyExtra = true};
    if (!wait) {
        *started = Tests::StartSkyvora(data, run);
        return 0;
    }
    return Tests::RunSkyvora(data, run);
}

/// Log lines at warning level or above, but for the warnings the game writes on purpose: the framework's for a
/// scene change, and the ads manager's for the next ad asked for while one loads (the ad shown asks for it twice).
std::vector<std::string> Troubles(const std::string& log) {
    auto lines = Tests::LinesWith(log, "[error]");
    for (std::string& line : Tests::LinesWith(log, "[warning]")) {
        if (line.find("Found a null ref for a scheduled late begin play") == std::string::npos &&
            line.find("Attempt to load a new ad while a request is already processing.") == std::string::npos) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

} // namespace

namespace {

/// A data asset's file, parsed.
nlohmann::json Asset(const std::string& name) {
    std::ifstream in(std::filesystem::path(SKY_CONTENT_DIR) / "Data" / (name + ".json"));
    return nlohmann::json::parse(in);
}

/// The parts a card showed: its aircraft's name and "+N".
struct Card {
    std::string aircraft;
    std::int32_t parts = 0;
};

/// The cards the script printed under `root` while they were shown, in order.
std::vector<Card> CardsShown(const std::string& log, const std::string& root) {
    const std::string nameAt = "input: " + root + "/AircraftNameText = \"";
    const std::string partsAt = "input: " + root + "/NumberOfPartsWonText = \"";
    std::vector<Card> cards;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (const auto at = line.find(nameAt);
            at != std::string::npos && line.find("\" (shown)") != std::string::npos) {
            cards.push_back({line.substr(at + nameAt.size(), line.find('"', at + nameAt.size()) - at - nameAt.size())});
        } else if (const auto parts = line.find(partsAt);
                   parts != std::string::npos && !cards.empty() && cards.back().parts == 0) {
            cards.back().parts = std::stoi(line.substr(parts + partsAt.size() + 1));
        }
    }
    return cards;
}

/// The save's id of the aircraft named so.
std::int32_t AircraftId(const std::string& name) {
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(SKY_CONTENT_DIR) / "Data" / "Aircraft")) {
        const auto stem = file.path().stem().string();
        if (!stem.ends_with("Template")) {
            const auto aircraft = Asset("Aircraft/" + stem);
            if (aircraft.value("vehicleName", "") == name) {
                return aircraft.at("id").get<std::int32_t>();
            }
        }
    }
    ADD_FAILURE() << "no aircraft named " << name;
    return -1;
}

// The whole road as the player meets it: each step shows what it should, and the save holds every grant to the
// unit, with the prices and grants of the assets.
TEST(EconomyRoad, ShopCratesPackageStoreAndHubTravelAreShownAndSavedToTheUnit) {
    Tests::TempDataFolder data;
    PlantStart();
    const Economy before = *ReadEconomy();
    const auto script = Tests::DemoScriptInto("economy", data.Path(), "Economy");
    // Drawn through Mesa, whose driver leaks at exit: those leaks are not ours.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1", 1);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const auto output = data / "road.log";
    const int exit = Play(data.Path(), script, true, output);
    ::unsetenv("SDL_VIDEODRIVER");
    ASSERT_EQ(exit, 0) << TextOf(output);
    const std::string log = TextOf(output);
    EXPECT_EQ(Troubles(log), std::vector<std::string>{});
    EXPECT_FALSE(Tests::LinesWith(log, "input: quit").empty()) << "the script did not reach its end";

    // The counters at the shop's opening, after the cash pack and at the end.
    const auto pack = Asset("Products/CashSmall");
    const std::int32_t packCash = pack.at("reward").at("rewardedAmount");
    const std::int32_t packTokens = pack.at("productPrice").at("price");
    const std::int32_t epicTokens = Asset("Crates/EpicCrate").at("buyingPrice");
    const auto cards = CardsShown(log, "MainMenuManager/ShopCrateDrawManager");
    const auto package = CardsShown(log, "MainMenuManager/AircraftPartsRewardingPanel");
    ASSERT_EQ(package.size(), 1u);
    std::int32_t packageCash = -1;
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(SKY_CONTENT_DIR) / "Data" / "Packages")) {
        const auto asset = Asset("Packages/" + file.path().stem().string());
        if (asset.at("quantity") == package[0].parts &&
            AircraftId(package[0].aircraft) == Asset(asset.at("aircraftData")).at("id")) {
            packageCash = asset.at("price");
        }
    }
    ASSERT_GE(packageCash, 0) << "no package of " << package[0].parts << " parts of " << package[0].aircraft;
    const auto counter = [&](const char* what) {
        std::vector<std::string> values;
        for (const std::string& value : Printed(log, std::string("MainMenuManager/Header/") + what)) {
            values.push_back(value.substr(0, value.find(" (")));
        }
        return values;
    };
    const auto quoted = [](std::int32_t value) { return fmt::format("\"{}\"", value); };
    EXPECT_EQ(counter("CashUpdater"),
              (std::vector<std::string>{quoted(5000), quoted(5000 + packCash), quoted(5000 + packCash - packageCash)}));
    EXPECT_EQ(counter("TokensUpdater"),
              (std::vector<std::string>{quoted(200), quoted(200 - packTokens), quoted(200 - packTokens - epicTokens)}));
    // The free crates' mark before and after the ad's crate; the cards dealt: two to four, then three to five.
    std::vector<std::string> marks;
    for (const std::string& value :
         Printed(log, "MainMenuManager/ShopState/Segment:Crates/Crate:1/FreeAdProgress/FreeAdProgressText")) {
        marks.push_back(value.substr(0, value.find(" (InputScript")));
    }
    EXPECT_EQ(marks, (std::vector<std::string>{"\"3/3\" (shown)", "\"2/3\" (shown)"}));
    EXPECT_GE(cards.size(), 5u);
    EXPECT_LE(cards.size(), 9u);
    EXPECT_NE(Printed(log, "MainMenuManager/ShopState/Segment:AircraftParts/Products/Purchased").at(0).find("(shown)"),
              std::string::npos);
    EXPECT_NE(Printed(log, "MainMenuManager/ShopState/Segment:Upgrades/Product:skyvora.upgrade.doublecash/Purchased")
                  .at(0)
                  .find("(shown)"),
              std::string::npos);
    EXPECT_NE(Printed(log, "MainMenuManager/FlightToHubPanel/Panel/Question").at(0).find("\"TRAVEL TO Athens?\""),
              std::string::npos);
    EXPECT_NE(Printed(log, "MainMenuManager/Header/ActiveMapDetailsUi/ActiveCityName").at(0).find("\"Athens\""),
              std::string::npos);

    // A second run loads the save and keeps it; what it holds, to the unit.
    ASSERT_EQ(Tests::RunSkyvora(data.Path(), {.frames = 90, .extra = {"--clock", RoadClock}}), 0);
    const Economy after = *ReadEconomy();
    fmt::print("before {}\nafter  {}\n", before.Text(), after.Text());
    EXPECT_EQ(after.cash, 5000 + packCash - packageCash);
    EXPECT_EQ(after.tokens, 200 - packTokens - epicTokens);
    auto parts = before.parts;
    for (const Card& card : cards) {
        parts[AircraftId(card.aircraft)] += card.parts;
    }
    parts[AircraftId(package[0].aircraft)] += package[0].parts;
    EXPECT_EQ(after.parts, parts) << "each aircraft's parts: before, plus the cards shown";
    EXPECT_EQ(after.freeCrates, 2);
    EXPECT_GT(after.freeCrateDate, before.freeCrateDate) << "the free crate's timer starts at its use";
    EXPECT_EQ(std::count(after.packagesBought.begin(), after.packagesBought.end(), true), 1);
    EXPECT_EQ(after.doubleCash, 1);
    EXPECT_EQ(after.transactions, std::vector<std::string>{"local-0001"});
    EXPECT_TRUE(after.starterCountdown);
    EXPECT_EQ(after.city, "Athens");
    EXPECT_TRUE(TextOf(data / "store-pending.json").find("local-0001") == std::string::npos)
        << "the store's purchase was confirmed";
    for (const char* shot : {"Economy-00-starter-offer.png", "Economy-01-map.png", "Economy-08-free-crate-summary.png",
                             "Economy-16-double-cash.png", "Economy-19-athens.png"}) {
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::current_path() / "artefacts" / shot)) << shot;
    }
}

} // namespace

namespace {

/// One purchase of the road: the script's tap that starts it.
struct Purchase {
    const char* name;
    const char* tap; ///< the end of the script line that starts the purchase
};

void PrintTo(const Purchase& purchase, std::ostream* out) {
    *out << purchase.name;
}

/// A script line: its frame and its text.
struct ScriptLine {
    std::uint64_t frame;
    std::string text;
};

std::vector<ScriptLine> ReadScript(const std::filesystem::path& file) {
    std::vector<ScriptLine> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])) != 0) {
            lines.push_back({std::stoull(line), line});
        }
    }
    return lines;
}

/// The script up to `frame`, where the process is killed before anything else of that frame; or, with
/// `markFrom`, the whole script with a marker printed at every frame from there on for `marks` frames.
void WriteScript(const std::vector<ScriptLine>& lines, const std::filesystem::path& to, std::uint64_t frame, bool kill,
                 int marks = 0) {
    std::ofstream out(to);
    bool marked = false;
    for (const ScriptLine& line : lines) {
        if (line.text.find(" shot ") != std::string::npos) {
            continue;
        }
        if (kill && line.frame >= frame) {
            break;
        }
        if (!kill && !marked && line.frame >= frame) {
            for (int mark = 0; mark < marks; ++mark) {
                out << frame + mark << " print Frame/" << frame + mark << '\n';
            }
            marked = true;
        }
        out << line.text << '\n';
    }
    if (kill) {
        out << frame << " kill\n";
    }
}

#if defined(__SANITIZE_ADDRESS__)
// Under the sanitizers a game runs several times slower: there the frames around the save are killed, and the
// optimised build's run of this test kills every one.
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

/// A purchase and which of the frames inside its window a test kills: the window's first and last frames, which
/// give the states before and after, and every other one of those between them (two tests share a window).
class EconomyKills : public ::testing::TestWithParam<std::tuple<Purchase, int>> {};

// Killed at every frame from the tap that starts a purchase to 10 frames after the save that holds it, the game
// leaves the state before that purchase or the state after it, whole; a store purchase's pending answer is
// delivered again by the next run.
TEST_P(EconomyKills, AKillAtAnyFrameOfAPurchaseLeavesTheStateBeforeOrAfterIt) {
    const Purchase& purchase = std::get<0>(GetParam());
    const int half = std::get<1>(GetParam());
    if (Sanitized && half == 1) {
        GTEST_SKIP() << "under the sanitizers the even half kills the frames around the save";
    }
    Tests::TempDataFolder scratch;
    const auto lines = ReadScript(Tests::DemoScriptInto("economy", scratch.Path(), "EconomyKills"));
    const auto tap = std::find_if(lines.begin(), lines.end(),
                                  [&](const ScriptLine& line) { return line.text.ends_with(purchase.tap); });
    ASSERT_NE(tap, lines.end()) << purchase.tap;
    const std::uint64_t from = tap->frame;

    // A run marked at every frame from the tap shows the frame of the first save after it.
    constexpr int Marks = 40;
    const auto probe = scratch / "probe.txt";
    WriteScript(lines, probe, from, false, Marks);
    std::uint64_t saved = 0;
    {
        Tests::TempDir data;
        PlantStart(data.Path());
        ASSERT_EQ(Play(data.Path(), probe, false, data / "out.log"), 0) << TextOf(data / "out.log");
        const std::string log = TextOf(data / "skyvora.log");
        const auto tapped = log.find(std::string(purchase.tap).substr(std::string(purchase.tap).find(' ') + 1));
        ASSERT_NE(tapped, std::string::npos);
        const auto save = log.find("Saved the game", tapped);
        ASSERT_NE(save, std::string::npos) << "no save after the tap";
        const auto mark = log.rfind("Frame/", save);
        ASSERT_NE(mark, std::string::npos);
        saved = std::stoull(log.substr(mark + 6));
        ASSERT_LT(saved, from + Marks - 10) << "the save came too late for the markers";
    }
    const std::uint64_t to = saved + 10;

    // Every frame killed, four games at a time; each killed data folder then started once more, as a player would.
    struct Kill {
        std::uint64_t frame;
        std::unique_ptr<Tests::TempDir> data;
        std::optional<Economy> economy;
    };
    std::vector<Kill> kills;
    for (std::uint64_t frame = from; frame <= to; ++frame) {
        const bool near = frame + 1 >= saved && frame <= saved + 1;
        if (frame == from || frame == to || (near && half == 0) ||
            (!Sanitized && (frame - from) % 2 == static_cast<std::uint64_t>(half))) {
            kills.push_back({frame, nullptr, std::nullopt});
        }
    }
    constexpr std::size_t AtOnce = 8;
    for (std::size_t first = 0; first < kills.size(); first += AtOnce) {
        std::vector<pid_t> games;
        for (std::size_t at = first; at < std::min(kills.size(), first + AtOnce); ++at) {
            kills[at].data = std::make_unique<Tests::TempDir>();
            PlantStart(kills[at].data->Path());
            const auto script = kills[at].data->Path() / "kill.txt";
            WriteScript(lines, script, kills[at].frame, true);
            pid_t game = -1;
            Play(kills[at].data->Path(), script, false, kills[at].data->Path() / "out.log", false, &game);
            games.push_back(game);
        }
        for (pid_t game : games) {
            EXPECT_EQ(Tests::WaitForSkyvora(game), -1) << "the kill did not end the game";
        }
        games.clear();
        for (std::size_t at = first; at < std::min(kills.size(), first + AtOnce); ++at) {
            games.push_back(Tests::StartSkyvora(
                kills[at].data->Path(),
                {.frames = 150, .extra = {"--clock", RoadClock}, .output = kills[at].data->Path() / "again.log"}));
        }
        for (pid_t game : games) {
            EXPECT_EQ(Tests::WaitForSkyvora(game), 0) << "the start after the kill did not end well";
        }
    }
    for (Kill& kill : kills) {
        kill.economy = ReadEconomyIn(kill.data->Path());
        EXPECT_EQ(TextOf(kill.data->Path() / "store-pending.json").find("local-"), std::string::npos)
            << "killed at " << kill.frame << ": the next start left a store purchase undelivered";
        EXPECT_EQ(Troubles(TextOf(kill.data->Path() / "again.log")), std::vector<std::string>{})
            << "killed at " << kill.frame;
    }
    ASSERT_TRUE(kills.front().economy && kills.back().economy);
    const Economy first = *kills.front().economy;
    const Economy last = *kills.back().economy;
    EXPECT_NE(first, last) << "the purchase changed nothing by " << to;
    int beforeRuns = 0;
    int afterRuns = 0;
    int otherRuns = 0;
    for (const Kill& kill : kills) {
        if (kill.economy == first) {
            ++beforeRuns;
        } else if (kill.economy == last) {
            ++afterRuns;
        } else {
            ++otherRuns;
            ADD_FAILURE() << "killed at " << kill.frame << ": "
                          << (kill.economy ? kill.economy->Text() : std::string("no save")) << "\\n  before "
                          << first.Text() << "\\n  after  " << last.Text();
        }
    }
    fmt::print("kill sweep | {} | frames {}-{} (save at {}), {} | before {} | after {} | else {}\n", purchase.name,
               from, to, saved,
               Sanitized   ? "the first, the last and those around the save"
               : half == 0 ? "the first, the last and the even ones"
                           : "the first, the last and the odd ones",
               beforeRuns, afterRuns, otherRuns);
}

INSTANTIATE_TEST_SUITE_P(
    EconomyRoad, EconomyKills,
    ::testing::Combine(
        ::testing::Values(
            Purchase{"CashPackForTokens", "click MainMenuManager/ShopState/Segment:Cash/Product:CashSmall/BuyButton"},
            Purchase{"FreeCrateByAd", "click MainMenuManager/ShopState/Segment:Crates/Crate:1/FreeAdButton"},
            Purchase{"EpicCrateForTokens", "click MainMenuManager/ShopState/Segment:Crates/Crate:2/BuyButton"},
            Purchase{"PartsPackage", "click MainMenuManager/ShopState/Segment:AircraftParts/Products/BuyButton"},
            Purchase{"DoubleCashFromTheStore",
                     "click MainMenuManager/ShopState/Segment:Upgrades/Product:skyvora.upgrade.doublecash/BuyButton"}),
        ::testing::Values(0, 1)),
    [](const ::testing::TestParamInfo<std::tuple<Purchase, int>>& row) {
        return std::string(std::get<0>(row.param).name) + (std::get<1>(row.param) == 0 ? "Even" : "Odd");
    });

} // namespace
