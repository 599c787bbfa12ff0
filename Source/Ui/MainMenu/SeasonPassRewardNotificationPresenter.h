#pragma once

#include "Source/Season/SeasonEvents.h"
#include "Source/Ui/MainMenu/MainMenuState.h"
#include "Source/Ui/MenuStateChangeEvent.h"
#include "Source/Ui/NotificationPresenter.h"

namespace Source::Ui::MainMenu {

/// The season button's badge while rewards of the season wait to be claimed.
class SeasonPassRewardNotificationPresenter : public NotificationPresenter {
public:
    bool CanShow() const override;

    /// Updates, and follows screen switches and season resets.
    void LateBeginPlay() override;

protected:
    void OnDestroyed() override;

private:
    void OnMenuStateChange(const MenuStateChangeEvent<MainMenuState>&) { UpdateNotification(); }
    void OnSeasonReset(const Season::SeasonResetEvent&) { UpdateNotification(); }

    bool subscribed = false;
};

} // namespace Source::Ui::MainMenu
