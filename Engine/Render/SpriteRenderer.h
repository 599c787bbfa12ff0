#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/VectorSprite.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

/// Draws a vector sprite, or a PNG image stretched over a size in world units, at its object.
/// Colour and the material's colour tint it; shapes with a slot take that slot's colour. Material
/// properties it reads: "_MainAlpha" (0..1, 1 unset) fades it, "_Horizon_Offset" moves its gradients
/// along their axis by that share, and a shape whose opacity follows a property ("_DamageAmount")
/// shows as much as its value.
class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<const VectorSprite>& GetSprite() const { return sprite; }
    /// A vector sprite (null: draw nothing). Clears the image.
    void SetSprite(std::shared_ptr<const VectorSprite> value);
    const std::string& GetImagePath() const { return imagePath; }
    /// A PNG file drawn `worldSize` big, centred on the object (`pivot` 0..1 moves it). Clears the sprite.
    void SetImage(std::string path, Vec2 worldSize, Vec2 imagePivot = {0.5f, 0.5f});
    /// True when there is a sprite or an image to draw.
    bool HasSomethingToDraw() const { return sprite || !imagePath.empty(); }

    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    bool GetFlipX() const { return flipX; }
    void SetFlipX(bool value) { flipX = value; }
    bool GetFlipY() const { return flipY; }
    void SetFlipY(bool value) { flipY = value; }
    /// The colour of the sprite's shapes in `slot` (an airline's livery); white until set.
    void SetSlotColor(const std::string& slot, Color value);
    Color GetSlotColor(const std::string& slot) const;

    /// The drawing's own box (sprite units, or the image's rectangle) before the object's placement.
    Rect GetLocalBounds() const;
    Rect GetBounds() const override;
    void Draw(DrawList& list, DrawPlacement at) const override;

private:
    /// The object's placement with the flips.
    Affine2 Map() const;

    std::shared_ptr<const VectorSprite> sprite;
    std::string imagePath;
    Vec2 imageSize{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    std::vector<std::pair<std::string, Color>> slotColors;
};

} // namespace Engine
