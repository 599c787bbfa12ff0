/*
 * Draws the interface's icons from plain shapes and hands them out as shared sprites. Small
 * helpers turn outlines, circles and lines into shapes, and the icon functions stack these from
 * back to front, so the order within a list decides what covers what. Get looks in a table that
 * lasts as long as the program and, on a miss, has Make choose the drawing function. Coordinates
 * run up from an origin near the icon's middle, so a darker copy moved to a lower y shows as a
 * bottom edge.
 */
#include "Engine/Ui/UiIcons.h"

#include "Engine/Ui/UiLook.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

VectorShape Fill(std::vector<PathPoint> outline, Paint paint) {
    return {FillShape{std::move(outline), paint}, {}};
}

VectorShape Circle(Vec2 center, float radius, Paint paint) {
    return {EllipseShape{center, {radius, radius}, paint}, {}};
}

VectorShape Stroke(std::vector<PathPoint> points, float width, Color color, bool closed = false) {
    return {StrokeShape{std::move(points), width, Paint::Solid(color), closed}, {}};
}

/// Points around a circle, counter-clockwise from `startDegrees`.
std::vector<PathPoint> Ring(Vec2 center, float radius, int count, float startDegrees = 0, float sweepDegrees = 360) {
    std::vector<PathPoint> points;
    bool full = sweepDegrees >= 360;
    // A full circle leaves out its end point, which would fall on the start again; an arc needs
    // one more point to include both ends. With count 6 a circle gets 6 points 60 degrees apart,
    // while a 180 degree arc gets 7 points 30 degrees apart.
    int steps = full ? count : count + 1;
    for (int i = 0; i < steps; ++i) {
        float degrees = startDegrees + sweepDegrees * static_cast<float>(i) / static_cast<float>(count);
        points.push_back({center + Vec2::Right().Rotated(degrees) * radius});
    }
    return points;
}

std::vector<PathPoint> StarOutline(Vec2 center, float outer, float inner) {
    std::vector<PathPoint> points;
    // Tips and notches take turns every 36 degrees. Starting at 90 degrees puts the first tip
    // straight up.
    for (int i = 0; i < 10; ++i) {
        float radius = i % 2 == 0 ? outer : inner;
        points.push_back({center + Vec2::Right().Rotated(90 + 36.0f * static_cast<float>(i)) * radius, 1.5f});
    }
    return points;
}

std::vector<PathPoint> Box(Vec2 min, Vec2 max, float radius) {
    return Path::Rectangle({min, max}, radius);
}

// Both ends sit at x 0, so the colour changes with height alone. Callers pass the top and bottom
// of the shape being painted, to spread the whole gradient over it.
Paint Vertical(float top, Color topColor, float bottom, Color bottomColor) {
    return Paint::Linear({0, top}, topColor, {0, bottom}, bottomColor);
}

VectorSprite Coin() {
    Color rim = Color::FromRgb(0xC8922E);
    // The first disc lies 3 units below the rim's disc of the same radius, so a thin crescent of
    // it stays visible underneath.
    return {"UiCoin",
            {Circle({0, -3}, 48, Paint::Solid(Color::FromRgb(0xA8741F))),
             Circle({0, 0}, 48, Paint::Solid(rim)),
             Circle({0, 0}, 41, Vertical(41, Color::FromRgb(0xFADB78), -41, Color::FromRgb(0xE9AE3A))),
             Stroke(Ring({0, 0}, 31, 40), 4, rim, true),
             Fill(StarOutline({0, -1}, 17, 7.5f), Paint::Solid(rim)),
             {EllipseShape{{-15, 22}, {11, 6}, Paint::Solid(Color::White().WithAlpha(0.45f))}, {}}}};
}

VectorSprite Token() {
    auto hexagon = [](float radius) { return Ring({0, 0}, radius, 6, 90); };
    // The first two points lie 40 units out, at 90 and 150 degrees, just within two neighbouring
    // corners of the 41 unit face. The highlight therefore follows the hexagon's upper left side.
    std::vector<PathPoint> facet{{{0, 40}}, {{-34.6f, 20}}, {{0, 4}}};
    return {"UiToken",
            {Fill(hexagon(49), Paint::Solid(Color::FromRgb(0x5B21B6))),
             Fill(hexagon(41), Vertical(41, Color::FromRgb(0xB197FC), -41, Color::FromRgb(0x7C3AED))),
             Fill(facet, Paint::Solid(Color::White().WithAlpha(0.35f))),
             Fill(hexagon(15), Paint::Solid(Color::FromRgb(0xEDE9FE)))}};
}

VectorSprite Crate() {
    Color dark = Color::FromRgb(0x9C5A26);
    Color metal = Color::FromRgb(0x7C8591);
    std::vector<VectorShape> shapes{
        Fill(Box({-46, -44}, {46, 40}, 9), Paint::Solid(Color::FromRgb(0x7E4719))),
        Fill(Box({-46, -40}, {46, 44}, 9), Paint::Solid(dark)),
        Fill(Box({-37, -31}, {37, 35}, 4), Vertical(35, Color::FromRgb(0xE9B06A), -31, Color::FromRgb(0xC98A4B))),
        Stroke({{{-37, 12}}, {{37, 12}}}, 3, dark.WithAlpha(0.6f)),
        Stroke({{{-37, -9}}, {{37, -9}}}, 3, dark.WithAlpha(0.6f)),
        Stroke({{{-33, -27}}, {{33, 31}}}, 10, dark),
    };
    // The plates come last to cover the frame's corners. Being 14 units square, they stick out 2
    // units past the frame: the left ones reach x -48 where the frame ends at -46.
    for (Vec2 corner : {Vec2{-41, -35}, Vec2{41, -35}, Vec2{-41, 39}, Vec2{41, 39}}) {
        shapes.push_back(Fill(Box(corner - Vec2{7, 7}, corner + Vec2{7, 7}, 3), Paint::Solid(metal)));
    }
    return {"UiCrate", std::move(shapes)};
}

