/*
 * Tests the save views of formats 2 to 4, which put typed getters and setters over named tag
 * compounds, one for each chunk of a save file. A value goes from a setter into its compound,
 * through StoreSaveData into a SaveFile, to disk with Save, and back through a view constructed
 * from an opened file. The tests compare both ends and, where the stored form matters, the raw
 * tags in between. Tests that write need a temporary data folder first, and exact dates need the
 * clock pinned.
 */
#include "Source/Saves/Data/SaveDataV2.h"

#include "Engine/Core/DateTime.h"
#include "Engine/Data/Nbt/NbtError.h"
#include "Engine/Data/Nbt/NbtList.h"
#include "Engine/Device/Clock.h"
#include "Ovreline/Core/Exceptions/GameException.h"
#include "Source/Saves/Data/SaveDataV3.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"
#include "tests/Source/Saves/SaveFixtures.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataFolder.h"

#include <chrono>
#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::NbtCompound;
using Source::Saves::Data::AircraftSaveMap;
using Source::Saves::Data::ISaveData;
using Source::Saves::Data::SaveDataV2;
using Source::Saves::Data::SaveDataV3;
using Source::Saves::Data::SaveDataV4;
using Source::Saves::Model::SaveFile;
using Source::Tools::CurrencyType;
using Strings = std::vector<std::string>;

namespace {

// The Show overloads turn members of different types into text, so that one table can hold the
// expected values. Without this overload a bool would convert to a number and show as 1 or 0.
std::string Show(bool value) {
    return value ? "true" : "false";
}
std::string Show(std::int32_t value) {
    return std::to_string(value);
}
// Prints the shortest text that reads back as the same float, so 1234.5f shows as 1234.5.
std::string Show(float value) {
    return fmt::format("{}", value);
}
// The quotes tell an empty string from a missing one: "" against none. A plain char pointer would
// not arrive here, because C++ prefers its built-in conversion to bool over building a string;
// pass a std::string.
std::string Show(const std::string& value) {
    return fmt::format("\"{}\"", value);
}
template <class T>
std::string Show(const std::vector<T>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The elements of a std::vector<bool> are proxies and not bools; the cast gives a real T
        // and so selects the right overload.
        text += (i == 0 ? "" : ", ") + Show(static_cast<T>(values[i]));
    }
    return text + "]";
}
// Has to stay below the scalar and vector overloads. For built-in and standard types a template
// finds only the functions declared before it, so an overload added further down would not be seen
// from here.
template <class T>
std::string Show(const std::optional<T>& value) {
    return value ? Show(*value) : "none";
}
// Appends a note when the compound has children, so a chunk that should be empty fails the text
// comparison even if its name is right.
std::string Show(const std::shared_ptr<NbtCompound>& compound) {
    return compound ? fmt::format("empty '{}'", compound->Name()) + (compound->Count() == 0 ? "" : " (not empty)")
                    : "none";
}

/// Stores a view into one save file and gives the chunk table's live compounds: the view's own.
struct StoredView {
    SaveFile file{4};
    std::shared_ptr<NbtCompound> Chunk(ISaveData& view, std::string_view id) {
        // Stores again on each call, so changes made to the view since the last one are in the
        // file before the chunk is looked up.
        view.StoreSaveData(file);
        file.Save();
        return file.Get(id, true);
    }
};

/// A new view of type View read from the save file on disk.
template <class View>
std::unique_ptr<View> ReadBack() {
    SaveFile file(4);
    // An ASSERT would not compile here, since it returns without a value. The file is destroyed
    // when the function returns, so the view must have taken what it needs during construction.
    EXPECT_TRUE(file.Open());
    return std::make_unique<View>(file);
}

// Pins the time at 16:05 universal, which is 18:05 local with the offset of two hours. The gap
// makes a mix-up of the two kinds of time visible, and the destructor frees the global clock for
// the next test.
struct ClockForTest {
    ClockForTest() {
        Engine::Clock::SetUtcOffsetForTests(2h);
        Engine::Clock::SetNowForTests(std::chrono::sys_days(std::chrono::year(2026) / 12 / 27) + 16h + 5min);
    }
    ~ClockForTest() { Engine::Clock::ResetForTests(); }
};

} // namespace

