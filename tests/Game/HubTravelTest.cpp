// Travel on the menu's map as a player does it: the game run with a script of taps from a save at Zakynthos
// where the hub is offered, the outcome read from its log and its save; and the country selector's list.

#include "Content/Templates/MapTemplates.h"
#include "Engine/Data/Resources.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Ui/LayoutRebuilder.h"
#include "Ovreline/Core/GameInstance.h"
#include "Source/DailyReward/DailyRewardEvents.h"
#include "Source/DailyReward/IDailyRewardSubsystem.h"
#include "Source/Data/MapManager.h"
#include "Source/Map/FlightMapPawn.h"
#include "Source/System/DebugConsole.h"
#include "Source/System/MainMenuGameMode.h"
#include "Source/Tools/CurrencyType.h"
#include "Source/Tools/SettingsStore.h"
#include "Source/Ui/MainMenu/CountrySelector.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/MainMenu/MapIndicatorManager.h"
#include "tests/Game/MenuRun.h"
#include "tests/Game/MenuScene.h"
#include "tests/Game/SavedGame.h"
#include "tests/Support/GameProcess.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/ScreenDriver.h"
#include "tests/Support/TempDataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Tests::TextOf;

// These paths are written into the script and looked up again in the log, so each is one constant
// for both uses: a path spelled differently in the two places would make Printed return "" and
// fail the check.
constexpr const char* HubButton = "MainMenuManager/FlightPlanSelectorState/FlightToHubButton";
constexpr const char* Question = "MainMenuManager/FlightToHubPanel/Panel/Question";
constexpr const char* CityName = "MainMenuManager/Header/ActiveMapDetailsUi/ActiveCityName";
// A prefix, not a whole path: a route's name is appended, as in "Route:athens-to-germany", to
// reach that route's entry in the scrolled list.
constexpr const char* RoutesOnList = "MainMenuManager/FlightPlanSelectorState/RouteButtonsPanel/RouteButtons/Viewport/"
                                     "Content/Route:";

/// A named airline at Zakynthos with every aircraft near its top level, 30 pilot stars and Germany open: the route
/// to Germany can be flown from Athens, so the map offers the hub.
void PrepareSave() {
    Tests::MenuScene menu(false);
    Source::Tools::SettingsStore::SetIsPrivacyPolicyAccepted(true);
    menu.Mode().SetAirlineName(std::string("Blue Horizon Air"));
    menu.Mode().SetPilotStarsRating(30);
    // The flags follow the order of the maps: Greece and Germany are open, USA is closed.
    menu.Mode().SaveGame()->SaveData()->SetUnlockedMaps({true, true, false});
    for (const auto& aircraft : menu.Mode().AircraftData()->Aircrafts()) {
        aircraft->SetUnlockedAircraft(true);
    }
    // A failed ASSERT returns from the function it stands in, so this helper has to return void.
    // The two checks here report a save that could not be built where it goes wrong, instead of
    // later as a hub button that does not appear.
    ASSERT_TRUE(Source::System::DebugConsole::Instance().RunAction("UpgradeAircraftsToNearMax"));
    ASSERT_GE(menu.Mode().GetEconomyHandler().GetAmount(Source::Tools::CurrencyType::CollectionPower), 120);
    Tests::CompleteLessons(menu.Mode());
    // Comes last, so that all the settings above are in the save that the game reads when the test
    // starts it.
    menu.Mode().SaveAndPersists();
}

/// The printed value of the path the script printed the `nth` time (0 first), or "" when it did not.
std::string Printed(const std::string& log, const std::string& path, int nth = 0) {
    // Finds the matches one after another, counting them in `seen`. For nth = 1 the first match
    // gives seen = 0, the search moves on, and the second match gives seen = 1 and ends the loop.
    std::size_t at = 0;
    for (int seen = 0;; ++seen) {
        // The " = " right after the path keeps a panel's path from matching the line of one of its
        // children, which goes on with "/" at that point.
        at = log.find("input: " + path + " = ", at);
        if (at == std::string::npos) {
            // The callers look for text within the result, so a print that did not happen fails
            // their check instead of passing unnoticed.
            return "";
        }
        if (seen == nth) {
            break;
        }
        // Steps past the start of this match; without it the next search would find the same line
        // again.
        ++at;
    }
    // The result is the line from "input: " up to its end, path included, which is why callers
    // search it instead of comparing it whole. On a last line without a newline the count is huge
    // and substr stops at the end of the log.
    return log.substr(at, log.find('\n', at) - at);
}

