#pragma once

#include "Engine/Audio/AudioDevice.h"

namespace Engine {

/// The running platform's sound device, for game code; a silent one when no platform set one.
class Audio {
public:
    static AudioDevice& Device();
    /// Installs `device` (the platform does at start); null puts the silent one back.
    static void SetDevice(std::shared_ptr<AudioDevice> device);
};

} // namespace Engine
