/*
 * Takes pictures of the map, the hangar and the flight briefing at several window sizes, and
 * checks that the hangar's tiles fit the view without a cut one. Each size is turned into platform
 * options by OptionsFor, which start an offscreen game; the test then steers it to a screen and
 * has Shoot write the picture. The pictures are only required to be written, while the tile check
 * is computed from the layout's own numbers.
 */
#include "Engine/Render/Screen.h"
#include "Engine/Ui/GridLayoutGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiPath.h"
#include "Source/Data/MapManager.h"
#include "Source/Data/RouteData.h"
#include "Source/System/MainMenuGameMode.h"
#include "Source/Tools/SettingsStore.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/PostFlight/TransportBriefingPanel.h"
#include "tests/Game/FlightGame.h"
#include "tests/Game/MenuScene.h"
#include "tests/Support/OffscreenOptions.h"
#include "tests/Support/ScreenDriver.h"
#include "tests/Support/TempDataFolder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

/// The screens players meet most at the desktop's two window sizes and upright, kept as artefacts for a person to
/// look at (artefacts/Sizes-*.png beside the tests), not compared.
struct Size {
    const char* name;
    Engine::Vec2 landscape;
    Engine::ScreenOrientation orientation;
};
constexpr Size Sizes[] = {
    {"1280x720", {1280, 720}, Engine::ScreenOrientation::LandscapeLeft},
    {"960x540", {960, 540}, Engine::ScreenOrientation::LandscapeLeft},
    {"portrait", {1280, 720}, Engine::ScreenOrientation::Portrait},
};

// Starts from the shared offscreen options and replaces only the size and the orientation.
// Portrait keeps the landscape size too, as `landscapeSize` describes the screen lying on its
// side.
Engine::PlatformOptions OptionsFor(const Size& size) {
    Engine::PlatformOptions options = Tests::OffscreenOptions();
    options.landscapeSize = size.landscape;
    options.orientation = size.orientation;
    return options;
}

TEST(ScreenSizes, TheMapAndTheHangarOfANamedAirlineWithARouteChosen) {
    for (const Size& size : Sizes) {
        SCOPED_TRACE(size.name);
        // Outlives both scenes below, so the second one starts on what the first one stored.
        Tests::TempDataFolder data;
        {
            // The first scene accepts the policy and names the airline, then ends with its block.
            // The pictured menu is thus one of a returning player.
            Tests::MenuScene first(false);
            Source::Tools::SettingsStore::SetIsPrivacyPolicyAccepted(true);
            first.Mode().SetAirlineName(std::string("Blue Horizon Air"));
        }
        Tests::MenuScene menu(false, OptionsFor(size));
        auto& root = *menu.Mode().MainMenuManager();
        auto& maps = *menu.Mode().MapManager();
        // Takes the first route on offer, so the list must not be empty.
        maps.SetSelectedRoute(Engine::Ref<Source::Data::RouteData>(*maps.GetAvailableRoutes().front()));
        root.FlightSelection();
        EXPECT_TRUE(Tests::Shoot(menu.engine, std::string("artefacts/Sizes-Map-") + size.name + ".png"));
        root.AircraftSelection();
        EXPECT_TRUE(Tests::Shoot(menu.engine, std::string("artefacts/Sizes-Hangar-") + size.name + ".png"));
        // The tiles show whole: the view ends at a tile's edge, and every tile it holds is on the screen.
        auto view = Engine::UiPath::Find("MainMenuManager/States/AircraftSelectorState/AircraftScroll");
        ASSERT_TRUE(view);
        auto grid =
            Engine::UiPath::Find("MainMenuManager/States/AircraftSelectorState/AircraftScroll/Viewport/Content");
        ASSERT_TRUE(grid);
        auto cells = grid->GetComponent<Engine::GridLayoutGroup>();
        float pitch = cells->GetCellSize().x + cells->GetSpacing().x;
        float width = Engine::RectTransform::Of(*view)->GetSize().x;
        // A row of n tiles is n cells and n - 1 gaps wide, so one more gap makes it n pitches.
        // With cells of 200, gaps of 20 and a width of 640 this gives 660 / 220 = 3.
        float columns = (width + cells->GetSpacing().x) / pitch;
        EXPECT_NEAR(columns, std::round(columns), 1e-3f) << width;
        // Together with the whole-number check this means three tiles or more.
        EXPECT_GE(columns, 2.5f);
        Engine::Rect shown = Engine::RectTransform::Of(*view)->GetWorldRect();
        EXPECT_GE(shown.min.x, 0);
        EXPECT_LE(shown.max.x, Engine::Screen::Width());
    }
}

TEST(ScreenSizes, TheBriefingOverTheCockpitItLeftUpright) {
    // Takes the two landscape sizes and leaves out the upright entry.
    for (const Size& size : {Sizes[0], Sizes[1]}) {
        SCOPED_TRACE(size.name);
        Tests::FlightGame game(OptionsFor(size));
        auto mode = game.Fly();
        ASSERT_TRUE(mode);
        Tests::ScreenDriver driver(game.engine);
        driver.Click("AirportUi/Canvas/Standby/Exit Button/Exit");
        ASSERT_TRUE(mode->BriefingPanel());
        // Gives the panel a second of game time to settle before the picture.
        game.engine.StepSeconds(1);
        EXPECT_TRUE(Tests::Shoot(game.engine, std::string("artefacts/Sizes-Briefing-") + size.name + ".png"));
    }
}

} // namespace
