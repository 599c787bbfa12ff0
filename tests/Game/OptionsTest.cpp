/*
 * Drives the options screen and what opens from it through taps, then checks what the player sees,
 * hears or finds stored. Most tests enter the options by the footer, press buttons by object path
 * and read the result from the scene, the audio device or the record of opened links. The change
 * log and the pilot manual are modals on one stack, so closing them is checked on the stack as
 * well as on the screen. A language choice loads the menu again, so that test looks its objects up
 * anew at each pass.
 */
#include "Engine/Audio/Audio.h"
#include "Engine/Device/Links.h"
#include "Engine/Device/StoredSettings.h"
#include "Engine/Localisation/TranslationService.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiPath.h"
#include "Generated/ApplicationVersion.h"
#include "Ovreline/Core/Actor.h"
#include "Source/Data/Changelog.h"
#include "Source/System/IAudioManager.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Ui/MainMenu/ChangeLogsPanel.h"
#include "Source/Ui/MainMenu/LanguageSelectModal.h"
#include "Source/Ui/MainMenu/OptionsState.h"
#include "Source/Ui/MainMenu/PilotManual.h"
#include "tests/Game/MenuRun.h"
#include "tests/Game/MenuScene.h"
#include "tests/Support/OffscreenOptions.h"

#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <string>

namespace {

using Source::Ui::MainMenu::MainMenuState;
using Tests::MenuRun;

// Prefixes with their closing slash, for a child's name to follow; where a test means the object
// itself, the path is written out without it.
const std::string Options = "MainMenuManager/OptionsState/";
const std::string Manual = "MainMenuManager/PilotManual/";

/// How loud the latest click reaches the speaker; none when no click played.
std::optional<float> LastClickHeard() {
    std::optional<float> heard;
    std::uint32_t latest = 0;
    for (const Engine::SoundId sound : Engine::Audio::Device().Sounds()) {
        const Engine::SoundState* state = Engine::Audio::Device().Find(sound);
        if (state != nullptr && state->clip && state->clip->Name() == "Click" && sound.value > latest) {
            latest = sound.value;
            heard = state->heardVolume;
        }
    }
    return heard;
}

// The cross is shown or hidden by its image, not by its object. A path that finds nothing also
// gives false, so a hidden cross proves little alone; the switch test sees each of the three shown
// at some point too.
bool CrossShown(const MenuRun& run, const char* button) {
    const auto cross = run.driver.Find(Options + button + "/RedCross");
    return cross && cross->GetComponent<Engine::Image>()->IsEnabled();
}

// An assertion that fails here returns from this helper only; the test that called it goes on.
void OpenOptions(MenuRun& run) {
    run.driver.Click("MainMenuManager/Footer/OptionButton");
    ASSERT_EQ(run.root->CurrentState(), MainMenuState::Options);
}

} // namespace

// The switches through the screen: the cross follows the stored switch; the click comes after the toggle, so
// switching the effects off clicks unheard.
TEST(Options, TheCrossesFollowTheSwitchesAndTheClickComesAfterTheToggle) {
    // The music is switched off before the options are opened, so the screen has to read the
    // stored switch to show its cross.
    MenuRun run([](Source::System::BaseGameMode&) {
        Source::Tools::ServiceInstance<Source::System::IAudioManager>::Get()->TurnOffMusic();
    });
    OpenOptions(run);
    EXPECT_TRUE(CrossShown(run, "MusicButton")) << "music off";
    EXPECT_FALSE(CrossShown(run, "SfxButton"));
    EXPECT_FALSE(CrossShown(run, "HapticsButton"));

    // A cross marks a switch that is off, so this tap turns the music on and takes the cross away.
    run.driver.Click(Options + "MusicButton");
    EXPECT_FALSE(CrossShown(run, "MusicButton"));
    ASSERT_TRUE(LastClickHeard());
    EXPECT_GT(*LastClickHeard(), 0) << "the click of the music toggle is heard";

    // With the effects off the click is still played, only at volume 0, so LastClickHeard() has a
    // value here and not an empty result.
    run.driver.Click(Options + "SfxButton");
    EXPECT_TRUE(CrossShown(run, "SfxButton"));
    ASSERT_TRUE(LastClickHeard());
    EXPECT_EQ(*LastClickHeard(), 0) << "the effects went off before their click";
    // The same order the other way round: the effects are on again by the time this click plays.
    run.driver.Click(Options + "SfxButton");
    EXPECT_FALSE(CrossShown(run, "SfxButton"));
    EXPECT_GT(*LastClickHeard(), 0);

    run.driver.Click(Options + "HapticsButton");
    EXPECT_TRUE(CrossShown(run, "HapticsButton"));
    // Leaves for the map and comes back, so that the cross below comes from a new entry and not
    // from the tap that set it.
    run.driver.Click("MainMenuManager/Footer/OptionButton");
    run.driver.Click("MainMenuManager/Footer/MapSelectionButton");
    OpenOptions(run);
    EXPECT_TRUE(CrossShown(run, "HapticsButton")) << "read again at the next entry";
}

