/*
 * Turns a clip into a timed series of two-motor rumbles. Playing a clip limits and scales its
 * steps into one shared state and starts the first at once; after that only Update moves on to
 * later steps, so without its calls the first step stays current. Each rumble goes through Send,
 * which records it before handing it to the motor, if one is set.
 */
#include "Engine/Device/Haptics.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// NaN and both infinities become 0, so a bad value gives silence rather than full strength.
float Unit(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

// A step lasts at most 60 seconds; a non-finite length becomes 0, which makes PlayClip drop the
// step.
float Seconds(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 60.0f) : 0.0f;
}

struct HapticsState {
    bool enabled = true;
    Haptics::Motor motor;
    std::vector<Haptics::Rumble> history;
    std::vector<HapticClip::Step> steps; // what plays, scaled
    std::size_t next = 0;                // the step to start when the current one ends
    float left = 0;                      // seconds of the current step
    bool playing = false;
};

HapticsState& State() {
    static HapticsState state;
    return state;
}

void Send(const Haptics::Rumble& rumble) {
    HapticsState& state = State();
    state.history.push_back(rumble);
    if (state.motor) {
        state.motor(rumble);
    }
}

// Needs `next` to be inside `steps`. Frequency shares the amplitude between the motors: amplitude
// 1.0 at frequency 0.2 sends low 0.8 and high 0.2.
void StartStep() {
    HapticsState& state = State();
    const HapticClip::Step& step = state.steps[state.next++];
    state.left = step.seconds;
    Send({step.amplitude * (1 - step.frequency), step.amplitude * step.frequency, step.seconds});
}

} // namespace

HapticClip HapticClip::Preset(HapticPreset preset) {
    switch (preset) {
    case HapticPreset::Selection:
        return {{{0.3f, 0.9f, 0.02f}}};
    case HapticPreset::LightImpact:
        return {{{0.4f, 0.6f, 0.04f}}};
    case HapticPreset::MediumImpact:
        return {{{0.6f, 0.5f, 0.06f}}};
    case HapticPreset::HeavyImpact:
        return {{{1.0f, 0.2f, 0.1f}}};
    case HapticPreset::Success:
        return {{{0.5f, 0.6f, 0.08f}, {0, 0, 0.06f}, {0.8f, 0.6f, 0.1f}}};
    case HapticPreset::Warning:
        return {{{0.7f, 0.4f, 0.1f}, {0, 0, 0.08f}, {0.7f, 0.4f, 0.1f}}};
    case HapticPreset::Failure:
        return {{{0.8f, 0.3f, 0.12f}, {0, 0, 0.06f}, {0.8f, 0.3f, 0.12f}, {0, 0, 0.06f}, {0.8f, 0.3f, 0.12f}}};
    }
    return {};
}

float HapticClip::LengthSeconds() const {
    float total = 0;
    for (const Step& step : steps) {
        // Same limits as in playback, so a 90-second step counts as 60.
        total += Seconds(step.seconds);
    }
    return total;
}

bool Haptics::IsEnabled() {
    return State().enabled;
}

void Haptics::SetEnabled(bool enabled) {
    if (!enabled) {
        Stop();
    }
    State().enabled = enabled;
}

void Haptics::PlayPreset(HapticPreset preset) {
    PlayClip(HapticClip::Preset(preset));
}

void Haptics::PlayClip(const HapticClip& clip, float outputLevel) {
    HapticsState& state = State();
    if (!state.enabled) {
        return;
    }
    const float level = Unit(outputLevel);
    std::vector<HapticClip::Step> steps;
    for (const HapticClip::Step& step : clip.steps) {
        // Kept steps are longer than 0, so each pass of the loop in Update uses up time.
        if (Seconds(step.seconds) > 0) {
            steps.push_back({Unit(step.amplitude) * level, Unit(step.frequency), Seconds(step.seconds)});
        }
    }
    // A clip with nothing to play leaves the current vibration running.
    if (steps.empty()) {
        return;
    }
    state.steps = std::move(steps);
    state.next = 0;
    state.playing = true;
    StartStep();
}

void Haptics::PlayConstant(float amplitude, float frequency, float seconds) {
    PlayClip({{{amplitude, frequency, seconds}}});
}

void Haptics::Stop() {
    HapticsState& state = State();
    // The zero rumble goes out only when something plays, so repeated stops add nothing to the
    // history.
    if (state.playing) {
        state.playing = false;
        state.steps.clear();
        Send({0, 0, 0});
    }
}

bool Haptics::IsPlaying() {
    return State().playing;
}

const std::vector<Haptics::Rumble>& Haptics::History() {
    return State().history;
}

void Haptics::ClearHistory() {
    State().history.clear();
}

void Haptics::SetMotor(Motor motor) {
    State().motor = std::move(motor);
}

void Haptics::Update(float realSeconds) {
    HapticsState& state = State();
    float passed = std::isfinite(realSeconds) ? std::max(realSeconds, 0.0f) : 0.0f;
    // A long frame can cross several steps, and the excess carries over: with steps of 0.08, 0.06
    // and 0.1 seconds, a frame of 0.15 starts the second and the third and leaves about 0.09 of
    // the third.
    while (state.playing && passed >= state.left) {
        passed -= state.left;
        if (state.next >= state.steps.size()) {
            state.playing = false; // the motors stop by themselves when the last step's time is up
            state.steps.clear();
            return;
        }
        StartStep();
    }
    if (state.playing) {
        state.left -= passed;
    }
}

} // namespace Engine
