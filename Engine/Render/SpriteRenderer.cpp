#include "Engine/Render/SpriteRenderer.h"

#include <algorithm>

namespace Engine {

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
    static const int mainAlpha = Material::PropertyToId("_MainAlpha");
    static const int horizonOffset = Material::PropertyToId("_Horizon_Offset");
    at.transform = Map();
    const Material& material = *GetSharedMaterial();
    Color tint = color * material.GetColor();
    tint.a *= std::clamp(material.GetFloat(mainAlpha, 1), 0.0f, 1.0f);
    if (sprite) {
        SpriteShape shape{sprite, tint, slotColors, {}, material.GetFloat(horizonOffset, 0)};
        for (const std::string& property : sprite->OpacityProperties()) {
            shape.opacities.emplace_back(property, material.GetFloat(property, 0));
        }
        list.Add(at, std::move(shape));
    } else if (!imagePath.empty()) {
        list.Add(at, ImageShape{imagePath, GetLocalBounds(), tint, {{0, 0}, {1, 1}}});
    }
}

} // namespace Engine
