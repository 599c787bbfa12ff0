#pragma once

#include "Engine/Core/Rect.h"
#include "Engine/Render/VectorSprite.h"

namespace Engine {

/// Around the shape, a stroke by its half width; inverted (min above max) when it has no points.
Rect ShapeBounds(const VectorShape& shape);

} // namespace Engine
