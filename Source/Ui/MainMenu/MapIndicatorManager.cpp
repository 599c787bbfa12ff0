/*
 * Moves one gift marker over the map by listening to the daily-reward events. LateBeginPlay
 * fetches the map manager and the reward subsystem, subscribes, and then draws the present state
 * once. From then on a generated city shows the marker and a claim hides it.
 */
#include "Source/Ui/MainMenu/MapIndicatorManager.h"

#include "Ovreline/Core/World.h"
#include "Source/System/IUiGame.h"

namespace Source::Ui::MainMenu {

void MapIndicatorManager::LateBeginPlay() {
    ActorComponent::LateBeginPlay();
    if (auto world = GetWorld()) {
        if (System::UiGameRef game(world->GetGameMode()); game) {
            mapManager = game->MapManager();
        }
        dailyRewardSubSystem = world->GetSubsystem<DailyReward::IDailyRewardSubsystem>();
    }
    DailyReward::DailyRewardCityGeneratedEvent::Register(*this, &MapIndicatorManager::CityGenerated);
    DailyReward::DailyRewardClaimedEvent::Register(*this, &MapIndicatorManager::DailyRewardClaimed);
    subscribed = true;
    // ShowDailyReward leaves the marker untouched when there is nothing to show, so it is hidden
    // first. The direct call then covers a city generated before the subscription, whose event
    // this component never received.
    HideDailyReward();
    ShowDailyReward();
}

void MapIndicatorManager::OnDestroyed() {
    ActorComponent::OnDestroyed();
    // The flag keeps a component destroyed before LateBeginPlay from unregistering handlers it
    // never registered.
    if (subscribed) {
        DailyReward::DailyRewardCityGeneratedEvent::Unregister(*this, &MapIndicatorManager::CityGenerated);
        DailyReward::DailyRewardClaimedEvent::Unregister(*this, &MapIndicatorManager::DailyRewardClaimed);
        subscribed = false;
    }
}

void MapIndicatorManager::ShowDailyReward() {
    if (!dailyRewardSubSystem || !mapManager) {
        return;
    }
    const auto city = dailyRewardSubSystem->RewardingCity();
    if (!city || dailyRewardSubSystem->Claimed()) {
        return;
    }
    if (auto target = mapManager->GetCityObject(city)) {
        dailyRewardIndicator.EnableIndicator(true);
        dailyRewardIndicator.PositionTo(*target);
    }
}

void MapIndicatorManager::HideDailyReward() {
    dailyRewardIndicator.EnableIndicator(false);
}

void MapIndicatorManager::CityGenerated(const DailyReward::DailyRewardCityGeneratedEvent& event) {
    (void)event;
    ShowDailyReward();
}

void MapIndicatorManager::DailyRewardClaimed(const DailyReward::DailyRewardClaimedEvent& event) {
    (void)event;
    HideDailyReward();
}

} // namespace Source::Ui::MainMenu
