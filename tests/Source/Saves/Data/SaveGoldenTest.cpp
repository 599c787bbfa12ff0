/*
 * Pins the bytes of save files so that files already on disk stay readable. One test fills save
 * views with a fixed state, writes them through the game's own save path into a temporary data
 * folder, and compares the raw bytes with golden files kept beside the tests. The other goes the
 * opposite way: it puts a golden file where the save is expected, opens it, and compares what the
 * getters return with a view filled by the same setters. Both tests need the temporary folder and
 * the frozen clock in place before a view is created or written.
 */
#include "Engine/Core/DateTime.h"
#include "Engine/Device/Clock.h"
#include "Engine/Device/FileSystem.h"
#include "Source/Saves/Data/SaveDataV2.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/Saves/SaveSystem.h"
#include "tests/Source/Saves/SaveFixtures.h"
#include "tests/Support/TempDataFolder.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace std::chrono_literals;
using Engine::DateTime;
using Engine::DateTimeKind;

namespace {

// Lies under the tests directory rather than the temporary data folder, so a golden file created
// by a run can be committed.
const std::filesystem::path GoldenFolder = std::filesystem::path(SKY_TESTS_DIR) / "Source/Saves/Data/Golden";

/// Every tag of the views set to a value of its own, as a long game leaves them.
template <class View>
void SetEveryTag(View& view) {
    // Dates are literals, never the current time, because they end up in the compared bytes.
    // Changing any value in this function changes the EveryTag files for both versions, which then
    // have to be regenerated.
    const DateTime when(2026, 3, 9, 15, 5, 42, DateTimeKind::Local);
    view.SetMilesTraveled(1234.5f);
    view.SetAirlineName("Vorn Air");
    view.SetAirlineIcon("Gull");
    view.SetAirlineIconColor("3366FF");
    view.SetCurrentLocation("Mannheim");
    view.SetSuccessfulFlights(12);
    view.SetWaterLands(2);
    view.SetCompletedDailyTasks(7);
    view.SetCurrentMap("Germany");
    view.SetDay(9);
    view.SetDayTime(false);
    view.SetUnlockedMaps({true, true, false});
    view.SetGiftOpened({true, false});
    // The empty second entry checks that a blank element keeps its place in the list.
    view.SetLocationsDailyMissions({"Denver", ""});
    view.SetDateOfLastDailyMission(when);
    view.SetCurrentAircraftPackages({"p1", "p2"});
    view.SetAircraftPackagesBought({false, true});
    view.SetDateOfLastAircraftPackageGeneration(DateTime(2026, 3, 10, 1, 0, 0, DateTimeKind::Local));
    // This date is Utc while the others are Local, so both kinds pass through the file.
    view.SetDateOfFreeCrateGeneration(DateTime(2026, 3, 11, 2, 0, 0, DateTimeKind::Utc));
    view.SetIsFreeCrateClaimed(true);
    view.SetAvailableFreeCrates(3);
    view.SetCompletedTutorials({"hangar", "flight"});
    view.SetStars(41);
    view.SetReviewed(true);
    view.SetCash(900);
    view.SetLegacyTokens(5);
    view.SetCollectionPower(77);
    view.SetNightTime(true);
    view.SetHasInstantRepair(true);
    view.SetHasDoubleCash(true);
    view.SetLocationsInCountries({"Corfu", "Berlin", "Austin"});
    view.SetGenerateDailyMission({true, false, true});
    view.SetDateOfLastTaskReset(DateTime(2026, 3, 12, 3, 0, 0, DateTimeKind::Local));
    view.SetTask1Tag("landInRain");
    view.SetTask2Tag("reachDenver");
    // An empty optional covers a task slot with no tag, next to two slots that have one.
    view.SetTask3Tag(std::nullopt);
    view.SetTask1Completed(true);
    view.SetTask3Completed(true);
    view.SetCurrStageTask1(1);
    view.SetCurrStageTask2(2);
    view.SetCurrStageTask3(3);
    view.SetBoughtGigaBundle(true);
    view.SetBoughtMegaBundle(true);
    view.SetBoughtNoAdsOffer(true);
    Tests::FakeAircraft heron(1, "Heron");
    // The level has to be set before SaveAircraftStatus, which is handed the aircraft as it stands
    // at that moment. The same order holds for the map's best value below.
    heron.SavedState()->currentLevel = 3;
    view.SaveAircraftStatus(heron);
    Tests::FakeMap greece("Greece");
    greece.best = 4;
    view.SaveMapStatus(greece);
}

// Takes the interface so that V2 and V4 views share one path, with the view itself supplying the
// version to write. The bytes come from the file on disk, not from memory, so the whole write path
// is compared.
std::vector<std::uint8_t> Written(Source::Saves::Data::ISaveData& view) {
    Tests::WriteAndRead(view, view.Version());
    return Engine::FileSystem::ReadAll(Source::Saves::SaveSystem::SaveFileLocation());
}

void ExpectGolden(const std::vector<std::uint8_t>& written, const char* name) {
    const std::filesystem::path golden = GoldenFolder / name;
    if (!std::filesystem::exists(golden)) {
        // A missing golden file is created and the check still fails, so an unchecked file can't
        // pass unnoticed. FAIL returns from this helper only, and the calling test goes on: with
        // all three files absent, one run writes all three and reports three failures. To
        // regenerate a file, delete it and run the test.
        Engine::FileSystem::WriteAllAtomic(golden, written);
        FAIL() << "no golden file yet: wrote " << golden << " from this build; check it and commit it";
    }
    // Comparing inside EXPECT_TRUE keeps the message to the file path instead of a dump of both
    // byte vectors.
    EXPECT_TRUE(written == Engine::FileSystem::ReadAll(golden)) << "the file differs from " << golden;
}

// Freezes the global clock for a scope. The destructor also runs when an ASSERT leaves the test
// early, so later tests don't inherit the fixed time.
struct FixedClock {
    FixedClock() {
        Engine::Clock::SetUtcOffsetForTests(2h);
        // 16:05 UTC on 27 December 2026, which the two-hour offset makes 18:05 local time.
        Engine::Clock::SetNowForTests(std::chrono::sys_days(std::chrono::year(2026) / 12 / 27) + 16h + 5min);
    }
    ~FixedClock() { Engine::Clock::ResetForTests(); }
};

} // namespace

