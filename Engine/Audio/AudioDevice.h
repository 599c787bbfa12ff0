#pragma once

#include "Engine/Audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Engine {

enum class AudioTrack { Music, Effects };

/// A sound being played; 0 is none. Stays valid to ask about after the sound ended.
struct SoundId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const SoundId&) const = default;
};

/// Where sound goes: a music track and an effects track, each with a volume and a mute switch.
/// A device without a speaker accepts every call and plays nothing. Main thread only.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// True when nothing reaches a speaker (headless, or no sound device).
    virtual bool IsSilent() const = 0;
    /// Plays `clip` on the music track, replacing what played there.
    virtual void PlayMusic(std::shared_ptr<const AudioClip> clip, bool loop = true) = 0;
    virtual void StopMusic() = 0;
    /// Plays `clip` once on the effects track, at `volume` (0..1) of the track's volume.
    virtual SoundId PlayOnce(std::shared_ptr<const AudioClip> clip, float volume = 1) = 0;
    virtual void Stop(SoundId sound) = 0;
    virtual bool IsPlaying(SoundId sound) const = 0;

    /// A muted track keeps playing unheard; its volume is kept for when it is unmuted.
    void SetMuted(AudioTrack track, bool muted);
    bool IsMuted(AudioTrack track) const { return Track(track).muted; }
    /// 0..1; values outside are clamped.
    void SetVolume(AudioTrack track, float volume);
    float Volume(AudioTrack track) const { return Track(track).volume; }
    /// What the track is heard at: its volume, or 0 while muted.
    float Loudness(AudioTrack track) const { return Track(track).muted ? 0.0f : Track(track).volume; }

protected:
    /// Called after a track's volume or mute switch changed.
    virtual void TrackChanged(AudioTrack track) { (void)track; }

private:
    struct TrackState {
        float volume = 1;
        bool muted = false;
    };
    const TrackState& Track(AudioTrack track) const { return tracks[static_cast<size_t>(track)]; }
    std::array<TrackState, 2> tracks{};
};

} // namespace Engine
