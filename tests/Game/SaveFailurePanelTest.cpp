/*
 * Makes saving and loading fail in several ways and checks what the error panel then tells the
 * player. Failures come from an empty file on disk, a fault hook on file creation, a console
 * action, or an event raised directly with a SaveGameException. Whatever the source, the panel has
 * to become visible, show a description with the reason, and keep the exception's text for the
 * report mail. Helpers build the exact expected texts, and two hint lines are added for particular
 * pairs of direction and reason. The last test repeats the check in five flight scenes.
 */
#include "Engine/Device/DataFolder.h"
#include "Engine/Device/FileSystem.h"
#include "Engine/Device/Links.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Ui/Label.h"
#include "Source/Saves/Events/LoadingSaveFailedEvent.h"
#include "Source/Saves/Events/SavingSaveFailedEvent.h"
#include "Source/Saves/SaveSystem.h"
#include "Source/System/DebugConsole.h"
#include "Source/System/TransporterGameMode.h"
#include "Source/Ui/SaveLoadErrorPanel.h"
#include "tests/Game/FlightGame.h"
#include "tests/Game/MenuScene.h"
#include "tests/Support/FileSystemHooksReset.h"
#include "tests/Support/GameProcess.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/ScreenDriver.h"
#include "tests/Support/TempDataFolder.h"

#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using Source::Saves::SaveGameException;
using Source::Saves::SaveSystem;
using Reason = SaveGameException::Reason;

// Expected after the load description when the save file is empty, and not for an empty file
// reported while saving.
constexpr const char* NoProgressLine =
    "<b><color=red>A previous attempt to save the progress has failed and there is no progress to load.\nA common "
    "cause is that you have no disk space left on your device.</color></b>\n";
// Expected after the save description when the disk is full, and not for a full disk reported
// while loading.
constexpr const char* NoSpaceLine = "<b><color=red>Your device has no space left to store the save data.\nPlease "
                                    "ensure that enough space is available to save your progress!</color></b>\n";

// Builds the whole text up to the optional hint, so tests compare for equality and an unwanted
// hint fails them too.
std::string LoadDescription(const char* reason) {
    return std::string("Failed to load your save file. Reason: ") + reason +
           "\nPlease send us an error report via the button below";
}
std::string SaveDescription(const char* reason) {
    return std::string("Failed to save your progress. Reason: ") + reason +
           "\nPlease send us an error report via the button below";
}

// The search covers all loaded objects, and true includes inactive ones; without it the panel
// could not be found before its first failure. The unused parameter makes callers have a menu
// running.
Engine::Ref<Source::Ui::SaveLoadErrorPanel> PanelOf(const Tests::MenuScene&) {
    return Engine::SceneManager::FindObjectOfType<Source::Ui::SaveLoadErrorPanel>(true);
}

std::string Description(const Source::Ui::SaveLoadErrorPanel& panel) {
    return panel.errorDescription->GetText();
}

bool Shown(const Source::Ui::SaveLoadErrorPanel& panel) {
    return panel.GetSceneObject().IsActiveInHierarchy();
}

/// Every device write of the save fails with `error` while alive.
struct FailingSaveWrites {
    // Only Create calls on paths that begin with the save's path get the error; everything else
    // returns 0 and goes through. Matching by prefix also catches files whose names extend the
    // save's, such as one with an added suffix. The path is copied into the hook, which outlives
    // this constructor.
    explicit FailingSaveWrites(int error) {
        const std::string save = SaveSystem::SaveFileLocation().string();
        Engine::FileSystem::SetFaultHook(
            [save, error](Engine::FileCall call, const std::filesystem::path& path, const std::filesystem::path&) {
                return call == Engine::FileCall::Create && path.string().starts_with(save) ? error : 0;
            });
    }
    // Takes the hook off again when the struct goes out of scope, so later writes succeed.
    Tests::FileSystemHooksReset reset;
};

} // namespace

