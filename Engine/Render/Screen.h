#pragma once

#include "Engine/Core/Vec2.h"

namespace Engine {

/// The size of the screen in pixels, as the platform reads it at the start of each frame (the nominal
/// 1280x720, or 720x1280 in portrait, when headless). Main thread only.
class Screen {
public:
    static Vec2 Size();
    static float Width() { return Size().x; }
    static float Height() { return Size().y; }
    /// The platform's; sizes below one pixel are taken as one.
    static void SetSize(Vec2 pixels);
};

} // namespace Engine
