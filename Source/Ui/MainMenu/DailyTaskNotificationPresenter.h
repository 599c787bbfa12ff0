#pragma once

#include "Source/Tasks/DailyTaskSubSystem.h"
#include "Source/Ui/MainMenu/MainMenuState.h"
#include "Source/Ui/MenuStateChangeEvent.h"
#include "Source/Ui/ModalEvents.h"
#include "Source/Ui/NotificationPresenter.h"

namespace Source::Ui::MainMenu {

/// The task button's badge: on after every new set of tasks (and at a menu start just after midnight), off once the
/// task board has been opened.
class DailyTaskNotificationPresenter : public NotificationPresenter {
public:
    bool CanShow() const override { return shouldShow; }

    void LateBeginPlay() override;

protected:
    void OnDestroyed() override;

private:
    void DailyTaskRefreshed(const Tasks::DailyTaskRefreshEvent&);
    void ModalShown(const ModalShownEvent& event);
    void MenuStateChanged(const MenuStateChangeEvent<MainMenuState>&) { UpdateNotification(); }

    bool shouldShow = false;
    bool subscribed = false;
};

} // namespace Source::Ui::MainMenu
