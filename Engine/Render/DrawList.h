#pragma once

#include "Engine/Core/Affine2.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Rect.h"
#include "Engine/Render/CameraView.h"
#include "Engine/Render/Shapes.h"
#include "Engine/Render/VectorSprite.h"

#include <memory>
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
                  bool inLit = true)
        : space(inSpace), layer(inLayer), order(inOrder), transform(inTransform), lit(inLit) {}

    DrawSpace space = DrawSpace::World;
    int layer = 0; ///< sorting layer rank: lower layers draw first
    int order = 0; ///< order within the layer: lower draws first; ties keep the order of adding
    Affine2 transform;
    bool lit = true; ///< a world command takes the frame's light tint; lamps and glows do not
};

/// A vector sprite; shapes with a slot named in `slotColors` take that colour.
struct SpriteShape {
    std::shared_ptr<const VectorSprite> sprite;
    Color tint = Color::White();
    std::vector<std::pair<std::string, Color>> slotColors;
};

using DrawShape =
    std::variant<FillShape, EllipseShape, StrokeShape, TrailShape, GlowShape, SpriteShape, ImageShape, TextShape>;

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

    const std::vector<DrawCommand>& Commands() const { return commands; }
    /// Drops the commands; camera, clear colour and tint stay.
    void Clear() { commands.clear(); }

private:
    CameraView camera;
    Color clearColor = Color::Black();
    Color worldTint = Color::White();
    std::vector<DrawCommand> commands;
};

} // namespace Engine
