#pragma once

#include "Engine/Audio/AudioDevice.h"

#include <string>
#include <vector>

namespace Engine {

/// The device of tests and headless runs: plays nothing, yet keeps every sound's state as a speaker would
/// (play heads move with the frame time and the pitch, sounds played once end with their clip), and remembers
/// what it was asked to play.
class SilentAudioDevice : public AudioDevice {
public:
    struct Played {
        AudioTrack track;
        std::string clip;
    };

    bool IsSilent() const override { return true; }
    const std::vector<Played>& History() const { return history; }

protected:
    bool Open(SoundId sound, const std::shared_ptr<const AudioClip>& clip) override;
    void Apply(SoundId sound, float gain, float pitch, bool loop) override;
    void Run(SoundId sound, bool running) override;
    void Close(SoundId sound) override { (void)sound; }

private:
    std::vector<Played> history;
};

} // namespace Engine
