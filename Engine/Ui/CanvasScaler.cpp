/*
 * Turns a reference resolution and a width/height blend into the scale of a canvas. Each setter
 * keeps its value in range, then calls Apply, which asks the Canvas on the same object to place
 * itself again.
 */
#include "Engine/Ui/CanvasScaler.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CanvasScaler::SetReferenceResolution(Vec2 value) {
    // At least 1 per side, so the ratios in ScaleFactorFor never divide by zero.
    referenceResolution = {std::max(value.x, 1.0f), std::max(value.y, 1.0f)};
    Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float value) {
    matchWidthOrHeight = std::clamp(value, 0.0f, 1.0f);
    Apply();
}

void CanvasScaler::SetFollowOrientation(bool value) {
    followOrientation = value;
    Apply();
}

Vec2 CanvasScaler::ReferenceFor(Vec2 screen) const {
    bool screenTall = screen.y > screen.x;
    bool referenceTall = referenceResolution.y > referenceResolution.x;
    if (followOrientation && screenTall != referenceTall) {
        return {referenceResolution.y, referenceResolution.x};
    }
    return referenceResolution;
}

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
    Vec2 reference = ReferenceFor(screen);
    float byWidth = std::log2(std::max(screen.x, 1.0f) / reference.x);
    float byHeight = std::log2(std::max(screen.y, 1.0f) / reference.y);
    // With a 1920x1080 reference, a 3840x1080 screen gives logs 1 and 0; blended at 0.5, the scale
    // is 2^0.5, about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

void CanvasScaler::OnCreated() {
    Apply();
}

void CanvasScaler::Apply() {
    if (!HasSceneObject()) {
        return;
    }
    if (auto canvas = GetSceneObject().GetComponent<Canvas>()) {
        canvas->PlaceOnScreen();
    }
}

} // namespace Engine