TEST(SaveDataV4, AFreshViewHoldsTheNewGameValues) {
    SaveDataV4 view;
    struct Row {
        const char* member;
        std::string actual;
        std::string expected;
    };
    // In these texts none stands for a missing optional value and [] for a list that is there but
    // empty. Cash gives 600 through both the currency getter and the format 2 key, whereas tokens
    // differ: 50 as a currency, 0 under the legacy key.
    const Row rows[] = {
        {"Version", Show(view.Version()), "4"},
        {"IsFirstTimePlayer", Show(view.IsFirstTimePlayer()), "true"},
        {"Day", Show(view.Day()), "1"},
        {"DayTime", Show(view.DayTime()), "true"},
        {"CurrentMap", Show(view.CurrentMap()), "\"Greece\""},
        {"CurrentLocation", Show(view.CurrentLocation()), "\"Zakynthos\""},
        {"UnlockedMaps", Show(view.UnlockedMaps()), "[true, false, false]"},
        {"GiftOpened", Show(view.GiftOpened()), "[false]"},
        {"LocationsDailyMissions", Show(view.LocationsDailyMissions()), "[\"\"]"},
        {"CurrentAircraftPackages", Show(view.CurrentAircraftPackages()), "[]"},
        {"AircraftPackagesBought", Show(view.AircraftPackagesBought()), "[]"},
        {"LocationsInCountries", Show(view.LocationsInCountries()), "[\"Zakynthos\", \"Mannheim\", \"Denver\"]"},
        {"GenerateDailyMission", Show(view.GenerateDailyMission()), "[false, false, false]"},
        {"AirlineName", Show(view.AirlineName()), "none"},
        {"AirlineIcon", Show(view.AirlineIcon()), "none"},
        {"AirlineIconColor", Show(view.AirlineIconColor()), "none"},
        {"MilesTraveled", Show(view.MilesTraveled()), "0"},
        {"SuccessfulFlights", Show(view.SuccessfulFlights()), "0"},
        {"WaterLands", Show(view.WaterLands()), "0"},
        {"CompletedDailyTasks", Show(view.CompletedDailyTasks()), "0"},
        {"Stars", Show(view.Stars()), "0"},
        {"CompletedTutorials", Show(view.CompletedTutorials()), "[]"},
        {"IsFreeCrateClaimed", Show(view.IsFreeCrateClaimed()), "false"},
        {"AvailableFreeCrates", Show(view.AvailableFreeCrates()), "0"},
        {"Reviewed", Show(view.Reviewed()), "false"},
        {"GetCurrency(Cash)", Show(view.GetCurrency(CurrencyType::Cash)), "600"},
        {"GetCurrency(Tokens)", Show(view.GetCurrency(CurrencyType::Tokens)), "50"},
        {"GetCurrency(Seasonal)", Show(view.GetCurrency(CurrencyType::Seasonal)), "0"},
        {"GetCurrency(CollectionPower)", Show(view.GetCurrency(CurrencyType::CollectionPower)), "0"},
        {"Cash (format 2 key)", Show(view.Cash()), "600"},
        {"LegacyTokens", Show(view.LegacyTokens()), "0"},
        {"DailyTaskData", Show(view.DailyTaskData()), "empty 'dailyTasks'"},
        {"SettingsData", Show(view.SettingsData()), "empty 'playerPrefs'"},
        {"SeasonPassData", Show(view.SeasonPassData()), "empty 'seasonPassData'"},
        {"ShopData", Show(view.ShopData()), "empty 'shopData'"},
        {"QuestsData", Show(view.QuestsData()), "empty 'questsData'"},
        {"AircraftSaves", Show(static_cast<std::int32_t>(view.AircraftSaves().Count())), "0"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.actual, row.expected) << row.member;
    }

    // Format 2 has no season, shop or quest chunks and no currencies.
    SaveDataV2 format2;
    // The two kinds of gap differ for a caller: an absent chunk comes back as null and has to be
    // checked, while currencies and daily tasks throw.
    EXPECT_EQ(format2.SeasonPassData(), nullptr);
    EXPECT_EQ(format2.QuestsData(), nullptr);
    EXPECT_THROW(format2.GetCurrency(CurrencyType::Cash), Ovreline::Core::Exceptions::GameException);
    EXPECT_THROW(format2.DailyTaskData(), Ovreline::Core::Exceptions::GameException);
    EXPECT_EQ(format2.Day(), 1);
}

TEST(SaveDataV4, WritesOnlyTheNewGameTagsOfAFreshView) {
    Tests::TempDataFolder data;
    SaveDataV4 view;
    const Tests::WrittenSave written = Tests::WriteAndRead(view);
    // The getters answer for many more members than are stored; values that are only defaults of a
    // getter do not appear in the file.
    EXPECT_EQ(written.Chunk("playerData")->Count(), 4u) << "currentLocation, currentMap, day, dayTime";
    EXPECT_EQ(written.Chunk("mapData")->Count(), 7u);
    // Booleans in a list are stored as integers, so the unlocked first map appears as 1.
    EXPECT_EQ(written.Chunk("mapData")->Get<Engine::NbtList>("unlockedMaps")->Get<Engine::NbtInt>(0)->Value(), 1);
    // A chunk without content is still written, as an empty compound, and not left out.
    for (const char* empty :
         {"taskData", "miscData", "playerPrefs", "aircraftData", "seasonPassData", "shopData", "questsData"}) {
        EXPECT_EQ(written.Chunk(empty)->Count(), 0u) << empty;
    }
}

