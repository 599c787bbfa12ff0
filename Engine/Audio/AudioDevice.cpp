/*
 * Keeps the state of each lasting sound in one map and drives a back-end through virtual hooks.
 * Play stores the state and opens a voice; later changes to settings, tracks, pauses or the time
 * scale go through Refresh, which works out the gain and whether the sound advances, then calls
 * Apply and Run. Update moves the play heads and ends finished sounds through Forget, as Stop
 * does, so that voice and state go together.
 */
#include "Engine/Audio/AudioDevice.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Engine {

namespace {

std::uint32_t NextSoundValue() {
    static std::atomic<std::uint32_t> next{1};
    std::uint32_t value = next++;
    // After 2^32 ids the counter wraps to 0, which means no sound, so the next number is drawn
    // instead.
    return value != 0 ? value : next++;
}

float Clamped(float value, float low, float high, float otherwise) {
    return std::isfinite(value) ? std::clamp(value, low, high) : otherwise;
}

// A non-finite pitch falls back to normal speed, a non-finite volume to silence.
SoundSettings Checked(SoundSettings settings) {
    settings.pitch = Clamped(settings.pitch, SoundSettings::MinPitch, SoundSettings::MaxPitch, 1);
    settings.volume = Clamped(settings.volume, 0, 1, 0);
    return settings;
}

} // namespace

SoundId AudioDevice::Play(std::shared_ptr<const AudioClip> clip, const SoundSettings& settings) {
    if (!clip || clip->Samples().empty()) {
        return {};
    }
    const SoundId sound{NextSoundValue()};
    // Stored before Open, so that a back-end can look the sound up there. If Open refuses, the
    // entry is erased without Close, as there is no voice to close.
    SoundState& state = sounds[sound.value];
    state.clip = std::move(clip);
    state.settings = Checked(settings);
    if (!Open(sound, state.clip)) {
        sounds.erase(sound.value);
        return {};
    }
    // Resent by force: heardVolume starts at 0, so a sound that starts at gain 0 would otherwise
    // never get its pitch and looping through Apply.
    Refresh(sound, state, true);
    return sound;
}

void AudioDevice::Change(SoundId sound, const SoundSettings& settings) {
    if (auto it = sounds.find(sound.value); sound && it != sounds.end()) {
        it->second.settings = Checked(settings);
        // Pitch or looping may have changed while the gain stayed equal, which Refresh alone would
        // not notice.
        Refresh(sound, it->second, true);
    }
}

void AudioDevice::SetPaused(SoundId sound, bool paused) {
    if (auto it = sounds.find(sound.value); sound && it != sounds.end() && it->second.paused != paused) {
        it->second.paused = paused;
        Refresh(sound, it->second, false);
    }
}

void AudioDevice::Stop(SoundId sound) {
    if (sound && sounds.contains(sound.value)) {
        Forget(sound);
    }
}

bool AudioDevice::IsPlaying(SoundId sound) const {
    const SoundState* state = Find(sound);
    return state != nullptr && !state->paused;
}

const SoundState* AudioDevice::Find(SoundId sound) const {
    auto it = sounds.find(sound.value);
    return sound && it != sounds.end() ? &it->second : nullptr;
}

std::vector<SoundId> AudioDevice::Sounds() const {
    std::vector<SoundId> out;
    out.reserve(sounds.size());
    for (const auto& [value, state] : sounds) {
        out.push_back({value});
    }
    return out;
}

void AudioDevice::PlayMusic(std::shared_ptr<const AudioClip> clip, bool loop) {
    // The old music stops even if the new clip is null or empty; `music` then holds no sound.
    StopMusic();
    SoundSettings settings;
    settings.track = AudioTrack::Music;
    settings.loop = loop;
    music = Play(std::move(clip), settings);
}

void AudioDevice::StopMusic() {
    Stop(music);
    music = {};
}

SoundId AudioDevice::PlayOnce(std::shared_ptr<const AudioClip> clip, float volume, AudioTrack track) {
    SoundSettings settings;
    settings.track = track;
    settings.volume = volume;
    return Play(std::move(clip), settings);
}

void AudioDevice::SetMuted(AudioTrack track, bool muted) {
    tracks[static_cast<size_t>(track)].muted = muted;
    for (auto& [value, state] : sounds) {
        if (state.settings.track == track) {
            Refresh({value}, state, true);
        }
    }
}

void AudioDevice::SetVolume(AudioTrack track, float volume) {
    tracks[static_cast<size_t>(track)].volume = Clamped(volume, 0, 1, 0);
    for (auto& [value, state] : sounds) {
        if (state.settings.track == track) {
            Refresh({value}, state, true);
        }
    }
}

void AudioDevice::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused) {
        return;
    }
    applicationPaused = paused;
    for (auto& [value, state] : sounds) {
        Refresh({value}, state, false);
    }
}

void AudioDevice::Update(float realSeconds, float timeScale) {
    // A negative or non-finite frame time counts as 0, so the count below never moves a play head
    // back.
    realSeconds = std::isfinite(realSeconds) ? std::max(realSeconds, 0.0f) : 0.0f;
    lastTimeScale = std::isfinite(timeScale) ? timeScale : 1;
    // Collected first and removed after the loop, since erasing an entry while the loop stands on
    // it would invalidate its iterator.
    std::vector<SoundId> finished;
    for (auto& [value, state] : sounds) {
        const SoundId sound{value};
        // Time passed as the sound stood during the frame; the new time scale holds it from now on.
        float position = state.positionSeconds;
        bool ended = false;
        // A back-end that reports its own play head has the last word; otherwise only a sound
        // neither paused nor held moves on.
        if (!Progress(sound, position, ended) && state.Advancing()) {
            const float length = state.clip->LengthSeconds();
            // At pitch 2, a frame of 0.5 s moves the play head 1 s.
            position += realSeconds * state.settings.pitch;
            if (position >= length) {
                if (state.settings.loop && length > 0) {
                    // Keeps the overshoot so that loops stay in time: 2.3 s into a 2 s clip
                    // becomes 0.3 s.
                    position = std::fmod(position, length);
                } else {
                    ended = true;
                }
            }
        }
        state.positionSeconds = position;
        if (ended) {
            finished.push_back(sound);
        } else {
            Refresh(sound, state, false);
        }
    }
    for (SoundId sound : finished) {
        Forget(sound);
    }
}

void AudioDevice::Refresh(SoundId sound, SoundState& state, bool resend) {
    // Volume 0.5 on a track at 0.8 is heard at 0.4; a mute on either the sound or the track gives
    // 0.
    const float heard = state.settings.muted ? 0.0f : state.settings.volume * Loudness(state.settings.track);
    state.held = applicationPaused || (state.settings.followsTimeScale && lastTimeScale == 0);
    if (resend || heard != state.heardVolume) {
        state.heardVolume = heard;
        Apply(sound, heard, state.settings.pitch, state.settings.loop);
    }
    Run(sound, state.Advancing()); // the back-ends take a repeat as nothing
}

void AudioDevice::Forget(SoundId sound) {
    // Closed before the erase, so the back-end can still find the state.
    Close(sound);
    sounds.erase(sound.value);
    if (sound == music) {
        music = {};
    }
}

} // namespace Engine
