#pragma once

#include "Source/Ui/MainMenu/RouteButtonDefaultState.h"
#include "Source/Ui/Stars/StarsFiller.h"

namespace Source::Ui::MainMenu {

/// A route that can be flown: its cash reward and the best stars earned.
class RouteButtonUnlockedState : public RouteButtonDefaultState {
public:
    Engine::Ref<Engine::Label> cashReward;
    Engine::Ref<Engine::Image> cashRewardImage;
    Engine::Ref<Stars::StarsFiller> starsFiller;

    void Enable() override;
    void UpdateDisplay() override;
    void OnButtonClick() override;
};

} // namespace Source::Ui::MainMenu
