#pragma once

namespace Engine {

/// Four floats, as a material's vector property holds them (a texture offset in x and y, the rest spare).
struct Vec4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr bool operator==(const Vec4&) const = default;
};

} // namespace Engine
