#include "Engine/Device/FileSystem.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/Saves/SaveSystem.h"
#include "tests/Support/GameProcess.h"
#include "tests/Support/TempDataFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

using Source::Saves::SaveSystem;
using Source::Saves::Data::SaveDataV4;
using Source::Tools::CurrencyType;

// Written by scripts/make-old-saves.py, an encoder of its own, as the older game versions laid their saves out.
const std::filesystem::path Fixtures = std::filesystem::path(SKY_CONTENT_DIR) / ".." / "tests" / "Game" / "Fixtures";

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

std::string LogOf(const std::filesystem::path& folder) {
    std::ifstream in(folder / "skyvora.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// An install of an older version left its save: the game brings it forward one format at a time, plays on it and
// writes it as format 4, which the next start reads as it is.
TEST(OlderSaves, AreMigratedStepByStepThenWrittenAsTheCurrentFormat) {
    struct Row {
        const char* fixture;
        std::vector<int> steps;              // the versions the migrations reach
        std::int32_t cash, tokens, seasonal; // the collection power the game works out from the fleet
        std::vector<std::string> tasks;      // the daily tasks that came through
        const char* shopFlag;                // a "nonConsumables" flag that came through as 1
    };
    const Row rows[] = {
        {"format1.save", {2, 3, 4}, 700, 150, 0, {}, "hasDoubleCash"},
        {"format1-without-tokens.save", {2, 3, 4}, 650, 100, 0, {}, "hasDoubleCash"},
        {"format2.save", {3, 4}, 700, 150, 0, {"land_3", "fly_far"}, "hasDoubleCash"},
        {"format3.save", {4}, 1234, 77, 9, {"land_3"}, "hasInstantRepair"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fixture);
        Tests::TempDataFolder data;
        std::filesystem::copy_file(Fixtures / row.fixture, SaveSystem::SaveFileLocation());
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE(run);
            ASSERT_EQ(Tests::RunSkyvora(data.Path()), 0);
            Source::Saves::Model::SaveFile file(4);
            ASSERT_TRUE(file.Open());
            EXPECT_EQ(file.SaveVersionFromFile(), 4);
            SaveDataV4 saved(file);
            EXPECT_EQ(saved.GetCurrency(CurrencyType::Cash), row.cash);
            EXPECT_EQ(saved.GetCurrency(CurrencyType::Tokens), row.tokens);
            EXPECT_EQ(saved.GetCurrency(CurrencyType::Seasonal), row.seasonal);
            EXPECT_EQ(saved.Stars(), 9);
            EXPECT_EQ(saved.Day(), 12);
            EXPECT_EQ(saved.CurrentMap(), "Germany");
            EXPECT_EQ(saved.AirlineName(), "Gull Air");
            EXPECT_FALSE(saved.IsFirstTimePlayer());
            EXPECT_EQ(saved.ShopData()->Get<Engine::NbtCompound>("nonConsumables")->GetInt(row.shopFlag), 1);
            // The saved board came through the migrations; tags today's pool does not know were replaced and the
            // replacements stored (an older day's board is drawn anew, three tasks).
            const auto tasks = saved.DailyTaskData()->Get<Engine::NbtCompound>("taskData");
            ASSERT_TRUE(tasks);
            EXPECT_GE(tasks->Count(), std::max<std::size_t>(row.tasks.size(), 1));
            EXPECT_LE(tasks->Count(), 3u);
            for (const char* old : {"land_3", "fly_far"}) {
                EXPECT_FALSE(tasks->Contains(old)) << old << " is no task of today's pool";
            }
        }
        const std::string log = LogOf(data.Path());
        for (int step : row.steps) {
            EXPECT_EQ(Occurrences(log, "Migration succeeded to version " + std::to_string(step)), 1u) << log;
        }
        EXPECT_EQ(Occurrences(log, "Migration done. Returning file with version 4"), 1u)
            << "the second run reads format 4";
    }
}
