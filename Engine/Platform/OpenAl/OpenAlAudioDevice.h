#pragma once

#include "Engine/Audio/AudioDevice.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {

/// Sound mixed by OpenAL: one source per playing sound, with its own gain and pitch, over one buffer per clip.
/// Either the machine's default output or a loopback device that mixes into memory on request (for tests).
class OpenAlAudioDevice : public AudioDevice {
public:
    /// Opens the default output; null (after an information line) when there is none.
    static std::shared_ptr<OpenAlAudioDevice> TryOpen();
    /// A device that plays nothing by itself: Render mixes the next frames of mono float samples at
    /// `sampleRate`. Null when the library cannot render to memory.
    static std::shared_ptr<OpenAlAudioDevice> OpenLoopback(int sampleRate);

    ~OpenAlAudioDevice() override;

    bool IsSilent() const override { return false; }
    /// The output's name as the library gives it.
    const std::string& Name() const { return name; }
    /// Loopback only: the next `frames` mono samples of the mix; empty on an output device.
    std::vector<float> Render(int frames);

    /// Voices at most; a sound beyond them is dropped (Play returns none).
    static constexpr int MaxVoices = 64;

protected:
    bool Open(SoundId sound, const std::shared_ptr<const AudioClip>& clip) override;
    void Apply(SoundId sound, float gain, float pitch, bool loop) override;
    void Run(SoundId sound, bool running) override;
    void Close(SoundId sound) override;
    bool Progress(SoundId sound, float& positionSeconds, bool& finished) override;

private:
    struct Buffer {
        std::shared_ptr<const AudioClip> clip; // keeps the key's address from being reused
        std::uint32_t buffer = 0;
    };
    struct Voice {
        std::uint32_t source = 0;
        bool started = false; // once started, a stopped source has finished, never to be restarted
    };

    OpenAlAudioDevice(void* device, void* context, bool loopback);
    void MakeCurrent() const;
    std::uint32_t BufferFor(const std::shared_ptr<const AudioClip>& clip);
    Voice* VoiceOf(SoundId sound);

    void* device;
    void* context;
    bool loopback;
    std::string name;
    std::map<const AudioClip*, Buffer> buffers;
    std::unordered_map<std::uint32_t, Voice> voices;
    std::vector<std::uint32_t> idle; // sources made earlier, free to reuse
    int sourcesMade = 0;
};

} // namespace Engine
