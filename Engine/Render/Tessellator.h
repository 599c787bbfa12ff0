#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/Paint.h"

#include <array>
#include <span>
#include <vector>

namespace Engine {

/// One point of a stroke whose width and colour change along it (trails).
struct StrokePoint {
    Vec2 position;
    float width = 1;
    Color color = Color::White();
};

/// Cuts shapes in device pixels into triangles appended to a mesh. Edges get a one-pixel soft
/// fringe, so shapes look smooth without multisampling. Paints are in device pixels too.
class Tessellator {
public:
    explicit Tessellator(Mesh& target) : mesh(target) {}

    /// A simple polygon of either winding, convex or not. Fewer than three distinct points draw nothing.
    void FillPolygon(std::span<const Vec2> outline, const Paint& paint);
    /// Where in the mesh's indices the last FillPolygon's soft edge begins (its fill lies before).
    size_t FringeStart() const { return fringeStart; }
    /// A polyline of `width` pixels with mitred joins and square-cut ends. Widths below one pixel
    /// draw one pixel wide and proportionally fainter.
    void Stroke(std::span<const Vec2> points, float width, const Paint& paint, bool closed);
    void Stroke(std::span<const StrokePoint> points, bool closed);
    /// A fan from `center` to the points of `rim` (closed), colours blending from centre to rim.
    void FillFan(Vec2 center, std::span<const Vec2> rim, Color centerColor, Color rimColor);
    /// A textured quad; corners and texture coordinates in the same order around it.
    void TexturedQuad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, Color tint);

    /// Ear-clipping triangulation of a simple polygon: index triples into `outline`.
    static void Triangulate(std::span<const Vec2> outline, std::vector<int>& triangles);
    /// A polygon that every vertical line crosses at most once (a hill, a strip of ground) cut into vertical
    /// slabs, with one rectangle across the rows every slab covers: index triples into `outline` followed by
    /// `added`, the points added on its edges. False (nothing written) for any other polygon.
    static bool Slabs(std::span<const Vec2> outline, std::vector<Vec2>& added, std::vector<int>& triangles);

private:
    void GradientTriangle(Vec2 p0, Vec2 p1, Vec2 p2, const Paint& paint);
    int UprightRectangle(const Paint& paint); // the index of its first corner, or -1 for another shape
    void Fringe(int inner, const Paint& paint);

    Mesh& mesh;
    size_t fringeStart = 0;
    std::vector<Vec2> points;
    std::vector<Vec2> normals;
    std::vector<int> triangles;
    std::vector<Vec2> added;
    std::vector<StrokePoint> strokePoints;
};

} // namespace Engine
