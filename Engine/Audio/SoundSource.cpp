/*
 * Drives one device sound through its id. The setters store a value in the settings and Push hands
 * them to a sound already started; Play passes the same settings to the next one, so changes made
 * while silent are not lost.
 */
#include "Engine/Audio/SoundSource.h"

#include "Engine/Audio/Audio.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void SoundSource::SetLoop(bool value) {
    settings.loop = value;
    Push();
}

void SoundSource::SetPitch(float value) {
    // NaN would pass through clamp unchanged, so a non-finite pitch, infinity included, becomes 1.
    settings.pitch = std::isfinite(value) ? std::clamp(value, SoundSettings::MinPitch, SoundSettings::MaxPitch) : 1;
    Push();
}

void SoundSource::SetVolume(float value) {
    settings.volume = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0;
    Push();
}

void SoundSource::SetMute(bool value) {
    settings.muted = value;
    Push();
}

void SoundSource::SetTrack(AudioTrack value) {
    settings.track = value;
    Push();
}

void SoundSource::SetFollowsTimeScale(bool value) {
    settings.followsTimeScale = value;
    Push();
}

// The old sound is stopped first, so a source holds one at a time; without a clip or while
// inactive the call amounts to Stop.
void SoundSource::Play() {
    Stop();
    if (clip && IsActiveAndEnabled()) {
        sound = Audio::Device().Play(clip, settings);
    }
}

void SoundSource::Stop() {
    if (sound) {
        Audio::Device().Stop(sound);
        // With an empty id later Push and Stop calls do nothing, so OnDestroyed may follow
        // OnDeactivated.
        sound = {};
    }
}

void SoundSource::Pause() {
    Audio::Device().SetPaused(sound, true);
}

void SoundSource::UnPause() {
    Audio::Device().SetPaused(sound, false);
}

bool SoundSource::IsPlaying() const {
    return Audio::Device().IsPlaying(sound);
}

bool SoundSource::IsPaused() const {
    const SoundState* state = Audio::Device().Find(sound);
    return state != nullptr && state->paused;
}

float SoundSource::Time() const {
    const SoundState* state = Audio::Device().Find(sound);
    return state != nullptr ? state->positionSeconds : 0;
}

void SoundSource::Push() {
    if (sound) {
        Audio::Device().Change(sound, settings);
    }
}

void SoundSource::OnActivated() {
    if (playOnActivated) {
        Play();
    }
}

void SoundSource::OnDeactivated() {
    Stop();
}

void SoundSource::OnDestroyed() {
    Stop();
}

} // namespace Engine
