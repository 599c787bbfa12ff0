#pragma once

#include "Source/Ui/MainMenu/RouteButtonDefaultState.h"

namespace Source::Ui::MainMenu {

/// A route whose locks are not met: what the player holds against what it asks (collection power on an
/// international route, pilot stars on a domestic one).
class RouteButtonLockedState : public RouteButtonDefaultState {
public:
    Engine::Ref<Engine::Image> collectionPowerIcon, starIcon;
    Engine::Ref<Engine::Label> collectedAmount, requiredAmount;

    void Enable() override;
    void UpdateDisplay() override;
    void OnButtonClick() override;
};

} // namespace Source::Ui::MainMenu
