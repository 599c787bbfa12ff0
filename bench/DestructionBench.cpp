#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"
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

// Objects in physics: each a rigid body with a child collider, or (every second one) a box standing as static
// ground, laid out in a row so that nothing touches. The rigid bodies are static, so that the step of the frame
// that destroys them costs next to nothing beside the destruction.
void PopulatePhysics(int count) {
    for (int i = 0; i < count; ++i) {
        auto object = Engine::SceneObject::Create(fmt::format("Object {}", i));
        object->SetPosition({static_cast<float>(i) * 2, 0});
        if (i % 2 == 0) {
            object->AddComponent<Engine::BoxCollider>();
            continue;
        }
        object->AddComponent<Engine::RigidBody>()->Body().SetType(Engine::BodyType::Static);
        Engine::SceneObject::Create("Shape", object)->AddComponent<Engine::CircleCollider>();
    }
}

template <void (*PopulateScene)(int)>
void DestroyEveryRoot(benchmark::State& state) {
    Engine::HeadlessDriver driver;
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        PopulateScene(count);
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

} // namespace

// Every root object of a scene destroyed in one frame, in the order made: the frame's end carries the
// destruction out. Linear: 64,000 objects should cost about 64 times 1,000.
static void BM_DestroySceneObjects(benchmark::State& state) {
    DestroyEveryRoot<Populate>(state);
}
BENCHMARK(BM_DestroySceneObjects)->Arg(1000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);

// The same with every object in physics (half on rigid bodies, half static ground): their bodies and colliders
// leave the physics world too. Linear as well.
static void BM_DestroyPhysicsObjects(benchmark::State& state) {
    DestroyEveryRoot<PopulatePhysics>(state);
}
BENCHMARK(BM_DestroyPhysicsObjects)->Arg(1000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);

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
