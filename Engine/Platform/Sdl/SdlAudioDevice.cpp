/*
 * Plays clips on SDL_mixer's channels. A clip's first play resamples it, converts it to the
 * device's sample format and caches the result by the clip's address; later plays reuse it. The
 * voices array holds the id and volume last given to each channel, which is how Stop and IsPlaying
 * find a sound again. The device is opened before the object is made, because its real rate,
 * format and channel count decide how clips are converted.
 */
#include "Engine/Platform/Sdl/SdlAudioDevice.h"

#include "Engine/Core/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {

// Linear resampling to the device's rate, then interleaved to its channel count.
std::vector<float> Resampled(const AudioClip& clip, int frequency, int channels) {
    const std::vector<float>& in = clip.Samples();
    if (in.empty()) {
        return {};
    }
    // Input samples per output frame: a 22050 Hz clip on a 44100 Hz device gives 0.5, so 100
    // samples become 200 frames, and frame 3 reads at 1.5, halfway between samples 1 and 2.
    double ratio = static_cast<double>(clip.SampleRate()) / frequency;
    auto frames = static_cast<size_t>(static_cast<double>(in.size()) / ratio);
    std::vector<float> out(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i) {
        double at = static_cast<double>(i) * ratio;
        auto k = static_cast<size_t>(at);
        // Past the last sample there is nothing to blend towards, so it is held: with 100 samples,
        // position 99.5 gives sample 99 unchanged.
        float next = k + 1 < in.size() ? in[k + 1] : in[k];
        float value = in[k] + (next - in[k]) * static_cast<float>(at - static_cast<double>(k));
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(i * static_cast<size_t>(channels)), channels, value);
    }
    return out;
}

} // namespace