TEST(SaveDataV4, DatesRoundTripInThePackedFormWithTheirKind) {
    Tests::TempDataFolder data;
    ClockForTest clock; // local time is universal time + 2 h
    // The top two bits of the packed value hold the kind, 1 for universal and 2 for local, and the
    // lower 62 bits hold the ticks. A date of neither kind has 0 there.
    constexpr std::uint64_t Utc = std::uint64_t{1} << 62;
    constexpr std::uint64_t Local = std::uint64_t{2} << 62;
    constexpr std::uint64_t TicksMask = (std::uint64_t{1} << 62) - 1;
    // 7,200 seconds at 10,000,000 ticks each; the half hour below is 1,800 seconds at the same
    // rate.
    constexpr std::int64_t TwoHours = 72'000'000'000; // in ticks of 100 ns
    constexpr std::int64_t HalfHour = 18'000'000'000;
    const DateTime now = DateTime::Now();
    const DateTime nearYearOne(1, 1, 1, 0, 30, 0, DateTimeKind::Local); // 22:30 of the day before, universal
    const DateTime utcNow = DateTime::UtcNow();
    struct Case {
        const char* name;
        DateTime date;
        std::uint64_t packed;
    };
    // A local date is packed with its universal ticks, so two hours come off. For 0:30 on the
    // first day that gives 18,000,000,000 - 72,000,000,000, which is negative; 2 to the power of
    // 62 is added to keep it within the tick bits, and the result is 2^62 - 54,000,000,000. A
    // universal date keeps its ticks as they are.
    const Case cases[] = {
        {"zero date", DateTime(), 0},
        {"local now", now, Local | static_cast<std::uint64_t>(now.Ticks() - TwoHours)},
        {"near year 1, local", nearYearOne, Local | ((std::uint64_t{1} << 62) - TwoHours + HalfHour)},
        {"universal now", utcNow, Utc | static_cast<std::uint64_t>(utcNow.Ticks())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveDataV4 view;
        view.SetDateOfFreeCrateGeneration(c.date);
        const auto written = Tests::WriteAndRead(view);
        const auto packed = static_cast<std::uint64_t>(written.Chunk("miscData")->GetLong("dateOfFreeCrateGeneration"));
        EXPECT_EQ(packed, c.packed);
        // Compares the ticks without the kind. When only the check above fails, the kind bits are
        // at fault.
        EXPECT_EQ(packed & TicksMask, c.packed & TicksMask);

        // Reading has to undo the offset and the wrap: the near-year-1 value must come back as
        // 18,000,000,000 local ticks and not as a date far in the future.
        const DateTime back = ReadBack<SaveDataV4>()->DateOfFreeCrateGeneration();
        EXPECT_EQ(back.Ticks(), c.date.Ticks());
        EXPECT_EQ(back.Kind(), c.date.Kind());
    }
}

TEST(SaveDataV4, AMissingDateReadsAsNowOnEveryReadAndIsNotWritten) {
    Tests::TempDataFolder data;
    ClockForTest clock;
    SaveDataV4 view;
    // The clock stands still, so this moment equals the one each getter takes until the clock is
    // advanced.
    const DateTime first = DateTime::Now();
    EXPECT_EQ(view.DateOfFreeCrateGeneration(), first);
    EXPECT_EQ(view.DateOfLastDailyMission(), first);
    Engine::Clock::AdvanceForTests(90s);
    // The default is taken afresh on each read: 90 seconds later the same getter answers 90
    // seconds later. A caller that needs a fixed date has to set it.
    EXPECT_EQ(view.DateOfFreeCrateGeneration(), first + Engine::TimeSpan::FromSeconds(90));
    EXPECT_EQ(view.DateOfLastAircraftPackageGeneration().Kind(), DateTimeKind::Local);
    // Had a getter stored its default, the tag would now be in the file and the date would be
    // frozen at the first read.
    EXPECT_FALSE(Tests::WriteAndRead(view).Chunk("miscData")->Contains("dateOfFreeCrateGeneration"));
}

TEST(SaveDataV4, SettersFollowTheStorageRules) {
    Tests::TempDataFolder data;
    SaveDataV4 view;
    StoredView stored;
    // These compounds belong to the view, so the test can look at raw tags after a setter and
    // plant odd ones for a getter to meet.
    std::shared_ptr<NbtCompound> player = stored.Chunk(view, "playerData");
    std::shared_ptr<NbtCompound> map = view.MapData();

    // A number changes in place; a missing one is added at the end.
    view.SetDay(7);
    // A fresh view holds currentLocation, currentMap, day and dayTime. Finding day still at index
    // 2 shows that it was not removed and added again behind dayTime.
    EXPECT_EQ(player->Children()[2]->Name(), "day");
    EXPECT_EQ(view.Day(), 7);
    view.SetStars(3);
    EXPECT_EQ(player->Children().back()->Name(), "stars");

    // A string set to none is removed.
    view.SetAirlineName("Vorn Air");
    EXPECT_EQ(view.AirlineName(), "Vorn Air");
    view.SetAirlineName(std::nullopt);
    // The tag itself must be gone; an empty string left behind would read as a name and not as
    // none.
    EXPECT_FALSE(player->Contains("airlineName"));
    EXPECT_EQ(view.AirlineName(), std::nullopt);

    // A boolean is true only for 1.
    player->SetInt("dayTime", 2);
    EXPECT_FALSE(view.DayTime());

    // A list read is a copy; a list set replaces any tag of that name, in its place.
    std::optional<std::vector<bool>> maps = view.UnlockedMaps();
    maps->at(2) = true;
    // The change to the copy has not reached the view. To change one entry a caller reads the
    // list, edits it and sets it again.
    EXPECT_EQ(view.UnlockedMaps(), (std::vector<bool>{true, false, false}));
    map->Set(std::make_shared<Engine::NbtInt>("giftOpened", 5));
    // The planted integer makes the getter fail, yet setting a list succeeds. Setting it thus
    // repairs a tag of the wrong kind, which the number setters further down refuse to do.
    EXPECT_THROW(view.GiftOpened(), Engine::NbtError);
    view.SetGiftOpened({true, false});
    EXPECT_EQ(view.GiftOpened(), (std::vector<bool>{true, false}));
    EXPECT_EQ(map->Children()[6]->Name(), "giftOpened");

    // A tag of another kind is an error for getter and setter alike.
    player->SetString("waterLands", "three");
    EXPECT_THROW(view.WaterLands(), Engine::NbtError);
    // The setter must not quietly overwrite the text with a number, so it fails just as the getter
    // does.
    EXPECT_THROW(view.SetWaterLands(3), Engine::NbtError);
    player->Remove("waterLands");
}

TEST(SaveDataV4, CompoundMembersAreTheStoredCompoundsAndMustCarryTheirNames) {
    Tests::TempDataFolder data;
    SaveDataV4 view;
    StoredView stored;
    std::shared_ptr<NbtCompound> tasks = stored.Chunk(view, "taskData");

    // Without a "dailyTasks" child the compound given is loose: writing into it changes nothing.
    view.DailyTaskData()->SetInt("streak", 4);
    // The getter made an empty compound and did not attach it. Data meant to be saved has to be
    // handed over with the setter.
    EXPECT_EQ(tasks->Count(), 0u);
    auto daily = std::make_shared<NbtCompound>("dailyTasks");
    daily->SetInt("streak", 4);
    view.SetDailyTaskData(daily);
    // The view keeps the very object it was given, so later changes made through the caller's
    // pointer are saved as well.
    EXPECT_EQ(view.DailyTaskData(), daily);
    EXPECT_EQ(tasks->Get<NbtCompound>("dailyTasks"), daily);
    // A compound under another name would be filed where the getter does not look, so it is
    // refused.
    EXPECT_THROW(view.SetDailyTaskData(std::make_shared<NbtCompound>("tasks")),
                 Ovreline::Core::Exceptions::GameException);
    // A tag can belong to one parent only. This one has the right name but already sits in another
    // compound, and the error is the tag library's own and not the game's.
    NbtCompound elsewhere("other");
    auto held = std::make_shared<NbtCompound>("dailyTasks");
    elsewhere.Add(held);
    EXPECT_THROW(view.SetDailyTaskData(held), Engine::NbtError);

    // A chunk compound set replaces the view's and is what the next save writes.
    EXPECT_THROW(view.SetShopData(std::make_shared<NbtCompound>("shop")), Ovreline::Core::Exceptions::GameException);
    // Null is refused in the same way as a wrong name, so a format 4 view cannot lose a chunk
    // through its setter.
    EXPECT_THROW(view.SetQuestsData(nullptr), Ovreline::Core::Exceptions::GameException);
    auto shop = std::make_shared<NbtCompound>("shopData");
    shop->SetInt("countdowns", 1);
    view.SetShopData(shop);
    EXPECT_EQ(view.ShopData(), shop);
    EXPECT_EQ(Tests::WriteAndRead(view).Chunk("shopData")->GetInt("countdowns"), 1);
    // Unlike the daily tasks, this is the chunk itself, so writing into it needs no setter. The
    // fallback of 1 in the next line makes a lost tag differ from the stored 0.
    view.SettingsData()->SetInt("IsMusicOn", 0);
    EXPECT_EQ(stored.Chunk(view, "playerPrefs")->GetInt("IsMusicOn", 1), 0);
}

TEST(SaveDataV4, CurrenciesLiveInTheirOwnCompound) {
    Tests::TempDataFolder data;
    SaveDataV4 view;
    // Only this one currency gets a tag. Cash still reads as 600 because its tag is missing, and
    // the count of 1 below confirms that saving tokens did not write the other amounts.
    view.SaveCurrency(CurrencyType::Tokens, 75);
    EXPECT_EQ(view.GetCurrency(CurrencyType::Tokens), 75);
    EXPECT_EQ(view.GetCurrency(CurrencyType::Cash), 600) << "the others keep their new-game amounts";
    std::shared_ptr<NbtCompound> currencies =
        Tests::WriteAndRead(view).Chunk("playerData")->Get<NbtCompound>("currencies");
    ASSERT_TRUE(currencies);
    EXPECT_EQ(currencies->Count(), 1u);
    EXPECT_EQ(currencies->GetInt("Tokens"), 75);
    // 9 names no currency; the getter throws and does not answer with 0.
    EXPECT_THROW(view.GetCurrency(static_cast<CurrencyType>(9)), Ovreline::Core::Exceptions::GameException);
}

TEST(SaveDataV4, MapProgressIsKeptPerMapId) {
    SaveDataV4 view;
    Tests::FakeMap greece("Greece");
    Tests::FakeMap usa("USA");
    greece.best = 2;
    // The map is saved twice, with 2 and then 3. The second save must replace the first, so one
    // compound is added to the seven lists and it holds 3.
    view.SaveMapStatus(greece);
    greece.best = 3;
    view.SaveMapStatus(greece);
    EXPECT_EQ(view.MapData()->Get<NbtCompound>("Greece")->GetInt("best"), 3);
    EXPECT_EQ(view.MapData()->Count(), 8u) << "one compound for the map beside the seven lists";

    // The live values are moved away from the saved ones, so that a restore which does nothing
    // would be noticed: Greece must return from 0 to 3.
    greece.best = 0;
    usa.best = 5;
    view.RestoreSavedMapStatus(greece);
    view.RestoreSavedMapStatus(usa);
    EXPECT_EQ(greece.best, 3);
    EXPECT_EQ(usa.best, 5) << "a map without saved progress keeps its own";
}

TEST(SaveDataV4, RestoringAnAircraftGivesItItsSavedOrAFreshState) {
    // The designators in the table have to follow the order of these members. Bools left out are
    // false; the numbers have no default and are given in each row.
    struct Case {
        const char* name;
        bool saved = false;
        bool savedUnlocked = false;
        std::int32_t savedLevel;
        std::int32_t id;
        bool startUnlocked = false;
        bool requireBlueprint = false;
        // expected
        std::int32_t level;
        bool unlocked = false;
        bool blueprint = false;
        bool levelUpAsked = false;
    };
    // Three rules meet here. An unlocked aircraft ends at level 1 or higher, and the game mode is
    // asked to level it up only when it was saved at level 0. An unsaved aircraft that starts
    // unlocked gets level 1 directly, and a blueprint only if it requires one. A saved aircraft
    // that starts unlocked receives the blueprint even though it requires none, as the first row
    // shows.
    const Case cases[] = {
        {.name = "saved starter gets its blueprint",
         .saved = true,
         .savedUnlocked = true,
         .savedLevel = 2,
         .id = 1,
         .startUnlocked = true,
         .level = 2,
         .unlocked = true,
         .blueprint = true},
        {.name = "saved unlocked at level 0 is levelled up",
         .saved = true,
         .savedUnlocked = true,
         .savedLevel = 0,
         .id = 5,
         .requireBlueprint = true,
         .level = 1,
         .unlocked = true,
         .levelUpAsked = true},
        {.name = "saved locked stays at level 0",
         .saved = true,
         .savedLevel = 0,
         .id = 5,
         .requireBlueprint = true,
         .level = 0},
        {.name = "unsaved start-unlocked with blueprint",
         .savedLevel = 0,
         .id = 4,
         .startUnlocked = true,
         .requireBlueprint = true,
         .level = 1,
         .unlocked = true,
         .blueprint = true},
        {.name = "unsaved start-unlocked without blueprint",
         .savedLevel = 0,
         .id = 1,
         .startUnlocked = true,
         .level = 1,
         .unlocked = true},
        {.name = "unsaved locked", .savedLevel = 0, .id = 6, .requireBlueprint = true, .level = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveDataV4 view;
        AircraftSaveMap saves;
        // Made for the unsaved rows too, where it is not filed, so that the pointer comparison
        // below has something to differ from.
        auto savedStatus = std::make_shared<Source::Saves::Data::AircraftSaveStatus>();
        savedStatus->isUnlocked = c.savedUnlocked;
        savedStatus->currentLevel = c.savedLevel;
        if (c.saved) {
            saves.Put(c.id, savedStatus);
        }
        view.SetAircraftSaves(saves);
        Tests::FakeAircraft aircraft(c.id, "Heron", c.startUnlocked, c.requireBlueprint);
        Tests::RecordingLevelUp gameMode;

        view.RestoreSavedAircraftStatus(aircraft, gameMode);
        const auto& state = *aircraft.SavedState();
        EXPECT_EQ(state.currentLevel, c.level);
        EXPECT_EQ(state.isUnlocked, c.unlocked);
        EXPECT_EQ(state.hasBlueprint, c.blueprint);
        // Each recorded call pairs the aircraft's id with a flag. The second row expects one call,
        // {5, false}; the others expect none.
        EXPECT_EQ(gameMode.calls,
                  (c.levelUpAsked ? decltype(gameMode.calls){{c.id, false}} : decltype(gameMode.calls){}));
        EXPECT_EQ(aircraft.SavedState() == savedStatus, c.saved) << "a saved status is shared, not copied";
        // Restoring does not file the fresh status, so an aircraft that has only been looked at
        // leaves no entry in the save.
        EXPECT_EQ(view.AircraftSaves().Count(), c.saved ? 1u : 0u) << "a fresh status is filed only when stored";
    }
}

TEST(SaveDataV4, AnUnnamedAircraftIsSavedUnderALegacyNameAndATwinIsLeftOutWithAWarning) {
    Tests::TempDataFolder data;
    SaveDataV4 view;
    Tests::FakeAircraft heron(1, "Heron");
    Tests::FakeAircraft twin(2, "Heron");
    Tests::FakeAircraft swift(3, "Swift");
    // Marks the first of the two Herons, so that the written data shows which one was kept.
    heron.SavedState()->ownedParts = 4;
    // Each status is filed under its aircraft's id and takes the aircraft's name on the way, so
    // the two Herons sit side by side until the view is stored.
    for (Tests::FakeAircraft* aircraft : {&heron, &twin, &swift}) {
        view.SaveAircraftStatus(*aircraft);
    }
    EXPECT_EQ(swift.SavedState()->name, "Swift");
    // The map is a copy, so the entry put into it counts only after the map is set again. The new
    // status has no name, which GetSaveData alone would refuse.
    AircraftSaveMap saves = view.AircraftSaves();
    saves.Put(
        9, std::make_shared<Source::Saves::Data::AircraftSaveStatus>()); // a legacy aircraft no longer in the library
    view.SetAircraftSaves(saves);

    // The capture starts after the aircraft are filed, so the two warnings belong to the storing:
    // one for the twin and one for the missing name.
    Tests::LogCapture log;
    const auto written = Tests::WriteAndRead(view);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Aircraft 2 and 1 are both named \"Heron\""));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "id 9 has no name and is saved as \"legacy_aircraft_9\""));
    std::shared_ptr<NbtCompound> aircraftData = written.Chunk("aircraftData");
    // Four statuses are filed, but compounds are told apart by name and the second Heron finds its
    // name taken. The one with id 1 stays.
    ASSERT_EQ(aircraftData->Count(), 3u);
    EXPECT_EQ(aircraftData->Get<NbtCompound>("Heron")->GetInt("id"), 1);
    EXPECT_EQ(aircraftData->Get<NbtCompound>("Heron")->GetInt("ownedParts"), 4);
    EXPECT_EQ(aircraftData->Get<NbtCompound>("Swift")->GetInt("id"), 3);
    EXPECT_EQ(aircraftData->Get<NbtCompound>("legacy_aircraft_9")->GetInt("id"), 9);

    auto back = ReadBack<SaveDataV4>();
    // On reading, the id in each compound becomes the key again, and the substitute name is from
    // now on the aircraft's real saved name.
    EXPECT_EQ(back->AircraftSaves().Count(), 3u);
    EXPECT_EQ(back->AircraftSaves().Find(3)->name, "Swift");
    EXPECT_EQ(back->AircraftSaves().Find(9)->name, "legacy_aircraft_9");
}

