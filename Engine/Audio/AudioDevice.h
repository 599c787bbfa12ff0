#pragma once

#include "Engine/Audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

enum class AudioTrack { Music, Effects };

/// A sound being played; 0 is none. Unique across devices, so a sound of an earlier device is never taken for
/// one of a later device. Stays valid to ask about after the sound ended.
struct SoundId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const SoundId&) const = default;
};

/// How a sound plays; every field may change while it plays.
struct SoundSettings {
    static constexpr float MinPitch = 0.25f;
    static constexpr float MaxPitch = 3.0f;

    AudioTrack track = AudioTrack::Effects;
    bool loop = false;
    /// Playback speed: 2 plays an octave higher in half the time. Clamped to MinPitch..MaxPitch.
    float pitch = 1;
    /// 0..1 of the track's volume; clamped.
    float volume = 1;
    /// A muted sound plays on unheard.
    bool muted = false;
    /// Held while the time scale is 0 (the game's pause); other sounds play on through it.
    bool followsTimeScale = false;
};

/// What a device knows of one playing sound (the same on a silent device as on a speaker).
struct SoundState {
    std::shared_ptr<const AudioClip> clip;
    SoundSettings settings;
    /// Paused by its owner.
    bool paused = false;
    /// Held by the application's pause or the time scale; resumes by itself.
    bool held = false;
    /// Seconds into the clip.
    float positionSeconds = 0;
    /// The gain that reaches the speaker: volume times the track's loudness, 0 while muted.
    float heardVolume = 0;
    bool Advancing() const { return !paused && !held; }
};

/// Where sound goes: sounds on a music track and an effects track, each track with a volume and a mute switch,
/// each sound with its own pitch, volume and mute. The application's pause holds every sound; the time scale
/// holds those that follow it. A sound played once ends by itself at the end of its clip; a looping one plays
/// until stopped. Main thread only.
class AudioDevice {
public:
    AudioDevice() = default;
    virtual ~AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// True when nothing reaches a speaker (headless, or no sound device).
    virtual bool IsSilent() const = 0;

    /// Starts `clip` from its beginning; none (0) for a missing or empty clip, or when the device has no voice
    /// free.
    SoundId Play(std::shared_ptr<const AudioClip> clip, const SoundSettings& settings = {});
    /// New settings for a playing sound (ignored for one that ended).
    void Change(SoundId sound, const SoundSettings& settings);
    void SetPaused(SoundId sound, bool paused);
    void Stop(SoundId sound);
    /// Started, not ended, not stopped and not paused by its owner (a held sound counts as playing).
    bool IsPlaying(SoundId sound) const;
    /// The sound's state while it lasts (paused ones included); null once it ended or was stopped.
    const SoundState* Find(SoundId sound) const;
    /// Every sound that lasts, in no particular order.
    std::vector<SoundId> Sounds() const;

    /// Plays `clip` on the music track, replacing what played there.
    void PlayMusic(std::shared_ptr<const AudioClip> clip, bool loop = true);
    void StopMusic();
    /// Plays `clip` once at `volume` (0..1) of the track's volume.
    SoundId PlayOnce(std::shared_ptr<const AudioClip> clip, float volume = 1, AudioTrack track = AudioTrack::Effects);

    /// A muted track keeps playing unheard; its volume is kept for when it is unmuted.
    void SetMuted(AudioTrack track, bool muted);
    bool IsMuted(AudioTrack track) const { return Track(track).muted; }
    /// 0..1; values outside are clamped.
    void SetVolume(AudioTrack track, float volume);
    float Volume(AudioTrack track) const { return Track(track).volume; }
    /// What the track is heard at: its volume, or 0 while muted.
    float Loudness(AudioTrack track) const { return Track(track).muted ? 0.0f : Track(track).volume; }

    /// The application went to the background (or came back): every sound is held until it returns.
    void SetApplicationPaused(bool paused);
    bool IsApplicationPaused() const { return applicationPaused; }
    /// Once a frame, from the platform: `realSeconds` passed and the time scale is now `timeScale`. Moves on
    /// the play heads, ends the sounds that finished and holds or releases those that follow the time scale.
    void Update(float realSeconds, float timeScale);

protected:
    /// Back-end hooks; the base keeps every sound's state and calls them when it changes.
    /// Gives `sound` (already found by Find) a voice playing `clip` from the start, not yet heard: Apply and Run
    /// follow. False: no voice.
    virtual bool Open(SoundId sound, const std::shared_ptr<const AudioClip>& clip) = 0;
    /// Gain (0..1, all volumes and mutes applied), pitch and looping of the voice.
    virtual void Apply(SoundId sound, float gain, float pitch, bool loop) = 0;
    /// Runs or halts the voice where it is; asked again what it already does, it does nothing. A voice that
    /// finished is never started again.
    virtual void Run(SoundId sound, bool running) = 0;
    virtual void Close(SoundId sound) = 0;
    /// The voice's own play head and whether it finished, for a back-end that plays for real; false lets the
    /// base count the play head from the frame time and the pitch.
    virtual bool Progress(SoundId sound, float& positionSeconds, bool& finished) {
        (void)sound;
        (void)positionSeconds;
        (void)finished;
        return false;
    }

private:
    struct TrackState {
        float volume = 1;
        bool muted = false;
    };
    const TrackState& Track(AudioTrack track) const { return tracks[static_cast<size_t>(track)]; }
    void Refresh(SoundId sound, SoundState& state, bool resend);
    void Forget(SoundId sound);

    std::array<TrackState, 2> tracks{};
    std::unordered_map<std::uint32_t, SoundState> sounds;
    SoundId music;
    bool applicationPaused = false;
    float lastTimeScale = 1;
};

} // namespace Engine
