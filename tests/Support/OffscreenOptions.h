#pragma once

#include "Engine/Platform/Platform.h"

namespace Tests {

/// The offscreen back-end, silent unless asked: how a test draws real frames without a display.
inline Engine::PlatformOptions OffscreenOptions(bool audio = false) {
    Engine::PlatformOptions options;
    options.kind = Engine::PlatformKind::Offscreen;
    options.audio = audio;
    return options;
}

} // namespace Tests
