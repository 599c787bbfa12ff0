/*
 * Keeps one process-wide device in a function-local static, silent from first use until another is
 * set.
 */
#include "Engine/Audio/Audio.h"

#include "Engine/Audio/SilentAudioDevice.h"

namespace Engine {

namespace {

std::shared_ptr<AudioDevice>& Current() {
    static std::shared_ptr<AudioDevice> device = std::make_shared<SilentAudioDevice>();
    return device;
}

} // namespace

AudioDevice& Audio::Device() {
    return *Current();
}

// The old device may be destroyed here, so don't keep a reference from Device() across this call.
void Audio::SetDevice(std::shared_ptr<AudioDevice> device) {
    Current() = device ? std::move(device) : std::make_shared<SilentAudioDevice>();
}

} // namespace Engine
