/*
 * Eases a scroll view's content to a chosen child over several frames. A request refreshes the
 * cached view transform, then restarts one routine, which works out its goal once and steps the
 * content towards it each frame. All scrolls share one handle, which is stopped on destruction.
 */
#include "Source/Ui/Widgets/RectScroller.h"

#include "Engine/Core/Time.h"
#include "Ovreline/Tools/RoutineJobs.h"

#include <algorithm>

namespace Source::Ui::Widgets {

namespace {

Engine::Routine Scroll(Engine::Ref<RectScroller> scroller, Engine::Ref<Engine::SceneObject> target) {
    if (!scroller || !target || !scroller->scrollContent) {
        co_return;
    }
    const Engine::Vec2 goal = scroller->TargetPosition(*target);
    float elapsed = 0;
    while (scroller && scroller->scrollContent) {
        Engine::RectTransform& content = *scroller->scrollContent;
        const Engine::Vec2 current = content.GetAnchoredPosition();
        if ((goal - current).SqrMagnitude() < 1e-10f) {
            co_return;
        }
        // Holds on the first pass when the duration is 0, so the division below never meets a zero
        // divisor.
        if (elapsed >= scroller->scrollDuration) {
            content.SetAnchoredPosition(goal);
            co_return;
        }
        const float t = std::clamp(elapsed / scroller->scrollDuration, 0.0f, 1.0f);
        const float s = t * t * (3 - 2 * t);
        // The share applies to what remains, not to the whole way: at t = 0.5, s is 0.5 and half
        // the remaining distance goes in that one frame.
        content.SetAnchoredPosition(current + (goal - current) * s);
        elapsed += Engine::Time::Delta();
        co_await Engine::WaitForNextFrame{};
    }
}

} // namespace

Engine::Vec2 RectScroller::TargetPosition(const Engine::SceneObject& targetObject) const {
    const Engine::SceneObject& space = scrollbar->GetSceneObject();
    const Engine::Vec2 content = space.InverseTransformPoint(scrollContent->GetSceneObject().GetPosition());
    const Engine::Vec2 target = space.InverseTransformPoint(targetObject.GetPosition());
    const float viewHeight = scrollRectTransform ? scrollRectTransform->GetSize().y : 0;
    // Content 1000 high in a 400 area gives 600, so a y of 900 becomes 600; content of 300 gives
    // -100, and taking the max last turns that into 0.
    const float furthest = scrollContent->GetSize().y - scrollbar->GetSize().y;
    float y = content.y - target.y - (viewHeight * positionRate + spaceGapOnTop);
    // Neither past the content's end nor above its top.
    y = std::max(0.0f, std::min(y, furthest));
    return {content.x - target.x, y};
}

void RectScroller::ScrollTo(const Engine::Ref<Engine::SceneObject>& targetObject) {
    scrollRectTransform = scrollRect ? Engine::RectTransform::Of(scrollRect->GetSceneObject()) : nullptr;
    if (!scrollbar || !scrollContent) {
        return;
    }
    Ovreline::Tools::RoutineJobs::RestartJob(Scroll(Engine::Ref<RectScroller>(*this), targetObject), scrollRoutine);
}

void RectScroller::SnapToTop() {
    if (snapToTopOnEnable && scrollRect) {
        scrollRect->SetVerticalNormalizedPosition(1);
    }
}

void RectScroller::OnActivated() {
    SnapToTop();
}

void RectScroller::OnDestroyed() {
    Ovreline::Tools::RoutineJobs::StopJob(scrollRoutine);
}

} // namespace Source::Ui::Widgets
