/*
 * Drives the main menu's map screen in a running game menu and checks its route list, command
 * queue, hub offer, gift countdown, reward flyers and free-cash button. A test changes the model
 * (active city, selected route, resources, stars, calendar day), then usually leaves for the
 * aircraft selection and comes back, since entering the screen is what makes it read those values
 * again. Results are read two ways: from the scene through the driver, which finds objects by
 * their path, and from the widgets and managers themselves. Selecting a route and clock ticks need
 * no re-entry and show at once.
 */
#include "Engine/Data/Resources.h"
#include "Engine/Localisation/TranslationService.h"
#include "Source/CommandSystem/ICommandSubsystem.h"
#include "Source/DailyReward/DailyRewardEvents.h"
#include "Source/Data/CityData.h"
#include "Source/Data/InternationalRouteData.h"
#include "Source/Data/MapManager.h"
#include "Source/Data/RouteCollection.h"
#include "Source/Data/RouteData.h"
#include "Source/Purchasing/ResourceReward.h"
#include "Source/Tools/SettingsStore.h"
#include "Source/Ui/Flyers/FlyerManager.h"
#include "Source/Ui/MainMenu/FlightPlanSelectorState.h"
#include "tests/Game/MenuRun.h"
#include "tests/Game/MenuScene.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/OffscreenOptions.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Source::Ui::MainMenu::FlightPlanSelectorState;
using Source::Ui::MainMenu::MainMenuState;
using Source::Ui::MainMenu::RouteButtonState;
using Tests::MenuRun;

constexpr const char* Panel = "MainMenuManager/FlightPlanSelectorState/RouteButtonsPanel/";

FlightPlanSelectorState& MapScreen(const MenuRun& run) {
    return *run.root->flightPlanSelectorState.Cast<FlightPlanSelectorState>();
}

/// The world's command queues, writing what it is asked into a journal the copies share.
class CommandsDouble : public Source::CommandSystem::ICommandSubsystem {
public:
    void TriggerCommands(Source::CommandSystem::CommandHandlerType queue) override { Note("trigger", queue); }
    void StopCommands(Source::CommandSystem::CommandHandlerType queue) override { Note("stop", queue); }
    // Made with the object and held by shared pointer, so a test can keep a reference to the
    // vector and see what a copy of the double writes later.
    std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();

private:
    // One entry per call, such as "trigger map". Another queue than the main map's is written as
    // "other", so a call to the wrong queue makes the journal comparison fail instead of passing
    // unseen.
    void Note(const char* what, Source::CommandSystem::CommandHandlerType queue) {
        journal->push_back(std::string(what) +
                           (queue == Source::CommandSystem::CommandHandlerType::MainMap ? " map" : " other"));
    }
};

// The expected city names go through the translation service rather than being spelled out, so a
// changed translation of a city does not break the comparison with the screen's text.
std::string Translated(const std::shared_ptr<Source::Data::CityData>& city) {
    return Engine::TranslationService::Instance().GetTranslation(city->CityName());
}

// Checks the buttons against the routes position by position, then re-enters the screen within one
// frame, so that old and new buttons exist side by side until the step.
TEST(FlightPlanSelector, ListsTheCitysRoutesAndRebuildsTheListOnEachEntry) {
    MenuRun run;
    auto& maps = *run.Mode().MapManager();
    ASSERT_EQ(maps.ActiveCity()->CityId(), maps.ActiveMap()->startingCity->CityId());
    const auto routes = maps.GetAvailableRoutes();
    ASSERT_GE(routes.size(), 2u) << "the starting city has routes to list";

    const auto& first = MapScreen(run).routeButtonsPanel->InstantiatedRouteButtons();
    ASSERT_EQ(first.size(), routes.size());
    for (std::size_t i = 0; i < routes.size(); ++i) {
        EXPECT_EQ(first[i]->Route().TryGet(), routes[i].get());
        EXPECT_TRUE(
            run.driver.Shows(std::string(Panel) + "RouteButtons/Viewport/Content/Route:" + routes[i]->RouteGuid()));
    }
    // A handle of its own, still naming the old button after the list is rebuilt. It turns false
    // once that button is destroyed, which the last check relies on.
    auto old = first.front();
    // A plain reference, usable only while the button exists, so it is read before the step that
    // ends the frame.
    auto& oldObject = old->GetSceneObject();
    run.root->AircraftSelection();
    run.root->FlightSelection();
    const auto& second = MapScreen(run).routeButtonsPanel->InstantiatedRouteButtons();
    EXPECT_EQ(second.size(), routes.size());
    // The old button still exists here, so the new one cannot have been given its address and the
    // comparison is meaningful.
    EXPECT_NE(second.front().TryGet(), old.TryGet()) << "the list is built anew";
    EXPECT_FALSE(oldObject.IsActiveSelf()) << "an old button hides at once";
    run.driver.Step();
    EXPECT_FALSE(old) << "and is gone at the frame's end";
}

