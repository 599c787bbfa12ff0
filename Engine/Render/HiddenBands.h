#pragma once

#include "Engine/Core/Rect.h"
#include "Engine/Render/Mesh.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

/// A stretch of the frame's rows (device pixels, `top` < `bottom`) that something opaque drawn later covers
/// from edge to edge, or only between `left` and `right` (a panel).
struct HiddenBand {
    float top = 0;
    float bottom = 0;
    float left = std::numeric_limits<float>::lowest();
    float right = std::numeric_limits<float>::max();

    bool FullWidth() const { return left == std::numeric_limits<float>::lowest(); }
    bool Overlaps(const Rect& box) const {
        return box.max.y > top && box.min.y < bottom && box.max.x > left && box.min.x < right;
    }
};

/// A band and the drawing position of the first command that covers it: from there on it hides nothing.
struct BandStart {
    size_t first = 0;
    HiddenBand band;
};

/// The largest rectangle of the polygon that spans its whole width: the rows between its leftmost and
/// rightmost vertical edges that no other edge crosses. None when there is no such row.
std::optional<Rect> FullWidthCore(std::span<const Vec2> outline);
/// `mesh`'s triangles less what `bands` cover, into `out` (colours and texture coordinates cut with them).
/// Returns the number of triangles cut or dropped.
int CutAway(const Mesh& mesh, std::span<const HiddenBand> bands, Mesh& out);
/// The bands a frame of `frameSize` device pixels can leave out, from what each of its commands, in drawing
/// order, surely covers with opaque colour (none: nothing, or nothing simple). A command as wide as the frame
/// makes a band; so does a run of consecutive ones side by side that together are, and so does one narrower
/// than the frame that covers at least `panelPixels` on it (a panel). A band starting with the first command
/// hides nothing and is not listed.
std::vector<BandStart> FindHiddenBands(std::span<const std::optional<Rect>> cores, Vec2 frameSize,
                                       float panelPixels = std::numeric_limits<float>::infinity());

} // namespace Engine
