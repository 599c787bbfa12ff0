/*
 * Fills clips from given samples or from a generated waveform. Tone limits its inputs, computes
 * each sample from its index and hands the result to the constructor, which forces every sample
 * into -1..1.
 */
#include "Engine/Audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Engine {

AudioClip::AudioClip(std::string clipName, int clipSampleRate, std::vector<float> clipSamples)
    : name(std::move(clipName)), sampleRate(std::clamp(clipSampleRate, 8000, 192000)), samples(std::move(clipSamples)) {
    for (float& s : samples) {
        // std::clamp would let NaN through, so non-finite samples become silence first.
        s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    }
}

AudioClip AudioClip::Tone(std::string name, float frequencyHz, float seconds, Waveform waveform, float volume,
                          int sampleRate) {
    sampleRate = std::clamp(sampleRate, 8000, 192000);
    seconds = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, 600.0f) : 0.0f;
    volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    auto count = static_cast<size_t>(seconds * static_cast<float>(sampleRate));
    // At most half the clip, so the two ramps never overlap: 220 samples at 44100 Hz, but 50 for a
    // clip of 100 samples.
    size_t fade = std::min(count / 2, static_cast<size_t>(sampleRate / 200)); // 5 ms
    std::vector<float> samples(count);
    std::uint32_t noise = 0x9E3779B9u;
    double phaseStep = static_cast<double>(frequencyHz) / sampleRate;
    for (size_t i = 0; i < count; ++i) {
        // Taken from the index rather than summed up, so rounding errors don't build up over a
        // long tone.
        double phase = std::fmod(phaseStep * static_cast<double>(i), 1.0);
        float value = 0;
        switch (waveform) {
        case Waveform::Sine:
            value = static_cast<float>(std::sin(2 * std::numbers::pi * phase));
            break;
        case Waveform::Square:
            value = phase < 0.5 ? 1.0f : -1.0f;
            break;
        case Waveform::Triangle:
            value = static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
            break;
        case Waveform::Noise:
            // Xorshift from a fixed seed, so the noise is the same on each call; the division maps
            // it to about -1..1.
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            value = static_cast<float>(noise) / 2147483648.0f - 1.0f;
            break;
        }
        float envelope = 1;
        if (fade > 0) {
            // The first and last samples get 0; with a fade of 220, sample 110 gets 0.5.
            envelope = std::min({1.0f, static_cast<float>(i) / static_cast<float>(fade),
                                 static_cast<float>(count - 1 - i) / static_cast<float>(fade)});
        }
        samples[i] = value * volume * envelope;
    }
    return AudioClip(std::move(name), sampleRate, std::move(samples));
}

} // namespace Engine
