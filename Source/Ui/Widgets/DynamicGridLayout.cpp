/*
 * Recomputes a grid's horizontal spacing from the current screen size on creation and on every
 * frame, keeping the vertical spacing.
 */
#include "Source/Ui/Widgets/DynamicGridLayout.h"

#include "Engine/Render/Screen.h"
#include "Engine/Scene/SceneObject.h"

namespace Source::Ui::Widgets {

float DynamicGridLayout::HorizontalSpacing(float screenWidth, float screenHeight, float multiplier) {
    // At 1000 by 2000 with a multiplier of 0.01 this is 0.5 × 1000 × 0.01 = 5; rotated, it is 2 ×
    // 2000 × 0.01 = 40.
    return screenWidth / screenHeight * screenWidth * multiplier;
}

void DynamicGridLayout::Adjust() {
    if (!gridLayout) {
        return;
    }
    const Engine::Vec2 spacing = gridLayout->GetSpacing();
    gridLayout->SetSpacing(
        {HorizontalSpacing(Engine::Screen::Width(), Engine::Screen::Height(), spacingMultiplier), spacing.y});
}

void DynamicGridLayout::OnCreated() {
    gridLayout = GetSceneObject().GetComponent<Engine::GridLayoutGroup>();
    Adjust();
}

void DynamicGridLayout::OnFrame() {
    Adjust();
}

} // namespace Source::Ui::Widgets
