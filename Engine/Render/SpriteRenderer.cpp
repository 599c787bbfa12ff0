/*
 * Draws either a vector sprite or a PNG image, whichever was set last, with the object's placement
 * and the shared material's values. Draw builds the transform and tint once, then hands over a
 * single shape or, in tiled mode, passes the sprite to DrawTiled, which adds one strip command or
 * a grid of copies. The bounds use the same map and extent as the drawing, so setters that change
 * the content also mark the kept box stale.
 */
#include "Engine/Render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void SpriteRenderer::SetSprite(std::shared_ptr<const VectorSprite> value) {
    sprite = std::move(value);
    imagePath.clear();
    BoundsChanged();
}

void SpriteRenderer::SetImage(std::string path, Vec2 worldSize, Vec2 imagePivot) {
    sprite.reset();
    imagePath = std::move(path);
    imageSize = worldSize;
    pivot = imagePivot;
    BoundsChanged();
}

void SpriteRenderer::SetSlotColor(const std::string& slot, Color value) {
    auto it =
        std::find_if(slotColors.begin(), slotColors.end(), [&](const auto& entry) { return entry.first == slot; });
    if (it == slotColors.end()) {
        slotColors.emplace_back(slot, value);
    } else {
        it->second = value;
    }
}

Color SpriteRenderer::GetSlotColor(const std::string& slot) const {
    for (const auto& [name, value] : slotColors) {
        if (name == slot) {
            return value;
        }
    }
    return Color::White();
}

// A tiled sprite grows from its lower corner, not from its centre. An image is laid around its
// pivot: size (4, 2) with pivot (0.5, 0) spans (-2, 0) to (2, 2).
Rect SpriteRenderer::GetLocalBounds() const {
    if (sprite && drawMode == SpriteDrawMode::Tiled) {
        return {sprite->Bounds().min, sprite->Bounds().min + TiledExtent()};
    }
    if (sprite) {
        return sprite->Bounds();
    }
    Vec2 origin = -Vec2::Scale(imageSize, pivot);
    return {origin, origin + imageSize};
}

Affine2 SpriteRenderer::Map() const {
    // The flip is applied before the world placement, so it mirrors about the object's own origin,
    // not the middle of the box; an off-centre sprite changes sides.
    return WorldMap() * Affine2::Scale({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
}

Rect SpriteRenderer::GetBounds() const {
    return MappedBounds(Map(), GetLocalBounds());
}

void SpriteRenderer::Draw(DrawList& list, DrawPlacement at) const {
    static const int mainAlpha = Material::PropertyToId("_MainAlpha");
    static const int horizonOffset = Material::PropertyToId("_Horizon_Offset");
    at.transform = Map();
    const Material& material = *GetSharedMaterial();
    Color tint = color * material.GetColor();
    // Clamped so that a material value outside 0 to 1 can neither brighten the alpha nor turn it
    // negative.
    tint.a *= std::clamp(material.GetFloat(mainAlpha, 1), 0.0f, 1.0f);
    if (sprite) {
        SpriteShape shape{sprite, tint, slotColors, {}, material.GetFloat(horizonOffset, 0)};
        for (const std::string& property : sprite->OpacityProperties()) {
            // An opacity the material does not set is passed as 0.
            shape.opacities.emplace_back(property, material.GetFloat(property, 0));
        }
        if (drawMode == SpriteDrawMode::Tiled) {
            DrawTiled(list, at, shape);
        } else {
            list.Add(at, std::move(shape));
        }
    } else if (!imagePath.empty()) {
        list.Add(at, ImageShape{imagePath, GetLocalBounds(), tint, {{0, 0}, {1, 1}}});
    }
}

Vec2 SpriteRenderer::TiledExtent() const {
    const Rect box = sprite->Bounds();
    // An axis without a positive size falls back to the sprite's own length, which makes one
    // repeat.
    return {tiledSize.x > 0 ? tiledSize.x : box.max.x - box.min.x,
            tiledSize.y > 0 ? tiledSize.y : box.max.y - box.min.y};
}

void SpriteRenderer::DrawTiled(DrawList& list, DrawPlacement at, const SpriteShape& shape) const {
    const Rect box = sprite->Bounds();
    const Vec2 repeat = box.max - box.min;
    // Both lengths are divisors below; the negated test also stops NaN.
    if (!(repeat.x > 1e-4f && repeat.y > 1e-4f)) {
        return;
    }
    static const int offsetId = Material::PropertyToId(OffsetProperty);
    const Vec4 offset = GetSharedMaterial()->GetVector(offsetId);
    // An axis without a size keeps the single drawing, unshifted.
    const Vec2 shift{tiledSize.x > 0 ? offset.x - std::floor(offset.x) : 0,
                     tiledSize.y > 0 ? offset.y - std::floor(offset.y) : 0};
    const Vec2 extent = TiledExtent();
    // With the material's "_Tiled_Strip" at 1 the repeats are one strip cut at the size's edges, which the
    // drawing may copy from one kept picture of the sprite (a sparse one, rain or snow, only where it holds
    // anything).
    static const int stripId = Material::PropertyToId("_Tiled_Strip");
    if (GetSharedMaterial()->GetFloat(stripId, 0) == 1) {
        list.Add(at, TiledShape{shape, Rect{box.min, box.min + extent}, shift});
        return;
    }
    // Enough repeats to cover the size from a start up to one repeat before it; a thousand is a sane ceiling.
    const int columns = std::min(1000, static_cast<int>(std::ceil(extent.x / repeat.x + shift.x - 1e-4f)));
    const int rows = std::min(1000, static_cast<int>(std::ceil(extent.y / repeat.y + shift.y - 1e-4f)));
    const Affine2 placement = at.transform;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            Vec2 step{(static_cast<float>(column) - shift.x) * repeat.x,
                      (static_cast<float>(row) - shift.y) * repeat.y};
            // The step is multiplied on the right, in sprite units, so the grid turns, scales and
            // flips with the object. It starts from the saved placement each time; otherwise the
            // steps would add up.
            at.transform = placement * Affine2::Translation(step);
            list.Add(at, SpriteShape(shape));
        }
    }
}

} // namespace Engine
