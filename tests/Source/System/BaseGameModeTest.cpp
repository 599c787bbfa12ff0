/*
 * Boots a world around a BaseGameMode and checks how it restores a save, keeps player state while
 * it runs and writes it back. StartedGame gives each test a fresh data folder, optionally puts a
 * save there, boots with subsystem doubles and lets the mode begin play. State then sits in three
 * places: live objects such as the economy handler, the save view in memory, and the file on disk.
 * Many tests change one of them and check which others follow. The flight calendar, the
 * translation service and the registered services belong to the process, so tests set or restore
 * them explicitly.
 */
#include "Source/System/BaseGameMode.h"

#include "Engine/Device/FileSystem.h"
#include "Engine/Device/StoredSettings.h"
#include "Engine/Localisation/TranslationService.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/Template.h"
#include "Ovreline/Core/Exceptions/GameException.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/Tools/SettingsStore.h"
#include "Source/Ui/Flyers/FlyerManager.h"
#include "tests/Ovreline/Support/BootedWorld.h"
#include "tests/Source/Data/DataDoubles.h"
#include "tests/Source/Saves/SaveFixtures.h"
#include "tests/Source/System/GameModeDoubles.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataFolder.h"
#include "tests/Support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Ovreline::Core::ActorTemplate;
using Ovreline::Core::GameMode;
using Source::Saves::SaveSystem;
using Source::Saves::Data::SaveDataV4;
using Source::System::BaseGameMode;
using Source::Tools::CurrencyType;

/// A flight mode that flies on a borrowed calendar, as the test and tutorial flights do: it notes its own
/// SaveAndPersists before the base one runs.
class BorrowingMode : public BaseGameMode {
public:
    void SaveAndPersists() override {
        // Counts before calling the base, so the count shows that the override itself was reached
        // and the file shows that the base did its part.
        ++overrideRuns;
        BaseGameMode::SaveAndPersists();
    }
    // Static so that it can be read after the mode is destroyed; tests that use it set it to 0
    // first.
    static inline int overrideRuns = 0;
};

// Wraps a scene object with one Mode component as a bootable template. `setUp` is held by copy and
// runs on each instance right after the component is added, so fields such as aircraftData are
// filled before the mode begins play.
template <class Mode = BaseGameMode>
ActorTemplate<GameMode> ModeTemplate(std::function<void(Mode&)> setUp = {}) {
    return ActorTemplate<GameMode>(Engine::Template("Game Mode", [setUp](SceneObject& root) {
        auto mode = root.AddComponent<Mode>();
        if (setUp) {
            setUp(*mode);
        }
    }));
}

/// The save file on disk as a version-4 view; none when there is no file.
std::optional<std::int32_t> SavedCash() {
    // Opens the file anew on each call, so the answer reflects the disk and not the view that the
    // running game holds.
    Source::Saves::Model::SaveFile file(4);
    if (!file.Open()) {
        return std::nullopt;
    }
    return SaveDataV4(file).GetCurrency(CurrencyType::Cash);
}

/// A save on disk of day `day` (by night) with `cash`.
void WriteSave(std::int32_t day, std::int32_t cash) {
    // Sets no tokens, aircraft or map, so a game restored from it shows the defaults for those.
    // The music switch is stored as 0 to let a test see that settings come from the save.
    SaveDataV4 view;
    view.SetDay(day);
    view.SetDayTime(false);
    view.SaveCurrency(CurrencyType::Cash, cash);
    view.SetAirlineName("Blue Heron");
    view.SettingsData()->SetInt("IsMusicOn", 0);
    Tests::WriteAndRead(view);
}

// The aircraft come from a double with levels 0 to 3. The sums in the tests below show their
// collection power per level as 2, 5, 7 and 11.
std::shared_ptr<Source::Data::AircraftLibrary> Library(std::initializer_list<std::int32_t> ids) {
    auto library = Engine::Object::Create<Source::Data::AircraftLibrary>();
    for (std::int32_t id : ids) {
        library->aircrafts.push_back(Tests::FourLevelAircraft(id));
    }
    return library;
}

