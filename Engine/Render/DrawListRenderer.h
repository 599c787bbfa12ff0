#pragma once

#include "Engine/Core/Affine2.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/RenderDevice.h"
#include "Engine/Render/Tessellator.h"

#include <vector>

namespace Engine {

struct RenderStats {
    int commands = 0;
    int batches = 0; ///< meshes handed to the device
    int triangles = 0;
};

/// Turns a draw list into meshes for a device: world commands by layer, order and the order they
/// were added, then screen commands the same way. Consecutive untextured shapes share one mesh.
class DrawListRenderer {
public:
    /// Clears the device's frame with the list's colour and draws every command.
    void Render(const DrawList& list, RenderDevice& device);
    const RenderStats& LastFrame() const { return stats; }

    /// The map from screen pixels (y up) to device pixels (y down) for a frame of `deviceSize`
    /// device pixels, `scale` device pixels to a screen pixel.
    static Affine2 ScreenToDevice(Vec2 deviceSize, float scale = 1) { return {scale, 0, 0, -scale, 0, deviceSize.y}; }

private:
    void Draw(const DrawShape& shape, const Affine2& toDevice, Color tint);
    /// The flattened `local` outline, mapped into `onDevice`.
    void MapToDevice(const Affine2& toDevice);
    void DrawGeometry(const FillShape& shape, const Affine2& toDevice, const Paint& paint);
    void DrawGeometry(const EllipseShape& shape, const Affine2& toDevice, const Paint& paint);
    void DrawGeometry(const StrokeShape& shape, const Affine2& toDevice, const Paint& paint);
    void DrawTrail(const TrailShape& shape, const Affine2& toDevice, Color tint);
    void DrawGlow(const GlowShape& shape, const Affine2& toDevice, Color tint);
    void DrawSprite(const SpriteShape& shape, const Affine2& toDevice, Color tint);
    void DrawImage(const ImageShape& shape, const Affine2& toDevice, Color tint);
    void DrawText(const TextShape& shape, const Affine2& toDevice, Color tint);
    void TexturedRect(const Rect& rect, const Rect& uv, TextureId texture, const Affine2& toDevice, Color tint);
    /// Switches the batch to `texture`, handing the mesh so far to the device first.
    void UseTexture(TextureId texture);
    void Flush();

    RenderDevice* device = nullptr;
    Mesh batch;
    TextureId batchTexture;
    Tessellator tessellator{batch};
    std::vector<Vec2> local;
    std::vector<Vec2> onDevice;
    std::vector<size_t> sorted;
    RenderStats stats;
};

} // namespace Engine
