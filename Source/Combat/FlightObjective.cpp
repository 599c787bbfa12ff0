#include "Source/Combat/FlightObjective.h"

#include "Engine/Render/Renderer.h"
#include "Ovreline/Tools/RoutineJobs.h"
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
    // Hidden now and destroyed a frame later: the engine hides a destroyed object's components at once, and a
    // missile told of the same touch in this step must still find what it hit.
    for (const auto& renderer : GetSceneObject().GetComponentsInChildren<Engine::Renderer>(true)) {
        renderer->SetEnabled(false);
    }
    Ovreline::Tools::RoutineJobs::StartJob(KillNextFrame(Engine::Ref<FlightObjective>(*this)));
}

Engine::Routine FlightObjective::KillNextFrame(Engine::Ref<FlightObjective> objective) {
    co_await Engine::WaitForNextFrame{};
    if (objective) {
        objective->Kill();
    }
}

void FlightObjective::PlayEffects() {
    Events::ShooterEffectEvent(GetSceneObject().GetPosition(), effectType).Call();
}

} // namespace Source::Combat
