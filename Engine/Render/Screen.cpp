#include "Engine/Render/Screen.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

Vec2& Current() {
    static Vec2 size{1280, 720};
    return size;
}

} // namespace

Vec2 Screen::Size() {
    return Current();
}

void Screen::SetSize(Vec2 pixels) {
    auto valid = [](float v) { return std::isfinite(v) ? std::max(v, 1.0f) : 1.0f; };
    Current() = {valid(pixels.x), valid(pixels.y)};
}

} // namespace Engine
