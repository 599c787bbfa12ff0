/*
 * Sets a badge's visibility from its subclass's condition; without a badge, nothing happens.
 */
#include "Source/Ui/NotificationPresenter.h"

namespace Source::Ui {

void NotificationPresenter::UpdateNotification() {
    if (notificationObject) {
        notificationObject->SetActive(CanShow());
    }
}

} // namespace Source::Ui
