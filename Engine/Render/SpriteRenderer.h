#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/VectorSprite.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

struct SpriteShape;

/// Simple draws the sprite once; Tiled repeats it side by side over a size (sea, far hills, a skyline).
enum class SpriteDrawMode { Simple, Tiled };

/// Draws a vector sprite, or a PNG image stretched over a size in world units, at its object.
/// Colour and the material's colour tint it; shapes with a slot take that slot's colour. Material
/// properties it reads: "_MainAlpha" (0..1, 1 unset) fades it, "_Horizon_Offset" moves its gradients
/// along their axis by that share, and a shape whose opacity follows a property ("_DamageAmount")
/// shows as much as its value.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() { KeepBounds(); }

    /// The material property that shifts a tiled sprite's repeats: x and y in fractions of one repeat.
    static constexpr const char* OffsetProperty = "_Offset";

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
    void SetFlipX(bool value) {
        flipX = value;
        BoundsChanged();
    }
    bool GetFlipY() const { return flipY; }
    void SetFlipY(bool value) {
        flipY = value;
        BoundsChanged();
    }
    /// The colour of the sprite's shapes in `slot` (an airline's livery); white until set.
    void SetSlotColor(const std::string& slot, Color value);
    Color GetSlotColor(const std::string& slot) const;

    SpriteDrawMode GetDrawMode() const { return drawMode; }
    /// Tiled: repeats of the sprite's box fill `size` (sprite units) from the box's lower-left corner, shifted
    /// against x and y by the fractions the material's "_Offset" gives (wrapping), so a growing offset scrolls
    /// the drawing left and down. A size of 0 along an axis keeps the one drawing there, unshifted, whatever
    /// sprite is shown. Repeats are not clipped: the outer ones overhang by less than one repeat. Images are
    /// always drawn simply.
    void SetDrawMode(SpriteDrawMode mode) {
        drawMode = mode;
        BoundsChanged();
    }
    Vec2 GetTiledSize() const { return tiledSize; }
    void SetTiledSize(Vec2 size) {
        tiledSize = size;
        BoundsChanged();
    }

    /// The drawing's own box (sprite units, or the image's rectangle) before the object's placement.
    Rect GetLocalBounds() const;
    Rect GetBounds() const override;
    void Draw(DrawList& list, DrawPlacement at) const override;

private:
    /// The object's placement with the flips.
    Affine2 Map() const;

    Vec2 TiledExtent() const;
    void DrawTiled(DrawList& list, DrawPlacement at, const SpriteShape& shape) const;

    std::shared_ptr<const VectorSprite> sprite;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 tiledSize{1, 1};
    std::string imagePath;
    Vec2 imageSize{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    std::vector<std::pair<std::string, Color>> slotColors;
};

} // namespace Engine
