/*
 * Checks the airline's profile in the main menu: its figures, the way to renaming, and the picker
 * for icon and colour. AnAirline gives the game mode known values, OpenPicker clicks from the
 * header through the profile to the picker, and Tap chooses a tile there. A choice goes into the
 * game mode and must show at once on the picker, the profile beneath it and the header. The last
 * test reads a screenshot back and counts pixels in the chosen colour.
 */
#include "Engine/Platform/PngImage.h"
#include "Engine/Ui/RectTransform.h"
#include "Source/Data/AirlineIconsData.h"
#include "Source/Ui/MainMenu/AirlineIconSelectorPanel.h"
#include "Source/Ui/MainMenu/AirlineIconWidget.h"
#include "Source/Ui/MainMenu/AirlineRenameState.h"
#include "Source/Ui/MainMenu/Header.h"
#include "Source/Ui/MainMenu/ProfilePanel.h"
#include "tests/Game/MenuRun.h"
#include "tests/Support/OffscreenOptions.h"
#include "tests/Support/SoundHistory.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

using Source::Ui::MainMenu::AirlineIconColorWidget;
using Source::Ui::MainMenu::AirlineIconSelectorPanel;
using Source::Ui::MainMenu::ProfilePanel;
using Tests::MenuRun;

const std::string Profile = "MainMenuManager/ProfilePanel/";
const std::string Picker = "MainMenuManager/AirlineIconSelectorPanel/";

// The figures all differ, so a label bound to the wrong one is noticed; the miles carry a fraction
// so that their rounding shows.
void AnAirline(Source::System::BaseGameMode& mode) {
    mode.SetAirlineName(std::string("Blue Horizon Air"));
    mode.SetMilesTravelled(1234.4f);
    mode.SetPilotStarsRating(23);
    mode.SetSuccessfulFlights(17);
    mode.SetWaterLands(3);
    mode.SetCompletedDailyTasks(5);
}

// The picker is opened on top of the profile, which is why closing it leads back there. The result
// may be empty, so callers assert it before use.
Engine::Ref<AirlineIconSelectorPanel> OpenPicker(MenuRun& run) {
    run.driver.Click("MainMenuManager/Header/Profile");
    run.driver.Click(Profile + "ChangeIconButton");
    run.driver.Step(2);
    return run.root->GetModal<AirlineIconSelectorPanel>();
}

// Compares each channel by itself and leaves alpha out. The default of 0.02 is about five steps of
// an 8-bit channel (0.02 * 255 = 5.1).
bool Near(Engine::Color a, Engine::Color b, float by = 0.02f) {
    return std::abs(a.r - b.r) < by && std::abs(a.g - b.g) < by && std::abs(a.b - b.b) < by;
}

} // namespace

// Halves go up and not to the even neighbour: 0.5 gives "1" and 2.5 gives "3", where rounding to
// even would give 0 and 2. A result of 0 is shown as an empty text, and thousands get no
// separator.
TEST(Profile, MilesShowTheNearestWholeNumberAndNothingBelowAHalf) {
    const struct {
        float miles;
        const char* text;
    } cases[] = {{0, ""}, {0.4f, ""}, {0.5f, "1"}, {2.5f, "3"}, {1234.4f, "1234"}, {48210, "48210"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ProfilePanel::MilesText(c.miles), c.text) << c.miles;
    }
}

TEST(Profile, TheHeaderStripOpensTheProfileWithoutAClickShowingTheAirlineAndItsFigures) {
    MenuRun run(AnAirline);
    // Taken before the click, so that only sounds played after this point are counted.
    const std::size_t plays = Tests::PlaysSoFar();
    run.driver.Click("MainMenuManager/Header/Profile");
    ASSERT_TRUE(run.driver.Shows("MainMenuManager/ProfilePanel"));
    EXPECT_EQ(Tests::Plays("Click", plays), 0u);
    const struct {
        const char* label;
        const char* text;
    } rows[] = {{"AirlineName", "Blue Horizon Air"}, {"TotalMilesFlown", "1234"},   {"TotalStars", "23"},
                {"SuccessfulFlights", "17"},         {"SuccessfulWaterLands", "3"}, {"DailyTasks", "5"}};
    for (const auto& row : rows) {
        EXPECT_EQ(run.driver.Text(Profile + row.label), row.text) << row.label;
    }
    // Current at every opening.
    run.driver.Click(Profile + "CloseButton");
    // Changed while the profile is closed: labels filled only once would still read 17.
    run.Mode().SetSuccessfulFlights(18);
    run.driver.Click("MainMenuManager/Header/Profile");
    EXPECT_EQ(run.driver.Text(Profile + "SuccessfulFlights"), "18");
}

