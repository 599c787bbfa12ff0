#pragma once

#include "Engine/Core/Vec2.h"

namespace Engine {

/// Where content sits in a box: text in its label, children in a layout group.
enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// The alignment as fractions of the box: x 0 left, 0.5 centre, 1 right; y 0 bottom, 0.5 middle, 1 top.
constexpr Vec2 AlignmentFactor(Alignment alignment) {
    int index = static_cast<int>(alignment);
    return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

} // namespace Engine
