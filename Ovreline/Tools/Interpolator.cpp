/*
 * Derives a fading value from the game clock whenever it is sampled, so nothing needs updating in
 * between. A fade is two end values and a start time; starting partway, finishing at once and
 * resuming all work by shifting that start time. The shaped samples build on the plain one, and
 * the static animation calls drive an interpolator of their own from a routine on the scene host.
 */
#include "Ovreline/Tools/Interpolator.h"

#include "Engine/Core/Time.h"
#include "Ovreline/Tools/RoutineJobs.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Ovreline::Tools {

namespace {

// Blending floats at full share may miss the end value by a rounding error, so done means close,
// not equal.
constexpr float DoneTolerance = 1e-5f;

double GameClock() {
    return Engine::Time::GameTime();
}

float Clamp01(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

} // namespace

Interpolator::Interpolator(float fadeSeconds) : duration(fadeSeconds) {}

double Interpolator::Now() const {
    // Stands still while paused, so a fade started or forced meanwhile lines up with Resume.
    return isPaused ? timeOfPause : GameClock();
}

float Interpolator::Sample() {
    if (isPaused) {
        return currentValue;
    }
    // Without a positive duration there is no time to fade over: the end value at once, never 0/0.
    const float share = duration > 0 ? Clamp01(static_cast<float>((GameClock() - startTime) / duration)) : 1.0f;
    currentValue = stateA + (stateB - stateA) * share;
    return currentValue;
}

bool Interpolator::IsDone() {
    return std::abs(Sample() - stateB) <= DoneTolerance;
}

void Interpolator::Pause() {
    if (isPaused) {
        return;
    }
    // Must run before isPaused is set, since a paused Sample only returns the stored value.
    Sample();
    timeOfPause = GameClock();
    isPaused = true;
}

void Interpolator::Resume() {
    if (!isPaused) {
        return;
    }
    // Keeps the elapsed time: started at 10, paused at 12 and resumed at 20, the start becomes 18,
    // so 2 seconds still count as run.
    startTime = GameClock() - (timeOfPause - startTime);
    timeOfPause = 0;
    isPaused = false;
}

void Interpolator::StartFade01(bool reset) {
    StartFade(0, 1, reset);
}

void Interpolator::StartFade10(bool reset) {
    StartFade(1, 0, reset);
}

void Interpolator::StartFade(float a, float b, bool reset) {
    stateA = a;
    stateB = b;
    if (reset) {
        startTime = Now();
        return;
    }
    // Turns the last stored value into the share already covered. With duration 2 and value 0.25,
    // a fade from 1 to 0 has covered 0.75, so it starts 1.5 seconds back and needs 0.5 more. Equal
    // ends would divide by zero.
    const float covered = a == b ? 0.0f : Clamp01((currentValue - a) / (b - a));
    startTime = Now() - static_cast<double>(std::max(duration, 0.0f)) * covered;
}

void Interpolator::FinishAt(float from, float to) {
    stateA = from;
    stateB = to;
    // Stored as well, because a paused Sample and a later fade without reset read it instead of
    // the clock.
    currentValue = to;
    startTime = Now() - std::max(duration, 0.0f);
}

void Interpolator::Force1() {
    FinishAt(0, 1);
}

void Interpolator::Force0() {
    FinishAt(1, 0);
}

void Interpolator::Force(float t) {
    FinishAt(1 - t, t);
}

float Interpolator::SampleEaseIn() {
    const float x = Sample();
    return x * x;
}

float Interpolator::SampleEaseOut() {
    const float x = Sample();
    return 1 - (1 - x) * (1 - x);
}

float Interpolator::SampleEaseInOut() {
    const float in = SampleEaseIn();
    const float out = SampleEaseOut();
    // With x = 0.25, in is 0.0625 and out is 0.4375, which gives 0.15625.
    return in + Clamp01(Sample()) * (out - in);
}

float Interpolator::SampleOneMinus() {
    return 1 - Sample();
}

float Interpolator::SampleTime() const {
    return static_cast<float>(std::clamp(GameClock() - startTime, 0.0, static_cast<double>(std::max(duration, 0.0f))));
}

Engine::RoutineHandle Interpolator::Anim8(const Engine::RoutineHandle& previous, float duration, bool directionIs01,
                                          std::function<void(float)> onSample, std::function<void()> onFinish) {
    RoutineJobs::StopJob(previous, false);
    return Anim8(duration, directionIs01, std::move(onSample), std::move(onFinish));
}

Engine::RoutineHandle Interpolator::Anim8(float duration, bool directionIs01, std::function<void(float)> onSample,
                                          std::function<void()> onFinish) {
    return RoutineJobs::StartJob(
        RunAnim8(Interpolator(duration), directionIs01, std::move(onSample), std::move(onFinish)), false);
}

void Interpolator::StopAnim8(const Engine::RoutineHandle& routine) {
    RoutineJobs::StopJob(routine, false);
}

Engine::Routine Interpolator::RunAnim8(Interpolator interpolator, bool directionIs01,
                                       std::function<void(float)> onSample, std::function<void()> onFinish) {
    if (!onSample) {
        co_await Engine::WaitForRealSeconds{interpolator.duration};
        if (onFinish) {
            onFinish();
        }
        co_return;
    }
    if (directionIs01) {
        // Puts currentValue at the fade's start, so that the start without reset finds nothing
        // covered and runs the full duration.
        interpolator.FinishAt(1, 0);
        interpolator.StartFade01(false);
    } else {
        interpolator.FinishAt(0, 1);
        interpolator.StartFade10(false);
    }
    while (true) {
        const float value = interpolator.Sample();
        onSample(value);
        if (std::abs(value - interpolator.stateB) <= DoneTolerance) {
            break;
        }
        co_await Engine::WaitForNextFrame{};
    }
    if (onFinish) {
        onFinish();
    }
}

} // namespace Ovreline::Tools
