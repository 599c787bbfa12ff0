#pragma once

#include "Engine/Core/Rect.h"
#include "Engine/Render/Shapes.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

/// One shape of a vector sprite. A shape with a `slot` takes the colour a renderer gives that
/// slot (an airline's colour on the tail), multiplied into its own paint. A shape with an
/// `opacityProperty` shows as much as the renderer's material property of that name (0 hidden, 1 whole;
/// 0 while unset): damage overlays.
struct VectorShape {
    std::variant<FillShape, EllipseShape, StrokeShape> geometry;
    std::string slot = {};
    std::string opacityProperty = {};
};

/// A drawing of flat shapes, painted back to front, in sprite units (one unit is one world unit at
/// scale 1; the origin is the pivot).
class VectorSprite {
public:
    VectorSprite() = default;
    VectorSprite(std::string spriteName, std::vector<VectorShape> spriteShapes);

    const std::string& Name() const { return name; }
    const std::vector<VectorShape>& Shapes() const { return shapes; }
    /// Around every shape, strokes by their half width.
    const Rect& Bounds() const { return bounds; }
    /// The material properties its shapes' opacity follows, each once.
    const std::vector<std::string>& OpacityProperties() const { return opacityProperties; }

    /// Reads one sprite from its JSON form. Throws DataError naming `source`, the sprite
    /// and the shape when the data is malformed.
    static VectorSprite FromJson(const nlohmann::json& data, std::string_view source);

private:
    std::string name;
    std::vector<VectorShape> shapes;
    Rect bounds;
    std::vector<std::string> opacityProperties;
};

} // namespace Engine
