/*
 * Drives the main menu through a player's first start by clicking scene paths and typing keys,
 * then checks the menu state, the shown texts, the recorded analytics events and the saved data.
 * Each step unlocks the next: accepting the policy leads to naming, a valid name to the tutorial
 * suggestion, and skipping that to flight selection. The tests that begin at the policy build a
 * whole menu scene over a temporary data folder, while the others start a menu run directly in the
 * state they need. The fixture records analytics for all of them.
 */
#include "Engine/Device/Links.h"
#include "Engine/Input/InputCodes.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/InputField.h"
#include "Engine/Ui/Label.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Ui/MainMenu/AirlineRenameState.h"
#include "tests/Game/MenuRun.h"
#include "tests/Game/MenuScene.h"
#include "tests/Source/Analytics/AnalyticsDouble.h"
#include "tests/Support/OffscreenOptions.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Source::Ui::MainMenu::MainMenuState;

// These three prefixes end in a slash so that a child path can be appended directly; HeaderName
// below is already a complete path.
constexpr const char* Privacy = "MainMenuManager/PrivacyPolicyState/";
constexpr const char* Naming = "MainMenuManager/AirlineRenameState/";
constexpr const char* Suggestion = "MainMenuManager/TutorialSuggestionState/";
constexpr const char* HeaderName = "MainMenuManager/Header/AirlineName";

using Analytics = Source::Tools::ServiceInstance<Source::Analytics::IAnalyticsManager>;

/// The analytics double installed for the test's lifetime.
class FirstRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before a test body builds its menu, so the events that menu reports land in
        // the double.
        Analytics::Install(analytics);
        // Opened links are recorded outside the fixture, so the list is emptied here; a test can
        // then compare it exactly with its own clicks.
        Engine::Links::ClearOpened();
    }
    void TearDown() override { Analytics::Install(nullptr); }

    // Held by the fixture too, so a test can still read the events after its menu has gone. Each
    // test gets a new fixture and so starts with an empty list.
    std::shared_ptr<Tests::AnalyticsDouble> analytics = std::make_shared<Tests::AnalyticsDouble>();
};

/// Replaces whatever the name entry holds with `text`, typed as a player would.
void TypeName(Tests::ScreenDriver& driver, const std::string& text) {
    const std::string field = std::string(Naming) + "Panel/NameInputField";
    // The click gives the field focus, which the key presses below depend on.
    driver.Click(field);
    auto input = driver.Find(field)->GetComponent<Engine::InputField>();
    // Stops as soon as the field is empty. The cap of 64 keeps a field that ignores Backspace from
    // hanging the test, and leaves ample room for names of at most 20 units.
    for (int i = 0; i < 64 && !input->GetText().empty(); ++i) {
        driver.Key(Engine::Key::Backspace);
    }
    // With an empty `text` the field simply stays cleared, which is how the missing-name error is
    // provoked.
    if (!text.empty()) {
        driver.Type(text);
    }
}