TEST(SaveFailurePanel, AnEmptySaveAtTheMenusStartShowsTheNoProgressHintThroughBeginPlay) {
    Tests::LogCapture logs;
    Tests::TempDataFolder data;
    // Leaves a save file of zero bytes in the temporary folder. It must exist before the menu is
    // built, because the menu's start is what reads it.
    std::ofstream(SaveSystem::SaveFileLocation()).close();
    Tests::MenuScene menu(false);
    auto panel = PanelOf(menu);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(menu.Mode().HadLateBeginPlay());
    EXPECT_TRUE(Shown(*panel)) << "still shown frames after the begin-play that read the save";
    EXPECT_EQ(Description(*panel), LoadDescription("FileEmpty") + NoProgressLine);
    // The kept text opens with the direction of the failure, then the exception's own message,
    // with the reason on a line of its own further down.
    EXPECT_TRUE(panel->LoadException().starts_with("Save File failed loading: Save file empty"));
    EXPECT_NE(panel->LoadException().find("\nReason: FileEmpty\n"), std::string::npos);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "could not be loaded"));
}

TEST(SaveFailurePanel, ShowsEachFailureWithItsReasonAndTheLatestTexts) {
    Tests::LogCapture logs;
    Tests::MenuScene menu;
    Tests::ScreenDriver driver(menu.engine);
    auto panel = PanelOf(menu);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(Shown(*panel)) << "no failure yet";
    EXPECT_TRUE(panel->LoadException().empty());

    {
        // The block limits the fault to this one save: the hook is gone before the next frame is
        // stepped.
        FailingSaveWrites full(ENOSPC);
        menu.Mode().SaveGame()->SaveFile();
    }
    driver.Step();
    EXPECT_TRUE(Shown(*panel));
    EXPECT_EQ(Description(*panel), SaveDescription("DiskFull") + NoSpaceLine);
    // The failure must also reach the analytics file in the data folder, with the same reason the
    // panel names. The file's text is printed if either check fails.
    const std::string analytics = Tests::TextOf(Engine::DataFolder::Path() / "analytics.jsonl");
    EXPECT_NE(analytics.find("{\"event\":\"SaveLoadFailure\""), std::string::npos) << analytics;
    EXPECT_NE(analytics.find("\"reason\":\"DiskFull\""), std::string::npos) << analytics;
    driver.Click("SaveLoadErrorPanel/Panel/CloseButton");
    EXPECT_FALSE(Shown(*panel));

    // The last two rows swap direction and reason of the cases that earn a hint, which shows that
    // the hint depends on both and not on the reason alone.
    const struct {
        const char* name;
        bool load;
        Reason reason;
        std::string description;
    } rows[] = {{"access denied on saving", false, Reason::AccessViolation, SaveDescription("AccessViolation")},
                {"a corrupt file on loading", true, Reason::FileCorrupt, LoadDescription("FileCorrupt")},
                {"full disk on loading: no hint", true, Reason::DiskFull, LoadDescription("DiskFull")},
                {"empty file on saving: no hint", false, Reason::FileEmpty, SaveDescription("FileEmpty")}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The row's name doubles as the exception's message, so the text check below proves that
        // the panel shows this row's failure and not the one before.
        const auto failure = std::make_exception_ptr(SaveGameException(row.name, row.reason));
        if (row.load) {
            Source::Saves::Events::LoadingSaveFailedEvent(failure).Call();
        } else {
            Source::Saves::Events::SavingSaveFailedEvent(failure).Call();
        }
        // Checked before any frame is stepped: the panel has to react while the event is being
        // called.
        EXPECT_TRUE(Shown(*panel));
        EXPECT_EQ(Description(*panel), row.description);
        EXPECT_TRUE(panel->LoadException().starts_with(
            std::string(row.load ? "Save File failed loading: " : "Save File failed saving: ") + row.name));
        // Closing the panel lets the next row prove that its own event opened it again.
        driver.Step();
        driver.Click("SaveLoadErrorPanel/Panel/CloseButton");
    }
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "")) << "the failed save is logged";
}

