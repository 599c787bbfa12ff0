#pragma once

#include "Engine/Platform/Platform.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace Tests {

/// True when SKY_TEST_DRAWING=accelerated: the drawing tests then run on the accelerated renderer. Its
/// driver (Mesa) leaks at exit, so that run has its own CTest entry without leak checking.
inline bool AcceleratedDrawingTests() {
    const char* drawing = std::getenv("SKY_TEST_DRAWING");
    return drawing != nullptr && std::string_view(drawing) == "accelerated";
}

/// The offscreen back-end, silent unless asked: how a test draws real frames without a display. Software
/// drawing unless AcceleratedDrawingTests().
inline Engine::PlatformOptions OffscreenOptions(bool audio = false) {
    Engine::PlatformOptions options;
    options.kind = Engine::PlatformKind::Offscreen;
    options.audio = audio;
    options.softwareDrawing = !AcceleratedDrawingTests();
    return options;
}

/// The two orientations a screenshot test draws, with the names its files take.
struct NamedOrientation {
    Engine::ScreenOrientation orientation;
    const char* name;
};
inline constexpr std::array<NamedOrientation, 2> BothOrientations = {
    NamedOrientation{Engine::ScreenOrientation::LandscapeLeft, "Landscape"},
    NamedOrientation{Engine::ScreenOrientation::Portrait, "Portrait"}};

} // namespace Tests
