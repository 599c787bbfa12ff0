/*
 * Renders sounds into memory through a loopback device and measures the result, so no sound
 * hardware is needed. Tone400 supplies a known wave, and Listen renders the next stretch of the
 * mix and takes its pitch from the zero crossings and its gain from the largest sample. Rendering
 * moves the sounds on, so the order of the calls matters: a change comes first, then the Listen
 * that should hear it.
 */
#include "Engine/Platform/OpenAl/OpenAlAudioDevice.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace Engine;

namespace {

constexpr int Rate = 44100;

// 400 Hz that loops without a seam: whole periods, four per 441 samples (10 ms).
std::shared_ptr<const AudioClip> Tone400(int repeats = 1) {
    // One period is 44100 / 400 = 110.25 samples, no whole number, but four make exactly 441.
    std::vector<float> samples(441 * static_cast<std::size_t>(repeats));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 4 * static_cast<double>(i) / 441));
    }
    return std::make_shared<const AudioClip>("Tone400", Rate, std::move(samples));
}

struct Heard {
    double hertz = 0;
    float peak = 0;
};

// What the next `frames` sound like, after a short while for changes to reach the mix (it glides to new gains).
Heard Listen(OpenAlAudioDevice& device, int frames, bool settle = true) {
    if (settle) {
        // Rendered and thrown away, about 46 ms, so the glide does not count in the measurement.
        device.Render(2048);
    }
    std::vector<float> mix = device.Render(frames);
    Heard heard;
    int crossings = 0;
    for (std::size_t i = 1; i < mix.size(); ++i) {
        // Zero counts as positive, so pure silence has no crossings.
        crossings += (mix[i - 1] < 0) != (mix[i] < 0);
        heard.peak = std::max(heard.peak, std::fabs(mix[i]));
    }
    // A sine crosses zero twice a period: 1200 crossings in 44100 frames are 600 Hz.
    heard.hertz = crossings / 2.0 * Rate / static_cast<double>(frames);
    return heard;
}

} // namespace

TEST(OpenAlAudioDevice, RendersAPitchedLoopAtItsPitchAndGain) {
    auto device = OpenAlAudioDevice::OpenLoopback(Rate);
    if (!device) {
        GTEST_SKIP() << "the mixing library cannot render to memory here";
    }
    SoundSettings settings;
    settings.loop = true;
    settings.pitch = 1.5f;
    SoundId sound = device->Play(Tone400(), settings);
    ASSERT_TRUE(sound);

    Heard first = Listen(*device, Rate);
    EXPECT_NEAR(first.hertz, 600, 3) << "400 Hz at pitch 1.5";
    EXPECT_NEAR(first.peak, 0.5f, 0.02f);

    settings.pitch = 0.5f;
    settings.volume = 0.5f;
    device->Change(sound, settings);
    Heard second = Listen(*device, Rate);
    EXPECT_NEAR(second.hertz, 200, 3) << "changed while it plays";
    // The tone's own peak of 0.5 times the volume of 0.5.
    EXPECT_NEAR(second.peak, 0.25f, 0.02f);

    device->SetVolume(AudioTrack::Effects, 0.5f);
    // Tone, sound and track multiply: 0.5 * 0.5 * 0.5 = 0.125.
    EXPECT_NEAR(Listen(*device, Rate / 10).peak, 0.125f, 0.02f) << "the track's volume on top";
    settings.muted = true;
    device->Change(sound, settings);
    EXPECT_LT(Listen(*device, Rate / 10).peak, 1e-3f);
    settings.muted = false;
    device->Change(sound, settings);
    device->SetPaused(sound, true);
    EXPECT_LT(Listen(*device, Rate / 10).peak, 1e-3f) << "paused";
    device->SetApplicationPaused(false);
    device->SetPaused(sound, false);
    EXPECT_GT(Listen(*device, Rate / 10).peak, 0.1f) << "goes on after the pause";
    device->Update(0.1f, 1);
    EXPECT_TRUE(device->IsPlaying(sound)) << "a loop plays on";
}

TEST(OpenAlAudioDevice, ASoundPlayedOnceEndsWithItsClip) {
    auto device = OpenAlAudioDevice::OpenLoopback(Rate);
    if (!device) {
        GTEST_SKIP() << "the mixing library cannot render to memory here";
    }
    SoundId sound = device->PlayOnce(Tone400(10)); // 100 ms
    ASSERT_TRUE(sound);
    device->Update(0, 1);
    EXPECT_TRUE(device->IsPlaying(sound));
    // No settling here, as it would swallow 2048 of the clip's 4410 samples.
    Heard heard = Listen(*device, Rate / 5, false);
    EXPECT_GT(heard.peak, 0.4f);
    // The clip's 80 crossings are spread over 8820 frames, twice its length: 80 / 2 * 44100 / 8820
    // = 200.
    EXPECT_NEAR(heard.hertz, 200, 10) << "heard for half the time";
    // The clip has run out in the mix, and this update lets the device drop the sound, so its id
    // finds nothing afterwards.
    device->Update(0.2f, 1);
    EXPECT_FALSE(device->IsPlaying(sound));
    EXPECT_EQ(device->Find(sound), nullptr);
    EXPECT_LT(Listen(*device, Rate / 10).peak, 1e-3f) << "and is not heard again";
    EXPECT_TRUE(device->Sounds().empty());
}
