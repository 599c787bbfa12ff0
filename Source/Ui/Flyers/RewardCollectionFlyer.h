#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Tools/RewardType.h"
#include "Source/Ui/Flyers/Flyer.h"
#include "Source/Ui/Flyers/RewardFlyer.h"
#include "Source/Ui/ResourceUpdater.h"

#include <vector>

namespace Source::Ui::Flyers {

/// One flight: launches its icons one after another, then, once the last has had time to land, refreshes the
/// counter and finishes (taking the icons still on their way with it). It does not move itself. Cut short by
/// deactivation, it finishes without the refresh.
class RewardCollectionFlyer : public Flyer {
public:
    float inBetweenDelay = 0.1f;
    float moveDuration = 0.8f;

    /// Keeps the counter (may be empty) and gives every active icon below it the reward's sprite.
    void Setup(Tools::RewardType rewardType, Engine::Ref<ResourceUpdater> resourceUpdater);
    void StartFly(Engine::Vec2 target) override;
    void OnDeactivated() override;

    const std::vector<Engine::Ref<RewardFlyer>>& RewardFlyers() const { return rewardFlyers; }

private:
    Engine::Routine FlyRoutine(Engine::Vec2 target);

    std::vector<Engine::Ref<RewardFlyer>> rewardFlyers;
    Engine::RoutineHandle collectionRoutine;
    Engine::Ref<ResourceUpdater> resUpdater;
};

} // namespace Source::Ui::Flyers
