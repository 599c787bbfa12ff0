#pragma once

#include "Engine/Core/Vec2.h"

namespace Engine {

/// One component of a vector by axis (0 x, 1 y), for code that works along either axis alike.
constexpr float& AxisOf(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
constexpr float AxisOf(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

} // namespace Engine