std::shared_ptr<SdlAudioDevice> SdlAudioDevice::TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(fmt::format("no sound: {}", SDL_GetError()));
        return nullptr;
    }
    // Asking first spares a machine without sound the sound library's complaints about opening none.
    if (SDL_GetNumAudioDevices(0) == 0) {
        Log::Info(fmt::format("no sound device, playing silent (driver {})", SDL_GetCurrentAudioDriver()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Info(fmt::format("no sound device, playing silent: {}", Mix_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device may open with another rate or channel count than asked for, so the real values
    // are read back for the conversion.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::shared_ptr<SdlAudioDevice>(new SdlAudioDevice(frequency, format, channels));
}

SdlAudioDevice::SdlAudioDevice(int frequency, Uint16 format, int channels)
    : deviceFrequency(frequency), deviceFormat(format), deviceChannels(std::max(channels, 1)) {
    Mix_AllocateChannels(Channels);
    Mix_ReserveChannels(1); // the music channel is never picked for an effect
    for (int channel = 0; channel < Channels; ++channel) {
        ApplyVolume(channel);
    }
}

SdlAudioDevice::~SdlAudioDevice() {
    // Playback stops first, so the mixer no longer reads samples that are about to go. Freeing a
    // chunk releases only SDL_mixer's own record; the sample bytes belong to the map's entries.
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : chunks) {
        Mix_FreeChunk(chunk.chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // SDL as a whole is shut down only when no other subsystem, such as video, is still running.
    if (SDL_WasInit(0) == 0) {
        SDL_Quit();
    }
}

// Finds the clip's converted chunk or makes it. Null means that the clip is empty or could not be
// converted; failures are not cached, so the next play tries again.
Mix_Chunk* SdlAudioDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = chunks.find(clip.get()); it != chunks.end()) {
        return it->second.chunk;
    }
    std::vector<float> samples = Resampled(*clip, deviceFrequency, deviceChannels);
    if (samples.empty()) {
        return nullptr;
    }
    // Our clips are floats; the device takes its own format, converted by SDL.
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, AUDIO_F32SYS, static_cast<Uint8>(deviceChannels), deviceFrequency, deviceFormat,
                          static_cast<Uint8>(deviceChannels), deviceFrequency) < 0) {
        Log::Warning(fmt::format("clip {} is not played: {}", clip->Name(), SDL_GetError()));
        return nullptr;
    }
    Chunk entry{clip, {}, nullptr};
    size_t bytes = samples.size() * sizeof(float);
    // SDL converts in place and may need more room on the way than the input takes, so the buffer
    // is len_mult times as large.
    entry.bytes.resize(bytes * static_cast<size_t>(std::max(convert.len_mult, 1)));
    std::memcpy(entry.bytes.data(), samples.data(), bytes);
    convert.buf = entry.bytes.data();
    convert.len = static_cast<int>(bytes);
    if (convert.needed != 0 && SDL_ConvertAudio(&convert) != 0) {
        Log::Warning(fmt::format("clip {} is not played: {}", clip->Name(), SDL_GetError()));
        return nullptr;
    }
    // Cut to the converted length: 1000 float samples take 4000 bytes, and as 16-bit samples 2000.
    // When no conversion was needed, the input bytes are used as they are.
    entry.bytes.resize(convert.needed != 0 ? static_cast<size_t>(convert.len_cvt) : bytes);
    // The chunk points into entry.bytes instead of copying them, so they must not be resized from
    // here on. Moving the entry into the map keeps the vector's buffer, and so this pointer, in
    // place.
    entry.chunk = Mix_QuickLoad_RAW(entry.bytes.data(), static_cast<Uint32>(entry.bytes.size()));
    if (entry.chunk == nullptr) {
        return nullptr;
    }
    Mix_Chunk* chunk = entry.chunk;
    chunks.emplace(clip.get(), std::move(entry));
    return chunk;
}

void SdlAudioDevice::ApplyVolume(int channel) {
    // SDL_mixer's scale ends at 128: a track at 0.5 with a voice at 0.5 gives 32.
    float track = Loudness(channel == MusicChannel ? AudioTrack::Music : AudioTrack::Effects);
    Mix_Volume(channel, static_cast<int>(std::lround(track * voices[channel].volume * MIX_MAX_VOLUME)));
}

void SdlAudioDevice::TrackChanged(AudioTrack track) {
    for (int channel = 0; channel < Channels; ++channel) {
        // True when both sides agree: the music channel for the music track, the other channels
        // for any other track.
        if ((channel == MusicChannel) == (track == AudioTrack::Music)) {
            ApplyVolume(channel);
        }
    }
}

void SdlAudioDevice::PlayMusic(std::shared_ptr<const AudioClip> clip, bool loop) {
    // The old music stops even when the new clip is null or cannot be played, which then leaves
    // silence.
    StopMusic();
    Mix_Chunk* chunk = clip ? ChunkFor(clip) : nullptr;
    if (chunk == nullptr) {
        return;
    }
    voices[MusicChannel] = {{nextSound++}, 1};
    ApplyVolume(MusicChannel);
    Mix_PlayChannel(MusicChannel, chunk, loop ? -1 : 0);
}

void SdlAudioDevice::StopMusic() {
    Mix_HaltChannel(MusicChannel);
    voices[MusicChannel].sound = {};
}

SoundId SdlAudioDevice::PlayOnce(std::shared_ptr<const AudioClip> clip, float volume) {
    Mix_Chunk* chunk = clip ? ChunkFor(clip) : nullptr;
    if (chunk == nullptr) {
        return {};
    }
    // The search starts after the music channel, leaving 15 for effects; a 16th effect at once is
    // dropped.
    int channel = MusicChannel + 1;
    while (channel < Channels && Mix_Playing(channel) != 0) {
        ++channel;
    }
    if (channel == Channels) {
        return {}; // every channel busy: the sound is dropped
    }
    // The volume is set before the first sample plays.
    voices[channel] = {{nextSound++}, std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f};
    ApplyVolume(channel);
    // On failure the id is cleared again, so the channel does not claim a sound that never
    // started.
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        voices[channel].sound = {};
        return {};
    }
    return voices[channel].sound;
}

void SdlAudioDevice::Stop(SoundId sound) {
    for (int channel = 0; channel < Channels; ++channel) {
        // Cleared voices hold an empty id, so an empty argument is ruled out before comparing. An
        // id whose channel has since been given to another sound matches nothing.
        if (sound && voices[channel].sound == sound) {
            Mix_HaltChannel(channel);
            voices[channel].sound = {};
        }
    }
}

bool SdlAudioDevice::IsPlaying(SoundId sound) const {
    for (int channel = 0; channel < Channels; ++channel) {
        // A voice keeps its id after its sound has run out, so a match alone is not enough and the
        // mixer is asked.
        if (sound && voices[channel].sound == sound) {
            return Mix_Playing(channel) != 0;
        }
    }
    return false;
}

} // namespace Engine
