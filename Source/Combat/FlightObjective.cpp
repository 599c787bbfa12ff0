#include "Source/Combat/FlightObjective.h"

#include "Source/Combat/Events/FlightObjectiveCollectedEvent.h"
#include "Source/Combat/Events/ShooterEffectEvent.h"

namespace Source::Combat {

void FlightObjective::Collect(bool doubleReward) {
    if (isCollected) {
        return;
    }
    isCollected = true;
    Events::FlightObjectiveCollectedEvent(rewardCurrencyType, doubleReward ? rewardAmount * 2 : rewardAmount).Call();
    PlayEffects();
    Kill();
}

void FlightObjective::PlayEffects() {
    Events::ShooterEffectEvent(GetSceneObject().GetPosition(), effectType).Call();
}

} // namespace Source::Combat