VectorSprite Star(bool filled) {
    if (!filled) {
        return {"UiStarEmpty",
                {Fill(StarOutline({0, -2}, 50, 21), Paint::Solid(Color::FromRgb(0xAEB4BD))),
                 Fill(StarOutline({0, 0}, 50, 21), Paint::Solid(UiLook::StarEmpty))}};
    }
    // The gradient ends at -40 because the lower tips of a star of radius 50 are only about 40
    // units below its centre.
    return {"UiStar",
            {Fill(StarOutline({0, -2}, 50, 21), Paint::Solid(Color::FromRgb(0xE29A12))),
             Fill(StarOutline({0, 0}, 50, 21), Vertical(50, Color::FromRgb(0xFFDA6B), -40, UiLook::StarFilled)),
             Fill(StarOutline({-6, 8}, 13, 5.5f), Paint::Solid(Color::White().WithAlpha(0.4f)))}};
}

VectorSprite Plane() {
    Paint white = Paint::Solid(Color::White());
    return {
        "UiPlane",
        {Fill(Box({-7.5f, -44}, {7.5f, 48}, 7.5f), white),
         Fill({{{-7, 10}}, {{7, 10}}, {{48, -10}}, {{48, -19}}, {{7, -8}}, {{-7, -8}}, {{-48, -19}}, {{-48, -10}}},
              white),
         Fill({{{-4, -30}}, {{4, -30}}, {{20, -42}}, {{20, -48}}, {{4, -42}}, {{-4, -42}}, {{-20, -48}}, {{-20, -42}}},
              white)}};
}

VectorSprite Gear() {
    Paint white = Paint::Solid(Color::White());
    std::vector<VectorShape> shapes{Stroke(Ring({0, 0}, 28, 48), 18, Color::White(), true)};
    for (int i = 0; i < 8; ++i) {
        float degrees = 45.0f * static_cast<float>(i);
        auto at = [&](float along, float across) { return PathPoint{Vec2{along, across}.Rotated(degrees), 2}; };
        shapes.push_back(Fill({at(32, -10), at(48, -7), at(48, 7), at(32, 10)}, white));
    }
    return {"UiGear", std::move(shapes)};
}

VectorSprite MapPin() {
    // The head's outline runs round the top from where the lines to the tip touch it.
    Vec2 center{0, 14};
    float radius = 32;
    // The tip is 62 units below the head's centre (14 down to -48), and a tangent from it touches
    // the circle at acos(32 / 62), about 59 degrees from straight down. The arc then runs from
    // about -31 to 211 degrees. Moving the centre or the tip means changing the 62 as well.
    float touch = std::acos(radius / 62) * 180 / Pi;
    auto outline = Ring(center, radius, 40, -90 + touch, 360 - 2 * touch);
    // The tip goes in after the arc's last point, so closing the outline draws the two straight
    // sides.
    outline.push_back({{0, -48}, 3});
    auto shadow = outline;
    for (PathPoint& p : shadow) {
        p.position.y -= 3;
    }
    return {"UiMapPin",
            {Fill(shadow, Paint::Solid(Color::FromRgb(0xB3262B))),
             Fill(outline, Vertical(46, Color::FromRgb(0xF06A6E), -48, UiLook::Danger)),
             Circle(center, 13, Paint::Solid(Color::White()))}};
}

VectorSprite Tick() {
    return {"UiTick", {Stroke({{{-34, 2}}, {{-10, -22}}, {{34, 24}}}, 15, Color::White())}};
}

VectorSprite Close() {
    return {"UiClose",
            {Stroke({{{-28, -28}}, {{28, 28}}}, 13, Color::White()),
             Stroke({{{-28, 28}}, {{28, -28}}}, 13, Color::White())}};
}

VectorSprite Back() {
    return {"UiBack", {Stroke({{{14, -32}}, {{-18, 0}}, {{14, 32}}}, 13, Color::White())}};
}

VectorSprite Make(UiIcon icon) {
    switch (icon) {
    case UiIcon::Coin:
        return Coin();
    case UiIcon::Token:
        return Token();
    case UiIcon::Crate:
        return Crate();
    case UiIcon::Star:
        return Star(true);
    case UiIcon::StarEmpty:
        return Star(false);
    case UiIcon::Plane:
        return Plane();
    case UiIcon::Gear:
        return Gear();
    case UiIcon::MapPin:
        return MapPin();
    case UiIcon::Tick:
        return Tick();
    case UiIcon::Close:
        return Close();
    case UiIcon::Back:
        break;
    }
    // Back is returned here, outside the switch, so that the function has a result on every path.
    return Back();
}

} // namespace

std::shared_ptr<const VectorSprite> UiIcons::Get(UiIcon icon) {
    // One slot per UiIcon value, indexed by its number. A new icon needs a larger array too,
    // otherwise at() throws for it.
    static std::array<std::shared_ptr<const VectorSprite>, 11> made;
    auto& slot = made.at(static_cast<size_t>(icon));
    if (!slot) {
        slot = std::make_shared<const VectorSprite>(Make(icon));
    }
    return slot;
}

} // namespace Engine
