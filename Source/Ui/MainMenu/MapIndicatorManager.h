#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/DailyReward/DailyRewardEvents.h"
#include "Source/DailyReward/IDailyRewardSubsystem.h"
#include "Source/Data/MapManager.h"
#include "Source/Ui/MainMenu/MapIndicator.h"

#include <memory>

namespace Source::Ui::MainMenu {

/// Puts the gift marker on the city where the daily gift waits and takes it off once the gift is claimed.
/// Without a daily-gift subsystem the marker stays hidden.
class MapIndicatorManager : public Ovreline::Core::Components::ActorComponent {
public:
    MapIndicator dailyRewardIndicator;

    void LateBeginPlay() override;
    /// On an unclaimed gift city that has a marker on this map; otherwise nothing changes.
    void ShowDailyReward();
    void HideDailyReward();

    void CityGenerated(const DailyReward::DailyRewardCityGeneratedEvent& event);
    void DailyRewardClaimed(const DailyReward::DailyRewardClaimedEvent& event);

protected:
    void OnDestroyed() override;

private:
    std::shared_ptr<Data::MapManager> mapManager;
    Engine::Ref<DailyReward::IDailyRewardSubsystem> dailyRewardSubSystem;
    bool subscribed = false;
};

} // namespace Source::Ui::MainMenu
