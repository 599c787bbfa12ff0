#pragma once

#include "Engine/Render/Mesh.h"

namespace Engine {

/// The pixels `mesh`'s triangles cover within a target of `area` pixels, each triangle counted on its own
/// (where two overlap, both): what a rasteriser fills for it.
double CoveredPixels(const Mesh& mesh, Vec2 area);

} // namespace Engine
