/*
 * Starts, restarts and stops coroutines through RoutineJobs on its two hosts, one that lives in
 * the scene and one kept across scene changes. Each routine counts its steps in an int of the
 * test, so a count that stands still shows that the routine has ended. The flag picks the host,
 * and a handle is used with the same flag it was started with.
 */
#include "Ovreline/Tools/RoutineJobs.h"

#include "Engine/Scene/SceneManager.h"
#include "tests/Support/HeadlessEngine.h"

#include <gtest/gtest.h>
#include <string>

using Ovreline::Tools::RoutineJobs;

namespace {

// Ends only when stopped from outside. The reference stays in the suspended coroutine, so the
// caller's int must live as long as the routine can be resumed.
Engine::Routine CountFrames(int& count) {
    while (true) {
        ++count;
        co_await Engine::WaitForNextFrame{};
    }
}

struct HostCase {
    const char* name;
    bool global;
};

class RoutineJobsOnHost : public ::testing::TestWithParam<HostCase> {};

} // namespace

TEST_P(RoutineJobsOnHost, StartsStopsAndRestarts) {
    Tests::HeadlessEngine engine;
    const bool global = GetParam().global;
    int first = 0;
    int second = 0;

    auto handle = RoutineJobs::StartJob(CountFrames(first), global);
    EXPECT_EQ(first, 1) << "the first step runs inside StartJob";
    engine.StepFrames(4); // a start between frames counts as the next frame's: it waits one frame more
    // One step in StartJob plus three: the first of the four frames resumes nothing.
    EXPECT_EQ(first, 4);

    // Also makes the handle stand for the new routine: StopJob with the same handle ends the
    // second one below.
    RoutineJobs::RestartJob(CountFrames(second), handle, global);
    EXPECT_EQ(second, 1);
    engine.StepFrames(3);
    EXPECT_EQ(first, 4) << "the held routine was stopped";
    EXPECT_EQ(second, 3);

    RoutineJobs::StopJob(Engine::RoutineHandle(), global); // an empty handle: nothing
    engine.StepFrames(1);
    EXPECT_EQ(second, 4);
    RoutineJobs::StopJob(handle, global);
    engine.StepFrames(2);
    EXPECT_EQ(second, 4);
}

INSTANTIATE_TEST_SUITE_P(Hosts, RoutineJobsOnHost,
                         ::testing::Values(HostCase{"Scene", false}, HostCase{"Global", true}),
                         [](const auto& hostCase) { return std::string(hostCase.param.name); });

TEST(RoutineJobs, GlobalHostSurvivesASceneChangeWhileTheSceneHostEndsWithItsScene) {
    Engine::SceneManager::Register("JobsFirst", "Scenes/JobsFirst.scene", [](Engine::Scene&) {});
    Engine::SceneManager::Register("JobsSecond", "Scenes/JobsSecond.scene", [](Engine::Scene&) {});
    Tests::HeadlessEngine engine("JobsFirst");
    EXPECT_FALSE(RoutineJobs::LocalInstance()) << "made on demand only";

    int onScene = 0;
    int onGlobal = 0;
    RoutineJobs::StartJob(CountFrames(onScene), false);
    RoutineJobs::StartJob(CountFrames(onGlobal), true);
    auto sceneHost = RoutineJobs::LocalInstance();
    ASSERT_TRUE(sceneHost);
    EXPECT_EQ(sceneHost->GetSceneObject().GetName(), "InterpolatorHelper - Scene");
    EXPECT_EQ(sceneHost->GetSceneObject().GetScene()->GetName(), "JobsFirst");
    auto globalObject = Engine::SceneManager::GetKeptScene()->FindRoot("InterpolatorHelper - Global");
    ASSERT_TRUE(globalObject);

    auto load = Engine::SceneManager::LoadScene("JobsSecond");
    engine.StepFrames(5);
    ASSERT_TRUE(load->IsDone());
    // Taken after the load is done, because the global routine also steps while the scene is
    // loading. From here three frames must add exactly 3 to it and 0 to the other.
    const int sceneCountAtChange = onScene;
    const int globalCountAtChange = onGlobal;
    engine.StepFrames(3);
    EXPECT_EQ(onScene, sceneCountAtChange) << "the scene host's routines ended with its scene";
    EXPECT_EQ(onGlobal, globalCountAtChange + 3);
    EXPECT_FALSE(sceneHost);
    EXPECT_FALSE(RoutineJobs::LocalInstance());

    RoutineJobs::StartJob(CountFrames(onScene), false);
    ASSERT_TRUE(RoutineJobs::LocalInstance());
    EXPECT_EQ(RoutineJobs::LocalInstance()->GetSceneObject().GetScene()->GetName(), "JobsSecond");
    RoutineJobs::StartJob(CountFrames(onGlobal), true);
    EXPECT_EQ(Engine::SceneManager::GetKeptScene()->FindRoot("InterpolatorHelper - Global"), globalObject)
        << "the same global host";
    // One root in the kept scene shows that the second global start made no further host.
    EXPECT_EQ(Engine::SceneManager::GetKeptScene()->GetRootCount(), 1u);
}
