/*
 * Drives a fade between 0 and 1 against the game clock and checks its value, easings, pauses and
 * end. The first test walks a table: it sets the clock by hand, runs an optional action on the
 * interpolator, then reads one quantity through Read and compares it. No frames pass there, so a
 * result depends on the times given and the steps before it. The other tests run Anim8 on a
 * headless engine that steps time, and watch values and the finish callback arrive.
 */
#include "Ovreline/Tools/Interpolator.h"

#include "Engine/Core/Time.h"
#include "tests/Support/HeadlessEngine.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Ovreline::Tools::Interpolator;

namespace {

enum class Probe { Sample, EaseIn, EaseOut, EaseInOut, OneMinus, Time, Done, Paused, ZeroOne };

// Returns yes and no answers as 1 and 0, so one float column in the table can hold any
// expectation.
float Read(Interpolator& interpolator, Probe probe) {
    switch (probe) {
    case Probe::Sample:
        return interpolator.Sample();
    case Probe::EaseIn:
        return interpolator.SampleEaseIn();
    case Probe::EaseOut:
        return interpolator.SampleEaseOut();
    case Probe::EaseInOut:
        // The table expects a blend of the two easings by progress: at a quarter, ease-in gives
        // 0.0625 and ease-out 0.4375, and a quarter of the way between them is 0.15625.
        return interpolator.SampleEaseInOut();
    case Probe::OneMinus:
        return interpolator.SampleOneMinus();
    case Probe::Time:
        // Elapsed seconds stop at the duration: a 2 second fade begun at 10 reads 1 at 11 and 2 at
        // 15.
        return interpolator.SampleTime();
    case Probe::Done:
        return interpolator.IsDone() ? 1.0f : 0.0f;
    case Probe::Paused:
        return interpolator.IsPaused() ? 1.0f : 0.0f;
    case Probe::ZeroOne:
        return interpolator.DirectionIsZeroOne() ? 1.0f : 0.0f;
    }
    return -1;
}

using Action = std::function<void(Interpolator&)>;
// An empty function marks a step that only reads. It and the actions below must stand before
// Cases, because globals in one file are initialised in order and the table copies them.
const Action None;
const Action Fade01 = [](Interpolator& i) { i.StartFade01(true); };
const Action Fade10 = [](Interpolator& i) { i.StartFade10(true); };
const Action Fade01FromHere = [](Interpolator& i) { i.StartFade01(false); };
const Action Fade10FromHere = [](Interpolator& i) { i.StartFade10(false); };
const Action Pause = [](Interpolator& i) { i.Pause(); };
// Paused time does not count: held at 0.4 from second 0.4 to 10.4, a 1 second fade reads 0.7 at
// 10.7.
const Action Resume = [](Interpolator& i) { i.Resume(); };

/// At game time `at`, do `act`, then `probe` must read `expected`.
struct Check {
    double at;
    Action act;
    Probe probe;
    float expected;
};

struct Case {
    const char* name;
    float duration;
    std::vector<Check> checks;
};

// Steps of a case share one interpolator, so their order matters. Easings act on the value, not on
// the elapsed share: half a second into a 2 second fade from 1 the value is 0.75, and ease-in
// gives 0.75 * 0.75 = 0.5625.
const Case Cases[] = {
    {"new: a finished fade from 1 to 0",
     2,
     {{0, None, Probe::Sample, 0}, {0, None, Probe::Done, 1}, {0, None, Probe::ZeroOne, 0}}},
    {"fade 0 to 1 with the easings",
     2,
     {{10, Fade01, Probe::Sample, 0},
      {10, None, Probe::Done, 0},
      {11, None, Probe::Sample, 0.5f},
      {11, None, Probe::EaseIn, 0.25f},
      {11, None, Probe::EaseOut, 0.75f},
      {11, None, Probe::EaseInOut, 0.5f},
      {11, None, Probe::OneMinus, 0.5f},
      {11, None, Probe::Time, 1},
      {10.5, None, Probe::EaseInOut, 0.0625f + 0.25f * (0.4375f - 0.0625f)},
      {12, None, Probe::Sample, 1},
      {15, None, Probe::Done, 1},
      {15, None, Probe::Time, 2}}},
    {"easings shape the value on a 1-to-0 fade",
     2,
     {{0, Fade10, Probe::Sample, 1}, {0.5, None, Probe::EaseIn, 0.5625f}, {1.5, None, Probe::EaseOut, 0.4375f}}},
    {"reversing goes on from the present value",
     2,
     {{10, Fade01, Probe::Sample, 0},
      {10.5, None, Probe::Sample, 0.25f},
      {10.5, Fade10FromHere, Probe::Sample, 0.25f},
      {10.75, None, Probe::Sample, 0.125f},
      {11, None, Probe::Sample, 0},
      {11, None, Probe::Done, 1}}},
    {"a fade from the present value takes the remaining share",
     4,
     {{0, Fade01, Probe::Sample, 0},
      {1, None, Probe::Sample, 0.25f},
      {1, Fade01FromHere, Probe::Sample, 0.25f},
      {2, None, Probe::Sample, 0.5f},
      {4, None, Probe::Done, 1}}},
    {"a fade from the present value starts from the last sampled one",
     4,
     {{0, Fade01, Probe::Sample, 0}, {1, Fade10FromHere, Probe::Sample, 0}, {1, None, Probe::Done, 1}}},
    {"pause holds the value, resume goes on from it",
     1,
     {{0, Fade01, Probe::Sample, 0},
      {0.4, Pause, Probe::Paused, 1},
      {10.4, None, Probe::Sample, 0.4f},
      {10.4, Pause, Probe::Sample, 0.4f},
      {10.4, Resume, Probe::Paused, 0},
      {10.7, None, Probe::Sample, 0.7f},
      {10.7, Resume, Probe::Sample, 0.7f},
      {11.1, None, Probe::Sample, 1}}},
    {"a reversal or a forced end while paused holds until the resume",
     1,
     {{0, Fade01, Probe::Sample, 0},
      {0.4, Pause, Probe::Sample, 0.4f},
      {5, Fade10FromHere, Probe::Sample, 0.4f},
      {6, Resume, Probe::Sample, 0.4f},
      {6.2, None, Probe::Sample, 0.2f},
      {6.2, Pause, Probe::Sample, 0.2f},
      {7, [](Interpolator& i) { i.Force1(); }, Probe::Sample, 1},
      {8, Resume, Probe::Done, 1},
      {9, None, Probe::Sample, 1}}},
    {"pause at game time 0 holds too", 1, {{0, Fade01, Probe::Paused, 0}, {0, Pause, Probe::Paused, 1}}},
    {"Force(0.3): a finished fade from 0.7 to 0.3",
     2,
     {{5, [](Interpolator& i) { i.Force(0.3f); }, Probe::Sample, 0.3f},
      {5, None, Probe::Done, 1},
      {5, None, Probe::ZeroOne, 0},
      {5, None, Probe::Time, 2}}},
    {"Force1 and Force0",
     2,
     {{5, [](Interpolator& i) { i.Force1(); }, Probe::Sample, 1},
      {5, None, Probe::ZeroOne, 1},
      {5, None, Probe::Done, 1},
      {6, [](Interpolator& i) { i.Force0(); }, Probe::Sample, 0},
      {6, None, Probe::Done, 1}}},
    {"duration 0: done at once at the end value",
     0,
     {{3, Fade01, Probe::Sample, 1},
      {3, None, Probe::Done, 1},
      {3, None, Probe::Time, 0},
      {3, Fade10FromHere, Probe::Sample, 0}}},
    {"negative duration: done at once", -1, {{3, Fade10, Probe::Sample, 0}, {3, Fade01FromHere, Probe::Done, 1}}},
};

} // namespace

