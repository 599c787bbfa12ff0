#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Vec2.h"

#include <vector>

namespace Engine {

/// A corner of a triangle in device pixels (origin top-left, y down): what a back-end draws.
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv; ///< texture coordinates 0..1; ignored for untextured triangles
};

/// Triangles sharing one texture (or none), three indices each.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    /// Every triangle is fully opaque (untextured, or showing a texture's opaque pixels with opaque corners): the
    /// device may draw it without blending.
    bool opaque = false;

    bool Empty() const { return indices.empty(); }
    void Clear() {
        vertices.clear();
        indices.clear();
        opaque = false;
    }
    int Add(Vertex v) {
        vertices.push_back(v);
        return static_cast<int>(vertices.size()) - 1;
    }
    void Triangle(int i0, int i1, int i2) { indices.insert(indices.end(), {i0, i1, i2}); }
    /// Two triangles over the corners in order around the quad.
    void Quad(int i0, int i1, int i2, int i3) {
        Triangle(i0, i1, i2);
        Triangle(i0, i2, i3);
    }
};

} // namespace Engine
