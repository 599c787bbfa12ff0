#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Actor.h"
#include "Ovreline/Core/ActorTemplate.h"
#include "Source/Ui/Flyers/FlyerFinishedEvent.h"
#include "Source/Ui/Flyers/RewardCollectionFlyer.h"
#include "Source/Ui/Flyers/RewardFlyerArgs.h"

#include <deque>

namespace Source::Ui::Flyers {

/// The world's queue of reward flights, played strictly one after another in the order they were added. An
/// entry whose screen is hidden by its turn is dropped, counter and all.
class FlyerManager : public Ovreline::Core::Actor {
public:
    Ovreline::Core::ActorTemplate<RewardCollectionFlyer> rewardCollectionFlyerTemplate;

    void AddFlyer(RewardFlyerArgs args);
    /// While no flight plays: the oldest entry whose parent is shown flies, those before it are dropped.
    void TryStartFlyer();
    void FlyReward(const RewardFlyerArgs& args);
    void FlyerFinished(const FlyerFinishedEvent& event);

    /// Listens for finished flights from the start, so none can be missed.
    void BeginPlay() override;

    const std::deque<RewardFlyerArgs>& WaitingFlyers() const { return waitingFlyerArgs; }
    const Engine::Ref<RewardCollectionFlyer>& CurrentFlyer() const { return currentFlyer; }

protected:
    void OnDestroyed() override;

private:
    std::deque<RewardFlyerArgs> waitingFlyerArgs;
    Engine::Ref<RewardCollectionFlyer> currentFlyer;
    bool subscribed = false;
};

} // namespace Source::Ui::Flyers