TEST(Options, TheVersionAndTheContactMailAreThePlayersToRead) {
    MenuRun run;
    OpenOptions(run);
    // Compared with the generated constant, so a new version number needs no change here.
    EXPECT_EQ(run.driver.Text(Options + "Version"), std::string("Vorn version ") + Generated::ApplicationVersion);
    // The record of opened links is not tied to this run, so it is emptied for the count of one to
    // hold.
    Engine::Links::ClearOpened();
    run.driver.Click(Options + "ContactButton");
    ASSERT_EQ(Engine::Links::Opened().size(), 1u);
    // Subject and body are percent-encoded, as a mail link needs: %20 is a space and %3A a colon.
    EXPECT_EQ(Engine::Links::Opened().back(), "mailto:support@skyvora.example?subject=Skyvora%20Feedback"
                                              "&body=Please%20write%20your%20message%20here%3A");
}

TEST(ChangeLog, TheNewestVersionComesFirstEachInBoldWithAnEmptyLineAfter) {
    Source::Data::Changelog log;
    // Stored oldest first, while the text goes from the last entry to the first: 1.1 is printed
    // before 1.0.
    log.logs = {{"1.0", "First flights."}, {"1.1", "Night flights."}};
    EXPECT_EQ(Source::Ui::MainMenu::ChangeLogsPanel::Text(log),
              "<b>VORN v1.1</b>\nNight flights.\n\n<b>VORN v1.0</b>\nFirst flights.\n\n");
    EXPECT_EQ(log.logs.front().version, "1.0") << "the asset keeps its order";
}

TEST(ChangeLog, TheOptionsOpenAndCloseTheAuthoredLog) {
    MenuRun run;
    OpenOptions(run);
    run.driver.Click(Options + "ChangeLogButton");
    ASSERT_TRUE(run.driver.Shows("MainMenuManager/ChangeLogsPanel"));
    // Searching backwards from position 0 can match only at the very start, so 0 means that the
    // text begins with this heading. The newest authored version is spelled out here and has to
    // follow the change log.
    EXPECT_EQ(run.driver.Text("MainMenuManager/ChangeLogsPanel/ChangelogField").rfind("<b>VORN v0.4.0</b>\n", 0), 0u);
    run.driver.Click("MainMenuManager/ChangeLogsPanel/CloseButton");
    EXPECT_FALSE(run.driver.Shows("MainMenuManager/ChangeLogsPanel"));
    // A panel that is merely hidden could still lie on the stack, so the stack is asked too.
    EXPECT_FALSE(run.root->GetModalWindowManager()->ModalIsOpen());
}

