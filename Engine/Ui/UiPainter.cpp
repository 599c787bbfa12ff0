/*
 * Turns an object's painting calls into entries of a draw list, cut to a mask rectangle and an
 * optional fill polygon. Begin sets the mapping, colours and mask that the later calls share, so
 * it has to come first for each object. Shapes are sorted by their screen box: those outside the
 * clip are dropped, those inside are added whole with their transform, and fills and lines that
 * may cross its edge are flattened, mapped to the screen and cut with Clipper. Shadows and text
 * skip that cutting and carry the mask on their placement instead.
 */
#include "Engine/Ui/UiPainter.h"

#include "Engine/Render/Path.h"
#include "Engine/Scene/SceneObject.h"

#include <algorithm>
#include <clipper.hpp>
#include <cmath>

namespace Engine {

namespace {

constexpr double ClipScale = 64; // clipper works in whole numbers: 1/64 px
// In screen pixels: how far a flattened curve may stray from the true one.
constexpr float ScreenTolerance = 0.2f;

// Rounds to the nearest step, so a point moves by at most 1/128 px on each axis: 10.3 becomes 659
// and comes back as about 10.297.
ClipperLib::Path ToClipper(const std::vector<Vec2>& points) {
    ClipperLib::Path path;
    path.reserve(points.size());
    for (Vec2 p : points) {
        path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * ClipScale)),
                          static_cast<ClipperLib::cInt>(std::llround(p.y * ClipScale)));
    }
    return path;
}

std::vector<Vec2> FromClipper(const ClipperLib::Path& path) {
    std::vector<Vec2> points;
    points.reserve(path.size());
    for (const auto& p : path) {
        points.push_back({static_cast<float>(static_cast<double>(p.X) / ClipScale),
                          static_cast<float>(static_cast<double>(p.Y) / ClipScale)});
    }
    return points;
}

ClipperLib::Paths ToClipper(const std::vector<std::vector<Vec2>>& polygons) {
    ClipperLib::Paths paths;
    for (const auto& polygon : polygons) {
        paths.push_back(ToClipper(polygon));
    }
    return paths;
}

std::vector<Vec2> RectPolygon(const Rect& rect) {
    return {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
}

std::vector<Vec2> Mapped(const std::vector<Vec2>& points, const Affine2& map) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (Vec2 p : points) {
        out.push_back(map.Apply(p));
    }
    return out;
}

std::vector<PathPoint> Corners(const std::vector<Vec2>& points) {
    std::vector<PathPoint> out;
    out.reserve(points.size());
    for (Vec2 p : points) {
        out.push_back({p, 0});
    }
    return out;
}

/// The screen box of `rect` mapped by `map`, without making a polygon of it.
Rect MappedBounds(const Rect& rect, const Affine2& map) {
    // All four corners are needed, since under a rotation any of them can be the outermost. The
    // box may be larger than the shape (a 10 by 10 square turned by 45 degrees gets one about 14.1
    // wide), so an overlap with it does not prove that the shape itself overlaps.
    Vec2 a = map.Apply(rect.min), b = map.Apply({rect.max.x, rect.min.y});
    Vec2 c = map.Apply(rect.max), d = map.Apply({rect.min.x, rect.max.y});
    return {{std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y})},
            {std::max({a.x, b.x, c.x, d.x}), std::max({a.y, b.y, c.y, d.y})}};
}

// Recovers the object's mapping by probing it: the image of the origin gives the translation, and
// the images of the two unit vectors give the axes.
Affine2 WorldMap(const SceneObject& object) {
    Vec2 origin = object.TransformPoint({0, 0});
    Vec2 x = object.TransformVector({1, 0});
    Vec2 y = object.TransformVector({0, 1});
    return {x.x, x.y, y.x, y.y, origin.x, origin.y};
}

