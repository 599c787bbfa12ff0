/*
 * Starts the game headless and, frame by frame, compares the loading bar's fill with the last
 * value the load reported to a callback. The fills are collected while the bar exists, then
 * checked as a series that does not fall and ends higher than it began.
 */
#include "Content/RegisterContent.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Ui/Image.h"
#include "Ovreline/Core/GameInstance.h"
#include "Ovreline/Core/LevelManager.h"
#include "Ovreline/Tools/LevelLoadProgress.h"
#include "Source/Ui/Widgets/LoadingScreenBar.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/TempDataFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

// The game's start loads the main menu through the loading scene: its bar fills with the load's progress.
TEST(LoadingBar, FollowsTheProgressOfTheStartUpLoad) {
    Tests::TempDataFolder data;
    // The comma expression registers the content before the start-up scene is asked for.
    Tests::HeadlessEngine engine((Content::RegisterContent(), Engine::SceneManager::GetStartupScene()));
    float reported = -1;
    Ovreline::Tools::LevelLoadProgress::yourActions.Add([&reported](float t) { reported = t; });
    Ovreline::Core::GameInstance::OnGameLoad();
    std::vector<float> fills;
    for (int frame = 0; frame < 600; ++frame) {
        engine.StepFrames(1);
        if (auto bar = Engine::SceneManager::FindObjectOfType<Source::Ui::Widgets::LoadingScreenBar>()) {
            fills.push_back(bar->loadingBarFiller->GetFillAmount());
            // Until the first report `reported` is -1, which the max turns into the empty bar's 0.
            EXPECT_FLOAT_EQ(fills.back(), std::max(reported, 0.0f)) << "frame " << frame;
        } else if (!fills.empty()) {
            break;
        }
    }
    // The global state is torn down before the ASSERT below, which leaves the test at once when it
    // fails.
    engine.Loop().NotifyAppQuit();
    Ovreline::Core::GameInstance::EndGame();
    Ovreline::Core::LevelManager::SetLoadingScene("");
    Ovreline::Tools::LevelLoadProgress::Clear();
    ASSERT_GE(fills.size(), 2u) << "the loading scene showed while the menu loaded";
    for (std::size_t i = 1; i < fills.size(); ++i) {
        EXPECT_GE(fills[i], fills[i - 1]) << "frame " << i;
    }
    EXPECT_LT(fills.front(), fills.back()) << "it moved";
}
