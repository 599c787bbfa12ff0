#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Source/Purchasing/IReward.h"
#include "Source/Tools/RewardType.h"
#include "Source/Ui/Flyers/FlyerManager.h"
#include "Source/Ui/ResourceUpdater.h"

#include <memory>
#include <vector>

namespace Source::Ui::Flyers {

/// One flight per cash or token reward, in order, under `parent` to the counter `counterOf(type)` gives; other
/// rewards fly nowhere.
template <class CounterOf>
void FlyCurrencyRewards(FlyerManager& flyers, const std::vector<std::shared_ptr<Purchasing::IReward>>& rewards,
                        Engine::SceneObject& parent, CounterOf counterOf) {
    for (const auto& reward : rewards) {
        if (!reward) {
            continue;
        }
        const Tools::RewardType type = reward->RewardType();
        if (type != Tools::RewardType::Cash && type != Tools::RewardType::Tokens) {
            continue;
        }
        const Engine::Ref<ResourceUpdater> counter = counterOf(type);
        flyers.AddFlyer({counter ? counter->GetSceneObject().GetPosition() : Engine::Vec2{},
                         Engine::Ref<Engine::SceneObject>(parent), type, counter});
    }
}

} // namespace Source::Ui::Flyers
