/*
 * Spawns the authored main menu through MenuRun, clicks its buttons by scene path and compares the
 * root's state, the objects shown and their texts with what each screen should have. Game data
 * that the header reads is set in MenuRun's callback, which runs before the menu is spawned. The
 * season double is changed on the running menu instead, and frames are stepped before the footer
 * is read. Each test builds its own run, so no state passes from one to the next.
 */
#include "Engine/Core/TimeSpan.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/UiLook.h"
#include "Source/Ui/MainMenu/Footer.h"
#include "Source/Ui/MainMenu/Header.h"
#include "tests/Game/MenuRun.h"
#include "tests/Support/OffscreenOptions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Source::Ui::MainMenu::MainMenuState;
using Tests::MenuRun;

constexpr const char* Footer = "MainMenuManager/Footer/";

TEST(MainMenu, TheFirstScreensShowOverTheBackgroundAndTheMapWithoutIt) {
    struct Case {
        MainMenuState first;
        const char* state;
        bool background;
    };
    for (const Case& c : {Case{MainMenuState::PrivacyPolicy, "PrivacyPolicyState", true},
                          Case{MainMenuState::AssignAirlineName, "AirlineRenameState", true},
                          Case{MainMenuState::FlightSelection, "FlightPlanSelectorState", false}}) {
        SCOPED_TRACE(c.state);
        // The first screen is chosen in the constructor, so each case needs a fresh run rather
        // than a switch within one.
        MenuRun run({}, c.first);
        EXPECT_EQ(run.root->CurrentState(), c.first);
        EXPECT_TRUE(run.driver.Shows(std::string("MainMenuManager/") + c.state));
        EXPECT_FALSE(run.driver.Text(std::string("MainMenuManager/") + c.state + "/Title").empty());
        EXPECT_EQ(run.BackgroundShown(), c.background);
    }
}

TEST(MainMenu, EveryFooterButtonLeadsToItsScreen) {
    // A default run opens on the map, hence the hangar button is shown and the map button is not.
    MenuRun run;
    EXPECT_TRUE(run.driver.Shows(std::string(Footer) + "AircraftSelectionButton"));
    EXPECT_FALSE(run.driver.Shows(std::string(Footer) + "MapSelectionButton"));
    struct Step {
        const char* button;
        MainMenuState state;
        bool background;
    };
    // One run walks through all the steps, so their order counts. The hangar button is shown on
    // the map alone and must come first; the map button is hidden there and can be clicked only
    // after leaving it, so it comes last.
    for (const Step& step :
         {Step{"AircraftSelectionButton", MainMenuState::AircraftSelection, true},
          Step{"ShopButton", MainMenuState::Shop, true}, Step{"OptionButton", MainMenuState::Options, true},
          Step{"SeasonPassButton", MainMenuState::SeasonPass, true},
          Step{"MapSelectionButton", MainMenuState::FlightSelection, false}}) {
        SCOPED_TRACE(step.button);
        run.driver.Click(std::string(Footer) + step.button);
        EXPECT_EQ(run.root->CurrentState(), step.state);
        EXPECT_EQ(run.BackgroundShown(), step.background);
        // The hangar and map buttons take turns: on the map the first shows with the map's
        // details, on the other screens the second shows without them.
        const bool onMap = step.state == MainMenuState::FlightSelection;
        EXPECT_EQ(run.driver.Shows(std::string(Footer) + "AircraftSelectionButton"), onMap);
        EXPECT_EQ(run.driver.Shows(std::string(Footer) + "MapSelectionButton"), !onMap);
        EXPECT_EQ(run.driver.Shows("MainMenuManager/Header/ActiveMapDetailsUi"), onMap);
    }
}

TEST(MainMenu, ClosingTheOptionsGoesBackWithTheBackgroundOfThatScreen) {
    MenuRun run;
    run.driver.Click(std::string(Footer) + "OptionButton");
    run.root->ToPreviousState();
    EXPECT_EQ(run.root->CurrentState(), MainMenuState::FlightSelection);
    EXPECT_FALSE(run.BackgroundShown());

    // The second round opens the options from the shop, so going back must restore a screen with
    // the background. The first round came back to the map, which has none; a fixed return target
    // or background would fail one of the two.
    run.driver.Click(std::string(Footer) + "ShopButton");
    run.driver.Click(std::string(Footer) + "OptionButton");
    run.root->ToPreviousState();
    EXPECT_EQ(run.root->CurrentState(), MainMenuState::Shop);
    EXPECT_TRUE(run.BackgroundShown());
}

TEST(MainMenu, TheHeaderShowsTheAirline) {
    struct Case {
        const char* name;
        const char* icon;
        const char* colour;
        const char* shownIcon;
        Engine::Color shownColour;
    };
    // The first case passes its icon and colour through unchanged. The second names an unknown
    // icon and a colour that does not parse, and expects the fallbacks: the wing icon and the
    // colour 0x1E88E5.
    for (const Case& c :
         {Case{"Gull <b>Air</b>", "AirlineIconSun", "#E53935", "AirlineIconSun", Engine::Color::FromRgb(0xE53935)},
          Case{"Blue Heron", "NoSuchIcon", "no colour", "AirlineIconWing", Engine::Color::FromRgb(0x1E88E5)}}) {
        SCOPED_TRACE(c.name);
        MenuRun run([&](Source::System::BaseGameMode& mode) {
            mode.SetAirlineName(std::string(c.name));
            mode.SetAirlineIcon(std::string(c.icon));
            mode.SetAirlineIconColor(std::string(c.colour));
            mode.SetMilesTravelled(1249.6f); // a flight's miles are fractional
            mode.SetPilotStarsRating(17);
        });
        // The tags in the first name must appear as typed, so the label has to keep rich text off.
        EXPECT_EQ(run.driver.Text("MainMenuManager/Header/AirlineName"), c.name);
        EXPECT_FALSE(
            run.driver.Find("MainMenuManager/Header/AirlineName")->GetComponent<Engine::Label>()->GetRichText());
        auto icon = run.driver.Find("MainMenuManager/Header/AirlineIcon")->GetComponent<Engine::Image>();
        EXPECT_EQ(icon->GetSprite(), Engine::VectorSpriteRegistry::Shared().Find(c.shownIcon));
        EXPECT_EQ(icon->GetColor(), c.shownColour);
        // 1249.6 miles round to 1250; cutting off the fraction would show 1249.
        EXPECT_EQ(run.driver.Text("MainMenuManager/Header/MilesTravelled"), "1250 MILES TRAVELED");
        EXPECT_EQ(run.driver.Text("MainMenuManager/Header/TotalStarsRating/NumStarsLabel"), "17");
    }
}

