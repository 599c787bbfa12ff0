/*
 * Checks how the country map's city and route views reflect the data behind them, and what becomes
 * of the selection when the menu is loaded again. The first two tests read the pawn's views
 * against the flags, hubs and star counts of their cities and routes. The last one keeps the game
 * running and reloads the menu level, so the map manager stays while the game mode is replaced.
 */
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Ovreline/Core/GameInstance.h"
#include "Ovreline/Core/LevelManager.h"
#include "Ovreline/Core/World.h"
#include "Source/Data/CityData.h"
#include "Source/Data/MapManager.h"
#include "Source/Data/RouteCollection.h"
#include "Source/Map/CityView.h"
#include "Source/Map/FlightMapPawn.h"
#include "Source/Map/RouteView.h"
#include "Source/System/MainMenuGameMode.h"
#include "tests/Game/MenuScene.h"

#include <gtest/gtest.h>

namespace {

using Source::Data::CityLabelPosition;
using Source::Data::HasFlag;

TEST(CountryMapViews, EachNameSitsOnItsFlaggedSideOfTheDotAndHubsAreLargerWithTheirMarker) {
    Tests::MenuScene menu;
    const auto& pawn = menu.Pawn();
    int hubs = 0;
    int others = 0;
    for (const auto& view : pawn.CityViews()) {
        const auto& city = *view->CityData();
        SCOPED_TRACE(city.CityName());
        const Engine::Vec2 panel = view->panel->GetSceneObject().GetLocalPosition();
        const CityLabelPosition flags = city.LabelPosition();
        // Center is asked first and so wins over the side flags. A city with neither Center nor
        // Right counts as left.
        if (HasFlag(flags, CityLabelPosition::Center)) {
            EXPECT_EQ(panel.x, 0);
        } else if (HasFlag(flags, CityLabelPosition::Right)) {
            EXPECT_GT(panel.x, view->cityDot->GetLocalBounds().Size().x / 2);
        } else {
            EXPECT_LT(panel.x, -view->cityDot->GetLocalBounds().Size().x / 2);
        }
        // Works both ways: a label without the Top flag must not lie above the dot.
        EXPECT_EQ(panel.y > 0, HasFlag(flags, CityLabelPosition::Top));
        EXPECT_GT(std::abs(panel.y), view->cityDot->GetLocalBounds().Size().y / 2) << "clear of the dot";

        const bool hub = menu.Mode().MapManager()->ActiveMap()->RouteCollection()->IsCityHub(view->CityData());
        hubs += hub;
        others += !hub;
        EXPECT_EQ(view->hubIndicator->GetSceneObject().IsActiveSelf(), hub);
        EXPECT_FLOAT_EQ(view->GetSceneObject().GetLocalScale().x, hub ? view->hubScaleRate : 1);
    }
    // Without at least one hub and one ordinary city, the loop would have passed with one side of
    // the hub checks untried.
    EXPECT_GT(hubs, 0) << "a city with an international route";
    EXPECT_GT(others, 0);
}

TEST(CountryMapViews, ARouteFlownShowsTravelledAndWithThreeStarsCompleted) {
    Tests::MenuScene menu;
    Engine::Ref<Source::Map::RouteView> line;
    for (const auto& view : menu.Pawn().RouteViews()) {
        if (view->Route()->Seen()) {
            line = view;
            break;
        }
    }
    ASSERT_TRUE(line) << "a seen route";
    ASSERT_NE(line->traveledMaterial->GetColor().b, line->completedMaterial->GetColor().b);
    // The order matters: one star after three must bring back the travelled look, so the line
    // follows the status last given and not the best one reached.
    const std::pair<std::int32_t, std::shared_ptr<Engine::Material>> flown[] = {
        {2, line->traveledMaterial}, {3, line->completedMaterial}, {1, line->traveledMaterial}};
    for (const auto& [stars, look] : flown) {
        SCOPED_TRACE(stars);
        line->Route()->SaveStatus()->UpdatePb(50, stars);
        line->UpdateDisplay();
        EXPECT_EQ(line->line->GetSharedMaterial(), look);
        EXPECT_TRUE(line->line->IsEnabled());
    }
}

TEST(CountryMapViews, BackInTheMenuOfTheSameGameTheRouteChosenBeforeIsNoLongerSelected) {
    Tests::MenuScene menu;
    const auto manager = menu.Mode().MapManager();
    auto routes = manager->GetAvailableRoutes();
    ASSERT_FALSE(routes.empty());
    manager->SetSelectedRoute(Engine::Ref<Source::Data::RouteData>(routes.front()));
    ASSERT_TRUE(manager->SelectedRoute());
    // Holding the old mode lets the loop below tell the new one from it, as the old one may still
    // be found for some frames after the load is requested.
    const auto first = menu.mode;
    ASSERT_TRUE(Ovreline::Core::LevelManager::LoadLevelAsync("MainMenu"));
    Engine::Ref<Source::System::MainMenuGameMode> again;
    for (int frame = 0; frame < 1200 && !again; ++frame) {
        menu.engine.StepFrames(1);
        // The world is fetched again each frame because the load may replace it. A mode counts
        // only once loading is over and it differs from the first.
        if (const auto world = Ovreline::Core::GameInstance::GetInstance()->GetWorld();
            world && !Ovreline::Core::LevelManager::IsLoading()) {
            if (auto mode = world->GetGameMode<Source::System::MainMenuGameMode>(); mode && mode != first) {
                again = mode;
            }
        }
    }
    ASSERT_TRUE(again) << "the menu never came back";
    // The selection lives in this manager, which is carried over, so the returning menu has to
    // clear it.
    EXPECT_EQ(again->MapManager(), manager) << "the same game keeps its map manager";
    EXPECT_FALSE(again->MapManager()->SelectedRoute());
}

} // namespace
