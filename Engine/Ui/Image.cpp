/*
 * Draws a panel or vector sprite in layers: shadow, bottom edge, then face. For a partial fill,
 * Draw first clips the painter to the polygon from FillRegion, so all layers are cut alike. The
 * setters keep fill amount and edge depth in range for this.
 */
#include "Engine/Ui/Image.h"

#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiRevision.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Image::SetFillAmount(float value) {
    // std::clamp would let NaN through, so values that aren't finite become 0.
    UiRevision::Assign(*this, fillAmount, std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f);
}

void Image::SetBottomEdge(float depth, Color value) {
    UiRevision::Assign(*this, edgeDepth, std::max(depth, 0.0f));
    UiRevision::Assign(*this, edgeColor, value);
}

std::vector<Vec2> Image::FillRegion() const {
    Rect rect = GetRectTransform().GetRect();
    Vec2 size = rect.Size();
    // Reaches beyond the rectangle by its longer side plus the shadow's extent, so a fill cuts
    // only along its own moving border and not the shadow around it.
    float margin = std::max({size.x, size.y, 1.0f}) + (shadow ? shadow->blur + shadow->offset.Magnitude() : 0);
    Rect outer{rect.min - Vec2{margin, margin}, rect.max + Vec2{margin, margin}};
    auto box = [](const Rect& r) { return std::vector<Vec2>{r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}}; };
    float amount = fillMethod == FillMethod::None ? 1 : fillAmount;
    switch (fillMethod) {
    case FillMethod::None:
        break;
    case FillMethod::Horizontal:
        // For a rectangle from x 0 to 200 and an amount of 0.25, a fill from the right keeps x
        // from 150 on, one from the left keeps x up to 50.
        if (fillOrigin == FillOrigin::Right) {
            return box({{rect.max.x - size.x * amount, outer.min.y}, outer.max});
        }
        return box({outer.min, {rect.min.x + size.x * amount, outer.max.y}});
    case FillMethod::Vertical:
        if (fillOrigin == FillOrigin::Top) {
            return box({{outer.min.x, rect.max.y - size.y * amount}, outer.max});
        }
        return box({outer.min, {outer.max.x, rect.min.y + size.y * amount}});
    case FillMethod::Radial: {
        if (amount >= 1) {
            break;
        }
        // The order must match the FillOrigin enumerators, which index this table.
        static constexpr float StartDegrees[] = {-90, 0, 90, 180}; // by FillOrigin
        float start = StartDegrees[static_cast<int>(fillOrigin)];
        float sweep = amount * 360 * (fillClockwise ? -1.0f : 1.0f);
        // The full diagonal of the outer box, so the wedge reaches past its corners from the
        // centre.
        float radius = (outer.max - outer.min).Magnitude();
        Vec2 center = rect.Center();
        std::vector<Vec2> wedge{center};
        // One arc segment per 5 degrees at most: an amount of 0.25 sweeps 90 degrees in 18
        // segments.
        int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 5)));
        for (int i = 0; i <= steps; ++i) {
            float degrees = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
            wedge.push_back(center + Vec2::Right().Rotated(degrees) * radius);
        }
        return wedge;
    }
    }
    return box(outer);
}

void Image::Draw(UiPainter& painter) const {
    bool filled = fillMethod != FillMethod::None && fillAmount < 1;
    // An empty fill draws nothing at all, not even its shadow or edge.
    if (filled && fillAmount <= 0) {
        return;
    }
    if (filled) {
        painter.SetFillClip(FillRegion());
    }
    Rect rect = GetRectTransform().GetRect();
    if (shadow) {
        painter.Shadow(rect, cornerRadius, *shadow);
    }
    // Pressing eats up the edge: a depth of 6 with a press depth of 4 leaves 2.
    float visibleEdge = std::max(0.0f, edgeDepth - painter.PressDepth());
    if (visibleEdge > 0) {
        // The same rectangle moved down and painted first, so the face covers all but a strip at
        // the bottom.
        Rect edge{rect.min - Vec2{0, visibleEdge}, rect.max - Vec2{0, visibleEdge}};
        painter.FillRect(edge, Paint::Solid(edgeColor), cornerRadius);
    }
    if (!sprite) {
        painter.FillRect(rect, Paint::Solid(color), cornerRadius);
    } else {
        Rect bounds = sprite->Bounds();
        Vec2 size = bounds.Size();
        // A sprite without area would divide by zero below, so it is not drawn.
        if (size.x > 0 && size.y > 0) {
            Vec2 scale{rect.Size().x / size.x, rect.Size().y / size.y};
            if (preserveAspect) {
                // The smaller scale fits both ways: a 100x50 sprite in a 200x200 rectangle gets 2,
                // not 4.
                scale.x = scale.y = std::min(scale.x, scale.y);
            }
            // Applied right to left: centres the sprite on the origin, scales it, then moves it to
            // the rectangle's centre.
            Affine2 toLocal =
                Affine2::Translation(rect.Center()) * Affine2::Scale(scale) * Affine2::Translation(-bounds.Center());
            painter.Sprite(sprite, toLocal, color);
        }
    }
    // The clip is painter state, so it must be cleared before the painter draws anything else.
    if (filled) {
        painter.ClearFillClip();
    }
}

} // namespace Engine
