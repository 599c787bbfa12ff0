#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/Actor.h"
#include "Source/Tools/CurrencyType.h"
#include "Source/Ui/ResourceUpdater.h"

namespace Source::Ui::Flyers {

/// One reward's flight: icons of `rewardType` from the reward to `targetPosition` (world), under `parent`; the
/// counter shows the new total when they land.
struct RewardFlyerArgs {
    Engine::Vec2 targetPosition;
    Engine::Ref<Engine::SceneObject> parent;
    Tools::CurrencyType rewardType = Tools::CurrencyType::Cash;
    Engine::Ref<ResourceUpdater> counter;
};

/// The actor of the flying reward icons, spawned by the game mode at every scene start. Until the icons are
/// drawn, a flyer lands at once: its counter shows the new total when it is queued.
class FlyerManager : public Ovreline::Core::Actor {
public:
    void AddFlyer(const RewardFlyerArgs& args) {
        if (args.counter) {
            args.counter->UpdateResource(true);
        }
    }
};

} // namespace Source::Ui::Flyers