TEST(SaveDataV4, ReadingAircraftTakesTheLaterOfTwoIdsAndRefusesWhatDoesNotFit) {
    Tests::TempDataFolder data;
    // A status does not write its own id; the view adds that tag when it stores. The helper adds
    // it by hand to build the same form.
    auto status = [](std::string name, std::int32_t id) {
        Source::Saves::Data::AircraftSaveStatus saved;
        saved.name = std::move(name);
        auto compound = saved.GetSaveData();
        compound->SetInt("id", id);
        return compound;
    };
    // Replaces the save file with one that has a single chunk, so a failure can only come from the
    // aircraft in it.
    auto writeAircraft = [](std::vector<std::shared_ptr<Engine::NbtTag>> children) {
        SaveFile file(4);
        auto aircraftData = std::make_shared<NbtCompound>("aircraftData");
        for (auto& child : children) {
            aircraftData->Add(std::move(child));
        }
        file.Add(aircraftData);
        file.Save();
    };

    // The names differ, so both compounds fit in the chunk, but they share id 2. Statuses are kept
    // by id, and the later one, Swift, replaces Heron.
    writeAircraft({status("Heron", 2), status("Swift", 2)});
    auto view = ReadBack<SaveDataV4>();
    ASSERT_EQ(view->AircraftSaves().Count(), 1u);
    EXPECT_EQ(view->AircraftSaves().Find(2)->name, "Swift");

    // The three bad children are an integer where a compound belongs, a status without a required
    // tag and a status without an id.
    auto noFuel = status("Heron", 1);
    noFuel->Remove("currentFuel");
    auto noId = status("Heron", 1);
    noId->Remove("id");
    for (auto& bad :
         std::vector<std::shared_ptr<Engine::NbtTag>>{std::make_shared<Engine::NbtInt>("Heron", 1), noFuel, noId}) {
        writeAircraft({bad});
        SaveFile file(4);
        // The file must open without trouble, so that the error below is known to come from the
        // view's reading and not from the file format.
        ASSERT_TRUE(file.Open());
        EXPECT_THROW(SaveDataV4{file}, Engine::NbtError);
    }
}

