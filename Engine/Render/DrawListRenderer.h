#pragma once

#include "Engine/Core/Affine2.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/HiddenBands.h"
#include "Engine/Render/LayerPages.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/RenderDevice.h"
#include "Engine/Render/Tessellator.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

struct RenderStats {
    int commands = 0;
    int batches = 0; ///< meshes handed to the device
    int triangles = 0;
    int layersDrawn = 0; ///< kept layers drawn anew into their textures this frame
    int spritesKept = 0; ///< sprites drawn from a kept tessellation
    int spritesTessellated = 0;
    int spritesCulled = 0;   ///< kept sprites wholly off the frame, not drawn
    int hiddenBands = 0;     ///< full-width opaque bands that hid what was drawn before them
    int trianglesHidden = 0; ///< triangles dropped or cut because a later opaque band covers them
    /// Pixels of every triangle handed to the device, clipped to what it draws into (the frame or a kept
    /// layer's target), each triangle counted where others cover it too: what a rasteriser fills.
    double pixelsDrawn = 0;
    double pixelsBlended = 0; ///< the part of `pixelsDrawn` drawn with blending
    double framePixels = 0;

    /// Pixels drawn per pixel of the frame: a cost that does not depend on the machine's load.
    double Overdraw() const { return framePixels > 0 ? pixelsDrawn / framePixels : 0; }
    /// The share of the pixels drawn that were blended.
    double Blended() const { return pixelsDrawn > 0 ? pixelsBlended / pixelsDrawn : 0; }
};

/// Turns a draw list into meshes for a device: world commands by layer, order and the order they
/// were added, then screen commands the same way. Consecutive untextured shapes share one mesh.
/// Between frames it keeps what did not change: a sprite's triangles for the same scale, rotation and
/// colours (only moved), a cached layer's texture until its revision changes, shadow textures.
class DrawListRenderer {
public:
    /// Clears the device's frame with the list's colour and draws every command.
    void Render(const DrawList& list, RenderDevice& device);
    const RenderStats& LastFrame() const { return stats; }
    /// Off: layers and tiles are drawn shape by shape every frame and no tessellation is kept (to compare).
    void SetCaching(bool on);
    /// Lets go at once of the kept tessellations and layers the last frame on `target` did not use (a screen that
    /// went).
    void LetGoOfUnused(RenderDevice& target);
    bool IsCaching() const { return caching; }

    /// The map from screen pixels (y up) to device pixels (y down) for a frame of `deviceSize`
    /// device pixels, `scale` device pixels to a screen pixel.
    static Affine2 ScreenToDevice(Vec2 deviceSize, float scale = 1) { return {scale, 0, 0, -scale, 0, deviceSize.y}; }

private:
    struct KeptLayer {
        TextureId texture;
        int width = 0;
        int height = 0;
        std::uint64_t revision = 0;
        std::uint64_t lastFrame = 0;
        int page = -1; // a shared page's index, its area in `area`; -1 when the texture is the layer's own
        Rect area;
        bool opaque = false; // every pixel drawn opaque
    };
    /// A kept layer's picture: a texture and the part of it (texture coordinates, rows down) that it holds.
    struct LayerPicture {
        TextureId texture;
        Rect uv{{0, 0}, {1, 1}};
        bool opaque = false;
    };
    struct KeptSprite {
        const VectorSprite* sprite = nullptr;
        float linear[4] = {};
        Color tint;
        Mesh mesh;   ///< device pixels less the placement's translation
        Rect bounds; ///< around the mesh, in the same pixels
        /// Runs of `mesh.indices` that are large opaque fills' interiors, drawn without blending.
        std::vector<std::pair<size_t, size_t>> solid;
        std::uint64_t lastFrame = 0;
    };
    struct SpriteCore {
        std::optional<Rect> core; ///< sprite units: the full-width rectangle of its largest opaque fill
        std::string slot;         ///< that fill's colour slot, whose colour must be opaque too
    };
    /// A mesh handed over but not yet drawn. A later one of the same kind that overlaps nothing drawn in
    /// between joins it: on a CPU rasteriser a change of texture or blending costs more than many triangles.
    struct PendingDraw {
        TextureId texture;
        Mesh mesh;
        std::vector<Rect> boxes; ///< around each joined mesh's corners
    };
    struct TileLayer {
        std::shared_ptr<CachedLayer> layer;
        std::uint64_t signature = 0;
        std::uint64_t lastFrame = 0;
        /// Where the tile holds anything (tile units), found for `piecesPadding`; the whole tile when mostly full.
        std::vector<Rect> pieces;
        float piecesPadding = -1;
    };