TEST(Profile, RenamingClosesTheProfileForTheRenamePanelWithTheCurrentNameAndNoAd) {
    MenuRun run(AnAirline);
    run.driver.Click("MainMenuManager/Header/Profile");
    run.driver.Click(Profile + "RenameButton");
    run.driver.Step(2);
    EXPECT_FALSE(run.driver.Shows("MainMenuManager/ProfilePanel"));
    // Renaming is a state of the menu and not a modal, so the profile must be off the stack and
    // not merely hidden.
    EXPECT_FALSE(run.root->GetModalWindowManager()->ModalIsOpen());
    EXPECT_EQ(run.root->CurrentState(), Source::Ui::MainMenu::MainMenuState::AssignAirlineName);
    const auto& naming = run.root->airlineRenameState;
    // The state's name does not tell a first naming from a renaming; which of its two panels is
    // active does.
    EXPECT_TRUE(naming->renameAirlinePanel->IsActiveInHierarchy());
    EXPECT_FALSE(naming->assignNamePanel->IsActiveInHierarchy());
    EXPECT_EQ(naming->nameInputField->GetText(), "Blue Horizon Air");
    EXPECT_FALSE(run.driver.Exists("AdStandIn/Card")) << "no ad";
}

TEST(IconPicker, ANewGameMarksTheDefaultIconAndColour) {
    MenuRun run;
    const auto picker = OpenPicker(run);
    ASSERT_TRUE(picker);
    // Compared before the loop, which would pass over a missing tile without noticing.
    ASSERT_EQ(picker->IconWidgets().size(), picker->iconsData->Icons().size());
    for (const auto& tile : picker->IconWidgets()) {
        // Each tile is checked, so the default must be marked and no other tile may be.
        const bool isDefault = tile->IconName() == picker->iconsData->DefaultIconName();
        EXPECT_EQ(tile->selected->IsActiveSelf(), isDefault) << tile->IconName();
        EXPECT_EQ(tile->tick->IsActiveSelf(), isDefault) << tile->IconName();
    }
    ASSERT_TRUE(picker->CurrentColorSelection());
    EXPECT_EQ(picker->CurrentColorSelection()->SwatchColor(), picker->iconsData->DefaultColor());
}

TEST(IconPicker, AColourIsStoredAsHashAndSixUpperCaseDigits) {
    // Each channel is scaled to 255 and written as two hex digits; alpha has no place in the code.
    // Values out of range are clamped, 1.3 to FF and -0.2 to 00, and NaN becomes 00.
    const struct {
        Engine::Color color;
        const char* code;
    } cases[] = {{{1, 0, 0, 1}, "#FF0000"},
                 {{0.5f, 0.2f, 1, 1}, "#8033FF"}, // 127.5 rounds up, 51 exactly
                 {{1.3f, -0.2f, std::numeric_limits<float>::quiet_NaN(), 1}, "#FF0000"},
                 {Engine::Color::FromRgb(0x1E88E5), "#1E88E5"}};
    for (const auto& c : cases) {
        EXPECT_EQ(AirlineIconColorWidget::ColorCode(c.color), c.code) << c.code;
    }
    // Every authored colour reads back as itself from its code.
    Tests::HeadlessEngine engine;
    Content::RegisterContent();
    const auto icons = Engine::Resources::Load<Source::Data::AirlineIconsData>("Tables/AirlineIconsData");
    ASSERT_TRUE(icons);
    // The way there and back is compared with SameColour and not exactly, since a code keeps only
    // 8 bits per channel: 0.5 is stored as 80, which is 128 / 255, about 0.502.
    for (const Engine::Color color : icons->Colors()) {
        EXPECT_TRUE(Source::Data::AirlineIconsData::SameColour(
            icons->GetColorByCode(AirlineIconColorWidget::ColorCode(color)), color))
            << AirlineIconColorWidget::ColorCode(color);
    }
}

// Clicks the middle of the tile's rectangle on the screen, since tiles come from the picker's
// lists as components and not by path.
void Tap(MenuRun& run, const Engine::Component& tile) {
    run.driver.Click(Tests::ScreenDriver::Center(*Engine::RectTransform::Of(tile.GetSceneObject())));
}