// One run covers both answers: the script opens the question, prints it, taps No and prints it
// again, then opens it once more and taps Yes. The checks come after the game has quit, first on
// the log's printed lines, then on the save left on disk.
TEST(HubTravel, YesMovesThePlayerToTheHubForFreeAndNoOnlyCloses) {
    Tests::TempDataFolder data;
    PrepareSave();
    // Fixes the starting point, so that Athens in the save at the end can only come from the trip.
    ASSERT_EQ(Tests::ReadSave()->CurrentLocation().value_or(""), "Zakynthos");
    // The pictures go under the working directory, apart from the run's own data folder.
    const auto artefacts = std::filesystem::current_path() / "artefacts";
    std::filesystem::create_directories(artefacts);
    const std::string routesPopup = "MainMenuManager/RouteUnlockedPanel/Panel/ClosePanelButton";
    // The stream is a temporary that closes at the end of this statement, so the script is
    // complete on disk before the game starts. The question is printed at 70 and at 90, which
    // become Printed's matches 0 and 1. The wide gap between Yes at 110 and the first print at 400
    // leaves room for the trip.
    std::ofstream(data / "script.txt") << "0 wait " << HubButton << "\n"
                                       << "60 click " << HubButton << "\n"
                                       << "70 print " << Question << "\n"
                                       << "71 shot " << (artefacts / "HubTravelPanel.png").string() << "\n"
                                       << "80 click MainMenuManager/FlightToHubPanel/Panel/NoButton\n"
                                       << "90 print " << Question << "\n"
                                       << "100 click " << HubButton << "\n"
                                       << "110 click MainMenuManager/FlightToHubPanel/Panel/YesButton\n"
                                       << "400 print " << CityName << "\n"
                                       << "401 print " << RoutesOnList << "athens-to-germany\n"
                                       << "402 print " << RoutesOnList << "athens-to-usa\n"
                                       << "403 print MainMenuManager/RouteUnlockedPanel/Panel/Routes\n"
                                       << "404 shot " << (artefacts / "HubTravelRoutesUnlocked.png").string() << "\n"
                                       << "410 click " << routesPopup << "\n"
                                       << "440 shot " << (artefacts / "HubTravelAthens.png").string() << "\n"
                                       << "450 click MainMenuManager/FlightPlanSelectorState/MapSelectorButton\n"
                                       << "470 shot " << (artefacts / "CountrySelector.png").string() << "\n"
                                       << "480 quit\n";
    // Drawn offscreen on the accelerated renderer, whose driver (Mesa) leaks at exit: no leak check for this run.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Copied before setenv is called, since that may invalidate the pointer getenv returned.
    // Afterwards `asan` serves only to tell whether the variable was set at all.
    const std::string options = asan != nullptr ? std::string(asan) : std::string();
    // Options already present are kept and the new one is joined with a colon: "a=1" becomes
    // "a=1:detect_leaks=0", and an empty value becomes just "detect_leaks=0". It has to be set
    // before the game is started, which takes its environment from this process.
    setenv("ASAN_OPTIONS", (options.empty() ? "" : options + ":").append("detect_leaks=0").c_str(), 1);
    const int exit =
        Tests::RunSkyvora(data.Path(), {.extra = {"--offscreen", "--frames", "2000", "--data-dir", data.Path().string(),
                                                  "--input", (data / "script.txt").string()},
                                        .output = data / "out.txt",
                                        .onlyExtra = true});
    // Put back before the first ASSERT that could leave the test, so later tests do not run with
    // the changed options. A variable that was unset is removed again, not left as an empty one.
    if (asan != nullptr) {
        setenv("ASAN_OPTIONS", options.c_str(), 1);
    } else {
        unsetenv("ASAN_OPTIONS");
    }
    ASSERT_EQ(exit, 0) << TextOf(data / "out.txt");
    const std::string log = TextOf(data / "skyvora.log");
    EXPECT_NE(Printed(log, Question).find("\"TRAVEL TO Athens?\" (shown)"), std::string::npos) << log;
    // Match 1 is the print at 90, after No was tapped and before the question is opened the second
    // time.
    EXPECT_NE(Printed(log, Question, 1).find("(hidden)"), std::string::npos) << "No only closes";
    EXPECT_NE(Printed(log, CityName).find("\"Athens\" (shown)"), std::string::npos) << log;
    EXPECT_NE(Printed(log, std::string(RoutesOnList) + "athens-to-germany").find("(shown)"), std::string::npos) << log;
    // The route to USA is expected on the list although the save keeps that map closed.
    EXPECT_NE(Printed(log, std::string(RoutesOnList) + "athens-to-usa").find("(shown)"), std::string::npos) << log;
    // Covers the log of the whole run, not only the steps that are printed.
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    for (const char* shot :
         {"HubTravelPanel.png", "HubTravelRoutesUnlocked.png", "HubTravelAthens.png", "CountrySelector.png"}) {
        EXPECT_TRUE(std::filesystem::exists(artefacts / shot)) << shot;
    }
    auto saved = Tests::ReadSave();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CurrentLocation().value_or(""), "Athens");
    EXPECT_EQ(saved->CurrentMap().value_or(""), "Greece") << "the map stays";
}

} // namespace