/// Greece (Zakynthos, Corfu; the default map) and Germany (Mannheim, Berlin).
std::shared_ptr<Source::Data::MapManager> Maps() {
    auto manager = Engine::Object::Create<Source::Data::MapManager>();
    // The first city listed is the one that tests expect as the starting city of its map.
    manager->maps = {Tests::MakeMap("Maps/MapGreece", "Greece", {"Zakynthos", "Corfu"}),
                     Tests::MakeMap("Maps/MapGermany", "Germany", {"Mannheim", "Berlin"})};
    manager->defaultMap = manager->maps[0];
    return manager;
}

/// A game started in a fresh data folder: the world booted with the save system and the progression doubles,
/// and the game mode begun.
template <class Mode = BaseGameMode>
class StartedGame {
public:
    // `beforeBoot` runs once the temporary data folder exists and before the world does, which is
    // the moment to put a save or stored settings in place. `setUp` runs later, on the mode
    // itself.
    explicit StartedGame(std::function<void()> beforeBoot = {}, std::function<void(Mode&)> setUp = {}) {
        if (beforeBoot) {
            beforeBoot();
        }
        booted = std::make_unique<Tests::BootedWorld>(ModeTemplate<Mode>(setUp), systems.All());
    }

    Mode& GameMode() const { return *booted->world->GetGameMode<Mode>(); }
    SaveSystem& Saves() const { return *GameMode().SaveGame(); }
    /// The cash held, as the game mode's view stores it.
    std::int32_t ViewCash() const { return Saves().SaveData()->GetCurrency(CurrencyType::Cash); }
    // Destroys the mode's scene object at once and leaves the world and subsystems alive.
    // GameMode() and Saves() must not be used afterwards.
    void Destroy() const { Engine::DestroyImmediate(GameMode().GetSceneObject()); }

    Tests::LogCapture log;
    Tests::TempDataFolder data;
    Tests::GameSubsystems systems;
    // Declared last, so it is destroyed first: the save written during teardown still finds the
    // data folder and the subsystems.
    std::unique_ptr<Tests::BootedWorld> booted;
};

TEST(BaseGameMode, BeginPlayRestoresTheGameInOrder) {
    StartedGame<> game([] {
        WriteSave(9, 1234);
        Source::Environment::Calendar elsewhere;
        // Leaves another day in the calendar shared by the process, as an earlier scene would; the
        // restore has to replace it with day 9.
        elsewhere.Set(40, true);
        BaseGameMode::SetFlightCalendar(elsewhere);
    });
    BaseGameMode& mode = game.GameMode();
    // The doubles log to a shared journal, which makes the order of the restores part of the
    // contract.
    EXPECT_EQ(*game.systems.journal,
              (std::vector<std::string>{"season restore", "shop restore", "tutorial restore", "quests restore"}));
    EXPECT_EQ(BaseGameMode::FlightCalendar().Day(), 9);
    EXPECT_TRUE(BaseGameMode::FlightCalendar().IsNightTime());
    EXPECT_EQ(mode.GetEconomyHandler().GetAmount(CurrencyType::Cash), 1234);
    // The save sets no tokens, so this is the starting amount.
    EXPECT_EQ(mode.GetEconomyHandler().GetAmount(CurrencyType::Tokens), 50);
    EXPECT_EQ(mode.AirlineName(), "Blue Heron");
    EXPECT_EQ(Source::Tools::SettingsStore::IsMusicOn(), 0) << "the settings store reads the loaded save";
    EXPECT_FALSE(game.Saves().IsFirstTimePlayer());
    // Compares addresses: the mode hands out the world's own save system and shop, not objects it
    // made for itself.
    EXPECT_EQ(mode.SaveGame().get(), game.booted->world->GetSubsystem<SaveSystem>().TryGet());
    EXPECT_EQ(dynamic_cast<Tests::ShopDouble*>(mode.ShopSubsystem().get()),
              game.booted->world->GetSubsystem<Tests::ShopDouble>().TryGet());
}

