#pragma once

#include "Engine/Platform/Platform.h"

#include <memory>

namespace Engine {

/// The window or offscreen back-end, as `options.kind` says. Throws EngineError when SDL
/// cannot open it. Weak: a program that does not link the back-end in (the game) sees null here and loads it
/// from its module, through SdlPlatformModuleEntry.
[[gnu::weak]] std::unique_ptr<Platform> CreateSdlPlatform(const PlatformOptions& options);

/// The module's entry, a C name to look up: `Platform* (const PlatformOptions*)`, the caller owning the result.
inline constexpr const char* SdlPlatformModuleEntry = "SkyvoraCreateSdlPlatform";

} // namespace Engine