TEST(SaveDataV2, EachVersionWritesItsChunksInItsOrder) {
    Tests::TempDataFolder data;
    // A fresh view writes its chunks in this order, and formats 3 and 4 add their three chunks
    // behind it.
    const Strings format2{"mapData", "playerData", "taskData", "miscData", "playerPrefs", "aircraftData"};
    Strings fresh = format2;
    fresh.insert(fresh.end(), {"seasonPassData", "shopData", "questsData"});
    // A view read from a file stores its chunks in the order in which it reads them and not in the
    // order found: the file below starts with mapData, yet miscData comes first afterwards.
    const Strings loaded{"miscData",     "taskData",       "mapData",  "playerData", "playerPrefs",
                         "aircraftData", "seasonPassData", "shopData", "questsData"};

    // Writes a fresh format-4 file (without `missing`), reads it with View and stores it back into the same file.
    auto reloaded = [](auto view, std::string_view missing = {}) {
        // The parameter view is a std::type_identity and carries only the type to read with; the
        // file itself is written by format 4 in each case.
        SaveDataV4 written;
        SaveFile first(4);
        written.StoreSaveData(first);
        first.Save();
        if (!missing.empty()) { // a file of those chunks but `missing`
            // The file is taken apart into raw chunks and put together again, because a view would
            // always write the missing one.
            const Tests::WrittenSave all = Tests::ReadWrittenSave();
            SaveFile without(4);
            for (const auto& chunk : all.chunks) {
                if (chunk->Name() != missing) {
                    without.Add(chunk);
                }
            }
            without.Save();
        }
        SaveFile file(4);
        EXPECT_TRUE(file.Open());
        using View = typename decltype(view)::type;
        View read(file);
        // Closes the reading stream before the same file is written, or it would still be open
        // when Save replaces its content.
        file.CloseFileStream();
        read.StoreSaveData(file);
        file.Save();
        return Tests::ReadWrittenSave().order;
    };
    auto freshOf = [](auto view) {
        typename decltype(view)::type made;
        return Tests::WriteAndRead(made).order;
    };
    // A chunk the file lacks is skipped on reading and made when storing, so taskData moves from
    // the second place to the end.
    Strings withoutTasks = loaded;
    withoutTasks.erase(withoutTasks.begin() + 1);
    withoutTasks.push_back("taskData");
    // Format 2 reads only the first six. Loading a newer file with it and saving again therefore
    // loses the season pass, shop and quest chunks.
    Strings format2Loaded(loaded.begin(), loaded.begin() + 6);

    struct Case {
        const char* name;
        Strings order;
        Strings expected;
    };
    // The orders are worked out while the table is built, each run writing over the last one's
    // file; the loop below only compares the results.
    const Case cases[] = {
        {"fresh format 2", freshOf(std::type_identity<SaveDataV2>{}), format2},
        {"fresh format 3", freshOf(std::type_identity<SaveDataV3>{}), fresh},
        {"fresh format 4", freshOf(std::type_identity<SaveDataV4>{}), fresh},
        {"format 4 read from a file", reloaded(std::type_identity<SaveDataV4>{}), loaded},
        {"format 4 from a file without taskData", reloaded(std::type_identity<SaveDataV4>{}, "taskData"), withoutTasks},
        {"format 2 reading a format-4 file drops what it does not read", reloaded(std::type_identity<SaveDataV2>{}),
         format2Loaded},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.order, c.expected) << c.name;
    }
}

