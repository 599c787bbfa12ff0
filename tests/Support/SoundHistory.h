#pragma once

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/SilentAudioDevice.h"

#include <cstddef>
#include <string>

namespace Tests {

/// Sounds the silent device was asked to play so far (0 on any other device).
inline std::size_t PlaysSoFar() {
    const auto* device = dynamic_cast<const Engine::SilentAudioDevice*>(&Engine::Audio::Device());
    return device != nullptr ? device->History().size() : 0;
}

/// Clips of that name the silent device was asked to play since `from`.
inline std::size_t Plays(const std::string& clip, std::size_t from = 0) {
    const auto* device = dynamic_cast<const Engine::SilentAudioDevice*>(&Engine::Audio::Device());
    std::size_t count = 0;
    for (std::size_t i = from; device != nullptr && i < device->History().size(); ++i) {
        count += device->History()[i].clip == clip ? 1 : 0;
    }
    return count;
}

} // namespace Tests