// A tap stores at once; the tiles, the profile and the header follow, and a second tap moves the marks.
TEST(IconPicker, TapsStoreTheChoiceAndEveryIconFollowsTheColour) {
    MenuRun run(AnAirline);
    const auto picker = OpenPicker(run);
    ASSERT_TRUE(picker);
    const auto red = picker->ColorWidgets().at(1);
    Tap(run, *red);
    EXPECT_EQ(run.Mode().AirlineIconColor(), AirlineIconColorWidget::ColorCode(red->SwatchColor()));
    // The line before compares the widget with itself through ColorCode; this one pins the
    // authored colour, and has to change with the table.
    EXPECT_EQ(run.Mode().AirlineIconColor(), "#E53935");
    EXPECT_EQ(picker->CurrentColorSelection(), red);
    for (const auto& tile : picker->ColorWidgets()) {
        EXPECT_EQ(tile->selected->IsActiveSelf(), tile == red);
    }
    for (const auto& tile : picker->IconWidgets()) {
        // Rounding to 8 bits moves a channel by at most half a step, about 0.002, well within the
        // 0.02 that Near allows.
        EXPECT_TRUE(Near(tile->icon->GetColor(), red->SwatchColor())) << tile->IconName();
    }
    // The header and the profile are not reopened after the tap, so they must follow the change by
    // themselves.
    const auto header = run.driver.Find("MainMenuManager/Header")->GetComponent<Source::Ui::MainMenu::Header>();
    EXPECT_TRUE(Near(header->airlineIcon->GetColor(), red->SwatchColor()));
    const auto profile = run.root->GetModal<ProfilePanel>();
    EXPECT_TRUE(Near(profile->iconImage->GetColor(), red->SwatchColor()));

    const auto globe = picker->IconWidgets().at(1);
    Tap(run, *globe);
    EXPECT_EQ(run.Mode().AirlineIcon(), globe->IconName());
    EXPECT_EQ(picker->CurrentIconSelection(), globe);
    // Choosing a tile must also clear the mark of the one chosen before, here the first tile,
    // which was marked by default.
    EXPECT_FALSE(picker->IconWidgets().at(0)->tick->IsActiveSelf()) << "the default's mark cleared";
    EXPECT_EQ(header->airlineIcon->GetSprite(), globe->icon->GetSprite());
    EXPECT_EQ(profile->iconImage->GetSprite(), globe->icon->GetSprite());

    run.driver.Click(Picker + "CloseButton");
    EXPECT_TRUE(run.driver.Shows("MainMenuManager/ProfilePanel")) << "back to the profile";
}

// Drawn: the header's icon in the chosen colour, and the two modals in both orientations.
TEST(IconPicker, ScreenshotsShowTheChosenColourOnTheHeaderIcon) {
    for (const Tests::NamedOrientation& c : Tests::BothOrientations) {
        SCOPED_TRACE(c.name);
        Engine::PlatformOptions options = Tests::OffscreenOptions();
        options.orientation = c.orientation;
        MenuRun run(AnAirline, Source::Ui::MainMenu::MainMenuState::FlightSelection, options, "MainMenu");
        run.driver.Click("MainMenuManager/Header/Profile");
        const std::string profileShot = std::string("artefacts/Profile") + c.name + ".png";
        EXPECT_TRUE(run.Screenshot(profileShot));
        run.driver.Click(Profile + "ChangeIconButton");
        run.driver.Step(2);
        const auto picker = run.root->GetModal<AirlineIconSelectorPanel>();
        ASSERT_TRUE(picker);
        const auto red = picker->ColorWidgets().at(1);
        Tap(run, *red);
        EXPECT_TRUE(run.Screenshot(std::string("artefacts/IconPicker") + c.name + ".png"));

        run.driver.Click(Picker + "CloseButton");
        // Both modals are closed, the upper one first, so that nothing covers the header in the
        // picture.
        run.driver.Click(Profile + "CloseButton");
        const std::string headerShot = std::string("artefacts/HeaderIcon") + c.name + ".png";
        // Asserted, because the file is read back on the next line.
        ASSERT_TRUE(run.Screenshot(headerShot));
        const auto image = Engine::PngImage::Read(headerShot);
        ASSERT_TRUE(image);
        const auto header = run.driver.Find("MainMenuManager/Header")->GetComponent<Source::Ui::MainMenu::Header>();
        // The rectangle's world units are used directly as pixels of the screenshot.
        const Engine::Rect icon = Engine::RectTransform::Of(header->airlineIcon->GetSceneObject())->GetWorldRect();
        int inColour = 0;
        for (int y = static_cast<int>(icon.min.y); y < static_cast<int>(icon.max.y); ++y) {
            for (int x = static_cast<int>(icon.min.x); x < static_cast<int>(icon.max.x); ++x) {
                // World y grows upwards while image rows count from the top, so y = 0 is row
                // height - 1. The tolerance is wider than in the other tests, 0.05 or about 13
                // steps of 255, as these are drawn pixels.
                inColour += Near(image->At(x, image->height - 1 - y), red->SwatchColor(), 0.05f) ? 1 : 0;
            }
        }
        // A minimum and not the full area, because the rectangle also holds pixels that the icon's
        // shape does not fill.
        EXPECT_GT(inColour, 50) << "pixels of the icon drawn in the airline colour";
    }
}
