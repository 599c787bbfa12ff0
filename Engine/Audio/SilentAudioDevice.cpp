/*
 * Accepts every sound and notes its track and clip name in the history. Apply and Run do nothing,
 * since the base class counts the play heads itself.
 */
#include "Engine/Audio/SilentAudioDevice.h"

namespace Engine {

bool SilentAudioDevice::Open(SoundId sound, const std::shared_ptr<const AudioClip>& clip) {
    // Play stores the state before it calls Open, so the track can be read here.
    const SoundState* state = Find(sound);
    history.push_back({state != nullptr ? state->settings.track : AudioTrack::Effects, clip->Name()});
    return true;
}

void SilentAudioDevice::Apply(SoundId sound, float gain, float pitch, bool loop) {
    (void)sound;
    (void)gain;
    (void)pitch;
    (void)loop;
}

void SilentAudioDevice::Run(SoundId sound, bool running) {
    (void)sound;
    (void)running;
}

} // namespace Engine
