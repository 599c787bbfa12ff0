#pragma once

#include "Engine/Platform/Platform.h"

#include <memory>

namespace Engine {

/// The window or offscreen back-end, as `options.kind` says. Throws EngineError when SDL
/// cannot open it.
std::unique_ptr<Platform> CreateSdlPlatform(const PlatformOptions& options);

} // namespace Engine
