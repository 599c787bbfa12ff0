#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Scene/Component.h"
#include "Engine/Ui/UiRevision.h"

namespace Engine {

class RectTransform;
class UiPainter;

/// Something the UI draws in its object's rectangle: an image or a label. The UI system draws the graphics of
/// every active canvas each frame, in hierarchy order (later siblings on top), and a graphic that is a raycast
/// target catches the pointer over its rectangle. Adding one gives its object a RectTransform if it has none.
class Graphic : public Component {
public:
    Color GetColor() const { return color; }
    void SetColor(Color value) { UiRevision::Assign(*this, color, value); }
    bool IsRaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { UiRevision::Assign(*this, raycastTarget, value); }
    RectTransform& GetRectTransform() const;

    /// Adds this frame's drawing through `painter`, which is set up for this graphic.
    virtual void Draw(UiPainter& painter) const = 0;
    /// Whether a screen point is over it (its rectangle).
    virtual bool Raycast(Vec2 screenPoint) const;

    void OnCreated() override;

protected:
    Color color = Color::White();
    bool raycastTarget = true;

private:
    mutable Ref<RectTransform> rect;
};

} // namespace Engine