namespace {

using Source::Ui::MainMenu::CountrySelector;

// Reads the map ids from the buttons that were built, not from the unlocked flags, so a comparison
// shows both which countries the list offers and their order.
std::vector<std::string> Listed(const CountrySelector& selector) {
    std::vector<std::string> countries;
    for (const auto& button : selector.ButtonInstances()) {
        countries.emplace_back(button->TargetMap()->MapId());
    }
    return countries;
}

// The list follows the save's unlocked maps, in their order; a map whose name matches no country is left out with
// a warning, and the root's later modals are still registered.
TEST(CountrySelector, ListsTheUnlockedCountriesInOrderAndSkipsAMissingOne) {
    // `unlocked` has one flag for each map in order and may be shorter than the number of maps;
    // `listed` holds the expected map ids. In these rows the selector's button is shown when two
    // countries are listed and hidden when there is only one.
    struct Row {
        const char* what;
        std::vector<bool> unlocked;
        const char* renamed; ///< the map given a name that matches no country
        bool buttonShown;
        std::vector<std::string> listed;
    };
    // In the last row all three maps are open, but Germany's name is changed, so Greece and USA
    // remain, in that order, and the button still shows.
    const Row rows[] = {
        {"a new game", {true, false, false}, nullptr, false, {"Greece"}},
        {"the first and the third", {true, false, true}, nullptr, true, {"Greece", "USA"}},
        {"a short list", {true}, nullptr, false, {"Greece"}},
        {"the second unnamed", {true, true, true}, "Germany", true, {"Greece", "USA"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Both are declared outside the setup callback, which fills them by reference, because the
        // name is put back after the run. The log capture also starts before the menu is built, so
        // it holds the warning given while the list is made.
        std::string oldName;
        std::shared_ptr<Source::Data::MapData> renamed;
        Tests::LogCapture log;
        Tests::MenuRun run([&](Source::System::BaseGameMode& mode) {
            mode.SaveGame()->SaveData()->SetUnlockedMaps(row.unlocked);
            if (row.renamed != nullptr) {
                renamed = mode.MapManager()->GetMap(row.renamed);
                // The map is found by its id and only its name is changed, so the id that Listed
                // reads stays valid.
                oldName = renamed->GetName();
                renamed->SetName("Maps/MapElsewhere");
            }
        });
        auto selector = run.root->GetModal<CountrySelector>();
        ASSERT_TRUE(selector);
        EXPECT_EQ(Listed(*selector), row.listed);
        EXPECT_EQ(run.driver.Shows("MainMenuManager/FlightPlanSelectorState/MapSelectorButton"), row.buttonShown);
        for (const auto& modal : run.root->modals) {
            EXPECT_TRUE(modal->Manager()) << modal->GetSceneObject().GetName() << " registered";
        }
        // The whole list of warnings is compared, so a second warning of any kind would fail this
        // row as well.
        if (renamed) {
            EXPECT_EQ(
                log.Messages(Engine::LogLevel::Warning),
                std::vector<std::string>{"No country map named like \"german\": the country selector leaves it out"});
            // The map data is held by shared pointer, so the changed name would stay with its
            // other holders if it were not restored.
            renamed->SetName(oldName);
        }
    }
}

TEST(CountrySelector, ATapOnACountryReloadsTheMenuAtItsStartingCity) {
    Tests::TempDataFolder data;
    {
        // This scene only prepares the save and is gone before the second one is built. The list
        // checked further down shows that the second menu found Germany open.
        Tests::MenuScene first(false);
        Source::Tools::SettingsStore::SetIsPrivacyPolicyAccepted(true);
        first.Mode().SetAirlineName(std::string("Blue Horizon Air"));
        first.Mode().SaveGame()->SaveData()->SetUnlockedMaps({true, true, false});
    }
    Tests::MenuScene menu(false);
    Tests::ScreenDriver driver(menu.engine);
    driver.Click("MainMenuManager/FlightPlanSelectorState/MapSelectorButton");
    auto selector = menu.Mode().MainMenuManager()->GetModal<CountrySelector>();
    ASSERT_TRUE(selector->IsOpen());
    ASSERT_EQ(Listed(*selector), (std::vector<std::string>{"Greece", "Germany"}));
    // Kept to tell the reloaded menu's mode from the one that was tapped.
    auto old = menu.mode;
    // Headless, the list is laid out at the next pointer event: its places are read before it.
    Engine::LayoutRebuilder::RebuildImmediate(*selector->countryListTransform);
    // Index 1 is Germany, as the list asserted above shows.
    driver.Click(Tests::ScreenDriver::Center(selector->ButtonInstances()[1]->button));
    // Goes on until the old mode is gone and the world has a different one. While there is no
    // world, or its mode is not the menu's, menu.mode is empty and the loop keeps stepping. The
    // limit of 600 frames turns a reload that does not finish into a failed test instead of a
    // hang.
    for (int frame = 0; frame < 600 && (old || !menu.mode || menu.mode == old); ++frame) {
        driver.Step();
        auto world = Ovreline::Core::GameInstance::GetInstance()->GetWorld();
        menu.mode = world ? world->GetGameMode<Source::System::MainMenuGameMode>()
                          : Engine::Ref<Source::System::MainMenuGameMode>();
    }
    // The loop can also end at its limit, so the mode is checked before it is used.
    ASSERT_TRUE(menu.mode) << "the menu again";
    // Taken from the new mode, so these checks see the map manager after the reload; the save is
    // then read to confirm the same place on disk.
    const auto& maps = *menu.Mode().MapManager();
    EXPECT_EQ(maps.ActiveMap()->MapId(), "Germany");
    EXPECT_EQ(maps.ActiveCity()->CityId(), maps.ActiveMap()->StartingCity()->CityId());
    auto saved = Tests::ReadSave();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CurrentMap().value_or(""), "Germany");
    EXPECT_EQ(saved->CurrentLocation().value_or(""), maps.ActiveMap()->StartingCity()->CityId());
}

/// The daily gift as a test sets it; copies share it.
class DailyRewardDouble : public Source::DailyReward::IDailyRewardSubsystem {
public:
    struct State {
        Engine::Ref<Source::Data::CityData> city;
        bool claimed = false;
    };
    // Both answers are read from the state at each call, so the test can change them between
    // events. Setting a field raises no event: the test has to call the matching one itself.
    Engine::Ref<Source::Data::CityData> RewardingCity() const override { return state->city; }
    bool Claimed() const override { return state->claimed; }
    std::shared_ptr<State> state = std::make_shared<State>();
};

// Goes through the marker's life in three steps: shown at Kalamata when the map is created, hidden
// by the claimed event, shown at Corfu after the event for a new city.
TEST(MapIndicatorManager, TheGiftMarkerShowsOnTheGiftCityUntilClaimedAndMovesToANewOne) {
    Engine::Resources::RegisterType<DailyRewardDouble>("DailyRewardDouble");
    auto gift = Engine::Object::Create<DailyRewardDouble>();
    std::shared_ptr<Source::Data::MapManager> maps;
    Tests::MenuRun run(
        [&](Source::System::BaseGameMode& mode) {
            maps = mode.MapManager();
            // The gift's city is set during setup, before the flight map below is created, so the
            // marker's first state already depends on it. GetCity's result is dereferenced, so the
            // name has to be a city of the active map.
            gift->state->city = Engine::Ref<Source::Data::CityData>(*maps->ActiveMap()->GetCity("Kalamata"));
        },
        Source::Ui::MainMenu::MainMenuState::FlightSelection, {}, {}, {gift});
    auto object = run.world->SpawnActor(*Engine::TemplateLibrary::Find(Content::Templates::FlightMapPawnTemplate));
    object->GetComponent<Source::Map::FlightMapPawn>()->CreateMap(maps->ActiveMap());
    run.engine.StepFrames(2);
    // A reference, so the later checks read the same marker after each event.
    const auto& marker = object->GetComponent<Source::Ui::MainMenu::MapIndicatorManager>()->dailyRewardIndicator;
    // The expected place comes from the city's own object on the map, so no coordinates are
    // written into the test.
    auto at = [&](const char* city) {
        return maps->GetCityObject(Engine::Ref<Source::Data::CityData>(*maps->ActiveMap()->GetCity(city)))
            ->GetPosition();
    };
    EXPECT_TRUE(marker.IsShown());
    EXPECT_EQ(marker.indicatorObject->GetPosition(), at("Kalamata"));

    // The state changes before the event is called, so whoever answers the event and asks about
    // the gift already finds it claimed.
    gift->state->claimed = true;
    Source::DailyReward::DailyRewardClaimedEvent().Call();
    EXPECT_FALSE(marker.IsShown());

    // City and flag both change before the event: a new gift is unclaimed again, and the marker
    // has to move as well as reappear.
    gift->state->city = Engine::Ref<Source::Data::CityData>(*maps->ActiveMap()->GetCity("Corfu"));
    gift->state->claimed = false;
    Source::DailyReward::DailyRewardCityGeneratedEvent().Call();
    EXPECT_TRUE(marker.IsShown());
    EXPECT_EQ(marker.indicatorObject->GetPosition(), at("Corfu"));
}

} // namespace
