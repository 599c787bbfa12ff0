/*
 * Runs one flight as a timed sequence: Setup collects the icons, StartFly launches them with a
 * delay between, and the end refreshes the counter. Setup must come first, as the routine walks
 * the list it fills.
 */
#include "Source/Ui/Flyers/RewardCollectionFlyer.h"

#include "Ovreline/Tools/RoutineJobs.h"

namespace Source::Ui::Flyers {

void RewardCollectionFlyer::Setup(Tools::RewardType rewardType, Engine::Ref<ResourceUpdater> resourceUpdater) {
    resUpdater = std::move(resourceUpdater);
    rewardFlyers = GetSceneObject().GetComponentsInChildren<RewardFlyer>(false);
    for (const auto& flyer : rewardFlyers) {
        flyer->SetIcon(rewardType);
    }
}

void RewardCollectionFlyer::StartFly(Engine::Vec2 target) {
    Ovreline::Tools::RoutineJobs::RestartJob(FlyRoutine(target), collectionRoutine);
}

Engine::Routine RewardCollectionFlyer::FlyRoutine(Engine::Vec2 target) {
    for (std::size_t i = 0; i < rewardFlyers.size(); ++i) {
        if (rewardFlyers[i]) {
            rewardFlyers[i]->StartFly(target);
        }
        if (i + 1 < rewardFlyers.size()) {
            co_await Engine::WaitForSeconds{inBetweenDelay};
        }
    }
    // Counts from the last launch. By default an icon needs 0.15 + 0.6 = 0.75 s, within these 0.8
    // s; three icons refresh the counter about 1 s after the start.
    co_await Engine::WaitForSeconds{moveDuration};
    if (resUpdater) {
        resUpdater->UpdateResource(true);
    }
    Finish();
}

void RewardCollectionFlyer::OnDeactivated() {
    Flyer::OnDeactivated();
    Ovreline::Tools::RoutineJobs::StopJob(collectionRoutine);
    collectionRoutine = {};
}

} // namespace Source::Ui::Flyers
