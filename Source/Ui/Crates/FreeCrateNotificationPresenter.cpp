/*
 * Keeps a badge in step with whether the crate subsystem has an ad crate available. LateBeginPlay
 * fetches the subsystem and registers for three events, and each of them leads to
 * UpdateNotification, as does activation. OnDestroyed takes the registrations back.
 */
#include "Source/Ui/Crates/FreeCrateNotificationPresenter.h"

#include "Ovreline/Core/World.h"

namespace Source::Ui::Crates {

void FreeCrateNotificationPresenter::LateBeginPlay() {
    NotificationPresenter::LateBeginPlay();
    // Without a world crateSubsystem stays empty, and CanShow then answers false.
    if (auto world = GetWorld()) {
        crateSubsystem = world->GetSubsystem<Source::Crates::CrateSubsystem>();
    }
    UpdateNotification();
    // The flag keeps a repeated call from registering the handlers twice.
    if (!subscribed) {
        MenuStateChangeEvent<MainMenu::MainMenuState>::Register(*this,
                                                                &FreeCrateNotificationPresenter::OnMenuStateChange);
        Source::Crates::FreeCrateAvailableEvent::Register(*this, &FreeCrateNotificationPresenter::OnFreeCrateAvailable);
        Source::Crates::FreeCrateClaimedEvent::Register(*this, &FreeCrateNotificationPresenter::OnFreeCrateClaimed);
        subscribed = true;
    }
}

void FreeCrateNotificationPresenter::OnActivated() {
    NotificationPresenter::OnActivated();
    UpdateNotification();
}

void FreeCrateNotificationPresenter::OnDestroyed() {
    // Unregisters just what LateBeginPlay registered; an object destroyed before that has nothing
    // to take back.
    if (subscribed) {
        MenuStateChangeEvent<MainMenu::MainMenuState>::Unregister(*this,
                                                                  &FreeCrateNotificationPresenter::OnMenuStateChange);
        Source::Crates::FreeCrateAvailableEvent::Unregister(*this,
                                                            &FreeCrateNotificationPresenter::OnFreeCrateAvailable);
        Source::Crates::FreeCrateClaimedEvent::Unregister(*this, &FreeCrateNotificationPresenter::OnFreeCrateClaimed);
        subscribed = false;
    }
    NotificationPresenter::OnDestroyed();
}

} // namespace Source::Ui::Crates