TEST(Interpolator, FadesEasesPausesAndResumesOnTheGameClock) {
    // The clock is global, so it is reset here and again at the end to keep times from carrying
    // over between tests.
    Engine::Time::Reset();
    for (const auto& fade : Cases) {
        SCOPED_TRACE(fade.name);
        Interpolator interpolator(fade.duration);
        for (const auto& check : fade.checks) {
            SCOPED_TRACE("at " + std::to_string(check.at));
            Engine::Time::State().gameTimeSeconds = check.at;
            if (check.act) {
                check.act(interpolator);
            }
            EXPECT_NEAR(Read(interpolator, check.probe), check.expected, 1e-5);
        }
    }
    Engine::Time::Reset();
}

TEST(Interpolator, Anim8ReportsEachFrameAndStopsThePreviousFade) {
    Tests::HeadlessEngine engine;
    std::vector<float> previousValues;
    auto previous = Interpolator::Anim8(
        5, false, [&](float v) { previousValues.push_back(v); }, nullptr);
    ASSERT_EQ(previousValues, std::vector<float>{1});

    std::vector<float> values;
    int finishedAfter = -1;
    // Handing over previous stops it. The finish callback notes how many values had come, so a
    // value arriving later would show as a mismatch.
    Interpolator::Anim8(
        previous, 1, true, [&](float v) { values.push_back(v); },
        [&] { finishedAfter = static_cast<int>(values.size()); });
    ASSERT_EQ(values, std::vector<float>{0}) << "the start value at once";
    engine.StepSeconds(1.2);
    EXPECT_EQ(previousValues.size(), 1u) << "the previous fade was stopped";
    ASSERT_GE(values.size(), 60u);
    EXPECT_EQ(values.back(), 1);
    EXPECT_EQ(finishedAfter, static_cast<int>(values.size())) << "onFinish right after the last value";
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_LT(values[30], 1);
    // The start value plus one for each of 60 frames.
    EXPECT_EQ(values.size(), 61u) << "one value a frame over a second of game clock";
}

TEST(Interpolator, Anim8WithoutSamplesFinishesAfterRealSecondsEvenWhilePaused) {
    Tests::HeadlessEngine engine;
    Engine::Time::SetTimeScale(0);
    bool finished = false;
    // With no sample callback the wait runs on real time: unfinished after 0.4 seconds, finished
    // by 0.6, though the time scale is 0.
    Interpolator::Anim8(0.5f, true, nullptr, [&] { finished = true; });
    engine.StepSeconds(0.4);
    EXPECT_FALSE(finished);
    engine.StepSeconds(0.2);
    EXPECT_TRUE(finished);

    // A sampled fade follows the game clock: it stands still at time scale 0.
    std::vector<float> values;
    Interpolator::Anim8(
        0.5f, true, [&](float v) { values.push_back(v); }, nullptr);
    engine.StepSeconds(1);
    // The last value is still the start value, though a full second was stepped on a 0.5 second
    // fade.
    EXPECT_EQ(values.back(), 0);
}
