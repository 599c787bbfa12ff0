#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Engine/Ui/GridLayoutGroup.h"

namespace Source::Ui::Widgets {

/// Widens a grid's horizontal spacing with the screen's aspect, every frame, so a rotation shows at once.
class DynamicGridLayout : public Engine::Component {
public:
    float spacingMultiplier = 0.01f;
    Engine::Ref<Engine::GridLayoutGroup> gridLayout;

    /// Horizontal spacing = width / height × width × the multiplier, in pixels; the vertical one stays.
    static float HorizontalSpacing(float screenWidth, float screenHeight, float multiplier);
    void Adjust();

protected:
    void OnCreated() override;
    void OnFrame() override;
};

} // namespace Source::Ui::Widgets
