#include "Engine/Audio/SilentAudioDevice.h"

namespace Engine {

void SilentAudioDevice::PlayMusic(std::shared_ptr<const AudioClip> clip, bool loop) {
    (void)loop;
    if (clip) {
        history.push_back({AudioTrack::Music, clip->Name()});
    }
}

SoundId SilentAudioDevice::PlayOnce(std::shared_ptr<const AudioClip> clip, float volume) {
    (void)volume;
    if (!clip) {
        return {};
    }
    history.push_back({AudioTrack::Effects, clip->Name()});
    return {nextId++};
}

} // namespace Engine
