#pragma once

#include "Engine/Loop/FrameLoop.h"
#include "Engine/Loop/Runtime.h"

#include <string>

namespace Engine {

/// A fresh engine with no window and a fixed frame delta, for tests, benchmarks and --headless runs.
/// The first frame has frame count 0; each StepFrames frame lasts FrameSeconds of real and unscaled time.
class HeadlessDriver {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    /// With an empty `sceneName` an empty scene "Untitled" is made active; otherwise that registered scene is
    /// loaded at once.
    explicit HeadlessDriver(const std::string& sceneName = {});
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    void StepFrames(int count = 1);
    /// Frames until `seconds` of unscaled time have passed (rounded up).
    void StepSeconds(double seconds);

    FrameLoop& Loop() { return runtime.Loop(); }
    Runtime& GetRuntime() { return runtime; }

private:
    Runtime runtime;
};

} // namespace Engine
