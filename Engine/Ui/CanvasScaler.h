#pragma once

#include "Engine/Core/Vec2.h"
#include "Engine/Scene/Component.h"
#include "Engine/Ui/UiLook.h"

namespace Engine {

/// Scales a root canvas so that a screen laid out at the reference resolution fits any screen. With
/// `followOrientation` the reference turns with the screen (1920x1080 on a landscape screen, 1080x1920 on a
/// portrait one). The scale blends the width and height ratios in log space: `matchWidthOrHeight` 0 follows
/// the width, 1 the height.
class CanvasScaler final : public Component {
public:
    Vec2 GetReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vec2 value);
    float GetMatchWidthOrHeight() const { return matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value);
    bool GetFollowOrientation() const { return followOrientation; }
    void SetFollowOrientation(bool value);

    /// The reference resolution used on a screen of `screen` pixels.
    Vec2 ReferenceFor(Vec2 screen) const;
    /// Screen pixels per reference unit on that screen.
    float ScaleFactorFor(Vec2 screen) const;

    void OnCreated() override;

private:
    void Apply();

    Vec2 referenceResolution = UiLook::ReferenceLandscape;
    float matchWidthOrHeight = 0.5f;
    bool followOrientation = true;
};

} // namespace Engine