TEST(MainMenu, TheMapBarNamesTheActiveMapAndCity) {
    MenuRun run;
    const auto& maps = *run.Mode().MapManager();
    const std::string bar = "MainMenuManager/Header/ActiveMapDetailsUi/";
    EXPECT_EQ(run.driver.Text(bar + "ActiveCountryName"), maps.ActiveMap()->LocalizedCountryName());
    const std::string city = maps.ActiveCity()->GetName();
    // Keeps what follows the last slash, so "A/B" gives "B". Without a slash find_last_of returns
    // npos, and adding 1 wraps to 0, which keeps the whole name.
    EXPECT_EQ(run.driver.Text(bar + "ActiveCityName"), city.substr(city.find_last_of('/') + 1));
    EXPECT_EQ(run.driver.Text(bar + "MapTotalStars"), std::to_string(maps.ActiveMap()->MapTotalStars()));
}

TEST(MainMenu, TheFooterCountsDownToTheNextSeason) {
    struct Case {
        Engine::TimeSpan untilNext;
        const char* text;
    };
    MenuRun run;
    // The button is looked up once and the handle is used for the rest of the test, through every
    // change of season.
    auto tasks = run.driver.Find(std::string(Footer) + "DailyTaskButton")->GetComponent<Engine::Button>();
    EXPECT_TRUE(tasks->IsInteractable());
    EXPECT_FALSE(run.driver.Shows(std::string(Footer) + "NextSeasonText"));
    run.Season().active = false;
    // Two days and five hours read "2d 5h ", and 45 minutes 10 seconds read "45m ": the zero hours
    // and the seconds are left out, and each unit brings its own trailing space.
    for (const Case& c : {Case{Engine::TimeSpan(2, 5, 0, 0), "2d 5h "}, Case{Engine::TimeSpan(0, 45, 10), "45m "}}) {
        SCOPED_TRACE(c.text);
        run.Season().timeUntilNext = c.untilNext;
        // The footer takes up the changed season while frames run, so the text is read only after
        // stepping.
        run.driver.Step(2);
        EXPECT_EQ(run.driver.Text(std::string(Footer) + "NextSeasonText"), c.text);
        EXPECT_TRUE(run.driver.Shows(std::string(Footer) + "NextSeasonText"));
        EXPECT_FALSE(tasks->IsInteractable());
    }
    // A game with no season at all rests the buttons and shows no countdown.
    run.Mode().SetSeasonPass(nullptr);
    // The component's type is written in full because plain `Footer` means the path constant in
    // this namespace.
    auto footer = run.driver.Find(std::string(Footer))->GetComponent<Source::Ui::MainMenu::Footer>();
    // The footer is begun again by hand so that it meets the mode without a season. Season() must
    // not be called from here on, since it dereferences the pass that was just set to null.
    footer->BeginPlay();
    footer->UpdateSeasonButtons();
    EXPECT_FALSE(tasks->IsInteractable());
    EXPECT_FALSE(run.driver.Shows(std::string(Footer) + "NextSeasonText"));
}

/// Kept as artefacts for a person to look at (artefacts/MainMenu*.png beside the tests), not compared.
TEST(MainMenu, ScreenshotsOfTheFrameInBothOrientations) {
    struct Case {
        Engine::ScreenOrientation orientation;
        bool shop;
        const char* file;
    };
    for (const Case& c : {Case{Engine::ScreenOrientation::LandscapeLeft, false, "artefacts/MainMenuLandscape.png"},
                          Case{Engine::ScreenOrientation::Portrait, true, "artefacts/MainMenuPortrait.png"}}) {
        SCOPED_TRACE(c.file);
        Engine::PlatformOptions options = Tests::OffscreenOptions();
        options.orientation = c.orientation;
        // Names the "MainMenu" scene, where the other tests run over the empty one, and passes the
        // offscreen options so that a frame can be drawn.
        MenuRun run(
            [](Source::System::BaseGameMode& mode) {
                mode.SetAirlineName(std::string("Blue Horizon Air"));
                mode.SetAirlineIcon(std::string("AirlineIconGlobe"));
                mode.SetMilesTravelled(48210);
                mode.SetPilotStarsRating(23);
            },
            MainMenuState::FlightSelection, options, "MainMenu");
        run.Season().active = false;
        run.Season().timeUntilNext = Engine::TimeSpan(1, 7, 0, 0);
        if (c.shop) {
            run.driver.Click(std::string(Footer) + "ShopButton");
        }
        // Screenshot turns headless mode off and leaves it off, so it is the last thing done with
        // a run.
        EXPECT_TRUE(run.Screenshot(c.file));
    }
}

} // namespace
