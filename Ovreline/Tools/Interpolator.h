#pragma once

#include "Engine/Loop/RoutineHost.h"

#include <functional>
#include <limits>

namespace Ovreline::Tools {

/// A value that fades between two numbers over a fixed duration on the game clock (scaled seconds since start,
/// standing still at time scale 0), with pause and resume. A new one is a finished fade from 1 to 0: it samples
/// 0 and is done. A duration of 0 or less makes every fade finish at once at its end value.
/// The easings shape the sampled value, not the elapsed time: on a 1-to-0 fade SampleEaseIn runs down along x².
class Interpolator {
public:
    explicit Interpolator(float duration);

    /// The value now (the held one while paused), remembered as the current value.
    float Sample();
    /// True once the value has reached the fade's end (within 1e-5).
    bool IsDone();
    /// True for a fade from 0 (towards 1).
    bool DirectionIsZeroOne() const { return stateA == 0; }
    float Duration() const { return duration; }
    bool IsPaused() const { return isPaused; }

    /// Holds the present value until Resume; nothing when already paused.
    void Pause();
    /// Goes on from the held value, as if no time had passed; nothing when not paused.
    void Resume();

    /// Fades towards 1: from 0 with `reset`, else from the present value (taking the remaining share of the
    /// duration). Pausing is untouched: while paused the fade begins at the Resume.
    void StartFade01(bool reset);
    /// Fades towards 0, as StartFade01.
    void StartFade10(bool reset);

    /// A finished fade from 0 to 1 (also after a Resume).
    void Force1();
    /// A finished fade from 1 to 0.
    void Force0();
    /// A finished fade from 1 - t to t.
    void Force(float t);

    /// x², x the sampled value.
    float SampleEaseIn();
    /// 1 - (1 - x)².
    float SampleEaseOut();
    /// From ease-in to ease-out, blended by x.
    float SampleEaseInOut();
    /// 1 - x.
    float SampleOneMinus();
    /// Game seconds since the fade began, within [0, duration]; ignores pausing.
    float SampleTime() const;

    /// Stops `previous` on the scene host, then starts a new fade as the overload below does.
    static Engine::RoutineHandle Anim8(const Engine::RoutineHandle& previous, float duration, bool directionIs01,
                                       std::function<void(float)> onSample, std::function<void()> onFinish);
    /// Fades 0 to 1 (or 1 to 0) over `duration` game seconds on the scene host: onSample gets the start value at
    /// once, then the value once per frame, and the end value in the frame onFinish runs. Without onSample, only
    /// onFinish runs, after `duration` real seconds (also while the game is paused). Either may be empty.
    static Engine::RoutineHandle Anim8(float duration, bool directionIs01, std::function<void(float)> onSample,
                                       std::function<void()> onFinish);
    static void StopAnim8(const Engine::RoutineHandle& routine);

private:
    void StartFade(float a, float b, bool reset);
    double Now() const;
    void FinishAt(float from, float to);
    static Engine::Routine RunAnim8(Interpolator interpolator, bool directionIs01, std::function<void(float)> onSample,
                                    std::function<void()> onFinish);

    double startTime = -std::numeric_limits<double>::infinity();
    float duration;
    float stateA = 1;
    float stateB = 0;
    float currentValue = 0;
    double timeOfPause = 0;
    bool isPaused = false;
};

} // namespace Ovreline::Tools
