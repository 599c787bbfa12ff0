#pragma once

#include "Engine/Core/Affine2.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Rect.h"
#include "Engine/Render/CameraView.h"
#include "Engine/Render/Shapes.h"
#include "Engine/Render/VectorSprite.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

enum class DrawSpace {
    World,  ///< world units through the frame's camera
    Screen, ///< pixels, origin bottom-left, y up; drawn over the world
};

/// Where a command draws: its space, its place in the draw order, and the map from the shape's own
/// coordinates into that space (an object's placement).
struct DrawPlacement {
    DrawPlacement(DrawSpace inSpace = DrawSpace::World, int inLayer = 0, int inOrder = 0, Affine2 inTransform = {},
                  bool inLit = true, std::optional<Rect> inClip = {})
        : space(inSpace), layer(inLayer), order(inOrder), transform(inTransform), lit(inLit), clip(inClip) {}

    DrawSpace space = DrawSpace::World;
    int layer = 0; ///< sorting layer rank: lower layers draw first
    int order = 0; ///< order within the layer: lower draws first; ties keep the order of adding
    Affine2 transform;
    bool lit = true; ///< a world command takes the frame's light tint; lamps and glows do not
    /// In the space's units: textured quads (text, images, shadows, layers, tiles) are trimmed to it, texture
    /// coordinates with them. Outlines are not: the UI cuts those itself.
    std::optional<Rect> clip;
};

/// A vector sprite; shapes with a slot named in `slotColors` take that colour, shapes whose opacity follows a
/// property take its value from `opacities` (0 when not named there).
struct SpriteShape {
    std::shared_ptr<const VectorSprite> sprite;
    Color tint = Color::White();
    std::vector<std::pair<std::string, Color>> slotColors = {};
    std::vector<std::pair<std::string, float>> opacities = {};
    /// Moves every gradient back along its axis by this share of its length (a sky's horizon as one climbs).
    float gradientShift = 0;
};

/// A sprite repeated over `area` (its own units) in tiles of the sprite's bounds, shifted by `offset` tiles
/// (the fraction scrolls it: 0.25 moves the pattern a quarter tile left and down).
struct TiledShape {
    SpriteShape sprite;
    Rect area;
    Vec2 offset;
};

/// A soft drop shadow under `rect` (rounded by `cornerRadius`), fading out `blur` beyond it.
struct ShadowShape {
    Rect rect;
    float cornerRadius = 0;
    float blur = 0;
    Color color = Color::Black();
};

class CachedLayer;

/// A kept picture (see CachedLayer) shown over its bounds.
struct LayerShape {
    std::shared_ptr<const CachedLayer> layer;
    Color tint = Color::White();
};

using DrawShape = std::variant<FillShape, EllipseShape, StrokeShape, TrailShape, GlowShape, SpriteShape, ImageShape,
                               TextShape, TiledShape, ShadowShape, LayerShape>;

struct DrawCommand {
    DrawPlacement at;
    DrawShape shape;
};

/// What one frame draws: the world camera, the clear colour and the commands. Filled by the
/// renderers each frame, drawn by the platform, then cleared.
class DrawList {
public:
    /// The world view; its screen size is the frame's, set by the platform before renderers draw.
    CameraView& Camera() { return camera; }
    const CameraView& Camera() const { return camera; }
    Color ClearColor() const { return clearColor; }
    void SetClearColor(Color color) { clearColor = color; }
    /// Multiplies the colours of lit world commands (the 2-D light); white leaves them as they are.
    Color WorldTint() const { return worldTint; }
    void SetWorldTint(Color tint) { worldTint = tint; }

    void Add(const DrawPlacement& at, DrawShape shape);
    void FillRect(const DrawPlacement& at, const Rect& rect, const Paint& paint, float cornerRadius = 0);
    void FillPolygon(const DrawPlacement& at, std::vector<PathPoint> outline, const Paint& paint);
    void FillCircle(const DrawPlacement& at, Vec2 center, float radius, const Paint& paint);
    void Line(const DrawPlacement& at, Vec2 from, Vec2 to, float width, Color color);
    void Polyline(const DrawPlacement& at, const std::vector<Vec2>& points, float width, const Paint& paint,
                  bool closed = false);
    void Sprite(const DrawPlacement& at, std::shared_ptr<const VectorSprite> sprite, Color tint = Color::White(),
                std::vector<std::pair<std::string, Color>> slotColors = {});
    void Image(const DrawPlacement& at, std::string path, const Rect& rect, Color tint = Color::White());
    void Text(const DrawPlacement& at, TextShape text);
    void Layer(const DrawPlacement& at, std::shared_ptr<const CachedLayer> layer, Color tint = Color::White());

    const std::vector<DrawCommand>& Commands() const { return commands; }
    /// Drops the commands; camera, clear colour and tint stay.
    void Clear() { commands.clear(); }

private:
    CameraView camera;
    Color clearColor = Color::Black();
    Color worldTint = Color::White();
    std::vector<DrawCommand> commands;
};

/// A picture that seldom changes (a sky, a far background, a cockpit's dial faces), drawn once into a texture
/// and shown from it until it changes. Its commands are in its own units (y up, spaces ignored); `Bounds` is
/// the part of them kept. A device without render targets draws the commands each frame instead.
class CachedLayer {
public:
    explicit CachedLayer(Rect layerBounds);

    const Rect& Bounds() const { return bounds; }
    void SetBounds(const Rect& value);
    const DrawList& Content() const { return content; }
    /// The commands to change; the next frame draws the layer anew.
    DrawList& Edit();
    /// Changes on every Edit: what the renderer compares with the texture it keeps.
    std::uint64_t Revision() const { return revision; }
    /// The same for this layer only, for the whole run.
    std::uint64_t Id() const { return id; }

private:
    Rect bounds;
    DrawList content;
    std::uint64_t revision = 1;
    std::uint64_t id;
};

} // namespace Engine
