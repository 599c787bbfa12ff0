#include "Engine/Localisation/TranslationService.h"
#include "Source/Data/CityData.h"
#include "Source/Data/MapManager.h"
#include "Source/Data/RouteData.h"
#include "Source/Ui/MainMenu/FlightPlanSelectorState.h"
#include "tests/Game/MenuRun.h"
#include "tests/Support/OffscreenOptions.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

namespace {

using Source::Ui::MainMenu::FlightPlanSelectorState;
using Source::Ui::MainMenu::MainMenuState;
using Source::Ui::MainMenu::RouteButtonState;
using Tests::MenuRun;

constexpr const char* Panel = "MainMenuManager/FlightPlanSelectorState/RouteButtonsPanel/";

FlightPlanSelectorState& MapScreen(const MenuRun& run) {
    return *run.root->flightPlanSelectorState.Cast<FlightPlanSelectorState>();
}

std::string Translated(const std::shared_ptr<Source::Data::CityData>& city) {
    return Engine::TranslationService::Instance().GetTranslation(city->CityName());
}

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
    auto old = first.front();
    auto& oldObject = old->GetSceneObject();
    run.root->AircraftSelection();
    run.root->FlightSelection();
    const auto& second = MapScreen(run).routeButtonsPanel->InstantiatedRouteButtons();
    EXPECT_EQ(second.size(), routes.size());
    EXPECT_NE(second.front().TryGet(), old.TryGet()) << "the list is built anew";
    EXPECT_FALSE(oldObject.IsActiveSelf()) << "an old button hides at once";
    run.driver.Step();
    EXPECT_FALSE(old) << "and is gone at the frame's end";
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

    // Forwards from the route's own departure city, backwards from its arrival city.
    const std::string here = Translated(open->DefaultDepartureCity());
    const std::string there = Translated(open->DefaultArrivalCity());
    ASSERT_EQ(here,
              Translated(std::dynamic_pointer_cast<Source::Data::CityData>(maps.ActiveCity()->shared_from_this())));
    EXPECT_EQ(run.driver.Text(std::string(Panel) + "ChosenRouteDetails"),
              "<allcaps>" + here + " <size=80%>>>></size> " + there);
    auto backwards = Engine::Object::Create<Source::Data::RouteData>();
    backwards->defaultDepartureCity = open->DefaultArrivalCity();
    backwards->defaultArrivalCity = open->DefaultDepartureCity();
    maps.SetSelectedRoute(Engine::Ref<Source::Data::RouteData>(*backwards));
    EXPECT_EQ(run.driver.Text(std::string(Panel) + "ChosenRouteDetails"), "<allcaps>" + here + " >>> " + there);

    maps.SetSelectedRoute(Engine::Ref<Source::Data::RouteData>(*open));
    run.driver.Click(next);
    EXPECT_EQ(run.root->CurrentState(), MainMenuState::AircraftSelection);
}

/// Kept as an artefact for a person to look at (artefacts/MapScreen.png beside the tests), not compared: the map
/// screen over the country map with a route selected.
TEST(FlightPlanSelector, ScreenshotWithARouteSelected) {
    MenuRun run({}, MainMenuState::FlightSelection, Tests::OffscreenOptions(), "MainMenu");
    auto& maps = *run.Mode().MapManager();
    for (const auto& button : MapScreen(run).routeButtonsPanel->InstantiatedRouteButtons()) {
        if (button->CurrentFace() != RouteButtonState::Locked) {
            run.driver.Click(std::string(Panel) + "RouteButtons/Viewport/Content/" +
                             button->GetSceneObject().GetName());
            break;
        }
    }
    ASSERT_TRUE(maps.SelectedRoute());
    run.engine.StepFrames(2);
    run.engine.Loop().SetHeadless(false);
    run.engine.Platform().RequestScreenshot("artefacts/MapScreen.png");
    run.engine.StepFrames(1);
    EXPECT_TRUE(run.engine.Platform().LastScreenshotWritten());
}

} // namespace
