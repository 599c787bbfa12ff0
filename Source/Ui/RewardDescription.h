#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Engine/Ui/Animator.h"
#include "Engine/Ui/Label.h"

#include <string_view>

namespace Source::Ui {

/// The season pass's small bubble that tells what a reward is.
class RewardDescription : public Engine::Component {
public:
    static constexpr const char* ShowTrigger = "Show";

    Engine::Ref<Engine::Label> descText;
    Engine::Ref<Engine::Animator> animator;

    void SetDescriptionText(std::string_view text);
    void ShowAnimation();
};

} // namespace Source::Ui