// A chapter once opened shows again after the list; another one hides it first.
TEST(PilotManual, EachChapterButtonShowsItsOwnChapterAlone) {
    MenuRun run;
    OpenOptions(run);
    run.driver.Click(Options + "PilotManualButton");
    ASSERT_TRUE(run.driver.Shows(Manual + "ManualMenuPage"));
    // This reference serves to the end of the test, since going back hides the manual and opening
    // it again shows the same object.
    const auto manual = run.root->GetModal<Source::Ui::MainMenu::PilotManual>();
    ASSERT_TRUE(manual);
    // Joins the indexes of the visible chapters: chapter 1 alone gives "1", chapters 1 and 2
    // together would give "12", and none gives an empty string. One comparison thus proves that
    // the right chapter shows and that no other does.
    const auto shown = [&] {
        std::string chapters;
        for (std::size_t i = 0; i < manual->chapterPanels.size(); ++i) {
            chapters += manual->chapterPanels[i]->IsActiveInHierarchy() ? std::to_string(i) : "";
        }
        return chapters;
    };
    struct Step {
        const char* button;
        const char* chapters;
        bool list;
    };
    // ChapterTakeOff comes twice with the list in between, so that the second press repeats the
    // remembered number; the last row then changes from chapter 1 to 2.
    for (const Step& step :
         {Step{"ChapterTakeOff", "1", false}, Step{"BackToManualButton", "", true}, Step{"ChapterTakeOff", "1", false},
          Step{"BackToManualButton", "", true}, Step{"ChapterAutopilot", "2", false}}) {
        SCOPED_TRACE(step.button);
        run.driver.Click(Manual + step.button);
        EXPECT_EQ(shown(), step.chapters);
        // The list and the chapter page exclude each other, so one flag gives the expected state
        // of both.
        EXPECT_EQ(run.driver.Shows(Manual + "ManualMenuPage"), step.list);
        EXPECT_EQ(run.driver.Shows(Manual + "ChapterPage"), !step.list);
    }
    // The remembered number is the chapter's index, 2 for the autopilot, and -1 stands for none.
    EXPECT_EQ(manual->PreviousButtonNumber(), 2);
    run.driver.Click(Manual + "BackToOptionsButton");
    run.driver.Click(Options + "PilotManualButton");
    EXPECT_EQ(manual->PreviousButtonNumber(), -1) << "forgotten when shown again";
    EXPECT_TRUE(run.driver.Shows(Manual + "ManualMenuPage"));
}

// Back to the options takes the manual off the stack: closing a later modal shows nothing of it.
TEST(PilotManual, BackToTheOptionsLeavesNoEntryThatShowsTheManualAgain) {
    MenuRun run;
    OpenOptions(run);
    const auto& modals = run.root->GetModalWindowManager();
    run.driver.Click(Options + "PilotManualButton");
    run.driver.Click(Manual + "BackToOptionsButton");
    EXPECT_FALSE(run.driver.Shows("MainMenuManager/PilotManual"));
    EXPECT_FALSE(modals->ModalIsOpen());
    // Closing a second modal returns to whatever lies beneath it on the stack, which is when a
    // manual left there would come up again.
    run.driver.Click(Options + "ChangeLogButton");
    run.driver.Click("MainMenuManager/ChangeLogsPanel/CloseButton");
    EXPECT_FALSE(run.driver.Shows("MainMenuManager/PilotManual"));
    EXPECT_FALSE(modals->ModalIsOpen());
    run.driver.Click(Options + "PilotManualButton");
    EXPECT_TRUE(run.driver.Shows(Manual + "ManualMenuPage")) << "and it opens again whole";
}

// Without a modal stack (a flight's pause menu shows it by its object) back to the options hides it.
TEST(PilotManual, WithoutAStackBackHidesTheManualObject) {
    Tests::HeadlessEngine engine;
    auto holder = Engine::SceneObject::Create("PauseMenu");
    holder->AddComponent<Ovreline::Core::Actor>();
    auto manual = Content::Templates::Ui::BuildPilotManual(*holder);
    ASSERT_TRUE(manual);
    // Switched off first, so that the next line is a real change from hidden to shown, whatever
    // state the builder left.
    manual->GetSceneObject().SetActive(false);
    manual->GetSceneObject().SetActive(true); // the pause menu's button
    // Called directly, as this test has no driver to tap with; 3 is the index of the panel checked
    // below.
    manual->OnChapterClick(3);
    manual->OnBackToOptionPanelClick();
    EXPECT_FALSE(manual->GetSceneObject().IsActiveSelf());
    // The object's own flag is read: in the hierarchy the chapter would be inactive through its
    // hidden parent alone, which would not show that it was switched off itself.
    EXPECT_FALSE(manual->chapterPanels[3]->IsActiveSelf());
    manual->GetSceneObject().SetActive(true);
    EXPECT_EQ(manual->PreviousButtonNumber(), -1);
}

namespace {

// A missing object gives a message with its path and an object without text an empty string, so a
// failed comparison tells the two apart.
std::string TextAt(std::string_view path) {
    const auto object = Engine::UiPath::Find(path);
    return object ? Engine::UiPath::Text(*object).value_or("") : "no object at " + std::string(path);
}

} // namespace

