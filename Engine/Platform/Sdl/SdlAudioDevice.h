#pragma once

#include "Engine/Audio/AudioDevice.h"

#include <SDL_mixer.h>
#include <array>
#include <map>
#include <memory>

namespace Engine {

/// Sound through SDL_mixer: channel 0 is the music track, the others play effects.
class SdlAudioDevice : public AudioDevice {
public:
    /// Opens the default sound device; null (after an information line) when there is none.
    static std::shared_ptr<SdlAudioDevice> TryOpen();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool IsSilent() const override { return false; }
    void PlayMusic(std::shared_ptr<const AudioClip> clip, bool loop = true) override;
    void StopMusic() override;
    SoundId PlayOnce(std::shared_ptr<const AudioClip> clip, float volume = 1) override;
    void Stop(SoundId sound) override;
    bool IsPlaying(SoundId sound) const override;

protected:
    void TrackChanged(AudioTrack track) override;

private:
    static constexpr int Channels = 16;
    static constexpr int MusicChannel = 0;

    struct Chunk {
        std::shared_ptr<const AudioClip> clip; // keeps the key's address from being reused
        std::vector<Uint8> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    struct Voice {
        SoundId sound;
        float volume = 1;
    };

    SdlAudioDevice(int frequency, Uint16 format, int channels);
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    void ApplyVolume(int channel);

    int deviceFrequency;
    Uint16 deviceFormat;
    int deviceChannels;
    std::map<const AudioClip*, Chunk> chunks;
    std::array<Voice, Channels> voices{};
    std::uint32_t nextSound = 1;
};

} // namespace Engine
