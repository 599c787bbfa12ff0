#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Button.h"

namespace Source::System {

/// The airport screen as a flight mode reaches it: the screen spawned from the mode's template answers.
class IAirportScreen {
public:
    virtual ~IAirportScreen() = default;
    /// The standby view's exit button; empty when the template has none.
    virtual Engine::Ref<Engine::Button> ExitButton() const = 0;
    /// For a flight that starts in the air: no departure panel and no way out through the standby view.
    virtual void HideDeparturePanel() = 0;
    virtual void HideExitButton() = 0;
    /// For a flight that decides itself when the player may leave (the tutorial).
    virtual void ShowExitButton() = 0;
    virtual void DisableExitButton() = 0;
    virtual void EnableExitButton() = 0;
    virtual void DisableDeparturePanelButtons() = 0;
};

} // namespace Source::System
