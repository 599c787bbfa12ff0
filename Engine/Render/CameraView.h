#pragma once

#include "Engine/Core/Affine2.h"
#include "Engine/Core/Rect.h"
#include "Engine/Core/Vec2.h"

namespace Engine {

/// What an orthographic camera sees, mapped onto a screen of `screenSize` pixels.
/// World: metres, y up. Screen: pixels, origin at the bottom-left corner, y up (as the pointer
/// position reads). `orthographicSize` is half the view height in world units and must be > 0.
struct CameraView {
    Vec2 position;              ///< the world point at the centre of the screen
    float orthographicSize = 5; ///< half the view height, world units
    Vec2 screenSize{1280, 720}; ///< pixels

    float PixelsPerUnit() const { return screenSize.y / (2 * orthographicSize); }
    float Aspect() const { return screenSize.x / screenSize.y; }
    /// Half the view's width and height in world units.
    Vec2 HalfExtents() const { return {orthographicSize * Aspect(), orthographicSize}; }
    Rect WorldRect() const { return {position - HalfExtents(), position + HalfExtents()}; }

    Vec2 WorldToScreen(Vec2 world) const { return (world - position) * PixelsPerUnit() + screenSize * 0.5f; }
    Vec2 ScreenToWorld(Vec2 screen) const { return (screen - screenSize * 0.5f) / PixelsPerUnit() + position; }
    /// WorldToScreen as a map, to compose with an object's placement.
    Affine2 WorldToScreenMap() const {
        float ppu = PixelsPerUnit();
        return Affine2::Translation(screenSize * 0.5f - position * ppu) * Affine2::Scale({ppu, ppu});
    }
    bool Sees(const Rect& worldBounds) const { return WorldRect().Overlaps(worldBounds); }
};

} // namespace Engine