float Tolerance(const Affine2& map) {
    float scale = map.MaxScale();
    // Flattening happens before mapping, so the pixel tolerance is divided by the scale: at scale
    // 2 it is 0.1 local units. An object shrunk to almost nothing gets a fixed value instead of a
    // division by nearly zero.
    return scale > 1e-6f ? ScreenTolerance / scale : 1.0f;
}

} // namespace

void UiPainter::Begin(const SceneObject& object, Vec2 screenOffset, float groupAlpha, Color graphicTint,
                      const std::optional<Rect>& maskRect, float depth) {
    // The right-hand map applies first: local to world, then the screen offset.
    toScreen = Affine2::Translation(screenOffset) * WorldMap(object);
    alpha = groupAlpha;
    tint = graphicTint;
    mask = maskRect;
    pressDepth = depth;
    // A fill clip belongs to the object that set it, so it is dropped here. BuildClip comes last
    // because it reads both the mask and the fill clip.
    fillClip.clear();
    BuildClip();
}

Color UiPainter::Apply(Color color) const {
    Color out = color * tint;
    // The group's alpha scales the opacity and leaves red, green and blue alone. Colours must pass
    // through here once: a second pass would turn a group alpha of 0.5 into 0.25.
    out.a *= alpha;
    return out;
}

void UiPainter::SetFillClip(std::vector<Vec2> polygon) {
    // The polygon comes in the object's own coordinates and is mapped with the current transform,
    // so this must follow Begin. An empty polygon counts as no fill clip and cuts nothing.
    fillClip = Mapped(polygon, toScreen);
    fillBounds = Bounds(fillClip);
    BuildClip();
}

void UiPainter::ClearFillClip() {
    fillClip.clear();
    BuildClip();
}

// Only marks the polygons as out of date; ClipPolygons makes them when a shape first needs
// cutting. Each change to the mask or the fill clip must be followed by this call, or shapes would
// be cut to the old clip.
void UiPainter::BuildClip() {
    hasClip = mask.has_value() || !fillClip.empty();
    clipBuilt = false;
}

