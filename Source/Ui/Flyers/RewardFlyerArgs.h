#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Scene/SceneObject.h"
#include "Source/Tools/RewardType.h"
#include "Source/Ui/ResourceUpdater.h"

namespace Source::Ui::Flyers {

/// One queued flight of a reward icon: where it lands, what it is spawned under, which icon, and the counter it
/// refreshes on arrival (may be none).
struct RewardFlyerArgs {
    Engine::Vec2 targetPosition;
    Engine::Ref<Engine::SceneObject> parentObject;
    Tools::RewardType rewardType = Tools::RewardType::None;
    Engine::Ref<ResourceUpdater> resourceUpdater;
};

} // namespace Source::Ui::Flyers
