/*
 * Feeds hand-built saves of formats 1, 2 and 3 through the migration steps and checks what arrives
 * in the next format. A source is filled through its own view's setters, handed to Migrate, and
 * the returned view is read back through getters or the compounds beneath it. A step given a view
 * of another version, or null, ends in a SaveMigrationException. The tests share no state, and a
 * log capture has to exist before Migrate runs, or the warnings it looks for would be missed.
 */
#include "Source/Saves/Migrations/SaveMigrators.h"

#include "Engine/Data/Nbt/NbtList.h"
#include "Source/Saves/Data/SaveDataV1.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Migrations/SaveMigrationException.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <memory>

using Engine::LogLevel;
using Engine::NbtCompound;
using Source::Saves::Data::ISaveData;
using Source::Saves::Data::SaveDataV1;
using Source::Saves::Data::SaveDataV2;
using Source::Saves::Data::SaveDataV3;
using Source::Saves::Data::SaveDataV4;
using Source::Saves::Migrations::ISaveMigrator;
using Source::Saves::Migrations::SaveMigrationException;
using Source::Tools::CurrencyType;

TEST(SaveMigrators, RefuseAViewOfAnotherVersionNamingIt) {
    struct Case {
        std::shared_ptr<ISaveMigrator> step;
        std::shared_ptr<ISaveData> source;
        const char* message;
    };
    // For a null source "no data" stands where the view's name would be, so a step has to test the
    // pointer before it asks the view anything.
    const Case cases[] = {
        {std::make_shared<Source::Saves::Migrations::LegacyToV1Migrator>(), std::make_shared<SaveDataV1>(),
         "Migration Version Mismatch. Expected legacy format but received SaveDataV1"},
        {std::make_shared<Source::Saves::Migrations::V1ToV2Migrator>(), std::make_shared<SaveDataV2>(),
         "Migration Version Mismatch. Expected v1 format but received SaveDataV2"},
        {std::make_shared<Source::Saves::Migrations::V2ToV3Migrator>(), std::make_shared<SaveDataV1>(),
         "Migration Version Mismatch. Expected v2 format but received SaveDataV1"},
        {std::make_shared<Source::Saves::Migrations::V3ToV4Migration>(), std::make_shared<SaveDataV2>(),
         "Migration Version Mismatch. Expected v3 format but received SaveDataV2"},
        {std::make_shared<Source::Saves::Migrations::V3ToV4Migration>(), nullptr,
         "Migration Version Mismatch. Expected v3 format but received no data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            c.step->Migrate(c.source);
            // A non-fatal failure, so that the remaining steps are still tried after one that
            // accepts the wrong source.
            ADD_FAILURE() << "migrated";
        } catch (const SaveMigrationException& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// The format-1 keys differ from the later ones: the cash is "tokens", the stars sit in "taskData".
TEST(SaveMigrators, Format1CashAndUpgradesComeForward) {
    SaveDataV1 source;
    source.SetUnlockedUpgrades({false, false});
    // Double cash is the second entry of the upgrade list: the setter turns {false, false} into
    // {false, true} and leaves the first entry alone.
    source.SetHasDoubleCash(true);
    EXPECT_EQ(source.UnlockedUpgrades(), (std::vector<bool>{false, true}));
    EXPECT_EQ(source.Cash(), 50) << "no \"tokens\"";
    source.SetStars(9);

    // This source has no values set: its cash reads as 50, which is below 600, so the step hands
    // over 650 and keeps the 50 as legacy tokens.
    auto v2 = std::dynamic_pointer_cast<SaveDataV2>(
        Source::Saves::Migrations::V1ToV2Migrator().Migrate(std::make_shared<SaveDataV1>()));
    ASSERT_TRUE(v2);
    EXPECT_EQ(v2->Cash(), 650);
    EXPECT_EQ(v2->LegacyTokens(), 50);
    EXPECT_FALSE(v2->HasDoubleCash()) << "a missing upgrade list is nothing bought";

    auto shared = std::make_shared<SaveDataV1>();
    shared->SetUnlockedUpgrades({false, true});
    // The boundary value: 600 passes through unchanged, where the 50 above was raised.
    shared->SetCash(600);
    shared->SetStars(9);
    v2 = std::dynamic_pointer_cast<SaveDataV2>(Source::Saves::Migrations::V1ToV2Migrator().Migrate(shared));
    EXPECT_EQ(v2->Cash(), 600) << "600 or more is not raised";
    EXPECT_EQ(v2->Stars(), 9);
    // The list {false, true} arrives as double cash bought and instant repair not bought.
    EXPECT_TRUE(v2->HasDoubleCash());
    EXPECT_FALSE(v2->HasInstantRepair());
}

TEST(SaveMigrators, Format2TasksWithARepeatedTagKeepTheFirst) {
    Tests::TempDataFolder data;
    auto source = std::make_shared<SaveDataV2>();
    // Tasks 1 and 3 share a tag but differ in stage, 2 against 5, so the stage that survives tells
    // which of them was kept.
    source->SetTask1Tag("land_3");
    source->SetCurrStageTask1(2);
    source->SetTask2Tag("  ");
    source->SetTask3Tag("land_3");
    source->SetCurrStageTask3(5);
    source->SetCollectionPower(5);
    Tests::LogCapture log;
    auto v3 = Source::Saves::Migrations::V2ToV3Migrator().Migrate(source);
    // Format 3 keys the daily tasks by their tag instead of numbering them, so one tag can hold
    // one stage.
    const auto tasks = v3->DailyTaskData()->Get<NbtCompound>("taskData");
    ASSERT_TRUE(tasks);
    EXPECT_EQ(tasks->Count(), 1u) << "a blank tag is no task, a repeated one is left out";
    EXPECT_EQ(tasks->Get<NbtCompound>("land_3")->GetInt("currentStage"), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Daily task 3 repeats the tag \"land_3\""));
    EXPECT_EQ(v3->GetCurrency(CurrencyType::CollectionPower), 5);
    EXPECT_EQ(v3->GetCurrency(CurrencyType::Tokens), 50) << "no tokens + 50";
    EXPECT_FALSE(v3->IsFirstTimePlayer());
}

TEST(SaveMigrators, Format3SeasonPassGoesIntoTheRunningSeason) {
    // Builds a new source for each run, so that no migration sees data an earlier one has touched.
    // The presence of "goldPassDate" marks a bought pass; its value 1 does not come back in the
    // result.
    auto sourceWith = [](bool goldPass) {
        auto source = std::make_shared<SaveDataV3>();
        if (goldPass) {
            source->SeasonPassData()->SetLong("goldPassDate", 1);
        }
        auto rewards = std::make_shared<Engine::NbtList>("rewardData", Engine::NbtTagType::Int);
        rewards->Add(std::make_shared<Engine::NbtInt>("", 3));
        source->SeasonPassData()->Add(rewards);
        // Format 3 holds the season points as a currency. The 40 is expected as that currency when
        // no season runs, and as "seasonPoints" when one does.
        source->SaveCurrency(CurrencyType::Seasonal, 40);
        return source;
    };
    // No season is set on the step yet, so there is no id to file the pass under: rewards and gold
    // pass are left out with a warning, while the currency still comes over.
    Source::Saves::Migrations::V3ToV4Migration step;
    {
        Tests::LogCapture log;
        auto v4 = step.Migrate(sourceWith(true));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "No season data that could be migrated exists in source file"));
        EXPECT_EQ(v4->SeasonPassData()->Count(), 0u);
        EXPECT_EQ(v4->GetCurrency(CurrencyType::Seasonal), 40);
    }
    const Engine::DateTime start(2026, 12, 1);
    // The step calls this to learn the running season. It captures the start date by reference, so
    // it must not be called once this test has returned.
    step.season = [&] {
        return std::optional<Source::Saves::Migrations::MigrationSeason>(
            {"winter", start, Engine::TimeSpan::FromDays(30)});
    };
    for (bool goldPass : {true, false}) {
        SCOPED_TRACE(goldPass);
        auto v4 = step.Migrate(sourceWith(goldPass));
        const auto season = v4->SeasonPassData()->Get<NbtCompound>("winter");
        ASSERT_TRUE(season);
        // A bought pass lasts to the end of the season: 1 December plus 30 days gives 31 December
        // 2026, stored in binary form. Without a pass the end date is 0.
        EXPECT_EQ(season->Get<NbtCompound>("goldPass")->GetLong("goldPassEndDate"),
                  goldPass ? (start + Engine::TimeSpan::FromDays(30)).ToBinary() : 0);
        EXPECT_EQ(season->GetInt("seasonPoints"), 40);
        EXPECT_EQ(season->Get<Engine::NbtList>("rewardData")->Count(), 1u);
        EXPECT_EQ(v4->SeasonPassData()->GetString("activeSeasonId"), "winter");
    }
}
