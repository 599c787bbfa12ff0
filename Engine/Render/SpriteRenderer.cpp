#include "Engine/Render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Rect MappedBounds(const Affine2& map, const Rect& local) {
    Vec2 first = map.Apply(local.min);
    Rect box{first, first};
    for (Vec2 corner : {Vec2{local.max.x, local.min.y}, local.max, Vec2{local.min.x, local.max.y}}) {
        box = box.Encapsulated(map.Apply(corner));
    }
    return box;
}

void SpriteRenderer::SetSprite(std::shared_ptr<const VectorSprite> value) {
    sprite = std::move(value);
    imagePath.clear();
}

void SpriteRenderer::SetImage(std::string path, Vec2 worldSize, Vec2 imagePivot) {
    sprite.reset();
    imagePath = std::move(path);
    imageSize = worldSize;
    pivot = imagePivot;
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

Rect SpriteRenderer::GetLocalBounds() const {
    if (sprite && drawMode == SpriteDrawMode::Tiled) {
        return {sprite->Bounds().min, sprite->Bounds().min + tiledSize};
    }
    if (sprite) {
        return sprite->Bounds();
    }
    Vec2 origin = -Vec2::Scale(imageSize, pivot);
    return {origin, origin + imageSize};
}

Affine2 SpriteRenderer::Map() const {
    return WorldMap() * Affine2::Scale({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
}

Rect SpriteRenderer::GetBounds() const {
    return MappedBounds(Map(), GetLocalBounds());
}

void SpriteRenderer::Draw(DrawList& list, DrawPlacement at) const {
    at.transform = Map();
    Color tint = color * GetSharedMaterial()->GetColor();
    if (sprite && drawMode == SpriteDrawMode::Tiled) {
        DrawTiled(list, at, tint);
    } else if (sprite) {
        list.Sprite(at, sprite, tint, slotColors);
    } else if (!imagePath.empty()) {
        list.Add(at, ImageShape{imagePath, GetLocalBounds(), tint, {{0, 0}, {1, 1}}});
    }
}

void SpriteRenderer::DrawTiled(DrawList& list, DrawPlacement at, Color tint) const {
    const Rect box = sprite->Bounds();
    const Vec2 repeat = box.max - box.min;
    if (!(repeat.x > 1e-4f && repeat.y > 1e-4f && tiledSize.x > 0 && tiledSize.y > 0)) {
        return;
    }
    static const int offsetId = Material::PropertyToId(OffsetProperty);
    const Vec4 offset = GetSharedMaterial()->GetVector(offsetId);
    const Vec2 shift{offset.x - std::floor(offset.x), offset.y - std::floor(offset.y)};
    // Enough repeats to cover the size from a start up to one repeat before it; a thousand is a sane ceiling.
    const int columns = std::min(1000, static_cast<int>(std::ceil(tiledSize.x / repeat.x + shift.x)));
    const int rows = std::min(1000, static_cast<int>(std::ceil(tiledSize.y / repeat.y + shift.y)));
    const Affine2 placement = at.transform;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            Vec2 step{(static_cast<float>(column) - shift.x) * repeat.x,
                      (static_cast<float>(row) - shift.y) * repeat.y};
            at.transform = placement * Affine2::Translation(step);
            list.Sprite(at, sprite, tint, slotColors);
        }
    }
}

} // namespace Engine
