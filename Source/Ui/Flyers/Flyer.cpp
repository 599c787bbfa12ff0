/*
 * Moves an object from where it stands to a target, one step per frame, then publishes its finish
 * and destroys it. Arrival and deactivation both end in Finish, whose flag lets only the first
 * through.
 */
#include "Source/Ui/Flyers/Flyer.h"

#include "Engine/Core/Object.h"
#include "Ovreline/Tools/Interpolator.h"
#include "Ovreline/Tools/RoutineJobs.h"
#include "Source/Ui/Flyers/FlyerFinishedEvent.h"

#include <algorithm>

namespace Source::Ui::Flyers {

void Flyer::MoveToTarget(Engine::Vec2 target) {
    startPosition = GetSceneObject().GetPosition();
    Ovreline::Tools::RoutineJobs::RestartJob(MoveRoutine(target), moveRoutine);
}

Engine::Routine Flyer::MoveRoutine(Engine::Vec2 target) {
    Ovreline::Tools::Interpolator interpolator(duration);
    interpolator.StartFade01(true);
    while (true) {
        if (interpolator.IsDone()) {
            Finish();
            co_return;
        }
        // The clamp keeps a curve that overshoots on the path. From x 100 to x 300, a curve value
        // of 0.25 gives x 150.
        const float a = std::clamp(animationCurve.Evaluate(interpolator.Sample()), 0.0f, 1.0f);
        GetSceneObject().SetPosition(
            {startPosition.x + (target.x - startPosition.x) * a, startPosition.y + (target.y - startPosition.y) * a});
        co_await Engine::WaitForNextFrame{};
    }
}

void Flyer::StopMove() {
    Ovreline::Tools::RoutineJobs::StopJob(moveRoutine);
    moveRoutine = {};
}

void Flyer::Finish() {
    // The destruction of a flight takes its icons with it, whose deactivation would finish them a second time.
    if (finished) {
        return;
    }
    // Set before the event and the destruction, so a call that either leads back here returns
    // above.
    finished = true;
    FlyerFinishedEvent(Engine::Ref<Flyer>(*this)).Call();
    Engine::Destroy(GetSceneObject());
}

void Flyer::OnDeactivated() {
    Actor::OnDeactivated();
    StopMove();
    Finish();
}

void Flyer::OnDestroyed() {
    StopMove();
    Actor::OnDestroyed();
}

} // namespace Source::Ui::Flyers
