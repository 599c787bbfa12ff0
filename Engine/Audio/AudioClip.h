#pragma once

#include <string>
#include <vector>

namespace Engine {

/// Sound as mono samples (-1..1) at `sampleRate` per second.
class AudioClip {
public:
    enum class Waveform { Sine, Square, Triangle, Noise };

    AudioClip(std::string clipName, int clipSampleRate, std::vector<float> clipSamples);

    /// A generated tone with short fades at both ends (no clicks). Frequencies in hertz, `volume` 0..1.
    static AudioClip Tone(std::string name, float frequencyHz, float seconds, Waveform waveform = Waveform::Sine,
                          float volume = 0.5f, int sampleRate = 44100);

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }
    const std::vector<float>& Samples() const { return samples; }
    float LengthSeconds() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }

private:
    std::string name;
    int sampleRate;
    std::vector<float> samples;
};

} // namespace Engine