TEST_F(FirstRun, ANewPlayerAcceptsNamesSkipsAndReachesTheMapWhereTheNextRunStarts) {
    // Declared outside the inner block so that the folder outlives the first scene: the save check
    // and the second scene below read what that scene wrote.
    Tests::TempDataFolder data;
    {
        Tests::MenuScene first(false);
        Tests::ScreenDriver driver(first.engine);
        auto& menu = *first.Mode().MainMenuManager();
        ASSERT_EQ(menu.CurrentState(), MainMenuState::PrivacyPolicy);

        driver.Click(std::string(Privacy) + "Panel/TermsAndConditionButton");
        driver.Click(std::string(Privacy) + "Panel/PrivacyPolicyButton");
        // The order matters: terms first, then privacy, as clicked. The expected addresses come
        // from the state itself, so changing them there needs no change here.
        EXPECT_EQ(Engine::Links::Opened(), (std::vector<std::string>{menu.privacyPolicyState->termsAndConditionsAddress,
                                                                     menu.privacyPolicyState->privacyPolicyAddress}));
        // Reading the documents does not count as accepting them.
        EXPECT_EQ(menu.CurrentState(), MainMenuState::PrivacyPolicy);
        driver.Click(std::string(Privacy) + "Panel/AcceptPrivacyPolicyButton");
        ASSERT_EQ(menu.CurrentState(), MainMenuState::AssignAirlineName);

        EXPECT_TRUE(driver.Shows(std::string(Naming) + "Panel/AssignNamePanel"));
        EXPECT_FALSE(driver.Shows(std::string(Naming) + "Panel/RenameAirlinePanel"));
        EXPECT_EQ(driver.Text(std::string(Naming) + "Panel/NameInputField/Text"),
                  menu.airlineRenameState->prefilledAirlineName);
        TypeName(driver, "Blue Gull Air");
        driver.Click(std::string(Naming) + "Panel/NextButton");
        ASSERT_EQ(menu.CurrentState(), MainMenuState::TutorialSuggestion);
        EXPECT_EQ(driver.Text(HeaderName), "Blue Gull Air");

        // The tutorial flight is offered; skip leads on.
        auto play = driver.Find(std::string(Suggestion) + "Panel/PlayTutorialButton")->GetComponent<Engine::Button>();
        EXPECT_TRUE(play->IsInteractable());
        driver.Click(std::string(Suggestion) + "Panel/SkipTutorialButton");
        EXPECT_EQ(menu.CurrentState(), MainMenuState::FlightSelection);
        // The whole list is compared, so a missing, repeated or reordered event fails as well.
        EXPECT_EQ(analytics->events, (std::vector<std::string>{"PrivacyPolicyAccepted", "AirlineNameEntered true",
                                                               "TutorialPlayedOnPrompt false"}));
    }

    // Read from the file after the first scene is destroyed, so this proves what was stored and
    // not what was in memory.
    Source::Saves::Model::SaveFile file(4);
    ASSERT_TRUE(file.Open());
    Source::Saves::Data::SaveDataV4 save(file);
    EXPECT_EQ(save.AirlineName(), std::optional<std::string>("Blue Gull Air"));
    // Must stop the test on failure, since the next line dereferences the result.
    ASSERT_TRUE(save.SettingsData());
    EXPECT_EQ(save.SettingsData()->GetInt("IsPrivacyPolicyAccepted"), 1);

    // A second menu over the same folder finds the accepted policy and the name, and so goes
    // straight to flight selection.
    Tests::MenuScene again(false);
    Tests::ScreenDriver driver(again.engine);
    EXPECT_EQ(again.Mode().MainMenuManager()->CurrentState(), MainMenuState::FlightSelection);
    EXPECT_EQ(driver.Text(HeaderName), "Blue Gull Air");
}

TEST_F(FirstRun, TheFooterWaitsUntilThePolicyIsAcceptedAndTheAirlineNamed) {
    constexpr const char* Map = "MainMenuManager/Footer/MapSelectionButton";
    Tests::TempDataFolder data;
    Tests::MenuScene first(false);
    Tests::ScreenDriver driver(first.engine);
    auto& menu = *first.Mode().MainMenuManager();
    ASSERT_EQ(menu.CurrentState(), MainMenuState::PrivacyPolicy);
    driver.Click(Map);
    EXPECT_EQ(menu.CurrentState(), MainMenuState::PrivacyPolicy);

    driver.Click(std::string(Privacy) + "Panel/AcceptPrivacyPolicyButton");
    ASSERT_EQ(menu.CurrentState(), MainMenuState::AssignAirlineName);
    driver.Click(Map);
    EXPECT_EQ(menu.CurrentState(), MainMenuState::AssignAirlineName);
    // The prefilled name is only a proposal; the mode has no name until Next is clicked.
    EXPECT_EQ(first.Mode().AirlineName(), std::nullopt);

    TypeName(driver, "Blue Gull Air");
    driver.Click(std::string(Naming) + "Panel/NextButton");
    ASSERT_EQ(menu.CurrentState(), MainMenuState::TutorialSuggestion);
    driver.Click(Map);
    EXPECT_EQ(menu.CurrentState(), MainMenuState::FlightSelection);

    // A later rename is no first run: the footer still leads away from it.
    menu.AirlineName();
    // Gives the menu a frame to act on the rename request before the footer is clicked.
    driver.Step();
    driver.Click(Map);
    EXPECT_EQ(menu.CurrentState(), MainMenuState::FlightSelection);
}