// Files written by earlier builds of the game: the same state must give the same bytes, tag for tag.
TEST(SaveFileBytes, AreThoseOfTheEarlierGameForTheSameState) {
    Tests::TempDataFolder data;
    FixedClock clock;
    {
        // Nothing is set here, so this golden file pins the defaults of a new game.
        Source::Saves::Data::SaveDataV4 fresh;
        ExpectGolden(Written(fresh), "NewGame.v4.save");
    }
    {
        Source::Saves::Data::SaveDataV4 played;
        SetEveryTag(played);
        // Set outside SetEveryTag because that template also fills the V2 view, which gets no
        // currency below.
        played.SaveCurrency(Source::Tools::CurrencyType::Seasonal, 33);
        ExpectGolden(Written(played), "EveryTag.v4.save");
    }
    {
        Source::Saves::Data::SaveDataV2 played;
        SetEveryTag(played);
        ExpectGolden(Written(played), "EveryTag.v2.save");
    }
}

// Each getter reads the tag its setter wrote under the earlier game's key.
TEST(SaveFileBytes, AnEarlierGamesFileReadsBackEveryValue) {
    Tests::TempDataFolder data;
    FixedClock clock;
    // The golden bytes become the current save, so the read below doesn't depend on what this
    // build would write.
    Engine::FileSystem::WriteAllAtomic(Source::Saves::SaveSystem::SaveFileLocation(),
                                       Engine::FileSystem::ReadAll(GoldenFolder / "EveryTag.v4.save"));
    Source::Saves::Model::SaveFile file(4);
    // Stops the test here if the file doesn't open, since the comparisons would mean nothing
    // without its contents.
    ASSERT_TRUE(file.Open());
    Source::Saves::Data::SaveDataV4 read(file);
    // Filled in memory and never written, so a mismatch points at reading the golden file.
    Source::Saves::Data::SaveDataV4 expected;
    SetEveryTag(expected);
    expected.SaveCurrency(Source::Tools::CurrencyType::Seasonal, 33);
    // Each row pairs a getter's name with a comparison already evaluated. Most rows compare the
    // two views, while the currency row checks against the literal 33. A new getter needs its own
    // row here.
    const std::pair<const char*, bool> same[] = {
        {"MilesTraveled", read.MilesTraveled() == expected.MilesTraveled()},
        {"AirlineName", read.AirlineName() == expected.AirlineName()},
        {"AirlineIcon", read.AirlineIcon() == expected.AirlineIcon()},
        {"AirlineIconColor", read.AirlineIconColor() == expected.AirlineIconColor()},
        {"CurrentLocation", read.CurrentLocation() == expected.CurrentLocation()},
        {"SuccessfulFlights", read.SuccessfulFlights() == expected.SuccessfulFlights()},
        {"WaterLands", read.WaterLands() == expected.WaterLands()},
        {"CompletedDailyTasks", read.CompletedDailyTasks() == expected.CompletedDailyTasks()},
        {"CurrentMap", read.CurrentMap() == expected.CurrentMap()},
        {"Day", read.Day() == expected.Day()},
        {"DayTime", read.DayTime() == expected.DayTime()},
        {"UnlockedMaps", read.UnlockedMaps() == expected.UnlockedMaps()},
        {"GiftOpened", read.GiftOpened() == expected.GiftOpened()},
        {"LocationsDailyMissions", read.LocationsDailyMissions() == expected.LocationsDailyMissions()},
        {"DateOfLastDailyMission", read.DateOfLastDailyMission() == expected.DateOfLastDailyMission()},
        {"CurrentAircraftPackages", read.CurrentAircraftPackages() == expected.CurrentAircraftPackages()},
        {"AircraftPackagesBought", read.AircraftPackagesBought() == expected.AircraftPackagesBought()},
        {"DateOfLastAircraftPackageGeneration",
         read.DateOfLastAircraftPackageGeneration() == expected.DateOfLastAircraftPackageGeneration()},
        {"DateOfFreeCrateGeneration", read.DateOfFreeCrateGeneration() == expected.DateOfFreeCrateGeneration()},
        {"IsFreeCrateClaimed", read.IsFreeCrateClaimed() == expected.IsFreeCrateClaimed()},
        {"AvailableFreeCrates", read.AvailableFreeCrates() == expected.AvailableFreeCrates()},
        {"CompletedTutorials", read.CompletedTutorials() == expected.CompletedTutorials()},
        {"Stars", read.Stars() == expected.Stars()},
        {"Reviewed", read.Reviewed() == expected.Reviewed()},
        {"Cash", read.Cash() == expected.Cash()},
        {"LegacyTokens", read.LegacyTokens() == expected.LegacyTokens()},
        {"CollectionPower", read.CollectionPower() == expected.CollectionPower()},
        {"NightTime", read.NightTime() == expected.NightTime()},
        {"HasInstantRepair", read.HasInstantRepair() == expected.HasInstantRepair()},
        {"HasDoubleCash", read.HasDoubleCash() == expected.HasDoubleCash()},
        {"LocationsInCountries", read.LocationsInCountries() == expected.LocationsInCountries()},
        {"GenerateDailyMission", read.GenerateDailyMission() == expected.GenerateDailyMission()},
        {"DateOfLastTaskReset", read.DateOfLastTaskReset() == expected.DateOfLastTaskReset()},
        {"Task1Tag", read.Task1Tag() == expected.Task1Tag()},
        {"Task2Tag", read.Task2Tag() == expected.Task2Tag()},
        {"Task3Tag", read.Task3Tag() == expected.Task3Tag()},
        {"Task1Completed", read.Task1Completed() == expected.Task1Completed()},
        {"Task2Completed", read.Task2Completed() == expected.Task2Completed()},
        {"Task3Completed", read.Task3Completed() == expected.Task3Completed()},
        {"CurrStageTask1", read.CurrStageTask1() == expected.CurrStageTask1()},
        {"CurrStageTask2", read.CurrStageTask2() == expected.CurrStageTask2()},
        {"CurrStageTask3", read.CurrStageTask3() == expected.CurrStageTask3()},
        {"BoughtGigaBundle", read.BoughtGigaBundle() == expected.BoughtGigaBundle()},
        {"BoughtMegaBundle", read.BoughtMegaBundle() == expected.BoughtMegaBundle()},
        {"BoughtNoAdsOffer", read.BoughtNoAdsOffer() == expected.BoughtNoAdsOffer()},
        {"GetCurrency", read.GetCurrency(Source::Tools::CurrencyType::Seasonal) == 33},
    };
    for (const auto& [getter, equal] : same) {
        // EXPECT doesn't stop the loop, so one run names every getter that differs.
        EXPECT_TRUE(equal) << getter;
    }
}
