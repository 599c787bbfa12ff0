#pragma once

#include "Engine/Core/AnimationCurve.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Loop/Routine.h"
#include "Ovreline/Core/Actor.h"

namespace Source::Ui::Flyers {

/// An icon that flies from where it stands to a target along its curve, on game time, and then finishes:
/// it says so once and its object goes. Deactivating it finishes it at once.
class Flyer : public Ovreline::Core::Actor {
public:
    /// Seconds of game time for one move.
    float duration = 0.6f;
    /// Move progress 0..1 to the fraction of the path.
    Engine::AnimationCurve animationCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    void Fly(Engine::Vec2 target) { StartFly(target); }
    virtual void StartFly(Engine::Vec2 target) { MoveToTarget(target); }
    void MoveToTarget(Engine::Vec2 target);
    /// Publishes FlyerFinishedEvent, then destroys the object; only the first call does anything.
    void Finish();
    bool IsFinished() const { return finished; }

    void OnDeactivated() override;

protected:
    void OnDestroyed() override;
    void StopMove();

private:
    Engine::Routine MoveRoutine(Engine::Vec2 target);

    Engine::RoutineHandle moveRoutine;
    Engine::Vec2 startPosition;
    bool finished = false;
};

} // namespace Source::Ui::Flyers
