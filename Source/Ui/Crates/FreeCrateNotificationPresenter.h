#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Crates/CrateSubsystem.h"
#include "Source/Crates/FreeCrateEvents.h"
#include "Source/Ui/MainMenu/MainMenuState.h"
#include "Source/Ui/MenuStateChangeEvent.h"
#include "Source/Ui/NotificationPresenter.h"

namespace Source::Ui::Crates {

/// The shop button's badge while a free crate can be taken.
class FreeCrateNotificationPresenter : public NotificationPresenter {
public:
    Engine::Ref<Source::Crates::CrateSubsystem> crateSubsystem;

    bool CanShow() const override { return crateSubsystem && crateSubsystem->IsAdAvailable(); }

    /// Takes the world's crate subsystem, updates, and follows screen switches and the free-crate stock.
    void LateBeginPlay() override;
    void OnActivated() override;

protected:
    void OnDestroyed() override;

private:
    void OnMenuStateChange(const MenuStateChangeEvent<MainMenu::MainMenuState>&) { UpdateNotification(); }
    void OnFreeCrateAvailable(const Source::Crates::FreeCrateAvailableEvent&) { UpdateNotification(); }
    void OnFreeCrateClaimed(const Source::Crates::FreeCrateClaimedEvent&) { UpdateNotification(); }

    bool subscribed = false;
};

} // namespace Source::Ui::Crates
