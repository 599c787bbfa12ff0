/*
 * Checks an on-screen text overlay that is made by the first post and dies with its scene. Static
 * Print calls add lines with a colour or a lifetime, the game clock removes them, and the renderer
 * draws the rest only while showing is switched on. The tests post lines, step frames, and then
 * read either the overlay's display list or the recorded draw commands.
 */
#include "Ovreline/Tools/DebugGui.h"

#include "Engine/Render/Camera.h"
#include "Engine/Render/SceneRenderer.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/SceneManager.h"
#include "tests/Support/HeadlessEngine.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <variant>
#include <vector>

namespace {

using Engine::Color;
using Ovreline::Tools::DebugGui;

/// A headless engine whose scene has a main camera, so the overlay is drawn.
struct Stage {
    Tests::HeadlessEngine engine;

    Stage() {
        auto camera = engine.Create("Main Camera");
        camera->SetTag(Engine::Camera::MainCameraTag);
        camera->AddComponent<Engine::Camera>();
    }
    static std::vector<Engine::Ref<DebugGui>> Overlays() {
        return Engine::SceneManager::FindObjectsOfType<DebugGui>(true);
    }
    static std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        // at(0) throws when the scene has no overlay, so something must have been posted in this
        // scene first.
        for (const auto& line : Overlays().at(0)->DisplayList()) {
            lines.push_back(line.contents);
        }
        return lines;
    }
};

TEST(DebugGui, TheFirstPostMakesOneOverlayInTheSceneAndTheNextSceneGetsItsOwn) {
    Stage stage;
    DebugGui::Print("Current State: Taxi", 1);
    // The same text posted again is kept as a second line, not merged with the first.
    DebugGui::Print("Current State: Taxi", 1);
    ASSERT_EQ(Stage::Overlays().size(), 1u);
    EXPECT_EQ(Stage::Overlays()[0]->GetSceneObject().GetName(), "Debug Gui");
    EXPECT_EQ(Stage::Overlays()[0]->GetSceneObject().GetPosition(), Engine::Vec2(0, 0));
    EXPECT_EQ(Stage::Lines(), (std::vector<std::string>{"Current State: Taxi", "Current State: Taxi"}));

    Engine::SceneManager::Register("DebugGuiNext", "Scenes/DebugGuiNext.scene", [](Engine::Scene&) {});
    Engine::SceneManager::LoadSceneNow("DebugGuiNext");
    // The old scene's overlay is looked for only after a frame has run, and the next post then has
    // to make a new one.
    stage.engine.StepFrames(1);
    EXPECT_TRUE(Stage::Overlays().empty()) << "it died with its scene";
    DebugGui::Print("Current State: Climb", 1);
    ASSERT_EQ(Stage::Overlays().size(), 1u);
    EXPECT_EQ(Stage::Lines(), (std::vector<std::string>{"Current State: Climb"}));
}

TEST(DebugGui, LinesLiveUntilTheGameClockPassesTheirTime) {
    Stage stage;
    // Starting at 10 s shows that lifetimes count from the post and not from zero: "two seconds"
    // ends at 12 s.
    stage.engine.StepFrames(600); // the game clock at 10 s
    DebugGui::Print("Legal altitude: 120", Color(0, 1, 0));
    DebugGui::Print("two seconds", 2);
    struct Row {
        int frames; // stepped since the posts
        std::vector<std::string> live;
    };
    // A line posted with only a colour lasts for one frame. Frame 121 would fall on exactly 12 s,
    // where rounding could decide, so the rows take the frames on either side.
    const Row rows[] = {
        {1, {"Legal altitude: 120", "two seconds"}}, // the frame posted in
        {2, {"two seconds"}},
        {120, {"two seconds"}}, // 11.98 s
        {122, {}},              // 12.02 s
    };
    int stepped = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.frames);
        stage.engine.StepFrames(row.frames - stepped);
        stepped = row.frames;
        EXPECT_EQ(Stage::Lines(), row.live);
    }
}

TEST(DebugGui, DrawsItsLinesAsColouredTextDownFromTheTopLeftOverEverything) {
    Stage stage;
    DebugGui::Print("Legal altitude: 120", Color(0, 1, 0));
    DebugGui::Print("Current altitude: 80", Color(1, 0, 0));
    DebugGui::Print("Current State: Flare", 0.5f);
    stage.engine.StepFrames(1);

    // A development aid: players see none of it.
    Engine::DrawList hidden;
    Engine::SceneRenderer().Draw(hidden);
    EXPECT_TRUE(hidden.Commands().empty());

    DebugGui::SetShown(true);
    Engine::DrawList frame;
    Engine::SceneRenderer().Draw(frame);
    // The switch is static and outlives this test's stage, so it is turned off again as soon as
    // the frame is drawn.
    DebugGui::SetShown(false);
    struct Drawn {
        std::string text;
        Color color;
        Engine::Vec2 at;
    };
    std::vector<Drawn> drawn;
    for (const auto& command : frame.Commands()) {
        const auto* text = std::get_if<Engine::TextShape>(&command.shape);
        // The scene holds nothing else to draw, so each command has to be text. The assertion also
        // guards the uses of the pointer below.
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(command.at.space, Engine::DrawSpace::Screen);
        EXPECT_EQ(text->pivot, Engine::Vec2(0, 1)) << "anchored at its top-left";
        drawn.push_back({text->text, text->color, {command.at.transform.tx, command.at.transform.ty}});
    }
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].text, "Legal altitude: 120");
    EXPECT_EQ(drawn[0].color, Color(0, 1, 0));
    EXPECT_EQ(drawn[1].color, Color(1, 0, 0));
    EXPECT_EQ(drawn[2].color, DebugGui::Grey);
    // Screen y grows upwards, so the first line has the largest y and later posts come below it at
    // the same x.
    EXPECT_GT(drawn[0].at.y, Engine::Screen::Height() - 40) << "near the top";
    EXPECT_LT(drawn[0].at.x, 40) << "near the left";
    EXPECT_GT(drawn[0].at.y, drawn[1].at.y);
    EXPECT_GT(drawn[1].at.y, drawn[2].at.y);
    EXPECT_EQ(drawn[1].at.x, drawn[0].at.x);
}

TEST(DebugGui, DisplayInfosCompareByEveryFieldAndHashWithoutTheRemovalTime) {
    using Info = DebugGui::DisplayInfo;
    const Info line("Current State: Taxi", 10, DebugGui::Grey);
    EXPECT_EQ(line, Info("Current State: Taxi", 10, DebugGui::Grey));
    EXPECT_NE(line, Info("Current State: Taxi", 11, DebugGui::Grey));
    EXPECT_NE(line, Info("Current State: Taxi", 10, Color(1, 0, 0)));
    std::hash<Info> hash;
    // These two are unequal because their removal times differ, yet they share a hash. That is
    // allowed: equal values must hash alike, but unequal ones may collide.
    EXPECT_EQ(hash(line), hash(Info("Current State: Taxi", 11, DebugGui::Grey)));
    EXPECT_NE(hash(line), hash(Info("Current State: Climb", 10, DebugGui::Grey)));
}

} // namespace
