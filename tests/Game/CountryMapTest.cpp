/*
 * Runs the main menu's game mode and the country map in a stepped engine and checks what the
 * player would see and be able to move. Each test builds a MenuScene, reaches the managers through
 * Mode() and the map through Pawn(), changes something by a manager call, a touch or the wheel,
 * and steps frames before reading anything that needs time. Where a test is about what outlasts
 * the menu, the scene sits in an inner block, so that leaving the block ends it.
 */
#include "Content/RegisterContent.h"
#include "Content/Templates/MapTemplates.h"
#include "Engine/Data/Resources.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiPath.h"
#include "Engine/Ui/UiSystem.h"
#include "Ovreline/Core/GameInstance.h"
#include "Ovreline/Core/LevelManager.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Gameplay/Input/PlayerController.h"
#include "Ovreline/Tools/LevelLoadProgress.h"
#include "Source/Data/RouteCollection.h"
#include "Source/Map/FlightMapPawn.h"
#include "Source/Saves/SaveSystem.h"
#include "Source/System/DebugConsole.h"
#include "Source/System/MainMenuGameMode.h"
#include "Source/Tools/SettingsStore.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "tests/Game/MenuScene.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/ScreenDriver.h"
#include "tests/Support/TempDataFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>

namespace {

using Source::Map::FlightMapPawn;
using Source::System::MainMenuGameMode;

using Tests::MenuScene;

TEST(MainMenuGameMode, OpensTheFirstScreenAPlayerShouldSeeWithNoRouteSelected) {
    using Source::Ui::MainMenu::MainMenuState;
    struct Row {
        const char* what;
        bool policy;
        std::optional<std::string> name;
        MainMenuState first;
    };
    // The first row has a name, so only the refused policy can hold the player back. The next
    // three accept the policy and differ in the name alone: missing, empty and blank all lead to
    // the same screen, so a name has to hold more than blanks.
    const Row rows[] = {
        {"no policy accepted", false, "Acme", MainMenuState::PrivacyPolicy},
        {"no name", true, std::nullopt, MainMenuState::AssignAirlineName},
        {"an empty name", true, "", MainMenuState::AssignAirlineName},
        {"a name of blanks", true, "   ", MainMenuState::AssignAirlineName},
        {"a name", true, "Acme", MainMenuState::FlightSelection},
    };
    for (const Row& row : rows) {
        // Declared outside the inner block, so the folder outlives the first scene and the second
        // one starts from what the first left behind. A new folder for every row keeps the rows
        // apart.
        Tests::TempDataFolder data;
        {
            MenuScene first(false);
            Source::Tools::SettingsStore::SetIsPrivacyPolicyAccepted(row.policy);
            first.Mode().SetAirlineName(row.name);
            // Back from a flight: the route chosen before stays chosen only until the menu begins.
            auto routes = first.Mode().MapManager()->GetAvailableRoutes();
            // A fatal assertion leaves the whole test, not just this row, so the later rows would
            // not run. It has to stand before front(), which is undefined on an empty list.
            ASSERT_FALSE(routes.empty());
            first.Mode().MapManager()->SetSelectedRoute(Engine::Ref<Source::Data::RouteData>(routes.front()));
        }
        MenuScene again(false);
        ASSERT_TRUE(again.Mode().MainMenuManager()) << row.what;
        EXPECT_EQ(again.Mode().MainMenuManager()->CurrentState(), row.first) << row.what;
        EXPECT_FALSE(again.Mode().MapManager()->SelectedRoute()) << row.what;
    }
}

TEST(MainMenuGameMode, TheMenusCheatsAreInTheConsoleWhileItRuns) {
    {
        // The cheats have to go when the menu goes, so the scene is confined to this block and is
        // destroyed before the names are read again below.
        MenuScene menu;
        const auto names = Source::System::DebugConsole::Instance().ActionNames();
        EXPECT_NE(std::find(names.begin(), names.end(), "UpgradeAircraftsToNearMax"), names.end());
        EXPECT_NE(std::find(names.begin(), names.end(), "ForceDailyGiftOpen"), names.end());
        auto starter = menu.Mode().AircraftData()->GetById(1);
        ASSERT_TRUE(Source::System::DebugConsole::Instance().RunAction("UpgradeAircraftsToNearMax"));
        // The cheat stops one level short of the top and leaves exactly the parts that the last
        // upgrade asks for.
        EXPECT_EQ(starter->CurrentLevel(), starter->MaxLevel() - 1);
        EXPECT_EQ(starter->OwnedParts(), starter->NextLevelRequiredParts());
    }
    const auto after = Source::System::DebugConsole::Instance().ActionNames();
    EXPECT_EQ(std::find(after.begin(), after.end(), "UpgradeAircraftsToNearMax"), after.end());
}

TEST(CountryMap, TheActiveCountryIsDrawnWithItsCitiesDomesticRoutesAndThePlayersMarker) {
    MenuScene menu;
    FlightMapPawn& pawn = menu.Pawn();
    const auto& map = *menu.Mode().MapManager()->ActiveMap();
    ASSERT_EQ(pawn.CityViews().size(), map.AllCities().size());
    for (const auto& view : pawn.CityViews()) {
        const auto size = view->CityData()->CitySize();
        // Any size that is neither small nor large falls through to the medium name.
        const std::string expected = size == Source::Data::CitySize::Small   ? "SmallCityView"
                                     : size == Source::Data::CitySize::Large ? "LargeCityView"
                                                                             : "MediumCityView";
        EXPECT_EQ(view->GetSceneObject().GetName(), expected) << view->CityData()->CityName();
        // Compares addresses, because cities of the same size share an object name and a
        // comparison of names could not tell them apart.
        EXPECT_EQ(menu.Mode().MapManager()->GetCityObject(view->CityData()).Get(), &view->GetSceneObject());
    }

    std::size_t domestic = 0;
    for (const auto& route : map.RouteCollection()->AllRoutes()) {
        domestic += route->IsInternationalRoute() ? 0 : 1;
    }
    EXPECT_EQ(pawn.RouteViews().size(), domestic) << "a line per domestic route, none for international ones";
    for (const auto& view : pawn.RouteViews()) {
        // An unseen route still has its view and counts in the total above; only its line is
        // switched off.
        EXPECT_EQ(view->line->IsEnabled(), view->Route()->Seen()) << view->GetSceneObject().GetName();
        EXPECT_EQ(view->GetSceneObject().GetName().find('/'), std::string::npos) << "named without its folders";
    }

    EXPECT_EQ(Engine::Camera::Main()->backgroundColor, map.BorderColor());
    // The player's marker stands on the active city.
    auto city = menu.Mode().MapManager()->GetCurrentCityObject();
    auto& marker = pawn.locationIndicator->GetSceneObject();
    // Allows half a world unit between marker and city, measured in the plane of the map.
    EXPECT_NEAR((marker.GetPosition() - city->GetPosition()).Magnitude(), 0, 0.5f);
}

TEST(CountryMap, TheActiveCityShowsBetweenHeaderAndRoutePanelAndADragBringsEveryCityThere) {
    // The layout differs between the orientations, so each gets a scene of its own and the strip
    // is measured again from the panels actually on screen.
    for (const auto orientation : {Engine::ScreenOrientation::LandscapeLeft, Engine::ScreenOrientation::Portrait}) {
        SCOPED_TRACE(orientation == Engine::ScreenOrientation::Portrait ? "portrait" : "landscape");
        Engine::PlatformOptions options;
        options.orientation = orientation;
        MenuScene menu(true, options);
        menu.Mode().MainMenuManager()->FlightSelection();
        menu.engine.StepFrames(2);
        FlightMapPawn& pawn = menu.Pawn();
        const auto camera = Engine::Camera::Main();
        // Fatal gtest assertions work only in functions that return nothing, so a missing object
        // is noted as a plain failure here and an empty rectangle is returned to let the test go
        // on.
        const auto rectOf = [](const char* path) {
            auto object = Engine::UiPath::Find(path);
            EXPECT_TRUE(object) << path;
            return object ? Engine::RectTransform::Of(*object)->GetWorldRect() : Engine::Rect{};
        };
        // The strip the map shows in: under the header's pills, over the route panel, with a label's height of
        // room under a city dot (names hang below most of them) and half of that elsewhere.
        const float pillsBottom = rectOf("MainMenuManager/Header/ActiveMapDetailsUi").min.y;
        const float panelTop = rectOf("MainMenuManager/FlightPlanSelectorState/RouteButtonsPanel").max.y;
        ASSERT_GT(pillsBottom, panelTop);
        const Engine::Vec2 screen = Engine::Screen::Size();
        // Turns the label's world size into pixels. The orthographic size is half the visible
        // height, so a screen 1000 pixels high with an orthographic size of 500 has one pixel per
        // unit, and a label of size 20 takes 20 pixels.
        const float label = pawn.CityViews().front()->nameLabel->size * screen.y / (2 * camera->GetOrthographicSize());
        // Screen y grows upward here, as the pills' bottom lies above the panel's top. With a
        // label of 20 pixels a city must be more than 20 above the panel, but only more than 10
        // from the pills and the sides.
        const auto inStrip = [&](Engine::Vec2 at) {
            return at.x > label / 2 && at.x < screen.x - label / 2 && at.y > panelTop + label &&
                   at.y < pillsBottom - label / 2;
        };
        // Worked out anew on every call, since each frame of a drag or glide may have moved the
        // city.
        const auto onScreen = [&](const Source::Map::CityView& view) {
            return camera->WorldToScreenPoint(view.GetSceneObject().GetPosition());
        };

        const auto active = menu.Mode().MapManager()->GetCurrentCityObject();
        ASSERT_TRUE(active);
        EXPECT_TRUE(inStrip(camera->WorldToScreenPoint(active->GetPosition()))) << "the active city in the open";

        const Engine::Vec2 middle{screen.x / 2, (pillsBottom + panelTop) / 2};
        Tests::ScreenDriver driver(menu.engine);
        // The map is not put back between cities, so every search starts from where the previous
        // one left it. A city already in the strip needs no stroke.
        for (const auto& view : pawn.CityViews()) {
            // Strokes from the strip's middle toward where the city must go, a few pixels a frame, until it is there.
            bool reached = inStrip(onScreen(*view));
            // Both limits keep a city that cannot be reached from hanging the test: at most 12
            // strokes of 30 dragging frames, after which the expectation below reports where it
            // stopped.
            for (int stroke = 0; stroke < 12 && !reached; ++stroke) {
                Engine::Vec2 finger = middle;
                driver.Now().MovePointer(finger).Press(Engine::MouseButton::Left, finger);
                driver.Step();
                for (int frame = 0; frame < 30 && !reached; ++frame) {
                    // The map follows the finger, so moving the finger along the vector from the
                    // city to the middle brings the city toward the middle.
                    const Engine::Vec2 away = middle - onScreen(*view);
                    // Caps the step at 6 pixels: a city 100 pixels away gives 6/100 of the way,
                    // one 3 pixels away gives all of it. The lower bound of 1 on the divisor
                    // avoids dividing by zero when the city is exactly in the middle.
                    finger = finger + away * (std::min(6.0f, away.Magnitude()) / std::max(away.Magnitude(), 1.0f));
                    driver.Now().MovePointer(finger);
                    driver.Step();
                    reached = inStrip(onScreen(*view));
                }
                driver.Now().Release(Engine::MouseButton::Left, finger);
                // The glide after the release can still carry the city into the strip, so up to 60
                // more frames are watched before the next stroke.
                for (int frame = 0; frame < 60 && !reached; ++frame) {
                    driver.Step();
                    reached = inStrip(onScreen(*view));
                }
            }
            EXPECT_TRUE(reached) << view->CityData()->CityName() << " never came into the open, stopped at "
                                 << onScreen(*view).x << ", " << onScreen(*view).y;
            menu.engine.StepSeconds(2); // the glide ends
        }
    }
}

TEST(CountryMap, ADragGlidesOutDecayingAndNeverStepsPastTheSpeedInOneTick) {
    MenuScene menu;
    auto movement = menu.Pawn().GetGameComponent<Source::Map::MapMovementComponent>();
    // The input of 100 below is well above this speed, so that the cap on a single tick's movement
    // has something to hold back.
    movement->movementSpeed = 40;
    movement->spriteBoundsExtension = 4000; // room to move: the view stays inside the grown map
    movement->AddMovementInput(100, 0, 0);
    auto& country = menu.Pawn().mapSprite->GetSceneObject();
    auto city = menu.Mode().MapManager()->GetCurrentCityObject();
    float before = movement->FrameMovement().x;
    Engine::Vec2 at = country.GetPosition();
    // The city's offset from the map at the start. If both move together it is the same after the
    // glide, however far they went.
    const Engine::Vec2 cityFromMap = city->GetPosition() - at;
    for (int tick = 0; tick < 30; ++tick) {
        menu.engine.StepFrames(1);
        const float now = movement->FrameMovement().x;
        // One tick is 1/60 s and takes away 3/60 of the movement, leaving 95 percent. A value of
        // 100 would go to 95 and then 90.25, and fall below the speed of 40 after 18 ticks, so the
        // 30 ticks here would cover both capped and uncapped movement.
        EXPECT_NEAR(now, before * (1 - 3.0f / 60), 1e-3f) << "tick " << tick;
        const Engine::Vec2 moved = country.GetPosition() - at;
        // The stored movement may exceed the speed while it decays; what the map really travels in
        // one tick may not.
        EXPECT_LE(moved.Magnitude(), movement->movementSpeed + 1e-3f) << "tick " << tick;
        EXPECT_GT(moved.x, 0) << "still gliding at tick " << tick;
        before = now;
        at = country.GetPosition();
    }
    EXPECT_NEAR((city->GetPosition() - at - cityFromMap).Magnitude(), 0, 1e-2f) << "the cities move with the map";
}

TEST(CountryMap, OnlyADragStartedInViewOnTheOpenMapMovesIt) {
    struct Row {
        const char* what;
        bool mapScreen;
        Engine::Vec2 pressAt;
        Engine::Vec2 drag;
        bool moves;
    };
    const Engine::Vec2 inside{640, 360};
    // The last three rows start outside the view and end inside it, for example -40 + 100 = 60 and
    // 1320 - 100 = 1220. The place of the press decides whether the map moves, not where the drag
    // arrives.
    const Row rows[] = {
        {"on the map screen, pressed in view", true, inside, {60, 0}, true},
        {"on another screen", false, inside, {60, 0}, false},
        {"pressed outside the view", true, {-400, -400}, {60, 0}, false},
        {"pressed left of the view, dragged into it", true, {-40, 360}, {100, 0}, false},
        {"pressed right of the view, dragged into it", true, {1320, 360}, {-100, 0}, false},
        {"pressed below the view, dragged into it", true, {640, 760}, {0, -100}, false},
    };
    for (const Row& row : rows) {
        // A new scene for each row, so that no glide or touch of the row before counts as
        // movement.
        MenuScene menu;
        if (row.mapScreen) {
            menu.Mode().MainMenuManager()->FlightSelection();
        }
        FlightMapPawn& pawn = menu.Pawn();
        auto movement = pawn.GetGameComponent<Source::Map::MapMovementComponent>();
        // The position is reported before the press, so the press is judged at pressAt. The second
        // OnTouch then supplies the drag.
        pawn.OnTouch(row.pressAt);
        pawn.OnTouchDown();
        pawn.OnTouch(row.pressAt + row.drag);
        EXPECT_EQ(movement->FrameMovement() != Engine::Vec3{}, row.moves) << row.what;
        EXPECT_EQ(pawn.TouchDelta() != Engine::Vec2{}, row.moves) << row.what;
        pawn.OnTouchUp();
        EXPECT_EQ(pawn.TouchDelta().x, 0) << row.what;
        if (row.moves) {
            // The one moving row drags to the right, so its glide is positive. One frame later it
            // must be smaller but not yet gone.
            const float left = movement->FrameMovement().x;
            menu.engine.StepFrames(1);
            EXPECT_GT(movement->FrameMovement().x, 0) << "the drag glides out after the release";
            EXPECT_LT(movement->FrameMovement().x, left);
        }
    }
}

TEST(CountryMap, TheWheelOverTheOpenMapPansItButNotOverThePanelsNorOnAnotherScreen) {
    MenuScene menu;
    menu.Mode().MainMenuManager()->FlightSelection();
    menu.engine.StepFrames(2);
    auto movement = menu.Pawn().GetGameComponent<Source::Map::MapMovementComponent>();
    movement->spriteBoundsExtension = 4000; // room to pan every way
    auto& country = menu.Pawn().mapSprite->GetSceneObject();
    Tests::ScreenDriver driver(menu.engine);
    const auto panel = Engine::UiPath::Find("MainMenuManager/FlightPlanSelectorState/RouteButtonsPanel");
    ASSERT_TRUE(panel);
    const Engine::Vec2 overPanel = Engine::RectTransform::Of(*panel)->GetWorldRect().Center();
    const Engine::Vec2 overMap{Engine::Screen::Size().x / 2, Engine::Screen::Size().y * 0.6f};
    ASSERT_FALSE(Engine::UiSystem::Current()->Raycast(overMap)) << "the open map takes the pointer there";
    // Gives the map's displacement over the single frame that handles the wheel, so a result does
    // not depend on where earlier turns left the map.
    auto turn = [&](Engine::Vec2 at, Engine::Vec2 notches) {
        const Engine::Vec2 before = country.GetPosition();
        driver.Now().MovePointer(at).TurnWheel(notches);
        driver.Step();
        return country.GetPosition() - before;
    };
    const Engine::Vec2 away = turn(overMap, {0, 2});
    EXPECT_LT(away.y, 0) << "a turn away from the player shows the north: the map goes down";
    EXPECT_NEAR(away.x, 0, 1e-3f);
    EXPECT_NEAR(turn(overMap, {0, -2}).y, -away.y, 1e-3f) << "and back";
    EXPECT_GT(turn(overMap, {-1, 0}).x, 0) << "a sideways turn to the left shows the west";
    // Compared with exactly zero, which also shows that the earlier turns over the map leave no
    // glide behind them.
    EXPECT_EQ(turn(overPanel, {0, 3}), Engine::Vec2{}) << "the wheel over the route panel is the panel's";
    menu.Mode().MainMenuManager()->AircraftSelection();
    menu.engine.StepFrames(2);
    EXPECT_EQ(turn(overMap, {0, 3}), Engine::Vec2{}) << "only the map screen pans";
}

TEST(CountryMap, SelectingARouteHighlightsItsLineAndTurnsTheMarkerTowardItsArrival) {
    MenuScene menu;
    FlightMapPawn& pawn = menu.Pawn();
    auto manager = menu.Mode().MapManager();
    Engine::Ref<Source::Map::RouteView> line;
    // The line must be visible and its route must have a direction that departs from the active
    // city, or the marker would have no arrival to turn to.
    for (const auto& view : pawn.RouteViews()) {
        if (view->Route()->Seen() && view->Route()->GetDirectionForDeparture(manager->ActiveCity())) {
            line = view;
            break;
        }
    }
    ASSERT_TRUE(line) << "a seen route from the active city";
    // Read before the selection swaps the material, to compare with the line's look once another
    // route is chosen.
    const auto statusLook = line->line->GetSharedMaterial()->GetColor();
    menu.engine.StepSeconds(3); // the discovered line's fade-in ends

    manager->SetSelectedRoute(line->Route());
    EXPECT_EQ(line->line->GetSharedMaterial(), line->selectedMaterial);
    menu.engine.StepSeconds(0.25);
    auto direction = line->Route()->GetDirectionForDeparture(manager->ActiveCity());
    const Engine::Vec2 toArrival = manager->GetCityObject(direction->ArrivalCity())->GetPosition() -
                                   manager->GetCurrentCityObject()->GetPosition();
    const Engine::Vec2 up = pawn.locationIndicator->GetSceneObject().GetUp();
    // With both vectors of length one the dot product is the cosine of the angle between them, so
    // 0.999 allows about 2.6 degrees.
    EXPECT_GT(up.Dot(toArrival / toArrival.Magnitude()), 0.999f) << "turned toward the arrival in 0.2 s";

    // An empty reference clears the selection. Choosing another route afterwards must not bring
    // the highlight back to this line.
    manager->SetSelectedRoute({});
    Engine::Ref<Source::Data::RouteData> other;
    for (const auto& view : pawn.RouteViews()) {
        if (view != line) {
            other = view->Route();
            break;
        }
    }
    manager->SetSelectedRoute(other);
    EXPECT_NE(line->line->GetSharedMaterial(), line->selectedMaterial);
    EXPECT_FALSE(line->IsFading()) << "back to its look without a new fade";
    EXPECT_FLOAT_EQ(line->line->GetSharedMaterial()->GetColor().r, statusLook.r);
}

} // namespace
