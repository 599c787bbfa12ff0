/*
 * Keeps one flag that CanShow reports and redraws the badge whenever an event may affect it. The
 * flag starts from the freshness of the task timer, rises when tasks are refreshed and falls when
 * the task panel is shown; a menu state change redraws without touching it. Event subscriptions
 * last from LateBeginPlay to OnDestroyed.
 */
#include "Source/Ui/MainMenu/DailyTaskNotificationPresenter.h"

#include "Ovreline/Core/World.h"
#include "Source/Ui/MainMenu/DailyTaskPanel.h"

namespace Source::Ui::MainMenu {

void DailyTaskNotificationPresenter::LateBeginPlay() {
    NotificationPresenter::LateBeginPlay();
    const auto world = GetWorld();
    const auto tasks =
        world ? world->GetSubsystem<Tasks::DailyTaskSubSystem>() : Engine::Ref<Tasks::DailyTaskSubSystem>();
    // The flag must be set before the redraw that reads it. Without the task subsystem the badge
    // starts off.
    shouldShow = tasks && tasks->IsTimerFresh();
    UpdateNotification();
    if (!subscribed) {
        Tasks::DailyTaskRefreshEvent::Register(*this, &DailyTaskNotificationPresenter::DailyTaskRefreshed);
        ModalShownEvent::Register(*this, &DailyTaskNotificationPresenter::ModalShown);
        MenuStateChangeEvent<MainMenuState>::Register(*this, &DailyTaskNotificationPresenter::MenuStateChanged);
        subscribed = true;
    }
}

void DailyTaskNotificationPresenter::OnDestroyed() {
    // An object destroyed before its late start has registered nothing, so there is nothing to
    // undo.
    if (subscribed) {
        Tasks::DailyTaskRefreshEvent::Unregister(*this, &DailyTaskNotificationPresenter::DailyTaskRefreshed);
        ModalShownEvent::Unregister(*this, &DailyTaskNotificationPresenter::ModalShown);
        MenuStateChangeEvent<MainMenuState>::Unregister(*this, &DailyTaskNotificationPresenter::MenuStateChanged);
        subscribed = false;
    }
    NotificationPresenter::OnDestroyed();
}

void DailyTaskNotificationPresenter::DailyTaskRefreshed(const Tasks::DailyTaskRefreshEvent&) {
    shouldShow = true;
    UpdateNotification();
}

void DailyTaskNotificationPresenter::ModalShown(const ModalShownEvent& event) {
    // Other modals fail the cast and leave the badge as it was.
    if (event.ShownModal().Cast<DailyTaskPanel>()) {
        shouldShow = false;
        UpdateNotification();
    }
}

} // namespace Source::Ui::MainMenu
