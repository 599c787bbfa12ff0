#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Rect.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/Shapes.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

/// A texture the device holds; 0 is none.
struct TextureId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const TextureId&) const = default;
};

/// Rendered text: a white picture to tint, `size` its pixels, in the `uv` part of `texture` (rows down).
struct TextImage {
    TextureId texture;
    Vec2 size;
    Rect uv{{0, 0}, {1, 1}};
};

/// Bytes of pixels a device holds, by what they are for.
struct DeviceMemory {
    std::size_t images = 0;   ///< pictures read from files
    std::size_t textures = 0; ///< pictures made from pixels (shadows, dots)
    std::size_t targets = 0;  ///< render targets (kept layers and their shared pages), straight copies included
    std::size_t text = 0;     ///< text pages and text too large for them
    std::size_t frame = 0;    ///< the texture frames are drawn into, where they are not drawn on the surface
    std::size_t Total() const { return images + textures + targets + text + frame; }
};

/// What a back-end draws with. Everything in device pixels (origin top-left, y down). Calls are
/// allowed between BeginFrame and EndFrame, on the main thread.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    /// Device pixels of the frame being drawn.
    virtual Vec2 OutputSize() const = 0;
    /// Device pixels per screen pixel: above 1 when the device draws larger and scales the frame
    /// down (smooth edges on a renderer that snaps to whole pixels).
    virtual float PixelScale() const { return 1; }
    /// The device pixels the next BeginFrame will draw (the window or target may have changed size since).
    virtual Vec2 NextOutputSize() const { return OutputSize(); }
    virtual void BeginFrame(Color clear) = 0;
    /// The mesh's triangles, textured when `texture` is valid (vertex colours tint the texture).
    virtual void DrawMesh(const Mesh& mesh, TextureId texture) = 0;
    /// A PNG file, read once per path. Invalid (after one warning) when it cannot be read.
    virtual TextureId LoadImage(const std::string& path) = 0;
    virtual Vec2 TextureSize(TextureId texture) const = 0;
    /// `text` in white at an em size of `pixelSize`; kept while recent frames use it. Invalid for
    /// empty text or when the font is missing (warned once).
    virtual TextImage Text(FontFace face, int pixelSize, std::string_view text) = 0;
    /// The pixels `text` would cover at `pixelSize`.
    virtual Vec2 MeasureText(FontFace face, int pixelSize, std::string_view text) = 0;
    /// A texture of `width` x `height` pixels from rows of RGBA bytes (straight alpha), top row first.
    /// Invalid when the device keeps no textures.
    virtual TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) {
        (void)width, (void)height, (void)rgba;
        return {};
    }
    /// A texture to draw into (a render target), transparent until drawn. Invalid when the device has none;
    /// callers then draw the content directly.
    virtual TextureId CreateTarget(int width, int height) {
        (void)width, (void)height;
        return {};
    }
    /// Draws go into `target` (cleared to transparent) until EndTarget, which goes back to the frame and makes
    /// the target drawable like any texture. False when it cannot: the draws then reach nothing.
    virtual bool BeginTarget(TextureId target) {
        (void)target;
        return false;
    }
    /// Like BeginTarget, but only `area` of the target (in its pixels, whole ones) is cleared and drawn into:
    /// the rest keeps what it holds, so one target can hold many small pictures. False where the device
    /// cannot; the draws then reach nothing.
    /// Like BeginTarget, for a picture whose draws cover every pixel with opaque colour: a device that would make
    /// its alpha straight after drawing need not, and a mesh marked opaque may copy it without blending.
    virtual bool BeginOpaqueTarget(TextureId target) { return BeginTarget(target); }
    virtual bool BeginTargetArea(TextureId target, const Rect& area) {
        (void)target, (void)area;
        return false;
    }
    virtual void EndTarget() {}
    /// Lets go of a texture made by CreateTexture or CreateTarget.
    virtual void ReleaseTexture(TextureId texture) { (void)texture; }
    /// Writes this frame, as drawn so far, to a PNG file. False (after a warning) on failure.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
    /// Shows the frame.
    virtual void EndFrame() = 0;
    /// True where filling triangles costs less than copying a texture over the same pixels (a CPU rasteriser
    /// behind a GPU interface); the renderer then draws simple kept pictures as shapes.
    virtual bool PrefersGeometry() const { return false; }
    /// Lets go at once of what it keeps for reuse (text, fonts) that the last frame did not use: a screen that goes.
    virtual void LetGoOfUnused() {}
    /// What the device holds now; the most each part held at once; the most all held at once.
    virtual DeviceMemory Memory() const { return {}; }
    virtual DeviceMemory PeakMemory() const { return {}; }
    virtual std::size_t PeakMemoryTotal() const { return 0; }
    /// Waits until what was drawn so far is done (a driver may still be rasterising): for timing.
    virtual void Finish() {}
};

} // namespace Engine
