/*
 * Exercises scene loading and unloading in a headless engine whose frames are stepped by hand, so
 * asynchronous work advances at known moments. The registered scene builders attach a component
 * that writes its creation and destruction into a shared list, and the tests compare that list to
 * prove the order of building and tearing down. Scenes are registered and the list is emptied
 * before an engine exists, because starting the engine with a scene name already builds that scene
 * and records events.
 */
#include "Engine/Scene/SceneManager.h"

#include "Engine/Scene/Template.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

// Shared by the markers of a whole test. A test that cares only about later events clears it once
// its setup is done.
std::vector<std::string> events;

struct Marker : Engine::Component {
    void OnCreated() override { events.push_back("created " + GetName()); }
    void OnDestroyed() override { events.push_back("destroyed " + GetName()); }
};

// A scene is registered under a name and a path, and the tests load by either one:
// "Scenes/Hud.scene" in one test and "Hud" in another.
void RegisterScenes() {
    Engine::SceneManager::Register("Menu", "Scenes/Menu.scene", [](Engine::Scene&) {
        Engine::SceneObject::Create("MenuRoot")->AddComponent<Marker>();
    });
    Engine::SceneManager::Register("Hud", "Scenes/Hud.scene", [](Engine::Scene&) {
        auto root = Engine::SceneObject::Create("HudRoot");
        root->AddComponent<Marker>();
        Engine::SceneObject::Create("Gauge", root)->AddComponent<Marker>();
    });
}

class SceneManagerTest : public ::testing::Test {
protected:
    // Runs before the test body, so the events recorded while the engine starts up are kept, not
    // cleared away.
    SceneManagerTest() {
        RegisterScenes();
        events.clear();
    }
};

TEST_F(SceneManagerTest, AdditiveLoadProgressesOverFramesAndKeepsTheActiveScene) {
    Tests::HeadlessEngine engine("Menu");
    std::vector<std::string> loaded;
    Engine::SceneManager::SceneLoaded().Add([&](Engine::Ref<Engine::Scene> scene, Engine::LoadMode mode) {
        loaded.push_back(scene->GetName() + (mode == Engine::LoadMode::Additive ? " added" : " single"));
    });
    auto load = Engine::SceneManager::LoadScene("Scenes/Hud.scene", Engine::LoadMode::Additive);
    bool completed = false;
    load->OnCompleted([&](Engine::AsyncOperation& op) { completed = op.IsDone(); });

    std::vector<float> progress;
    // The limit of ten frames ends the test with a failure, not a hang, if the load never
    // completes.
    while (!load->IsDone() && progress.size() < 10) {
        // Checked before each step: the new scene must not be findable by name while its load is
        // still in progress.
        EXPECT_FALSE(Engine::SceneManager::GetSceneByName("Hud"));
        engine.StepFrames(1);
        progress.push_back(load->GetProgress());
    }

    // The load takes three frames and moves on by a third in each. ElementsAre checks the number
    // of entries too, so finishing a frame early or late also fails.
    EXPECT_THAT(progress, ElementsAre(::testing::FloatNear(1 / 3.0f, 1e-6f), ::testing::FloatNear(2 / 3.0f, 1e-6f), 1));
    EXPECT_TRUE(completed);
    EXPECT_THAT(loaded, ElementsAre("Hud added"));
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->GetName(), "Menu");
    auto hud = Engine::SceneManager::GetSceneByName("Hud");
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->GetRootCount(), 1u);
    // "created MenuRoot" comes from the engine's start. The absence of any "destroyed" entry shows
    // that the additive load left Menu alone.
    EXPECT_THAT(events, ElementsAre("created MenuRoot", "created HudRoot", "created Gauge"));
}

TEST_F(SceneManagerTest, SingleLoadDestroysTheOldScenesBeforeBuildingAndKeepsSurvivors) {
    Tests::HeadlessEngine engine("Menu");
    auto survivor = Engine::SceneObject::Create("Survivor");
    survivor->AddComponent<Marker>();
    Engine::SceneManager::DontDestroyOnLoad(survivor);
    auto oldScene = Engine::SceneManager::GetActiveScene();
    // Drops the creation of MenuRoot and Survivor, leaving just what the load itself causes.
    events.clear();

    auto load = Engine::SceneManager::LoadScene("Hud");
    engine.StepFrames(3);

    ASSERT_TRUE(load->IsDone());
    EXPECT_THAT(events, ElementsAre("destroyed MenuRoot", "created HudRoot", "created Gauge"));
    // The reference was taken while Menu was loaded, and it turns false once that scene is gone.
    EXPECT_FALSE(oldScene);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->GetName(), "Hud");
    EXPECT_TRUE(survivor);
    // The three are Survivor, HudRoot and Gauge, so the search also reaches objects kept through
    // DontDestroyOnLoad.
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<Marker>().size(), 3u);
}

TEST_F(SceneManagerTest, UnloadsAScene) {
    Tests::HeadlessEngine engine("Menu");
    // Completes within the call, with no frames to step, so Hud is there to be unloaded straight
    // away.
    Engine::SceneManager::LoadSceneNow("Hud", Engine::LoadMode::Additive);
    std::vector<std::string> unloaded;
    Engine::SceneManager::SceneUnloaded().Add(
        [&](Engine::Ref<Engine::Scene> scene) { unloaded.push_back(scene->GetName()); });
    events.clear();

    auto unload = Engine::SceneManager::UnloadScene("Hud");
    // Unloading is deferred: the operation is still open here and finishes in the next frame.
    EXPECT_FALSE(unload->IsDone());
    engine.StepFrames(1);

    EXPECT_TRUE(unload->IsDone());
    EXPECT_THAT(unloaded, ElementsAre("Hud"));
    // The parent reports its destruction before its child does.
    EXPECT_THAT(events, ElementsAre("destroyed HudRoot", "destroyed Gauge"));
    EXPECT_TRUE(Engine::SceneManager::GetSceneByName("Hud").IsEmpty());
    EXPECT_EQ(Engine::SceneManager::GetLoadedScenes().size(), 1u);
}

TEST_F(SceneManagerTest, ReportsUnknownScenes) {
    Tests::LogCapture log;
    Tests::HeadlessEngine engine;
    // An unknown name gives back an operation that is already done, so code waiting on it does not
    // wait forever. The error goes to the log, whereas LoadSceneNow below throws.
    EXPECT_TRUE(Engine::SceneManager::LoadScene("Atlantis")->IsDone());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "'Atlantis'"));
    EXPECT_THROW(Engine::SceneManager::LoadSceneNow("Atlantis"), Engine::EngineError);
    EXPECT_TRUE(Engine::SceneManager::UnloadScene("Atlantis")->IsDone());
}

} // namespace
