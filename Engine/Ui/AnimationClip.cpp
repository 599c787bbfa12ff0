/*
 * Builds clips from curves and timed events, and supplies ready-made setters that write a curve's
 * value to a property. The clip only stores this data; whoever plays it evaluates the curves and
 * calls the setters. Each ready-made setter holds its own Ref and tests it on every call, so a
 * clip may outlive the objects it moves.
 */
#include "Engine/Ui/AnimationClip.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// NaN, infinite and negative lengths all become 0, which keeps the bounds of the clamp in AddEvent
// valid.
AnimationClip::AnimationClip(float seconds, bool loop)
    : length(std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f), looping(loop) {}

AnimationClip& AnimationClip::AddTrack(AnimationCurve curve, Setter apply) {
    tracks.push_back({std::move(curve), std::move(apply)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float seconds, std::string name) {
    // With a length of 2, an event asked for at 5 lands at 2. The stable sort then keeps events of
    // equal time in the order added.
    events.push_back({std::clamp(seconds, 0.0f, length), std::move(name)});
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.seconds < b.seconds; });
    return *this;
}

AnimationClip::Setter AnimationClip::LocalScale(Ref<SceneObject> object) {
    return [object](float value) {
        if (object) {
            object->SetLocalScale({value, value});
        }
    };
}

AnimationClip::Setter AnimationClip::LocalRotation(Ref<SceneObject> object) {
    return [object](float value) {
        if (object) {
            object->SetLocalRotation(value);
        }
    };
}

AnimationClip::Setter AnimationClip::AnchoredX(Ref<RectTransform> rect) {
    return [rect](float value) {
        if (rect) {
            // The other coordinate is read back, so separate X and Y tracks can drive one
            // rectangle.
            rect->SetAnchoredPosition({value, rect->GetAnchoredPosition().y});
        }
    };
}

AnimationClip::Setter AnimationClip::AnchoredY(Ref<RectTransform> rect) {
    return [rect](float value) {
        if (rect) {
            rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, value});
        }
    };
}

AnimationClip::Setter AnimationClip::Alpha(Ref<CanvasGroup> group) {
    return [group](float value) {
        if (group) {
            group->SetAlpha(value);
        }
    };
}

AnimationClip::Setter AnimationClip::ColorAlpha(Ref<Graphic> graphic) {
    return [graphic](float value) {
        if (graphic) {
            graphic->SetColor(graphic->GetColor().WithAlpha(std::clamp(value, 0.0f, 1.0f)));
        }
    };
}

AnimationClip::Setter AnimationClip::Active(Ref<SceneObject> object) {
    return [object](float value) {
        // SetActive is called only on a change; exactly 0.5 counts as inactive.
        if (object && object->IsActiveSelf() != (value > 0.5f)) {
            object->SetActive(value > 0.5f);
        }
    };
}

} // namespace Engine
