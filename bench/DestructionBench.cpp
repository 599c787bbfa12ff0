#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/SceneObject.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace {

/// A component with a frame callback, so destruction also leaves the frame loop's lists.
struct Ticking : Engine::Component {
    int frames = 0;
    void OnFrame() override { ++frames; }
};

void Populate(int count) {
    for (int i = 0; i < count; ++i) {
        auto object = Engine::SceneObject::Create(fmt::format("Object {}", i));
        object->AddComponent<Ticking>();
        if (i % 4 == 0) {
            Engine::SceneObject::Create("Child", object)->AddComponent<Ticking>();
        }
    }
}

} // namespace

// Every root object of a scene destroyed in one frame, in the order made: the frame's end carries the
// destruction out. Linear: 64,000 objects should cost about 64 times 1,000.
static void BM_DestroySceneObjects(benchmark::State& state) {
    Engine::HeadlessDriver driver;
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Populate(count);
        driver.StepFrames(1);
        auto roots = Engine::SceneManager::GetActiveScene()->GetRootObjects();
        state.ResumeTiming();
        for (auto& root : roots) {
            Engine::Destroy(*root);
        }
        driver.StepFrames(1);
    }
    state.counters["objects"] = count;
    state.counters["per object"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DestroySceneObjects)->Arg(1000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);

// A single scene load over a scene of 20,000 objects: the old scene's objects are destroyed, the new one
// (empty) is built.
static void BM_SceneChangeFromObjects(benchmark::State& state) {
    Engine::HeadlessDriver driver;
    const int count = static_cast<int>(state.range(0));
    Engine::SceneManager::Register("BenchFull", "Scenes/BenchFull.scene", [count](Engine::Scene&) { Populate(count); });
    Engine::SceneManager::Register("BenchEmpty", "Scenes/BenchEmpty.scene", [](Engine::Scene&) {});
    for (auto _ : state) {
        state.PauseTiming();
        Engine::SceneManager::LoadSceneNow("BenchFull");
        driver.StepFrames(1);
        state.ResumeTiming();
        Engine::SceneManager::LoadSceneNow("BenchEmpty");
        driver.StepFrames(1);
    }
    state.counters["objects"] = count;
}
BENCHMARK(BM_SceneChangeFromObjects)->Arg(20000)->Unit(benchmark::kMillisecond);