TEST(FlightPlanSelector, EachEntryPlaysTheMapQueueFromItsStartAndLeavingStopsIt) {
    Engine::Resources::RegisterType<CommandsDouble>("CommandsDouble");
    auto commands = Engine::Object::Create<CommandsDouble>();
    const auto& journal = *commands->journal;
    // The double goes in at construction, because the menu starts on this screen and its first
    // trigger comes during the start.
    MenuRun run({}, MainMenuState::FlightSelection, {}, {}, {commands});
    EXPECT_EQ(journal, (std::vector<std::string>{"trigger map"})) << "once the queues had their late start";
    run.root->AircraftSelection();
    run.root->FlightSelection();
    run.driver.Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"trigger map", "stop map", "trigger map"}));
    // Left and entered again within one frame: stopped at each exit, played from its start at each entry.
    run.root->AircraftSelection();
    run.root->FlightSelection();
    run.root->AircraftSelection();
    run.root->FlightSelection();
    run.driver.Step(2);
    // Three entries from before plus stop and trigger for each of the two round trips: 3 + 2 * 2 =
    // 7. A trigger that was merged or skipped within the frame would leave fewer.
    EXPECT_EQ(journal.size(), 7u);
    EXPECT_EQ(journal.back(), "trigger map");
}

TEST(FlightPlanSelector, ATapSelectsTheRouteNamesItAsFlownAndNextOpensTheHangar) {
    MenuRun run;
    auto& maps = *run.Mode().MapManager();
    const std::string next = std::string(Panel) + "NextButton";
    auto nextButton = MapScreen(run).routeButtonsPanel->nextButton;
    EXPECT_FALSE(nextButton->IsInteractable()) << "nothing selected yet";

    std::shared_ptr<Source::Data::RouteData> open;
    for (const auto& button : MapScreen(run).routeButtonsPanel->InstantiatedRouteButtons()) {
        if (button->CurrentFace() != RouteButtonState::Locked) {
            open = std::dynamic_pointer_cast<Source::Data::RouteData>(button->Route()->shared_from_this());
            break;
        }
    }
    ASSERT_TRUE(open) << "a new player has a route to fly";
    run.driver.Click(std::string(Panel) + "RouteButtons/Viewport/Content/Route:" + open->RouteGuid());
    EXPECT_EQ(maps.SelectedRoute().TryGet(), open.get());
    EXPECT_TRUE(nextButton->IsInteractable());
    for (const auto& button : MapScreen(run).routeButtonsPanel->InstantiatedRouteButtons()) {
        EXPECT_EQ(button->ShowsChosen(), button->Route().TryGet() == open.get()) << "the chosen one alone is ringed";
    }

    // Forwards from the route's own departure city, backwards from its arrival city.
    const std::string here = Translated(open->DefaultDepartureCity());
    const std::string there = Translated(open->DefaultArrivalCity());
    ASSERT_EQ(here,
              Translated(std::dynamic_pointer_cast<Source::Data::CityData>(maps.ActiveCity()->shared_from_this())));
    // In the run of four angle brackets the first closes the size tag and the other three are the
    // arrow. The backwards caption below has the same arrow without a size tag, which tells the
    // two directions apart.
    EXPECT_EQ(run.driver.Text(std::string(Panel) + "ChosenRouteDetails"),
              "<allcaps>" + here + " <size=80%>>>></size> " + there);
    // A route with its ends swapped, so the active city is now the arrival. The caption must still
    // begin with the active city and point at the other end, not follow the route's own direction.
    auto backwards = Engine::Object::Create<Source::Data::RouteData>();
    backwards->defaultDepartureCity = open->DefaultArrivalCity();
    backwards->defaultArrivalCity = open->DefaultDepartureCity();
    maps.SetSelectedRoute(Engine::Ref<Source::Data::RouteData>(*backwards));
    EXPECT_EQ(run.driver.Text(std::string(Panel) + "ChosenRouteDetails"), "<allcaps>" + here + " >>> " + there);

    maps.SetSelectedRoute(Engine::Ref<Source::Data::RouteData>(*open));
    run.driver.Click(next);
    EXPECT_EQ(run.root->CurrentState(), MainMenuState::AircraftSelection);
}