// The choice is the device's: stored, then the menu built again in that language; German from the options' own
// button, English from the language picker.
TEST(Language, EachChoiceIsStoredAndTheReloadedMenuReadsIt) {
    Tests::MenuScene menu;
    using Source::Ui::MainMenu::LanguageSelectModal;
    using Source::Ui::MainMenu::OptionsState;
    struct Step {
        const char* name;
        const char* code;
        const char* map;
        const char* options;
    };
    // German goes first, so that English has something to change and is the choice left in the
    // settings.
    for (const Step& step : {Step{"German", "de", "KARTE", "OPTIONEN"}, Step{"English", "en", "MAP", "OPTIONS"}}) {
        SCOPED_TRACE(step.name);
        // Looked up at each pass, because the pass before has had the menu built again.
        const auto options = Engine::UiPath::Find("MainMenuManager/OptionsState")->GetComponent<OptionsState>();
        ASSERT_TRUE(options);
        if (std::string(step.code) == "de") {
            options->SetGermanLanguage();
        } else {
            const auto root =
                Engine::UiPath::Find("MainMenuManager")->GetComponent<Source::Ui::MainMenu::MainMenuManager>();
            const auto picker = root->GetModal<LanguageSelectModal, OptionsState>();
            ASSERT_TRUE(picker);
            picker->SetEnglishLanguage();
        }
        // A second StoredSettings opened on the same file reads what is on disk, not what the
        // running instance holds in memory. This is checked before the new menu is awaited, so the
        // choice must be stored by the time the setter returns.
        EXPECT_EQ(Engine::StoredSettings(Engine::StoredSettings::Instance().File()).GetString("lang_name"), step.name)
            << "in the file";
        EXPECT_EQ(Engine::StoredSettings(Engine::StoredSettings::Instance().File()).GetString("lang_code"), step.code);
        ASSERT_TRUE(menu.AwaitNextMenu());
        const std::string map = TextAt("MainMenuManager/Footer/MapSelectionButton");
        const std::string title = TextAt("MainMenuManager/OptionsState/Title");
        std::cout << step.name << ": footer " << map << ", options " << title << "\n";
        EXPECT_EQ(map, step.map);
        EXPECT_EQ(title, step.options);
    }
}

TEST(Options, ScreenshotsOfTheGermanOptionsTheChangeLogAndTheManual) {
    for (const Tests::NamedOrientation& c : Tests::BothOrientations) {
        SCOPED_TRACE(c.name);
        Engine::PlatformOptions options = Tests::OffscreenOptions();
        options.orientation = c.orientation;
        // A function and not a stored pointer, because this line runs before the MenuRun is built
        // and the manager is wanted only later.
        const auto audio = [] { return Source::Tools::ServiceInstance<Source::System::IAudioManager>::Get(); };
        MenuRun run(
            [&audio](Source::System::BaseGameMode&) {
                Engine::TranslationService::Instance().SetLanguageAndCode("German", "de");
                audio()->TurnOffMusic();
                audio()->TurnOffHaptics();
            },
            MainMenuState::FlightSelection, options, "MainMenu");
        OpenOptions(run);
        // With the longer German words: each cross over its switch, clear of the switch's name.
        for (const char* button : {"MusicButton", "SfxButton", "HapticsButton"}) {
            // World rectangles let the children be compared whatever their parents. They are
            // measured whether or not the cross is shown: this test switches off only the music
            // and the haptics.
            const auto box = [&](const std::string& child) {
                auto object = run.driver.Find(Options + button + "/" + child);
                return object ? Engine::RectTransform::Of(*object)->GetWorldRect() : Engine::Rect{};
            };
            // Only the centre of the cross has to lie on the switch, so its arms may reach past
            // the edge; no part of it may touch the label.
            EXPECT_TRUE(box("Switch").Contains(box("RedCross").Center())) << button;
            EXPECT_FALSE(box("RedCross").Overlaps(box("Label"))) << button;
        }
        EXPECT_TRUE(run.Screenshot(std::string("artefacts/OptionsGerman") + c.name + ".png"));
        // Music and haptics go back on here and the language back to English at the end of the
        // pass, so that the next orientation does not start from these values.
        audio()->TurnOnMusic();
        audio()->TurnOnHaptics();
        run.driver.Click(Options + "ChangeLogButton");
        EXPECT_TRUE(run.Screenshot(std::string("artefacts/ChangeLog") + c.name + ".png"));
        run.driver.Click("MainMenuManager/ChangeLogsPanel/CloseButton");
        run.driver.Click(Options + "PilotManualButton");
        run.driver.Click(Manual + "ChapterCockpit");
        EXPECT_TRUE(run.Screenshot(std::string("artefacts/PilotManual") + c.name + ".png"));
        Engine::TranslationService::Instance().SetLanguageAndCode("English", "en");
    }
}
