/*
 * Gives an icon its sprite and runs its launch: animator trigger, short wait, then the base
 * class's move. The wait and the move are separate routines with separate handles.
 */
#include "Source/Ui/Flyers/RewardFlyer.h"

#include "Engine/Render/VectorSpriteRegistry.h"
#include "Ovreline/Tools/RoutineJobs.h"

namespace Source::Ui::Flyers {

void RewardFlyer::SetIcon(Tools::RewardType rewardType) {
    if (rewardIcon && rewardTypes) {
        rewardIcon->SetSprite(Engine::VectorSpriteRegistry::Shared().Find(rewardTypes->GetSprite(rewardType)));
    }
}

void RewardFlyer::StartFly(Engine::Vec2 target) {
    launched = true;
    Ovreline::Tools::RoutineJobs::RestartJob(FlyRoutine(target), flyRoutine);
}

Engine::Routine RewardFlyer::FlyRoutine(Engine::Vec2 target) {
    if (animator) {
        animator->SetTrigger(StartTrigger);
    }
    co_await Engine::WaitForSeconds{afterAnimationDelay};
    MoveToTarget(target);
}

void RewardFlyer::OnDeactivated() {
    // The base stops only the move; a launch still in its wait is stopped below.
    Flyer::OnDeactivated();
    Ovreline::Tools::RoutineJobs::StopJob(flyRoutine);
    flyRoutine = {};
}

} // namespace Source::Ui::Flyers