const std::vector<std::vector<Vec2>>& UiPainter::ClipPolygons() {
    if (clipBuilt) {
        return clip;
    }
    clipBuilt = true;
    clip.clear();
    if (!hasClip) {
        return clip;
    }
    if (fillClip.empty()) {
        clip.push_back(RectPolygon(*mask));
        return clip;
    }
    if (!mask) {
        clip.push_back(fillClip);
        return clip;
    }
    // With both limits set, the area left to draw in is their intersection, kept until the next
    // BuildClip so that several shapes can share it.
    ClipperLib::Clipper clipper;
    clipper.AddPath(ToClipper(fillClip), ClipperLib::ptSubject, true);
    clipper.AddPath(ToClipper(RectPolygon(*mask)), ClipperLib::ptClip, true);
    ClipperLib::Paths out;
    clipper.Execute(ClipperLib::ctIntersection, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    for (const auto& path : out) {
        clip.push_back(FromClipper(path));
    }
    if (clip.empty()) {
        clip.push_back({}); // nothing is left to draw in: everything is cut away
    }
    return clip;
}

DrawPlacement UiPainter::Placement(const Affine2& transform) const {
    return {DrawSpace::Screen, 0, 0, transform};
}

Rect UiPainter::Bounds(const std::vector<Vec2>& points) {
    if (points.empty()) {
        return {};
    }
    // Starts from the first point rather than an empty box, which would pull the origin into the
    // result.
    Rect box{points.front(), points.front()};
    for (Vec2 p : points) {
        box = box.Encapsulated(p);
    }
    return box;
}

UiPainter::Relation UiPainter::Against(const Rect& bounds) const {
    if (!hasClip) {
        return Relation::Inside;
    }
    if ((mask && !mask->Overlaps(bounds)) || (!fillClip.empty() && !fillBounds.Overlaps(bounds))) {
        return Relation::Outside;
    }
    // Two opposite corners are enough, as both boxes are parallel to the axes. A fill clip never
    // yields Inside, because lying within its bounding box does not prove lying within the
    // polygon. With a mask from 0 to 100 on both axes and no fill clip, a box from 10 to 50 is
    // Inside, 90 to 120 is Across and 130 to 150 is Outside.
    bool inMask = !mask || (mask->Contains(bounds.min) && mask->Contains(bounds.max));
    return inMask && fillClip.empty() ? Relation::Inside : Relation::Across;
}

// Takes points and paint that are already in screen coordinates, so the entries it adds carry no
// further mapping. Fewer than three points enclose no area and are dropped.
void UiPainter::EmitFill(std::vector<Vec2> screen, const Paint& screenPaint) {
    if (screen.size() < 3) {
        return;
    }
    Relation relation = Against(Bounds(screen));
    if (relation == Relation::Outside) {
        return;
    }
    if (relation == Relation::Inside) {
        list.Add(Placement({}), FillShape{Corners(screen), screenPaint});
        return;
    }
    ClipperLib::Clipper clipper;
    clipper.AddPath(ToClipper(screen), ClipperLib::ptSubject, true);
    clipper.AddPaths(ToClipper(ClipPolygons()), ClipperLib::ptClip, true);
    ClipperLib::Paths out;
    clipper.Execute(ClipperLib::ctIntersection, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    // A cut can leave several pieces. They share one screen paint, so a gradient runs on across
    // them as if the shape were whole.
    for (const auto& path : out) {
        if (path.size() >= 3) {
            list.Add(Placement({}), FillShape{Corners(FromClipper(path)), screenPaint});
        }
    }
}

void UiPainter::FillRect(const Rect& rect, const Paint& paint, float cornerRadius) {
    Paint tinted = paint.Tinted(Apply(Color::White()));
    // Both colours are checked, since a gradient may start invisible and still end in a visible
    // colour.
    if (tinted.color.a <= 0 && tinted.endColor.a <= 0) {
        return; // an invisible hit area
    }
    Relation relation = Against(MappedBounds(rect, toScreen));
    if (relation == Relation::Outside) {
        return;
    }
    auto outline = Path::Rectangle(rect, cornerRadius);
    if (relation == Relation::Inside) {
        list.Add(Placement(toScreen), FillShape{std::move(outline), tinted});
        return;
    }
    std::vector<Vec2> flat;
    Path::Flatten(outline, true, Tolerance(toScreen), flat);
    // The paint is mapped together with the points, otherwise its gradient would stay in local
    // coordinates. EmitFill tests again with the bounds of the real outline, which can be tighter
    // than those of the mapped rectangle.
    EmitFill(Mapped(flat, toScreen), tinted.Transformed(toScreen));
}

void UiPainter::Shadow(const Rect& rect, float cornerRadius, const ShadowStyle& style) {
    Color color = Apply(style.color);
    if (color.a <= 0 || style.blur < 0) {
        return;
    }
    Rect cast{rect.min + style.offset, rect.max + style.offset};
    // The blur spreads past the cast rectangle on each side, so the test uses the larger box. A
    // rectangle from 0 to 100 in y, with offset -10 and blur 28, casts from -10 to 90 and reaches
    // from -38 to 118.
    Rect reach{cast.min - Vec2{style.blur, style.blur}, cast.max + Vec2{style.blur, style.blur}};
    if (Against(MappedBounds(reach, toScreen)) == Relation::Outside) {
        return;
    }
    DrawPlacement at = Placement(toScreen);
    at.clip = mask;
    list.Add(at, ShadowShape{cast, cornerRadius, style.blur, color});
}

void UiPainter::Sprite(const std::shared_ptr<const VectorSprite>& sprite, const Affine2& spriteToLocal,
                       Color spriteTint) {
    if (!sprite) {
        return;
    }
    Color color = Apply(spriteTint);
    Relation relation = Against(MappedBounds(sprite->Bounds(), toScreen * spriteToLocal));
    if (relation == Relation::Outside) {
        return;
    }
    if (relation == Relation::Inside) {
        list.Add(Placement(toScreen * spriteToLocal), SpriteShape{sprite, color, {}, {}, 0});
        return;
    }
    // Shapes are tested one by one from here, so those lying wholly inside the mask are not cut
    // even though the sprite crosses its edge. The colour already holds tint and group alpha and
    // must not go through Apply again.
    for (const VectorShape& shape : sprite->Shapes()) {
        EmitShape(shape, spriteToLocal, color);
    }
}

void UiPainter::EmitShape(const VectorShape& shape, const Affine2& toLocal, Color color) {
    Affine2 map = toScreen * toLocal;
    float tolerance = Tolerance(map);
    std::visit(
        [&](const auto& geometry) {
            using Geometry = std::decay_t<decltype(geometry)>;
            std::vector<Vec2> flat;
            if constexpr (std::is_same_v<Geometry, FillShape>) {
                Path::Flatten(geometry.outline, true, tolerance, flat);
                EmitFill(Mapped(flat, map), geometry.paint.Tinted(color).Transformed(map));
            } else if constexpr (std::is_same_v<Geometry, EllipseShape>) {
                Path::Ellipse(geometry.center, geometry.radii, tolerance, flat);
                EmitFill(Mapped(flat, map), geometry.paint.Tinted(color).Transformed(map));
            } else {
                Path::Flatten(geometry.points, geometry.closed, tolerance, flat);
                // The line is emitted and cut as an open one, so a closed outline repeats its
                // first point to keep its last side.
                if (geometry.closed && !flat.empty()) {
                    flat.push_back(flat.front());
                }
                std::vector<Vec2> screen = Mapped(flat, map);
                // The points are already mapped, so the width has to be scaled by hand: width 4 at
                // scale 0.5 becomes 2.
                float width = geometry.width * map.MaxScale();
                Paint paint = geometry.paint.Tinted(color).Transformed(map);
                auto stroke = [&](const std::vector<Vec2>& points) {
                    StrokeShape piece{Corners(points), width, paint, false};
                    list.Add(Placement({}), std::move(piece));
                };
                Rect box = Bounds(screen);
                // The line spreads half its width to either side of the points; growing the box by
                // the full width leaves room for corners as well.
                box = {box.min - Vec2{width, width}, box.max + Vec2{width, width}};
                Relation relation = Against(box);
                if (relation != Relation::Across) {
                    if (relation == Relation::Inside) {
                        stroke(screen);
                    }
                    return;
                }
                ClipperLib::Clipper clipper;
                clipper.AddPath(ToClipper(screen), ClipperLib::ptSubject, false);
                clipper.AddPaths(ToClipper(ClipPolygons()), ClipperLib::ptClip, true);
                // Clipper gives open paths back only through a PolyTree; asking for plain paths
                // here would throw.
                ClipperLib::PolyTree tree;
                clipper.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
                ClipperLib::Paths open;
                ClipperLib::OpenPathsFromPolyTree(tree, open);
                for (const auto& path : open) {
                    if (path.size() >= 2) {
                        stroke(FromClipper(path));
                    }
                }
            }
        },
        shape.geometry);
}

void UiPainter::Text(const PlacedRun& run, Vec2 origin, Color color) {
    if (run.text.empty()) {
        return;
    }
    Vec2 topLeft = origin + run.topLeft;
    DrawPlacement at = Placement(toScreen * Affine2::Translation(topLeft));
    if (mask) {
        // Generous: the device trims the glyphs' quad to the mask exactly.
        Rect box{{-run.size * 0.5f, -run.size * 2}, {run.width + run.size * 0.5f, run.size}};
        Rect onScreen = MappedBounds(box, at.transform);
        if (!mask->Overlaps(onScreen)) {
            return;
        }
        at.clip = mask;
    }
    list.Add(at, TextShape{run.text, run.face, run.size, Apply(color), {0, 1}});
}

} // namespace Engine
