#pragma once

#include <cstdint>

namespace Engine {

/// The clocks of the frame loop. The loop writes them; everyone else reads them on the main thread.
/// Scaled values stop while the time scale is 0; unscaled and real values never do.
struct TimeState {
    float deltaSeconds = 0;                 ///< this frame, scaled by timeScale
    float unscaledDeltaSeconds = 0;         ///< this frame, unscaled
    float fixedDeltaSeconds = 1.0f / 60.0f; ///< one physics step (the accumulator fills with scaled time)
    float timeScale = 1;                    ///< 0 pauses physics steps and scaled waits
    double timeSinceSceneLoadSeconds = 0;   ///< scaled, since the active scene finished loading
    double gameTimeSeconds = 0;             ///< scaled, since start
    double unscaledTimeSeconds = 0;         ///< unscaled, since start
    double realTimeSeconds = 0;   ///< wall time since start (the headless driver advances it by its fixed delta)
    std::uint64_t frameCount = 0; ///< frames completed
    bool inFixedStep = false;     ///< true while physics-step callbacks run
    int targetFrameRate = 60;
};

/// The loop's clocks. Tests and benchmarks get a fresh state from the headless driver.
class Time {
public:
    static TimeState& State();
    static float Delta() { return State().deltaSeconds; }
    static float UnscaledDelta() { return State().unscaledDeltaSeconds; }
    static float FixedDelta() { return State().fixedDeltaSeconds; }
    static float TimeScale() { return State().timeScale; }
    static void SetTimeScale(float scale);
    static double SinceSceneLoad() { return State().timeSinceSceneLoadSeconds; }
    static double GameTime() { return State().gameTimeSeconds; }
    static double UnscaledTime() { return State().unscaledTimeSeconds; }
    static double RealTime() { return State().realTimeSeconds; }
    static std::uint64_t FrameCount() { return State().frameCount; }
    static void Reset();
};

} // namespace Engine
