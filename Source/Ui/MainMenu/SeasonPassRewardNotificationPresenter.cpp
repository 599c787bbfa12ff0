/*
 * Decides whether a badge should show from the season pass having rewards left to claim. After the
 * base class has begun play, the state is updated once at once, then again on each main-menu
 * screen switch and each season reset, until the presenter is destroyed.
 */
#include "Source/Ui/MainMenu/SeasonPassRewardNotificationPresenter.h"

#include "Ovreline/Core/World.h"
#include "Source/Season/ISeasonPassSubsystem.h"
#include "Source/System/IUiGame.h"

namespace Source::Ui::MainMenu {

// World, game mode and season pass are tested in turn; if one is missing the answer is false.
bool SeasonPassRewardNotificationPresenter::CanShow() const {
    const auto world = GetWorld();
    const auto gameMode = world ? System::UiGameRef(world->GetGameMode()) : System::UiGameRef();
    return gameMode && gameMode->SeasonPass() && gameMode->SeasonPass()->AreUnclaimedRewardsAvailable();
}

void SeasonPassRewardNotificationPresenter::LateBeginPlay() {
    NotificationPresenter::LateBeginPlay();
    UpdateNotification();
    // The flag pairs registration with OnDestroyed, so a repeated call does not register the
    // handlers twice.
    if (!subscribed) {
        MenuStateChangeEvent<MainMenuState>::Register(*this, &SeasonPassRewardNotificationPresenter::OnMenuStateChange);
        Season::SeasonResetEvent::Register(*this, &SeasonPassRewardNotificationPresenter::OnSeasonReset);
        subscribed = true;
    }
}

void SeasonPassRewardNotificationPresenter::OnDestroyed() {
    if (subscribed) {
        MenuStateChangeEvent<MainMenuState>::Unregister(*this,
                                                        &SeasonPassRewardNotificationPresenter::OnMenuStateChange);
        Season::SeasonResetEvent::Unregister(*this, &SeasonPassRewardNotificationPresenter::OnSeasonReset);
        subscribed = false;
    }
    NotificationPresenter::OnDestroyed();
}

} // namespace Source::Ui::MainMenu
