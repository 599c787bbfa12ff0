#pragma once

#include "Engine/Audio/AudioDevice.h"

#include <string>
#include <vector>

namespace Engine {

/// The device of tests and headless runs: plays nothing, remembers what it was asked to play.
class SilentAudioDevice : public AudioDevice {
public:
    struct Played {
        AudioTrack track;
        std::string clip;
    };

    bool IsSilent() const override { return true; }
    void PlayMusic(std::shared_ptr<const AudioClip> clip, bool loop = true) override;
    void StopMusic() override {}
    SoundId PlayOnce(std::shared_ptr<const AudioClip> clip, float volume = 1) override;
    void Stop(SoundId sound) override { (void)sound; }
    bool IsPlaying(SoundId sound) const override {
        (void)sound;
        return false;
    }
    const std::vector<Played>& History() const { return history; }

private:
    std::vector<Played> history;
    std::uint32_t nextId = 1;
};

} // namespace Engine
