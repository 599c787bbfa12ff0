#pragma once

#include "Source/Ui/MainMenu/RouteButtonDefaultState.h"
#include "Source/Ui/Stars/StarsFiller.h"

namespace Source::Ui::MainMenu {

/// A route flown with every star.
class RouteButtonCompletedState : public RouteButtonDefaultState {
public:
    Engine::Ref<Stars::StarsFiller> acquiredStarsFiller;

    void Enable() override;
    void UpdateDisplay() override;
    void OnButtonClick() override;
};

} // namespace Source::Ui::MainMenu
