/*
 * Measures a headless frame over many objects with one component each. The same benchmark runs
 * with a component that overrides the callbacks and with one that overrides none, so comparing the
 * two results shows what the callbacks cost.
 */
#include "Engine/Core/Time.h"
#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"

#include <benchmark/benchmark.h>

namespace {

/// Takes every per-frame callback and does a token of work in each.
struct Busy : Engine::Component {
    float sum = 0;
    void OnStarted() override { sum = 1; }
    void OnPhysicsStep() override { sum += Engine::Time::FixedDelta(); }
    void OnFrame() override { sum += Engine::Time::Delta(); }
    void OnLateFrame() override { sum *= 0.5f; }
};

/// Takes no per-frame callback: should cost the loop nothing.
struct Idle : Engine::Component {
    float value = 0;
};

template <class T>
void EngineFrame(benchmark::State& state) {
    Engine::HeadlessDriver driver;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto object = Engine::SceneObject::Create("Object " + std::to_string(i));
        object->AddComponent<T>();
    }
    // One untimed frame keeps the work of the objects' first frame out of the result.
    driver.StepFrames(1);
    for (auto _ : state) {
        driver.StepFrames(1);
    }
    state.counters["objects"] = count;
}

BENCHMARK_TEMPLATE(EngineFrame, Busy)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(EngineFrame, Idle)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
