/*
 * Turns JSON into checked vector sprites and works out their bounds. FromJson checks the outer
 * object, then hands each shape to ParseShape, which relies on small readers for numbers, points,
 * colours and paints. They share one Where, which carries the place of the error, and the first
 * fault found throws, so no half-read sprite is returned. The constructor then derives the bounds
 * and the list of opacity properties once, for sprites built in code as well as parsed ones.
 */
#include "Engine/Render/VectorSprite.h"

#include "Engine/Data/DataError.h"
#include "Engine/Render/ShapeBounds.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Engine {

namespace {

using nlohmann::json;

constexpr size_t MaxPoints = 4096;
constexpr size_t MaxShapes = 4096;

// Every error names where it was found: the file, the sprite and the shape.
struct Where {
    // Both views only refer to their text, so the strings behind them must outlive this object.
    std::string_view source;
    std::string_view sprite;
    // Counts from 0; -1 means that no shape is being read, and the message then leaves the shape
    // out.
    int shape = -1;

    // Never returns, which is why callers go straight on after a failed check without an else
    // branch.
    [[noreturn]] void Fail(std::string_view what) const {
        std::string at = fmt::format("{}: sprite '{}'", source, sprite);
        if (shape >= 0) {
            at += fmt::format(", shape {}", shape);
        }
        throw DataError(fmt::format("{}: {}", at, what));
    }
};

// The type is checked before the conversion, so a string fails here as a DataError and not with
// the JSON library's own exception.
float Number(const json& value, const Where& where, std::string_view what) {
    if (!value.is_number()) {
        where.Fail(fmt::format("{} must be a number", what));
    }
    float number = value.get<float>();
    // The limit itself is allowed on either side of zero: 1000000 passes and 1000001 fails.
    if (!std::isfinite(number) || std::fabs(number) > 1e6f) {
        where.Fail(fmt::format("{} is out of range", what));
    }
    return number;
}

// The result has exactly `count` entries, so callers index it without checking its size again.
std::vector<float> Numbers(const json& value, const Where& where, std::string_view what, size_t count) {
    if (!value.is_array() || value.size() != count) {
        where.Fail(fmt::format("{} must be an array of {} numbers", what, count));
    }
    std::vector<float> out;
    for (const json& item : value) {
        out.push_back(Number(item, where, what));
    }
    return out;
}

Vec2 Point(const json& value, const Where& where, std::string_view what) {
    auto xy = Numbers(value, where, what, 2);
    return {xy[0], xy[1]};
}

Color ParseColor(const json& value, const Where& where) {
    Color color;
    if (!value.is_string() || !Color::TryParse(value.get<std::string>(), color)) {
        where.Fail("colours are written \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    return color;
}

// A fill is either a colour string or a gradient object. Whatever is not an object goes to
// ParseColor, so a number or null is reported as a badly written colour.
Paint ParsePaint(const json& shape, const Where& where) {
    auto fill = shape.find("fill");
    if (fill == shape.end()) {
        where.Fail("'fill' is missing");
    }
    if (!fill->is_object()) {
        return Paint::Solid(ParseColor(*fill, where));
    }
    // Refusing other keys means that a misspelt one is reported instead of being ignored.
    for (const auto& [key, value] : fill->items()) {
        if (key != "from" && key != "to" && key != "colors") {
            where.Fail(fmt::format("a gradient has no '{}' (it takes from, to, colors)", key));
        }
    }
    // This must come before the lookups below: on a const JSON object, operator[] requires the key
    // to exist.
    if (!fill->contains("from") || !fill->contains("to") || !fill->contains("colors")) {
        where.Fail("a gradient needs 'from', 'to' and 'colors'");
    }
    const json& colors = (*fill)["colors"];
    if (!colors.is_array() || colors.size() != 2) {
        where.Fail("a gradient has exactly two 'colors'");
    }
    // The first colour belongs to 'from' and the second to 'to'.
    return Paint::Linear(Point((*fill)["from"], where, "'from'"), ParseColor(colors[0], where),
                         Point((*fill)["to"], where, "'to'"), ParseColor(colors[1], where));
}

// The caller sets the minimum: 3 points for a polygon, 2 for a line. The upper limit is inclusive.
std::vector<PathPoint> ParsePoints(const json& value, const Where& where, size_t minimum) {
    if (!value.is_array() || value.size() < minimum || value.size() > MaxPoints) {
        where.Fail(fmt::format("needs {} to {} points", minimum, MaxPoints));
    }
    std::vector<PathPoint> points;
    for (const json& item : value) {
        if (!item.is_array() || (item.size() != 2 && item.size() != 3)) {
            where.Fail("a point is [x, y] or [x, y, cornerRadius]");
        }
        // A point written as [x, y] keeps the corner radius 0 given here.
        PathPoint point{{Number(item[0], where, "x"), Number(item[1], where, "y")}, 0};
        if (item.size() == 3) {
            point.cornerRadius = Number(item[2], where, "a corner radius");
            if (point.cornerRadius < 0) {
                where.Fail("a corner radius cannot be negative");
            }
        }
        points.push_back(point);
    }
    return points;
}

// Works in two passes. The first goes over the keys, refuses unknown ones and finds the single key
// that names the geometry; the second reads the shared settings and then the values that this
// geometry needs.
VectorShape ParseShape(const json& shape, const Where& where) {
    if (!shape.is_object()) {
        where.Fail("a shape is an object");
    }
    static const char* const kinds[] = {"polygon", "rect", "circle", "ellipse", "line"};
    std::string kind;
    for (const auto& [key, value] : shape.items()) {
        // These keys are accepted beside every geometry, but 'radius' is read only for a rect, and
        // 'width' and 'closed' only for a line.
        bool known =
            key == "fill" || key == "slot" || key == "opacity" || key == "radius" || key == "width" || key == "closed";
        for (const char* k : kinds) {
            if (key == k) {
                // Keys within a JSON object are unique, so a second match is a different geometry:
                // a shape with both 'circle' and 'rect' fails here.
                if (!kind.empty()) {
                    where.Fail(fmt::format("has both '{}' and '{}'", kind, key));
                }
                kind = key;
                known = true;
            }
        }
        if (!known) {
            where.Fail(fmt::format("unknown key '{}'", key));
        }
    }
    if (kind.empty()) {
        where.Fail("needs one of polygon, rect, circle, ellipse, line");
    }
    VectorShape out;
    if (auto slot = shape.find("slot"); slot != shape.end()) {
        if (!slot->is_string() || slot->get<std::string>().empty()) {
            where.Fail("'slot' is a non-empty name");
        }
        out.slot = slot->get<std::string>();
    }
    if (auto opacity = shape.find("opacity"); opacity != shape.end()) {
        if (!opacity->is_string() || opacity->get<std::string>().empty()) {
            where.Fail("'opacity' names a material property");
        }
        out.opacityProperty = opacity->get<std::string>();
    }
    // A missing key gives the fallback unchecked, while a key that is present must hold a valid
    // number.
    auto optionalNumber = [&](const char* key, float fallback) {
        auto it = shape.find(key);
        return it == shape.end() ? fallback : Number(*it, where, fmt::format("'{}'", key));
    };
    Paint paint = ParsePaint(shape, where);
    // The key is known to exist, since `kind` was taken from this object's own keys.
    const json& geometry = shape[kind];
    if (kind == "polygon") {
        out.geometry = FillShape{ParsePoints(geometry, where, 3), paint};
    } else if (kind == "rect") {
        auto r = Numbers(geometry, where, "'rect' [minX, minY, maxX, maxY]", 4);
        // Equal edges pass, so a rect may have no width or no height.
        if (r[2] < r[0] || r[3] < r[1]) {
            where.Fail("'rect' max lies below min");
        }
        float radius = optionalNumber("radius", 0);
        if (radius < 0) {
            where.Fail("'radius' cannot be negative");
        }
        out.geometry = FillShape{Path::Rectangle({{r[0], r[1]}, {r[2], r[3]}}, radius), paint};
    } else if (kind == "circle") {
        auto c = Numbers(geometry, where, "'circle' [x, y, radius]", 3);
        if (c[2] <= 0) {
            where.Fail("a circle's radius must be positive");
        }
        // A circle is kept as an ellipse with two equal radii, so later code has no separate
        // circle case.
        out.geometry = EllipseShape{{c[0], c[1]}, {c[2], c[2]}, paint};
    } else if (kind == "ellipse") {
        auto e = Numbers(geometry, where, "'ellipse' [x, y, radiusX, radiusY]", 4);
        if (e[2] <= 0 || e[3] <= 0) {
            where.Fail("an ellipse's radii must be positive");
        }
        out.geometry = EllipseShape{{e[0], e[1]}, {e[2], e[3]}, paint};
    } else {
        // The fallback of -1 makes a missing width fail the same test as a zero or negative one.
        float width = optionalNumber("width", -1);
        if (width <= 0) {
            where.Fail("a line needs a positive 'width'");
        }
        bool closed = false;
        if (auto it = shape.find("closed"); it != shape.end()) {
            if (!it->is_boolean()) {
                where.Fail("'closed' is true or false");
            }
            closed = it->get<bool>();
        }
        // Two points are enough even when the line is closed.
        out.geometry = StrokeShape{ParsePoints(geometry, where, 2), width, paint, closed};
    }
    return out;
}

} // namespace

// The box starts inside out, with min above max, so the first point added sets both corners. A
// shape without points leaves it that way, which is how the sprite's constructor recognises an
// empty shape.
Rect ShapeBounds(const VectorShape& shape) {
    constexpr float Big = std::numeric_limits<float>::max();
    Rect box{{Big, Big}, {-Big, -Big}};
    if (const auto* fill = std::get_if<FillShape>(&shape.geometry)) {
        // Only the outline's points count here; their corner radii are not looked at.
        for (const PathPoint& p : fill->outline) {
            box = box.Encapsulated(p.position);
        }
    } else if (const auto* ellipse = std::get_if<EllipseShape>(&shape.geometry)) {
        // The parser refuses negative radii, but shapes built in code do not pass through it, so
        // the sign is dropped here.
        box = Rect::Around(ellipse->center, {std::fabs(ellipse->radii.x), std::fabs(ellipse->radii.y)});
    } else if (const auto* stroke = std::get_if<StrokeShape>(&shape.geometry)) {
        for (const PathPoint& p : stroke->points) {
            float half = stroke->width * 0.5f;
            // Each point counts as a square with the stroke's width as its side: width 2 at (3, 1)
            // covers (2, 0) to (4, 2).
            box = box.Encapsulated(p.position - Vec2{half, half}).Encapsulated(p.position + Vec2{half, half});
        }
    }
    return box;
}

VectorSprite::VectorSprite(std::string spriteName, std::vector<VectorShape> spriteShapes)
    : name(std::move(spriteName)), shapes(std::move(spriteShapes)) {
    bool first = true;
    for (const VectorShape& shape : shapes) {
        // Searching before adding keeps each property once, in the order in which the shapes first
        // use it.
        if (!shape.opacityProperty.empty() && std::find(opacityProperties.begin(), opacityProperties.end(),
                                                        shape.opacityProperty) == opacityProperties.end()) {
            opacityProperties.push_back(shape.opacityProperty);
        }
        Rect box = ShapeBounds(shape);
        // An empty shape still has its inverted box, which must not be merged into the bounds.
        if (box.min.x > box.max.x) {
            continue;
        }
        // The first real box replaces the default one; merging them would count the default box as
        // part of the drawing.
        bounds = first ? box : bounds.Encapsulated(box.min).Encapsulated(box.max);
        first = false;
    }
}

VectorSprite VectorSprite::FromJson(const json& data, std::string_view source) {
    // Errors raised before the name has been read show '?' for the sprite.
    Where where{source, "?"};
    if (!data.is_object()) {
        where.Fail("a sprite is an object with 'name' and 'shapes'");
    }
    auto name = data.find("name");
    if (name == data.end() || !name->is_string() || name->get<std::string>().empty()) {
        where.Fail("'name' is missing");
    }
    // `where` views this string while the shapes are parsed, so it may be moved from only after
    // the last of them.
    std::string spriteName = name->get<std::string>();
    where.sprite = spriteName;
    for (const auto& [key, value] : data.items()) {
        if (key != "name" && key != "shapes") {
            where.Fail(fmt::format("unknown key '{}'", key));
        }
    }
    auto shapes = data.find("shapes");
    if (shapes == data.end() || !shapes->is_array() || shapes->empty() || shapes->size() > MaxShapes) {
        where.Fail(fmt::format("'shapes' is a list of 1 to {} shapes", MaxShapes));
    }
    std::vector<VectorShape> parsed;
    // The number of shapes parsed so far is the index of the current one, so errors count shapes
    // from 0.
    for (const json& shape : *shapes) {
        where.shape = static_cast<int>(parsed.size());
        parsed.push_back(ParseShape(shape, where));
    }
    return VectorSprite(std::move(spriteName), std::move(parsed));
}

} // namespace Engine