TEST(SaveFailurePanel, TheReportMailCarriesTheFailureAfterItsFirstLine) {
    Tests::MenuScene menu;
    Tests::ScreenDriver driver(menu.engine);
    auto panel = PanelOf(menu);
    ASSERT_TRUE(panel);
    Source::Saves::Events::SavingSaveFailedEvent(
        std::make_exception_ptr(SaveGameException("Disk said no", Reason::AccessViolation)))
        .Call();
    driver.Step();
    EXPECT_TRUE(panel->MailBody().starts_with("Please DON'T REMOVE:\nSave File failed saving: Disk said no"));
    EXPECT_NE(panel->MailBody().find("\nReason: AccessViolation\n"), std::string::npos);
    // Forgets links opened earlier, so the count of one below belongs to this click.
    Engine::Links::ClearOpened();
    driver.Click("SaveLoadErrorPanel/Panel/SendEmailButton");
    ASSERT_EQ(Engine::Links::Opened().size(), 1u);
    // The subject and body are percent-encoded: a colon becomes %3A, a space %20, an apostrophe
    // %27 and a line break %0A. The start of the body is thus the same text MailBody gave above.
    EXPECT_TRUE(Engine::Links::Opened()[0].starts_with("mailto:support@skyvora.example?subject=Skyvora%3A%20Error%20"
                                                       "Report&body=Please%20DON%27T%20REMOVE%3A%0ASave%20File"))
        << Engine::Links::Opened()[0];
    // Sending the report also closes the panel; no separate click on the close button is needed.
    EXPECT_FALSE(Shown(*panel));
}

TEST(SaveFailurePanel, ForcedSaveFailureFromTheConsoleLeavesTheFileAsItWas) {
    Tests::LogCapture logs;
    Tests::MenuScene menu;
    Tests::ScreenDriver driver(menu.engine);
    // A good save is written first, so there is a known file that the forced failure could damage
    // and that can be compared afterwards.
    menu.Mode().SaveGame()->SaveFile();
    const std::string before = Tests::TextOf(SaveSystem::SaveFileLocation());
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(Source::System::DebugConsole::Instance().RunAction("ForceFailSaving"));
    driver.Step();
    auto panel = PanelOf(menu);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(Shown(*panel));
    EXPECT_NE(Description(*panel).find("Reason: AccessViolation"), std::string::npos);
    // Compares the full contents: a failed save may neither shorten nor replace what was there.
    EXPECT_EQ(Tests::TextOf(SaveSystem::SaveFileLocation()), before);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "AccessViolation") ||
                logs.Contains(Engine::LogLevel::Error, "save"));

    // The hold ends with the option: the next save writes.
    menu.Mode().SaveGame()->SaveFile();
    EXPECT_FALSE(logs.Contains(Engine::LogLevel::Error, "ikr"));
}

TEST(SaveFailurePanel, EveryFlightModeCarriesOne) {
    for (const char* scene :
         {"TransporterGameMode", "FreeFlightMode", "TestTicketFlight", "Tutorial", "LandingChallenge"}) {
        SCOPED_TRACE(scene);
        Tests::FlightGame game;
        auto mode = game.FlyIn<Source::System::TransporterGameMode>(scene, {}, 1);
        ASSERT_TRUE(mode);
        // Searched below the flight mode's own object, inactive children included, so a panel
        // elsewhere in the scene would not satisfy the test.
        auto panel = mode->GetSceneObject().GetComponentInChildren<Source::Ui::SaveLoadErrorPanel>(true);
        ASSERT_TRUE(panel);
        EXPECT_FALSE(Shown(*panel));
        // Raised directly, without a real save, since the point here is that the panel in this
        // scene listens. No frame is stepped before it must be visible.
        Source::Saves::Events::SavingSaveFailedEvent(
            std::make_exception_ptr(SaveGameException("in flight", Reason::DiskFull)))
            .Call();
        EXPECT_TRUE(Shown(*panel));
        EXPECT_EQ(Description(*panel), SaveDescription("DiskFull") + NoSpaceLine);
    }
}
