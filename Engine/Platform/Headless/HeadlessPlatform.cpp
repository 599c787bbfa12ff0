/*
 * Builds the headless platform by handing the base class a silent audio device.
 */
#include "Engine/Platform/Headless/HeadlessPlatform.h"

#include "Engine/Audio/SilentAudioDevice.h"

namespace Engine {

HeadlessPlatform::HeadlessPlatform(const PlatformOptions& options)
    : Platform(PlatformKind::None, options, std::make_shared<SilentAudioDevice>()) {}

} // namespace Engine