TEST(FlightPlanSelector, TheHubButtonOffersTheHubOnceARouteAbroadCanBeFlownFromThere) {
    MenuRun run;
    auto& maps = *run.Mode().MapManager();
    auto& map = MapScreen(run);
    auto& collection = *maps.ActiveMap()->RouteCollection();
    const auto hub = maps.ActiveMap()->GetHubCity();
    ASSERT_TRUE(hub);
    auto abroad = collection.GetAllInternationalRoutes();
    ASSERT_EQ(abroad.size(), 2u) << "Athens to Germany (120 power, 30 stars) and to the USA (250, 45)";
    auto& toUsa = dynamic_cast<Source::Data::InternationalRouteData&>(*abroad[1]);
    // Kept because one row points this route at Germany, in the map's own data, and it has to be
    // put back.
    const auto usa = toUsa.targetMap;
    auto* germany = dynamic_cast<Source::Data::InternationalRouteData&>(*abroad[0]).targetMap.TryGet();
    const auto zakynthos = maps.ActiveCity();
    const std::string button = "MainMenuManager/FlightPlanSelectorState/FlightToHubButton";
    // Counts a flag only if its object is active and its image has a sprite, so children of the
    // layout group that are hidden or blank add nothing.
    auto activeFlags = [&] {
        std::size_t flags = 0;
        for (const auto& flag : map.flightToHubButton->flagLayoutGroup->GetSceneObject().GetChildren()) {
            flags += flag->IsActiveSelf() && flag->GetComponent<Engine::Image>()->GetSprite() ? 1 : 0;
        }
        return flags;
    };
    struct Row {
        const char* what;
        int power, stars;
        bool atHub, twoToOneCountry;
        bool shown;
        // Checked apart from `shown`: at the hub the button is hidden while its two flags are
        // still set.
        std::size_t flags;
    };
    // The needs are 120 power with 30 stars and 250 with 45. So 120 and 29 open nothing, 120 and
    // 30 open Germany alone and give one flag, 250 and 45 open both and give two; with both routes
    // leading to Germany it is one again, as flags go by country.
    const Row rows[] = {
        {"a new player", 0, 0, false, false, false, 0},
        // Unseen and star-locked: its status is not Undiscovered, yet it cannot be flown.
        {"a star short", 120, 29, false, false, false, 0},
        {"both locks of one route", 120, 30, false, false, true, 1},
        {"both routes", 250, 45, false, false, true, 2},
        {"at the hub", 250, 45, true, false, false, 2},
        {"two routes to one country", 250, 45, false, true, true, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        run.Mode().GetEconomyHandler().SetResource(row.power, Source::Tools::CurrencyType::CollectionPower);
        run.Mode().SetPilotStarsRating(row.stars);
        // Power, stars, city and target map are set in every row, so no row depends on what the
        // one before left behind.
        maps.SetActiveCity(row.atHub ? Engine::Ref<Source::Data::CityData>(*hub) : zakynthos);
        toUsa.targetMap = row.twoToOneCountry ? Engine::Ref<Source::Data::MapData>(germany) : usa;
        run.root->AircraftSelection();
        run.root->FlightSelection();
        EXPECT_EQ(run.driver.Shows(button), row.shown);
        EXPECT_EQ(activeFlags(), row.flags);
        run.driver.Step();
    }
    toUsa.targetMap = usa;
    maps.SetActiveCity(zakynthos);
    // The placeholder is replaced the first time and the text stays as it is after.
    EXPECT_EQ(run.driver.Text(button + "/Label"), "FLY TO " + Translated(hub));

    const auto cash = run.Mode().GetEconomyHandler().GetAmount(Source::Tools::CurrencyType::Cash);
    run.driver.Click(button);
    EXPECT_EQ(run.driver.Text("MainMenuManager/FlightToHubPanel/Panel/Question"), "TRAVEL TO " + Translated(hub) + "?");
    EXPECT_EQ(run.Mode().GetEconomyHandler().GetAmount(Source::Tools::CurrencyType::Cash), cash)
        << "nothing is charged";
}

TEST(FlightPlanSelector, CountsDownToTheNextGiftAndSendsRewardsFlyingOnlyWhileCurrent) {
    MenuRun run;
    auto& map = MapScreen(run);
    auto pill = map.timeToDailyResetText->GetSceneObject().GetParent();
    ASSERT_TRUE(pill);
    EXPECT_FALSE(pill->IsActiveSelf()) << "no caption without a time";
    Source::DailyReward::DailyRewardClockTickEvent(Engine::TimeSpan(5, 3, 9)).Call();
    EXPECT_EQ(map.timeToDailyResetText->GetText(), "5h 3m 9s");
    EXPECT_TRUE(pill->IsActiveSelf());
    run.root->AircraftSelection();
    // With four arguments the first is days, so this is 42 seconds; the three-argument form above
    // starts at hours.
    Source::DailyReward::DailyRewardClockTickEvent(Engine::TimeSpan(0, 0, 0, 42)).Call();
    EXPECT_EQ(map.timeToDailyResetText->GetText(), "0h 0m 42s") << "counted in every screen";
    run.root->FlightSelection();

    // Only the currency is set, since the flyers are told apart by kind here. The result is given
    // as the interface pointer that the event's list takes.
    auto reward = [](Source::Tools::CurrencyType type) {
        auto made = std::make_shared<Source::Purchasing::ResourceReward>();
        made->currencyType = type;
        return std::shared_ptr<Source::Purchasing::IReward>(made);
    };
    using Source::Tools::CurrencyType;
    // Tokens first, then a kind that sends no flyer, then cash: one flies while the other waits,
    // so the manager shows one current and one waiting flyer.
    Source::Ui::MainMenu::RewardingCompletedEvent closed(
        {reward(CurrencyType::Tokens), reward(CurrencyType::CollectionPower), reward(CurrencyType::Cash)});
    closed.Call();
    const auto& manager = *run.Mode().FlyerManager();
    const auto& flyers = manager.WaitingFlyers();
    ASSERT_TRUE(manager.CurrentFlyer()) << "the tokens fly at once";
    EXPECT_EQ(manager.CurrentFlyer()->GetSceneObject().GetParent().TryGet(), &map.GetSceneObject());
    ASSERT_EQ(flyers.size(), 1u) << "then the cash, nothing else";
    EXPECT_EQ(flyers[0].rewardType, Source::Tools::RewardType::Cash);
    EXPECT_EQ(flyers[0].resourceUpdater, map.header->cashUpdater);
    EXPECT_EQ(flyers[0].targetPosition, map.header->cashUpdater->GetSceneObject().GetPosition());
    EXPECT_EQ(flyers[0].parentObject.TryGet(), &map.GetSceneObject());

    run.root->AircraftSelection();
    EXPECT_FALSE(manager.CurrentFlyer()) << "the flight ends with its screen, and the cash's is dropped";
    closed.Call();
    EXPECT_TRUE(flyers.empty()) << "a panel closing elsewhere sends none from here";
    EXPECT_FALSE(manager.CurrentFlyer());
}

TEST(FlightPlanSelector, InstantCashComesOnEvenDaysAndIsWatchedOncePerDay) {
    Tests::MenuScene menu;
    auto ads = menu.engine.Create("Ads")->AddComponent<Tests::AdsManagerDouble>();
    Tests::ScreenDriver driver(menu.engine);
    auto& root = *menu.Mode().MainMenuManager();
    auto& economy = menu.Mode().GetEconomyHandler();
    const std::string button = "MainMenuManager/FlightPlanSelectorState/InstantCashOnAdButton";
    struct Row {
        int day;
        bool watch;
        bool shown; ///< on entering, before any watching
        // Read at the end of the row, after any watching: day 4 is shown on entry and yet ends at
        // -1.
        int available;
    };
    // One continuous run, each row building on what the settings hold from the one before. Day 2
    // makes the ad available (1) and day 3 keeps it, as it was not watched. Watching on day 4 sets
    // -1, so the button stays away on the second entry that day and on day 5; day 6 offers it
    // again.
    const Row rows[] = {
        {1, false, false, -1}, {2, false, true, 1},   {3, false, true, 1}, {4, true, true, -1},
        {4, false, false, -1}, {5, false, false, -1}, {6, false, true, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("day " + std::to_string(row.day));
        Source::System::BaseGameMode::FlightCalendar().SetDay(row.day);
        root.AircraftSelection();
        root.FlightSelection();
        driver.Step();
        EXPECT_EQ(driver.Shows(button), row.shown);
        if (row.watch) {
            const auto cash = economy.GetAmount(Source::Tools::CurrencyType::Cash);
            Tests::LogCapture log;
            driver.Click(button);
            EXPECT_EQ(ads->instantCashAds, 1);
            EXPECT_EQ(economy.GetAmount(Source::Tools::CurrencyType::Cash), cash + 250) << "granted once";
            EXPECT_FALSE(driver.Shows(button)) << "gone for the rest of the day";
            EXPECT_EQ(Source::Tools::SettingsStore::PreviousAdWatchedDay(), row.day);
        }
        EXPECT_EQ(Source::Tools::SettingsStore::IsPreviousAdAvailable(), row.available);
    }
}

/// Kept as artefacts for a person to look at (artefacts/MapScreen*.png beside the tests), not compared: the map
/// screen over the country map of a named airline, with a route selected, the hub and the free cash offered.
TEST(FlightPlanSelector, ScreenshotsOverTheCountryMapWithARouteSelected) {
    // Each picture gets its own data folder and its own start of the game, so neither inherits
    // saved data from the other.
    for (const auto& [orientation, file] :
         {std::pair{Engine::ScreenOrientation::LandscapeLeft, "artefacts/MapScreenLandscape.png"},
          std::pair{Engine::ScreenOrientation::Portrait, "artefacts/MapScreenPortrait.png"}}) {
        SCOPED_TRACE(file);
        Tests::TempDataFolder data;
        {
            // Started just to store the accepted policy and the airline's name. Its scope closes
            // before the second scene is built, which then starts up from the stored data and goes
            // straight to the flight selection.
            Tests::MenuScene first(false);
            Source::Tools::SettingsStore::SetIsPrivacyPolicyAccepted(true);
            first.Mode().SetAirlineName(std::string("Blue Horizon Air"));
        }
        Engine::PlatformOptions options = Tests::OffscreenOptions();
        options.orientation = orientation;
        Tests::MenuScene menu(false, options);
        auto& root = *menu.Mode().MainMenuManager();
        ASSERT_EQ(root.CurrentState(), MainMenuState::FlightSelection);
        // Far enough for the first route abroad, so the hub is offered with its flag.
        menu.Mode().GetEconomyHandler().SetResource(120, Source::Tools::CurrencyType::CollectionPower);
        menu.Mode().SetPilotStarsRating(30);
        Source::System::BaseGameMode::FlightCalendar().SetDay(2);
        root.AircraftSelection();
        root.FlightSelection();
        // Without a tick the countdown's pill stays hidden and would be missing from the picture.
        Source::DailyReward::DailyRewardClockTickEvent(Engine::TimeSpan(5, 3, 9)).Call();
        auto& state = *root.flightPlanSelectorState.Cast<FlightPlanSelectorState>();
        for (const auto& button : state.routeButtonsPanel->InstantiatedRouteButtons()) {
            if (button->CurrentFace() != RouteButtonState::Locked) {
                menu.Mode().MapManager()->SetSelectedRoute(button->Route());
                break;
            }
        }
        ASSERT_TRUE(menu.Mode().MapManager()->SelectedRoute());
        menu.engine.StepFrames(2);
        // Drawing is switched on for the one frame that is photographed. The request has to come
        // before that frame, as the file is expected to be written by its end.
        menu.engine.Loop().SetHeadless(false);
        menu.engine.Platform().RequestScreenshot(file);
        menu.engine.StepFrames(1);
        EXPECT_TRUE(menu.engine.Platform().LastScreenshotWritten());
    }
}

} // namespace
