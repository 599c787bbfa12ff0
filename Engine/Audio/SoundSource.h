#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Scene/Component.h"

#include <memory>

namespace Engine {

/// Plays one clip on the running device (Audio::Device()), once or looping, with its own pitch, volume and mute
/// that may change while it plays; the track's volume and mute apply on top. The application's pause holds it,
/// and so does a time scale of 0 when it follows the time scale. Deactivating or destroying its object stops it.
class SoundSource final : public Component {
public:
    std::shared_ptr<const AudioClip> GetClip() const { return clip; }
    /// A new clip takes effect at the next Play.
    void SetClip(std::shared_ptr<const AudioClip> value) { clip = std::move(value); }
    /// The clip's length in seconds (0 without a clip), whatever the pitch.
    float ClipLength() const { return clip ? clip->LengthSeconds() : 0; }

    bool GetLoop() const { return settings.loop; }
    void SetLoop(bool value);
    /// SoundSettings::MinPitch..MaxPitch; clamped.
    float GetPitch() const { return settings.pitch; }
    void SetPitch(float value);
    /// 0..1; clamped.
    float GetVolume() const { return settings.volume; }
    void SetVolume(float value);
    bool GetMute() const { return settings.muted; }
    void SetMute(bool value);
    AudioTrack GetTrack() const { return settings.track; }
    void SetTrack(AudioTrack value);
    bool GetFollowsTimeScale() const { return settings.followsTimeScale; }
    void SetFollowsTimeScale(bool value);
    /// Plays when the object becomes active.
    bool playOnActivated = false;

    /// Starts the clip from its beginning (again, when it plays). Nothing without a clip or while inactive.
    void Play();
    void Stop();
    /// Halts where it is; UnPause goes on from there.
    void Pause();
    void UnPause();
    /// Playing and not paused (held by the application's pause or the time scale counts as playing); false once
    /// a clip played once has ended.
    bool IsPlaying() const;
    bool IsPaused() const;
    /// Seconds into the clip; 0 when not playing.
    float Time() const;
    /// The device's sound, none when nothing plays.
    SoundId Sound() const { return sound; }

    void OnActivated() override;
    void OnDeactivated() override;
    void OnDestroyed() override;

private:
    void Push();

    std::shared_ptr<const AudioClip> clip;
    SoundSettings settings;
    SoundId sound;
};

} // namespace Engine