template <class View>
class SaveDataRoundTrip : public testing::Test {};
using Views = testing::Types<SaveDataV2, SaveDataV3, SaveDataV4>;
// Compiles and runs the test below once for each view type. Currencies and daily tasks throw in
// format 2, so the test keeps them behind if constexpr.
TYPED_TEST_SUITE(SaveDataRoundTrip, Views);

TYPED_TEST(SaveDataRoundTrip, EveryValueSetReadsBackFromTheWrittenFile) {
    Tests::TempDataFolder data;
    ClockForTest clock;
    // A local time, stored as 13:05:42 universal and turned back with the same pinned offset, so
    // the dates below compare equal.
    const DateTime when(2026, 3, 9, 15, 5, 42, DateTimeKind::Local);
    {
        // This view ends with the scope, and the checks after it use a second view built from the
        // file. The values set differ from those of a new game where it matters, such as day 9 for
        // 1 and night for day, so a lost value does not pass as a default.
        TypeParam view;
        view.SetMilesTraveled(1234.5f);
        // The name ends in a four-byte UTF-8 character, the longest form, which the file's string
        // encoding has to bring back byte for byte.
        view.SetAirlineName("Vorn Air \xF0\x9F\x9B\xAB");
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
        view.SetGiftOpened({true});
        // The empty string must keep its place in the list and must not be dropped as a missing
        // entry.
        view.SetLocationsDailyMissions({"Denver", ""});
        view.SetDateOfLastDailyMission(when);
        view.SetCurrentAircraftPackages({"p1", "p2"});
        view.SetAircraftPackagesBought({false, true});
        view.SetDateOfLastAircraftPackageGeneration(when);
        view.SetDateOfFreeCrateGeneration(when);
        view.SetIsFreeCrateClaimed(true);
        view.SetAvailableFreeCrates(3);
        view.SetCompletedTutorials({"hangar"});
        view.SetStars(41);
        view.SetReviewed(true);
        view.SetCash(900);
        // Only the second task gets a tag; the first stays unset to show that it reads back as
        // none and does not pick up its neighbour's.
        view.SetTask2Tag("reachDenver");
        view.SetCurrStageTask2(2);
        Tests::FakeAircraft heron(1, "Heron");
        heron.SavedState()->currentLevel = 3;
        view.SaveAircraftStatus(heron);
        if constexpr (!std::is_same_v<TypeParam, SaveDataV2>) {
            view.SaveCurrency(CurrencyType::Seasonal, 33);
            view.DailyTaskData();
            auto daily = std::make_shared<NbtCompound>("dailyTasks");
            daily->SetInt("streak", 2);
            view.SetDailyTaskData(daily);
            view.QuestsData()->SetInt("questCollections", 1);
        }
        // The file is written under the view's own format number, and that number has to be found
        // in it again.
        EXPECT_EQ(Tests::WriteAndRead(view, view.Version()).version, view.Version());
    }

    // ReadBack makes its SaveFile for format 4 in each run, also when the file was written as 2 or
    // 3; the view type decides which chunks are read.
    auto back = ReadBack<TypeParam>();
    TypeParam& view = *back;
    // The test does not set this. Being loaded from a file is what makes the player a returning
    // one.
    EXPECT_FALSE(view.IsFirstTimePlayer());
    EXPECT_EQ(view.MilesTraveled(), 1234.5f);
    EXPECT_EQ(view.AirlineName(), "Vorn Air \xF0\x9F\x9B\xAB");
    EXPECT_EQ(view.AirlineIcon(), "Gull");
    EXPECT_EQ(view.AirlineIconColor(), "3366FF");
    EXPECT_EQ(view.CurrentLocation(), "Mannheim");
    EXPECT_EQ(view.SuccessfulFlights(), 12);
    EXPECT_EQ(view.WaterLands(), 2);
    EXPECT_EQ(view.CompletedDailyTasks(), 7);
    EXPECT_EQ(view.CurrentMap(), "Germany");
    EXPECT_EQ(view.Day(), 9);
    EXPECT_FALSE(view.DayTime());
    EXPECT_EQ(view.UnlockedMaps(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(view.GiftOpened(), (std::vector<bool>{true}));
    EXPECT_EQ(view.LocationsDailyMissions(), (Strings{"Denver", ""}));
    EXPECT_EQ(view.DateOfLastDailyMission(), when);
    EXPECT_EQ(view.CurrentAircraftPackages(), (Strings{"p1", "p2"}));
    EXPECT_EQ(view.AircraftPackagesBought(), (std::vector<bool>{false, true}));
    EXPECT_EQ(view.DateOfLastAircraftPackageGeneration(), when);
    EXPECT_EQ(view.DateOfFreeCrateGeneration(), when);
    EXPECT_TRUE(view.IsFreeCrateClaimed());
    EXPECT_EQ(view.AvailableFreeCrates(), 3);
    EXPECT_EQ(view.CompletedTutorials(), (Strings{"hangar"}));
    EXPECT_EQ(view.Stars(), 41);
    EXPECT_TRUE(view.Reviewed());
    EXPECT_EQ(view.Cash(), 900);
    EXPECT_EQ(view.Task2Tag(), "reachDenver");
    EXPECT_EQ(view.Task1Tag(), std::nullopt);
    EXPECT_EQ(view.CurrStageTask2(), 2);
    // The next line goes through the pointer found here, so a missing aircraft has to end the test
    // at once.
    ASSERT_TRUE(view.AircraftSaves().Find(1));
    EXPECT_EQ(view.AircraftSaves().Find(1)->currentLevel, 3);
    if constexpr (!std::is_same_v<TypeParam, SaveDataV2>) {
        EXPECT_EQ(view.GetCurrency(CurrencyType::Seasonal), 33);
        EXPECT_EQ(view.DailyTaskData()->GetInt("streak"), 2);
        EXPECT_EQ(view.QuestsData()->GetInt("questCollections"), 1);
    } else {
        EXPECT_EQ(view.SeasonPassData(), nullptr) << "format 2 does not read the chunks of format 3";
    }
}