TEST_F(FirstRun, TheFirstNameIsCheckedInUtf16UnitsAndStoredAndShownAsTyped) {
    // One such character takes two UTF-16 units but four UTF-8 bytes, so ten of them fill the
    // limit of 20 units exactly.
    const std::string emoji = "\xF0\x9F\x9B\xAB"; // a plane departing, beyond U+FFFF
    std::string tenEmoji;
    for (int i = 0; i < 10; ++i) {
        tenEmoji += emoji;
    }
    struct Row {
        const char* what;
        std::string typed;
        const char* error;  // empty when the name is taken
        std::string kept{}; // what the field holds when typing stopped at the limit; empty: all of it
    };
    // The limit never splits a character: 19 letters plus an emoji would make 21 units, so the
    // emoji is dropped whole and 19 letters stay. The umlaut name has 20 units but 21 bytes, which
    // shows that bytes are not what is counted.
    const Row rows[] = {
        {"nothing", "", "PLEASE CHOOSE AN AIRLINE NAME"},
        {"blanks", "   ", "PLEASE CHOOSE AN AIRLINE NAME"},
        {"Unicode blanks", "\xC2\xA0\xE3\x80\x80\xE2\x80\x8B", "PLEASE CHOOSE AN AIRLINE NAME"},
        {"20 letters", "ABCDEFGHIJKLMNOPQRST", ""},
        {"21 letters", "ABCDEFGHIJKLMNOPQRSTU", "", "ABCDEFGHIJKLMNOPQRST"},
        {"10 emoji", tenEmoji, ""},
        {"11 emoji", tenEmoji + emoji, "", tenEmoji},
        {"an emoji where one unit is left", "ABCDEFGHIJKLMNOPQRS" + emoji, "", "ABCDEFGHIJKLMNOPQRS"},
        {"20 units with an umlaut", "Überflieger Airways!", ""},
        {"markup", "<b>Bold</b>", ""},
    };
    Tests::MenuRun run({}, MainMenuState::AssignAirlineName);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // All rows share one run, so the name an earlier row stored is removed; otherwise this row
        // would be a rename and would not lead to the tutorial suggestion.
        run.Mode().SetAirlineName(std::nullopt);
        run.root->AirlineName();
        run.engine.StepFrames(1);
        TypeName(run.driver, row.typed);
        const std::string kept = row.kept.empty() ? row.typed : row.kept;
        EXPECT_EQ(run.driver.Text(std::string(Naming) + "Panel/NameInputField/Text"), kept) << "typing stops";
        run.driver.Click(std::string(Naming) + "Panel/NextButton");
        const std::string error = std::string(Naming) + "Panel/ErrorMessageText";
        if (*row.error != '\0') {
            EXPECT_EQ(run.root->CurrentState(), MainMenuState::AssignAirlineName);
            EXPECT_TRUE(run.driver.Shows(error));
            EXPECT_EQ(run.driver.Text(error), row.error);
            // A refused entry stays in the field unchanged, blanks included.
            EXPECT_EQ(run.driver.Text(std::string(Naming) + "Panel/NameInputField/Text"), row.typed);
            EXPECT_EQ(run.Mode().AirlineName(), std::nullopt);
            // The field kept its focus: typing goes on at once and takes the error away.
            run.driver.Type("X");
            EXPECT_FALSE(run.driver.Shows(error));
        } else {
            EXPECT_EQ(run.root->CurrentState(), MainMenuState::TutorialSuggestion);
            EXPECT_EQ(run.Mode().AirlineName(), std::optional<std::string>(kept));
            EXPECT_EQ(run.driver.Text(HeaderName), kept);
            // With rich text off, the markup row appears in the header as its literal characters
            // instead of as bold text.
            EXPECT_FALSE(run.driver.Find(HeaderName)->GetComponent<Engine::Label>()->GetRichText());
        }
    }
}

