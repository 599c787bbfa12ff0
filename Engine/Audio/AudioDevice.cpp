#include "Engine/Audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void AudioDevice::SetMuted(AudioTrack track, bool muted) {
    tracks[static_cast<size_t>(track)].muted = muted;
    TrackChanged(track);
}

void AudioDevice::SetVolume(AudioTrack track, float volume) {
    tracks[static_cast<size_t>(track)].volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    TrackChanged(track);
}

} // namespace Engine
