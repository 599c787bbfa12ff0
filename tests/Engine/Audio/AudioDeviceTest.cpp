/*
 * Checks the volume rules of audio tracks on a silent device, and the samples of generated and
 * given clips, so no sound hardware is needed.
 */
#include "Engine/Audio/AudioDevice.h"

#include "Engine/Audio/SilentAudioDevice.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace Engine;

TEST(AudioDevice, TracksKeepTheirVolumeWhileMuted) {
    SilentAudioDevice device;
    device.SetVolume(AudioTrack::Music, 0.4f);
    device.SetMuted(AudioTrack::Music, true);
    EXPECT_EQ(device.Loudness(AudioTrack::Music), 0);
    EXPECT_EQ(device.Loudness(AudioTrack::Effects), 1) << "tracks are muted one by one";
    device.SetMuted(AudioTrack::Music, false);
    EXPECT_FLOAT_EQ(device.Loudness(AudioTrack::Music), 0.4f);

    // Volumes are held to 0..1, so 1.5 becomes 1 and -2 becomes 0. NaN compares false with both
    // limits, so a plain clamp would let it through; it has to become 0.
    for (auto [given, kept] :
         {std::pair(1.5f, 1.0f), std::pair(-2.0f, 0.0f), std::pair(std::numeric_limits<float>::quiet_NaN(), 0.0f)}) {
        device.SetVolume(AudioTrack::Effects, given);
        EXPECT_EQ(device.Volume(AudioTrack::Effects), kept) << given;
    }
}

TEST(AudioClip, ToneHasItsLengthAndFadesAtBothEnds) {
    AudioClip tone = AudioClip::Tone("A", 440, 0.5f, AudioClip::Waveform::Square, 0.8f, 8000);
    // 0.5 s at 8000 samples per second makes 4000 samples.
    EXPECT_EQ(tone.Samples().size(), 4000u);
    EXPECT_FLOAT_EQ(tone.LengthSeconds(), 0.5f);
    EXPECT_EQ(tone.Samples().front(), 0);
    EXPECT_EQ(tone.Samples().back(), 0);
    float loudest = 0;
    for (float s : tone.Samples()) {
        loudest = std::max(loudest, std::fabs(s));
    }
    EXPECT_FLOAT_EQ(loudest, 0.8f);
    EXPECT_TRUE(AudioClip::Tone("Nothing", 440, std::numeric_limits<float>::quiet_NaN()).Samples().empty());
    // Finite samples are cut to -1..1, but infinity becomes 0 and not full loudness.
    AudioClip loud("Loud", 44100, {2.0f, -7.0f, std::numeric_limits<float>::infinity()});
    EXPECT_EQ(loud.Samples(), (std::vector<float>{1, -1, 0}));
}