    void DrawCommands(const std::vector<DrawCommand>& commands, const Affine2& worldToDevice,
                      const Affine2& screenToDevice, Color worldTint, Color tint, bool frame = false);
    /// How much a command darkens the whole frame (the alpha of a translucent black fill over all of it), else
    /// 0: drawn as a shade of everything before it instead, it costs no pixels.
    float DimOf(const DrawCommand& command, const Affine2& worldToDevice, const Affine2& screenToDevice,
                Color worldTint, Vec2 frameSize);
    /// The device rectangle `shape` surely covers with opaque colour, if it is simple to tell.
    std::optional<Rect> OpaqueCore(const DrawShape& shape, const Affine2& toDevice, Color tint);
    const SpriteCore& CoreOf(const VectorSprite& sprite);
    /// For each command of the frame in drawing order, the bands that later opaque commands hide.
    void FindHiddenBands(const std::vector<DrawCommand>& commands, const std::vector<size_t>& sorted,
                         const Affine2& worldToDevice, const Affine2& screenToDevice, Color worldTint);
    void Submit(const Mesh& mesh, TextureId texture);
    void Queue(const Mesh& mesh, TextureId texture, const Rect& box);
    /// Hands every pending mesh to the device, in order: before it draws elsewhere or lets a texture go.
    void DrawPending();
    void Draw(const DrawShape& shape, const Affine2& toDevice, Color tint);
    /// The flattened `local` outline, mapped into `onDevice`.
    void MapToDevice(const Affine2& toDevice);
    void DrawGeometry(const FillShape& shape, const Affine2& toDevice, const Paint& paint);
    void DrawGeometry(const EllipseShape& shape, const Affine2& toDevice, const Paint& paint);
    void DrawGeometry(const StrokeShape& shape, const Affine2& toDevice, const Paint& paint);
    /// Fills the `onDevice` outline.
    void FillOnDevice(const Paint& paint);
    /// A small round solid ellipse as a textured quad; false when it is not one (or cannot be).
    bool DrawDot(const EllipseShape& shape, const Affine2& toDevice, Color tint);
    void DrawTrail(const TrailShape& shape, const Affine2& toDevice, Color tint);
    void DrawGlow(const GlowShape& shape, const Affine2& toDevice, Color tint);
    void DrawSprite(const SpriteShape& shape, const Affine2& toDevice, Color tint);
    void TessellateSprite(const SpriteShape& shape, const Affine2& toDevice, Color tint);
    /// Moves what the batch holds from `firstVertex` / `firstIndex` on into `into`, less `shift`.
    void TakeSprite(size_t firstVertex, size_t firstIndex, Vec2 shift, KeptSprite& into);
    /// Appends a sprite's triangles moved by `shift`; its solid runs go to the device on their own, unblended.
    void PutSprite(const KeptSprite& kept, Vec2 shift);
    void DrawImage(const ImageShape& shape, const Affine2& toDevice, Color tint);
    void DrawText(const TextShape& shape, const Affine2& toDevice, Color tint);
    void DrawTiled(const TiledShape& shape, const Affine2& toDevice, Color tint);
    void DrawShadow(const ShadowShape& shape, const Affine2& toDevice, Color tint);
    void DrawLayer(const CachedLayer& layer, const Affine2& toDevice, Color tint);
    /// The layer's texture at the pixel size `toDevice` gives it, drawn anew when it changed; invalid
    /// when the device has no render targets.
    LayerPicture LayerTexture(const CachedLayer& layer, const Affine2& toDevice);
    /// Whether one of `content`'s opaque fills covers all of a picture of `area` pixels that `toTarget` draws it into.
    bool CoversOpaquely(const DrawList& content, const Affine2& toTarget, Vec2 area);
    /// The pixels being drawn into: a kept layer's target or page, else the frame.
    Vec2 DrawingArea() const;
    void LeaveItsPage(KeptLayer& kept);
    TextureId ShadowTexture(int radiusPixels, int blurPixels);
    /// `rect` (the shape's units) showing the `uv` part of `texture`, trimmed to the clip.
    void TexturedRect(const Rect& rect, const Rect& uv, TextureId texture, const Affine2& toDevice, Color tint);
    /// Switches the batch to `texture`, handing the mesh so far to the device first.
    void UseTexture(TextureId texture);
    void Flush();
    /// Lets go of what no frame has used for more than `keptFrames` frames.
    void ForgetUnused(std::uint64_t keptFrames);

    RenderDevice* device = nullptr;
    const RenderDevice* cachedFor = nullptr;
    bool caching = true;
    bool insideSprite = false;
    std::uint64_t frame = 0;
    Mesh batch;
    TextureId batchTexture;
    Tessellator tessellator{batch};
    std::vector<Vec2> local;
    std::vector<Vec2> onDevice;
    std::optional<Rect> clip;                     // device pixels
    std::vector<std::optional<Rect>> opaqueCores; // what each command of the frame surely covers
    std::vector<BandStart> bandStarts;
    std::vector<HiddenBand> hidden; // what the commands drawn now may leave out
    std::vector<float> dims;        // per command of the frame: how much it darkens all of it (0: not a dim)
    Mesh cut;
    Mesh onFrame;
    std::vector<PendingDraw> pending; // the first `pendingCount` hold this frame's; the rest keep their room
    size_t pendingCount = 0;
    std::optional<Vec2> drawingInto; // a kept layer's target being drawn, in pixels
    std::unordered_map<const VectorSprite*, SpriteCore> cores;
    std::vector<std::pair<size_t, size_t>> spriteSolid; // batch index runs of the sprite being tessellated
    KeptSprite drawnOnce;                               // a sprite's triangles when none are kept
    Mesh solid;
    std::vector<int> solidIndex;
    RenderStats stats;
    std::unordered_map<std::uint64_t, KeptLayer> layers;
    LayerPages pages;
    std::unordered_map<std::uint64_t, KeptSprite> sprites;
    std::unordered_map<const VectorSprite*, TileLayer> tiles;
    std::map<std::pair<int, int>, TextureId> shadows;
};

} // namespace Engine
