/*
 * Moves a trail's head from the object's position to the end point given in Setup, then returns
 * the effect to its pool.
 */
#include "Source/Combat/Effects/TrailShooterEffect.h"

#include "Engine/Core/Time.h"
#include "Engine/Scene/SceneObject.h"

#include <algorithm>

namespace Source::Combat::Effects {

void TrailShooterEffect::StartEffect() {
    // A reused trail starts afresh, with no streak back to where its last shot ended.
    if (trailRenderer) {
        trailRenderer->Clear();
    }
    if (audioSource) {
        audioSource->Play();
    }
    StopRoutine(routine);
    routine = StartRoutine(Run());
}

Engine::Routine TrailShooterEffect::Run() {
    Engine::SceneObject& object = GetSceneObject();
    const Engine::Vec2 start = object.GetPosition();
    const Engine::Vec2 end = trailEndPosition;
    // An unset renderer or a time of zero falls back to one second, which keeps the division below
    // valid.
    const float trailTime = trailRenderer && trailRenderer->time > 0 ? trailRenderer->time : 1.0f;
    float t = 0;
    while (t < duration) {
        // With a trail time of 0.5 s and a duration of 2, the head arrives after 0.5 s, and the
        // clamp holds it there until about 1 s.
        object.SetPosition(start + (end - start) * std::clamp(t, 0.0f, 1.0f));
        t += Engine::Time::Delta() / trailTime;
        co_await Engine::WaitForNextFrame{};
    }
    Finish();
}

} // namespace Source::Combat::Effects
