// The entry of the drawing module the game loads for window and offscreen runs.
#include "Engine/Platform/Sdl/SdlPlatformFactory.h"

extern "C" [[gnu::visibility("default")]] Engine::Platform*
SkyvoraCreateSdlPlatform(const Engine::PlatformOptions* options) {
    return Engine::CreateSdlPlatform(*options).release();
}
