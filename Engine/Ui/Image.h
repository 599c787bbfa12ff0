#pragma once

#include "Engine/Render/VectorSprite.h"
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/UiPainter.h"
#include "Engine/Ui/UiRevision.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine {

enum class FillMethod { None, Horizontal, Vertical, Radial };
/// Where a fill starts: horizontal fills from the left unless Right, vertical from the bottom unless Top, radial
/// from that side of the centre.
enum class FillOrigin { Bottom, Right, Top, Left };

/// A vector sprite stretched over the rectangle, or without one a rectangle of its colour (rounded by
/// `cornerRadius`: a panel). The colour tints the sprite. It may show only part of itself (a fill: bars,
/// gauge bands, timers), cast a soft shadow and stand on a darker bottom edge that a pressed button sinks into.
class Image final : public Graphic {
public:
    const std::shared_ptr<const VectorSprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<const VectorSprite> value) { UiRevision::Assign(*this, sprite, value); }
    /// Keeps the sprite's proportions, centred in the rectangle.
    bool GetPreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { UiRevision::Assign(*this, preserveAspect, value); }
    float GetCornerRadius() const { return cornerRadius; }
    void SetCornerRadius(float value) { UiRevision::Assign(*this, cornerRadius, value); }

    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value) { UiRevision::Assign(*this, fillMethod, value); }
    /// 0..1, clamped.
    float GetFillAmount() const { return fillAmount; }
    void SetFillAmount(float value);
    FillOrigin GetFillOrigin() const { return fillOrigin; }
    void SetFillOrigin(FillOrigin value) { UiRevision::Assign(*this, fillOrigin, value); }
    /// Radial fills turn clockwise unless this is false.
    bool GetFillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool value) { UiRevision::Assign(*this, fillClockwise, value); }

    const std::optional<ShadowStyle>& GetShadow() const { return shadow; }
    void SetShadow(std::optional<ShadowStyle> value) {
        shadow = value;
        UiRevision::Bump(*this);
    }
    /// A darker edge `depth` units tall under the bottom (0: none).
    void SetBottomEdge(float depth, Color edgeColor);
    float GetBottomEdgeDepth() const { return edgeDepth; }

    /// The part a fill shows, in local units (the whole rectangle and more when not filled).
    std::vector<Vec2> FillRegion() const;

    void Draw(UiPainter& painter) const override;

private:
    std::shared_ptr<const VectorSprite> sprite;
    bool preserveAspect = false;
    float cornerRadius = 0;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    FillOrigin fillOrigin = FillOrigin::Bottom;
    bool fillClockwise = true;
    std::optional<ShadowStyle> shadow;
    float edgeDepth = 0;
    Color edgeColor = Color::Black();
};

} // namespace Engine
