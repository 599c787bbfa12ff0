#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Loop/RoutineHost.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/ScrollView.h"

namespace Source::Ui::Widgets {

/// Scrolls a scroll view smoothly so that one of its children comes to the top part of the view, the content
/// held between its top and its end.
class RectScroller : public Engine::Component {
public:
    Engine::Ref<Engine::ScrollView> scrollRect;
    /// The visible area, in whose local space positions are taken.
    Engine::Ref<Engine::RectTransform> scrollbar;
    Engine::Ref<Engine::RectTransform> scrollContent;
    float scrollDuration = 0.5f;
    float spaceGapOnTop = 0;
    bool snapToTopOnEnable = false;
    /// Share of the view's height left above the target.
    float positionRate = 0;

    /// A scroll asked while another runs replaces it, from where the content is.
    void ScrollTo(const Engine::Ref<Engine::SceneObject>& targetObject);
    void SnapToTop();
    /// Where a scroll to `targetObject` ends.
    Engine::Vec2 TargetPosition(const Engine::SceneObject& targetObject) const;

protected:
    void OnActivated() override;
    void OnDestroyed() override;

private:
    Engine::Ref<Engine::RectTransform> scrollRectTransform;
    Engine::RoutineHandle scrollRoutine;
};

} // namespace Source::Ui::Widgets