TEST_F(FirstRun, RenamingShowsTheCurrentNameAndBackKeepsIt) {
    // The mode already has a name here, which turns the same naming state into a rename with its
    // own panel and Back button.
    Tests::MenuRun run([](Source::System::BaseGameMode& mode) { mode.SetAirlineName(std::string("Acme")); },
                       MainMenuState::AssignAirlineName);
    EXPECT_TRUE(run.driver.Shows(std::string(Naming) + "Panel/RenameAirlinePanel"));
    EXPECT_FALSE(run.driver.Shows(std::string(Naming) + "Panel/AssignNamePanel"));
    EXPECT_EQ(run.driver.Text(std::string(Naming) + "Panel/NameInputField/Text"), "Acme");
    TypeName(run.driver, "Other");
    run.driver.Click(std::string(Naming) + "Panel/RenameAirlinePanel/BackButton");
    EXPECT_EQ(run.root->CurrentState(), MainMenuState::FlightSelection);
    EXPECT_EQ(run.Mode().AirlineName(), std::optional<std::string>("Acme"));

    // Entering again must show the stored name, not the "Other" abandoned through Back.
    run.root->AirlineName();
    run.engine.StepFrames(1);
    EXPECT_EQ(run.driver.Text(std::string(Naming) + "Panel/NameInputField/Text"), "Acme") << "the panel was cleared";
    TypeName(run.driver, "Acme Two");
    run.driver.Click(std::string(Naming) + "Panel/NextButton");
    // A rename returns to flight selection, whereas a first naming goes on to the tutorial
    // suggestion.
    EXPECT_EQ(run.root->CurrentState(), MainMenuState::FlightSelection);
    EXPECT_EQ(run.driver.Text(HeaderName), "Acme Two");
    EXPECT_EQ(analytics->events, std::vector<std::string>{}) << "a rename is no first naming";
}

/// Kept as artefacts for a person to look at (artefacts/FirstRun*.png beside the tests), not compared.
TEST_F(FirstRun, ScreenshotsOfTheFirstRunScreens) {
    struct Case {
        MainMenuState state;
        Engine::ScreenOrientation orientation;
        // Whether to provoke the missing-name error before the picture is taken.
        bool error;
        const char* file;
    };
    for (const Case& c : {Case{MainMenuState::PrivacyPolicy, Engine::ScreenOrientation::LandscapeLeft, false,
                               "artefacts/FirstRunPrivacyLandscape.png"},
                          Case{MainMenuState::PrivacyPolicy, Engine::ScreenOrientation::Portrait, false,
                               "artefacts/FirstRunPrivacyPortrait.png"},
                          Case{MainMenuState::AssignAirlineName, Engine::ScreenOrientation::LandscapeLeft, true,
                               "artefacts/FirstRunNamingLandscape.png"},
                          Case{MainMenuState::AssignAirlineName, Engine::ScreenOrientation::Portrait, false,
                               "artefacts/FirstRunNamingPortrait.png"}}) {
        SCOPED_TRACE(c.file);
        // Built anew for each case, so one orientation cannot carry over into the next.
        Engine::PlatformOptions options = Tests::OffscreenOptions();
        options.orientation = c.orientation;
        Tests::MenuRun run({}, c.state, options, "MainMenu");
        if (c.error) {
            TypeName(run.driver, "");
            run.driver.Click(std::string(Naming) + "Panel/NextButton");
        }
        // Checks only that the screenshot call succeeds; how the picture looks is left to the
        // viewer.
        EXPECT_TRUE(run.Screenshot(c.file));
    }
}

} // namespace