TEST(BaseGameMode, ANewGameStartsOnTheFirstDayWithTheNewGameAmounts) {
    StartedGame<> game;
    EXPECT_TRUE(game.Saves().IsFirstTimePlayer());
    EXPECT_EQ(BaseGameMode::FlightCalendar(), Source::Environment::Calendar());
    EXPECT_EQ(game.GameMode().GetEconomyHandler().GetAmount(CurrencyType::Cash), 600);
    // The cash of 600 exists in memory alone. Booting a new game does not create a file.
    EXPECT_EQ(SavedCash(), std::nullopt) << "nothing is written before the first save";
}

// Pause, quit and destruction first store the live state into the view and then write the view to
// disk. Suppressing saves stops the second step and not the first, so the view moves to 1500 while
// the file stays at 1000. A resume does neither.
TEST(BaseGameMode, WritesTheSaveOnPauseQuitAndDestructionUnlessSuppressed) {
    enum class Moment { Pause, Resume, Quit, Destruction };
    struct Case {
        const char* name;
        Moment moment;
        bool suppressed = false;
        bool viewStored = false;
        bool fileWritten = false;
    };
    const Case cases[] = {
        {.name = "pause", .moment = Moment::Pause, .viewStored = true, .fileWritten = true},
        {.name = "pause, saves suppressed", .moment = Moment::Pause, .suppressed = true, .viewStored = true},
        {.name = "resume", .moment = Moment::Resume},
        {.name = "resume, saves suppressed", .moment = Moment::Resume, .suppressed = true},
        {.name = "quit", .moment = Moment::Quit, .viewStored = true, .fileWritten = true},
        {.name = "quit, saves suppressed", .moment = Moment::Quit, .suppressed = true, .viewStored = true},
        {.name = "destruction", .moment = Moment::Destruction, .viewStored = true, .fileWritten = true},
        {.name = "destruction, saves suppressed",
         .moment = Moment::Destruction,
         .suppressed = true,
         .viewStored = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartedGame<> game([] { WriteSave(3, 1000); });
        // Held separately because the destruction case removes the mode through which Saves()
        // would reach it.
        const std::shared_ptr<SaveSystem> saves = game.GameMode().SaveGame();
        // Goes to the economy handler. The view keeps 1000 until something stores the game, which
        // is what tells the two results apart.
        game.GameMode().GetEconomyHandler().AddResource(500, CurrencyType::Cash, false, false);
        saves->SetSuppressSaves(c.suppressed);
        // Drops the four restore entries from the boot, so the journal holds what the moment
        // itself caused.
        game.systems.journal->clear();
        switch (c.moment) {
        case Moment::Pause:
            game.booted->engine.Loop().NotifyAppPaused(true);
            break;
        case Moment::Resume:
            game.booted->engine.Loop().NotifyAppPaused(false);
            break;
        case Moment::Quit:
            game.booted->engine.Loop().NotifyAppQuit();
            break;
        case Moment::Destruction:
            game.Destroy();
            break;
        }
        EXPECT_EQ(saves->SaveData()->GetCurrency(CurrencyType::Cash), c.viewStored ? 1500 : 1000);
        EXPECT_EQ(SavedCash(), c.fileWritten ? 1500 : 1000);
        const std::vector<std::string> stored = {"season store", "shop store", "tutorial store", "quests store"};
        // An exact comparison: each subsystem stores once, in the same order as it was restored.
        EXPECT_EQ(*game.systems.journal, c.viewStored ? stored : std::vector<std::string>{});
    }
}

TEST(BaseGameMode, TheEngineTeardownRunsTheModesOwnSave) {
    // The count is static and carries over from other tests.
    BorrowingMode::overrideRuns = 0;
    StartedGame<BorrowingMode> game;
    game.GameMode().GetEconomyHandler().AddResource(25, CurrencyType::Cash, false, false);
    // Tears down world and engine while the data folder stays. The override must run, so the save
    // has to happen while the mode is still a whole BorrowingMode; a virtual call from the base
    // destructor would reach the base version and leave the count at 0.
    game.booted.reset();
    EXPECT_EQ(BorrowingMode::overrideRuns, 1);
    // 600 of a new game + 25 earned.
    EXPECT_EQ(SavedCash(), 625);
}

TEST(BaseGameMode, AQuitWritesTheSaveOnceForTheWholeRun) {
    BorrowingMode::overrideRuns = 0;
    StartedGame<BorrowingMode> game;
    game.booted->engine.Loop().NotifyAppQuit();
    EXPECT_EQ(BorrowingMode::overrideRuns, 1);
    ASSERT_EQ(SavedCash(), 600);
    // With the file gone, a second write during teardown would show as a new file, even if it held
    // the same amounts.
    Engine::FileSystem::Delete(SaveSystem::SaveFileLocation());
    game.booted.reset();
    EXPECT_EQ(BorrowingMode::overrideRuns, 1);
    EXPECT_EQ(SavedCash(), std::nullopt) << "the destruction after the quit wrote the save again";
}

TEST(BaseGameMode, AGameThatWasNeverRestoredIsNeverWritten) {
    Tests::LogCapture log;
    Tests::TempDataFolder data;
    // A save that must come through untouched; 4000 differs from the 600 of a new game, so an
    // overwrite would be noticed.
    WriteSave(5, 4000);
    {
        Tests::BootedWorld booted({}, {}, false);
        try {
            // The empty subsystem list gives the world no save system, and the exception has to
            // point to the setting by name.
            booted.world->BootWorld(ModeTemplate(), {});
            FAIL() << "a world without a save system booted its game mode";
        } catch (const Ovreline::Core::Exceptions::GameException& error) {
            EXPECT_NE(std::string(error.what()).find("worldSubsystems"), std::string::npos) << error.what();
        }
        // The boot failed after the mode was created, so a mode that never restored anything is
        // still in the scene and can receive engine notifications.
        auto mode = Engine::SceneManager::FindObjectOfType<BaseGameMode>();
        ASSERT_TRUE(mode);
        // Direct calls that need the save throw, while the pause and quit notifications below must
        // pass without an exception and without writing.
        EXPECT_THROW(mode->StoreGameData(), Ovreline::Core::Exceptions::GameException);
        EXPECT_THROW((void)mode->PilotStarsRating(), Ovreline::Core::Exceptions::GameException);
        booted.engine.Loop().NotifyAppPaused(true);
        booted.engine.Loop().NotifyAppQuit();
    }
    // Read after the inner block, so it covers the teardown of the half-booted world as well as
    // the pause and the quit.
    EXPECT_EQ(SavedCash(), 4000);
}

TEST(BaseGameMode, TheProfileLivesInTheSaveView) {
    StartedGame<> game;
    BaseGameMode& mode = game.GameMode();
    mode.SetPilotStarsRating(17);
    mode.SetMilesTravelled(321.5f);
    mode.SetSuccessfulFlights(4);
    mode.SetWaterLands(2);
    mode.SetCompletedDailyTasks(6);
    mode.SetAirlineName("Gull Air");
    mode.SetAirlineIcon("icon-3");
    mode.SetAirlineIconColor("#FFAA00");
    // Bound once and read after the setters: they write straight into this view, with no store in
    // between.
    const auto& view = *game.Saves().SaveData();
    EXPECT_EQ(view.Stars(), 17);
    EXPECT_FLOAT_EQ(view.MilesTraveled(), 321.5f);
    EXPECT_EQ(view.SuccessfulFlights(), 4);
    EXPECT_EQ(view.WaterLands(), 2);
    EXPECT_EQ(view.CompletedDailyTasks(), 6);
    EXPECT_EQ(view.AirlineName(), "Gull Air");
    EXPECT_EQ(view.AirlineIcon(), "icon-3");
    EXPECT_EQ(view.AirlineIconColor(), "#FFAA00");
    // The other direction: a value changed in the view shows through the mode at once.
    game.Saves().SaveData()->SetStars(18);
    EXPECT_EQ(mode.PilotStarsRating(), 18) << "the profile keeps no copy of its own";
}

TEST(BaseGameMode, AnAirlineNameIsMoreThanWhiteSpace) {
    StartedGame<> game;
    BaseGameMode& mode = game.GameMode();
    const std::pair<std::optional<std::string>, bool> cases[] = {
        {std::nullopt, false}, {"", false}, {"   ", false}, {" \t\n", false}, {"Sky", true}, {"  Sky Line ", true},
    };
    // One game serves all cases, since each sets the name anew. Surrounding blanks do not matter
    // as long as one other character is there, and no name at all counts as white space does.
    for (const auto& [name, has] : cases) {
        SCOPED_TRACE(name.value_or("(none)"));
        mode.SetAirlineName(name);
        EXPECT_EQ(mode.HasAirlineName(), has);
    }
}

TEST(BaseGameMode, ForwardsTheShopsBonuses) {
    StartedGame<> game;
    BaseGameMode& mode = game.GameMode();
    EXPECT_FALSE(mode.HasDoubleCash());
    // The mode returns the shop by its general type; the cast reaches the double's switches and
    // yields null if the mode held another shop.
    auto* shop = dynamic_cast<Tests::ShopDouble*>(mode.ShopSubsystem().get());
    ASSERT_NE(shop, nullptr);
    shop->doubleCash = true;
    shop->noAds = true;
    EXPECT_TRUE(mode.HasDoubleCash());
    // A bonus left off stays off while its neighbours are on, so the three are forwarded
    // separately.
    EXPECT_FALSE(mode.HasInstantRepair());
    EXPECT_TRUE(mode.HasAdsFreeOffer());
    // The economy handler asks for the bonus too: 100 goes in and 200 is reported as added.
    EXPECT_EQ(mode.GetEconomyHandler().AddResource(100, CurrencyType::Cash, true, false), 200);
    // Without a shop the bonuses read as false instead of failing.
    mode.SetShopSubsystem(nullptr);
    EXPECT_FALSE(mode.HasDoubleCash());
    EXPECT_FALSE(mode.HasAdsFreeOffer());
}

TEST(BaseGameMode, MakesSureTheProcessWideServicesExist) {
    using Source::Tools::ServiceInstance;
    const Engine::Template audio("Audio Manager",
                                 [](SceneObject& root) { root.AddComponent<Tests::AudioManagerDouble>(); });
    const Engine::Template ads("Ads Manager", [](SceneObject& root) { root.AddComponent<Tests::AdsManagerDouble>(); });
    const Engine::Template attribution("Attribution",
                                       [](SceneObject& root) { root.AddComponent<Tests::AttributionDouble>(); });
    // Has no component to search for, so its instances are counted by object name further down.
    const Engine::Template feedback("Feedback Time Manager", [](SceneObject&) {});
    const ActorTemplate<Source::Ui::Flyers::FlyerManager> flyers(Engine::Template(
        "Flyer Manager", [](SceneObject& root) { root.AddComponent<Source::Ui::Flyers::FlyerManager>(); }));
    // Captures the templates by reference. They are locals of the test and outlive both worlds
    // booted with it.
    auto setUp = [&](BaseGameMode& mode) {
        mode.audioManagerTemplate = audio;
        mode.adsManager = ads;
        mode.attributionServiceTemplate = attribution;
        mode.feedbackTimeManagerTemplate = feedback;
        mode.flyerManager = flyers;
    };
    StartedGame<> game({}, setUp);
    EXPECT_TRUE(ServiceInstance<Source::System::IAudioManager>::Exists());
    EXPECT_TRUE(ServiceInstance<Source::IAdsManager>::Exists());
    EXPECT_TRUE(ServiceInstance<Source::Analytics::IAttributionService>::Exists());
    ASSERT_TRUE(game.GameMode().FlyerManager());
    // The flyer manager has to belong to the world of the mode that made it, not merely exist in
    // the scene.
    EXPECT_EQ(game.GameMode().FlyerManager()->GetWorld(), Ref<Ovreline::Core::World>(*game.booted->world));

    // A second game mode in the same run finds the services and makes none; it gets flyers of its own, and a
    // feedback time manager as every game mode does.
    auto second = Engine::Object::Create<Ovreline::Core::World>();
    // Boots while the first world is still alive, with the same set-up. The three services already
    // exist, so their counts must stay at 1, while flyers and feedback time managers go up to 2.
    second->BootWorld(ModeTemplate<BaseGameMode>(setUp), game.systems.All());
    using Engine::SceneManager;
    EXPECT_EQ(SceneManager::FindObjectsOfType<Tests::AudioManagerDouble>(true).size(), 1u);
    EXPECT_EQ(SceneManager::FindObjectsOfType<Tests::AdsManagerDouble>(true).size(), 1u);
    EXPECT_EQ(SceneManager::FindObjectsOfType<Tests::AttributionDouble>(true).size(), 1u);
    EXPECT_EQ(SceneManager::FindObjectsOfType<Source::Ui::Flyers::FlyerManager>(true).size(), 2u);
    int feedbackManagers = 0;
    // Walks the root objects of the active scene, where the feedback objects of both modes end up.
    for (const auto& root : SceneManager::GetActiveScene()->GetRootObjects()) {
        feedbackManagers += root->GetName() == "Feedback Time Manager" ? 1 : 0;
    }
    EXPECT_EQ(feedbackManagers, 2);
    EXPECT_NE(second->GetGameMode<BaseGameMode>()->FlyerManager(), game.GameMode().FlyerManager());
}

TEST(BaseGameMode, SpeaksTheStoredLanguage) {
    Engine::TranslationService& translations = Engine::TranslationService::Instance();
    // Tables go into the one translation service of the process, and "DAY COUNTER" differs between
    // them, so the text shows which table is in use.
    translations.AddTable(Engine::TranslationTable::Parse(
        R"({"language": "German", "code": "de", "terms": {"DAY COUNTER": "TAG"}})", "de.json"));
    translations.AddTable(Engine::TranslationTable::Parse(
        R"({"language": "English", "code": "en", "terms": {"DAY COUNTER": "DAY"}})", "en.json"));
    {
        StartedGame<> game([] {
            // The language is kept in the device's stored settings, not in the save file, and is
            // written before the boot because the boot reads it.
            Engine::StoredSettings::Instance().SetString("lang_name", "German");
            Engine::StoredSettings::Instance().SetString("lang_code", "de");
        });
        EXPECT_EQ(translations.CurrentLanguageCode(), "de");
        EXPECT_EQ(translations.GetTranslation("DAY COUNTER"), "TAG");
    }
    {
        // The block above left the service on German. A start without a stored language has to set
        // English and not keep what was there.
        StartedGame<> fresh;
        EXPECT_EQ(translations.CurrentLanguage(), "English");
        EXPECT_EQ(translations.CurrentLanguageCode(), "en");
    }
    Tests::LogCapture log;
    // Loading from an empty folder removes the tables added above and logs an error, which the
    // capture takes in. The temporary folder lives until the end of this statement.
    translations.LoadTables(Tests::TempDir().Path()); // the service is the process's: leave it without tables
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no translation tables"));
}

// Each level reached pays its own power: 5 for level 1, 7 for level 2, 11 for level 3. From level
// 1 to target 3 that is 7 + 11 = 18. A target beyond the last level stops at 3, and one at or
// below the current level changes nothing. A locked aircraft starts from level 0 and is unlocked
// on the way, so target 2 pays 5 + 7 = 12.
TEST(BaseGameMode, ALevelUpPaysTheCollectionPowerOfTheLevelReached) {
    struct Case {
        const char* name;
        bool unlocked = false;
        std::int32_t level;
        std::optional<std::int32_t> target; // none: one step
        std::int32_t levelAfter;
        std::int32_t powerAdded;
    };
    const Case cases[] = {
        {"one step", true, 1, std::nullopt, 2, 7},
        {"two steps to a target", true, 1, 3, 3, 7 + 11},
        {"a target at the level", true, 2, 2, 2, 0},
        {"a target below the level", true, 3, 1, 3, 0},
        {"a target past the last level", true, 1, 10, 3, 7 + 11},
        {"a fully levelled aircraft and a higher target", true, 3, 5, 3, 0},
        {"a locked aircraft is unlocked on the way", false, 0, 2, 2, 5 + 7},
        {"a locked aircraft, one step", false, 0, std::nullopt, 1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new library per case, since the level-ups change the aircraft in it.
        auto library = Library({1});
        StartedGame<> game({}, [&](BaseGameMode& mode) { mode.aircraftData = library; });
        BaseGameMode& mode = game.GameMode();
        Source::Data::AircraftData& aircraft = *library->aircrafts[0];
        // State is set after the boot, so the restore does not see it and pays nothing for it.
        aircraft.SetUnlockedAircraft(c.unlocked);
        aircraft.SetCurrentLevel(c.level);
        // Measured as a difference, which keeps the result free of whatever power the game began
        // with.
        const std::int32_t before = mode.GetEconomyHandler().GetAmount(CurrencyType::CollectionPower);
        if (c.target) {
            mode.HandleAircraftLevelUp(aircraft, *c.target, false);
        } else {
            // The overload without a target goes up a single level.
            mode.HandleAircraftLevelUp(aircraft, false);
        }
        EXPECT_EQ(aircraft.CurrentLevel(), c.levelAfter);
        EXPECT_TRUE(aircraft.UnlockedAircraft());
        EXPECT_EQ(mode.GetEconomyHandler().GetAmount(CurrencyType::CollectionPower) - before, c.powerAdded);
    }
}

TEST(BaseGameMode, TheCollectionPowerHeldIsTheSumOverTheFleet) {
    StartedGame<> game(
        [] {
            SaveDataV4 view;
            // A stored total that the fleet cannot give. The restore has to ignore it and add up
            // the aircraft instead, which comes to 14 + 7 = 21.
            view.SaveCurrency(CurrencyType::CollectionPower, 999);
            // These aircraft serve to write the save; the mode restores into others with the same
            // ids, made by Library below.
            auto atTwo = Tests::FourLevelAircraft(2);
            atTwo->SetUnlockedAircraft(true);
            atTwo->SetCurrentLevel(2);
            view.SaveAircraftStatus(*atTwo);
            auto atZero = Tests::FourLevelAircraft(3); // unlocked but never levelled: the restore levels it up once
            atZero->SetUnlockedAircraft(true);
            atZero->SetCurrentLevel(0);
            view.SaveAircraftStatus(*atZero);
            Tests::WriteAndRead(view);
        },
        [](BaseGameMode& mode) {
            mode.aircraftData = Library({2, 3, 4});
        });
    BaseGameMode& mode = game.GameMode();
    // Index 1 is the aircraft with id 3, saved at level 0 while unlocked.
    EXPECT_EQ(mode.AircraftData()->aircrafts[1]->CurrentLevel(), 1);
    // Aircraft 2 holds levels 0 to 2, aircraft 3 levels 0 and 1, and aircraft 4 is locked.
    EXPECT_EQ(mode.GetEconomyHandler().GetAmount(CurrencyType::CollectionPower), (2 + 5 + 7) + (2 + 5));
}

TEST(BaseGameMode, StoresWhereThePlayerStands) {
    struct Case {
        const char* name;
        std::optional<std::string> savedMap;
        std::optional<std::string> savedCity;
        const char* travelTo; // a map id, or null
        const char* storedMap;
        const char* storedCity;
    };
    const Case cases[] = {
        {"a new game", std::nullopt, std::nullopt, nullptr, "Greece", "Zakynthos"},
        {"a saved map and city", "Germany", "Berlin", nullptr, "Germany", "Berlin"},
        {"an unknown map gives the default map", "Atlantis", "Berlin", nullptr, "Greece", "Zakynthos"},
        {"a city of another map gives the starting city", "Germany", "Corfu", nullptr, "Germany", "Mannheim"},
        {"a travel to a new map", "Greece", "Corfu", "Germany", "Germany", "Mannheim"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, because a travel target set in one would carry over to the
        // next.
        auto maps = Maps();
        StartedGame<> game(
            [&] {
                // Without a saved map no file is written at all, so that case is a new game rather
                // than a save with empty fields.
                if (c.savedMap) {
                    SaveDataV4 view;
                    view.SetCurrentMap(c.savedMap);
                    view.SetCurrentLocation(c.savedCity);
                    Tests::WriteAndRead(view);
                }
            },
            [&](BaseGameMode& mode) { mode.mapManager = maps; });
        if (c.travelTo != nullptr) {
            // Set after the restore, as a trip chosen during play. The store then takes the target
            // map with its starting city, and the saved Corfu, a city of the old map, is dropped.
            maps->SetTravelTargetMap(maps->GetMap(c.travelTo));
        }
        // Updates the view, which is where the result is read; this test does not look at the
        // disk.
        game.GameMode().StoreGameData();
        const auto& view = *game.Saves().SaveData();
        EXPECT_EQ(view.CurrentMap(), c.storedMap);
        EXPECT_EQ(view.CurrentLocation(), c.storedCity);
    }
}

TEST(BaseGameMode, ABoughtAircraftAndAChangedCalendarSurviveTheNextSceneStart) {
    // Library and maps are shared by both worlds, so changes to an aircraft stay in memory from
    // one scene to the next, and a restore has to overwrite them.
    auto library = Library({1, 2});
    auto maps = Maps();
    auto setUp = [&](BaseGameMode& mode) {
        mode.aircraftData = library;
        mode.mapManager = maps;
    };
    {
        StartedGame<> first({}, setUp);
        library->aircrafts[1]->SetUnlockedAircraft(true);
        first.GameMode().HandleAircraftLevelUp(*library->aircrafts[1], 3, false);
        // Moves from the day to the night of day 1, so the time of day changes and the day number
        // does not.
        BaseGameMode::FlightCalendar().CycleTimeOfDay(false);
        first.GameMode().GetEconomyHandler().AddResource(75, CurrencyType::Tokens, false, false);
        // Stands for leaving the scene: destroying the mode stores the game, and the second world
        // starts from that.
        first.Destroy();
        library->aircrafts[1]->SetCurrentLevel(0); // what another scene did in memory never counts
        BaseGameMode::SetFlightCalendar(Source::Environment::Calendar());

        auto second = Engine::Object::Create<Ovreline::Core::World>();
        // The same subsystems are passed on, as in one run of the game with two scenes.
        second->BootWorld(ModeTemplate<BaseGameMode>(setUp), first.systems.All());
        BaseGameMode& mode = *second->GetGameMode<BaseGameMode>();
        EXPECT_EQ(library->aircrafts[1]->CurrentLevel(), 3);
        EXPECT_TRUE(BaseGameMode::FlightCalendar().IsNightTime());
        EXPECT_EQ(BaseGameMode::FlightCalendar().Day(), 1);
        // 50 at the start + 75 earned before the scene change.
        EXPECT_EQ(mode.GetEconomyHandler().GetAmount(CurrencyType::Tokens), 125);
        // The second aircraft at level 3 counts levels 0 to 3, which makes 25. The first one is
        // locked and adds nothing.
        EXPECT_EQ(mode.GetEconomyHandler().GetAmount(CurrencyType::CollectionPower), 2 + 5 + 7 + 11);
    }
}

} // namespace
