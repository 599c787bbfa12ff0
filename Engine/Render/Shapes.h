#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Rect.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Render/Paint.h"
#include "Engine/Render/Path.h"
#include "Engine/Render/Tessellator.h"

#include <string>
#include <vector>

namespace Engine {

// The shapes a draw list and a vector sprite hold, in their own coordinates (world units,
// screen pixels or sprite units, whichever space they are drawn in).

/// A filled outline (polygon, rectangle, rounded rectangle: rounded corners by point).
struct FillShape {
    std::vector<PathPoint> outline;
    Paint paint;
};

struct EllipseShape {
    Vec2 center;
    Vec2 radii{0.5f, 0.5f};
    Paint paint;
};

/// A line of `width` along the points (rounded corners by point), closed back to its start or not.
struct StrokeShape {
    std::vector<PathPoint> points;
    float width = 1;
    Paint paint;
    bool closed = false;
};

/// A soft light: `color` at the centre fading to transparent at the rim.
struct GlowShape {
    Vec2 center;
    Vec2 radii{1, 1};
    Color color = Color::White();
};

/// A stroke whose width and colour change point by point.
struct TrailShape {
    std::vector<StrokePoint> points;
};

/// Horizontal and vertical place of a text's anchor in its box: 0 left/bottom, 0.5 centre, 1 right/top.
using TextPivot = Vec2;

enum class FontFace { Sans, SansBold, SansMono };

struct TextShape {
    std::string text; ///< UTF-8; line breaks start new lines
    FontFace face = FontFace::Sans;
    float size = 1; ///< em height in the space's units
    Color color = Color::White();
    TextPivot pivot{0.5f, 0.5f};
};

/// A PNG image stretched over `rect`, `uv` the part of it shown (0..1, v down the image rows).
struct ImageShape {
    std::string path;
    Rect rect{{-0.5f, -0.5f}, {0.5f, 0.5f}};
    Color tint = Color::White();
    Rect uv{{0, 0}, {1, 1}};
};

} // namespace Engine
