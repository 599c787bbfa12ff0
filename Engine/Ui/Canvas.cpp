/*
 * Keeps root canvases fitted to the screen and answers questions about nesting by walking up the
 * parents. Placement is requested through PlaceOnScreen, which refreshes the rectangle; that
 * refresh leads back to PlaceRoot for a root, where pose, scale and rectangle are written
 * together. FollowScreen repeats this for roots whose recorded screen size is out of date, using
 * the shared list that OnCreated fills.
 */
#include "Engine/Ui/Canvas.h"

#include "Engine/Render/Screen.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/SubtreeChanges.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Engine/Ui/RectTransform.h"

#include <algorithm>
#include <cstdint>

namespace Engine {

bool Canvas::IsRootCanvas() const {
    const SceneObject* parent = GetSceneObject().GetParentPointer();
    return parent == nullptr || !parent->GetComponentInParent<Canvas>(true);
}

// The walk goes on to the top instead of stopping at the first canvas, so the last one found is
// the outermost.
Ref<Canvas> Canvas::GetRootCanvas() const {
    Ref<Canvas> root(const_cast<Canvas*>(this));
    for (const SceneObject* at = GetSceneObject().GetParentPointer(); at != nullptr; at = at->GetParentPointer()) {
        if (auto canvas = at->GetComponent<Canvas>()) {
            root = canvas;
        }
    }
    return root;
}

// Recurses upwards until a canvas overrides or has none above: a nested canvas of order 5 without
// override, under a root of order 2, gives 2.
int Canvas::GetEffectiveSortingOrder() const {
    if (overrideSorting) {
        return sortingOrder;
    }
    const SceneObject* parent = GetSceneObject().GetParentPointer();
    auto above = parent != nullptr ? parent->GetComponentInParent<Canvas>(true) : Ref<Canvas>();
    return above ? above->GetEffectiveSortingOrder() : sortingOrder;
}

float Canvas::GetScaleFactor() const {
    auto root = GetRootCanvas();
    return root.Get() == this ? scaleFactor : root->GetScaleFactor();
}

// Dereferenced unchecked: relies on the RectTransform that OnCreated ensures.
RectTransform& Canvas::GetRectTransform() const {
    auto rect = GetSceneObject().GetComponent<RectTransform>();
    return *rect;
}

void Canvas::PlaceOnScreen() {
    GetRectTransform().Refresh();
}

void Canvas::PlaceRoot() {
    SceneObject& object = GetSceneObject();
    Vec2 screen = Screen::Size();
    placedFor = screen;
    auto scaler = object.GetComponent<CanvasScaler>();
    scaleFactor = scaler && scaler->IsEnabled() ? scaler->ScaleFactorFor(screen) : 1;
    Vec2 parentScale = Vec2::One();
    if (const SceneObject* parent = object.GetParentPointer()) {
        parentScale = parent->GetLossyScale();
    }
    // Dividing by the parent's scale cancels it: factor 2 under a parent scaled 0.5 gives local
    // scale 4. A zero parent scale cannot be cancelled, so the local scale is then left alone.
    if (parentScale.x != 0 && parentScale.y != 0) {
        Vec2 local{scaleFactor / parentScale.x, scaleFactor / parentScale.y};
        if (object.GetLocalScale() != local) {
            object.SetLocalScale(local);
        }
    }
    if (object.GetPosition() != screen * 0.5f || object.GetRotation() != 0) {
        object.SetPose(screen * 0.5f, 0);
    }
    RectTransform& rect = GetRectTransform();
    // Compared before the fields are overwritten below, so the change is announced only when
    // something differs. A 1920x1080 screen at factor 2 gives a size of 960x540.
    if (rect.sizeDelta != screen / scaleFactor || rect.anchorMin != Vec2{0.5f, 0.5f} ||
        rect.anchorMax != Vec2{0.5f, 0.5f} || rect.pivot != Vec2{0.5f, 0.5f}) {
        rect.PlacementChanged();
    }
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {};
    rect.sizeDelta = screen / scaleFactor;
    rect.appliedLocal = object.GetLocalPosition();
    rect.applied = true;
}

std::vector<Ref<Canvas>>& Canvas::All() {
    static std::vector<Ref<Canvas>> canvases;
    std::erase_if(canvases, [](const Ref<Canvas>& canvas) { return !canvas.IsReachable(); });
    return canvases;
}

void Canvas::FollowScreen() {
    // Which canvases are roots changes only with the hierarchies, and a root once placed stays placed for its
    // screen: while neither the screen nor any hierarchy changed since a pass that placed every root, the pass
    // would find nothing to do, and asking each nested canvas about its ancestors every frame is what a menu of
    // many canvases spends its frame on.
    static Vec2 settledFor;
    static std::uint64_t settledAt = 0;
    const Vec2 screen = Screen::Size();
    // Read before placing, so a hierarchy change made during the pass has a later revision and the
    // next call looks again.
    const std::uint64_t revision = SubtreeRevision();
    if (revision == settledAt && screen == settledFor) {
        return;
    }
    bool settled = true;
    for (const Ref<Canvas>& canvas : All()) {
        // The cheap size comparison comes first and spares up-to-date canvases the ancestor walk.
        if (canvas && canvas->placedFor != screen && canvas->IsRootCanvas()) {
            canvas->PlaceOnScreen();
            settled = settled && canvas->placedFor == screen;
        }
    }
    // A pass that left a root unplaced is not recorded as settled, so it can be retried.
    settledAt = settled ? revision : 0;
    settledFor = screen;
}

void Canvas::OnCreated() {
    SceneObject& object = GetSceneObject();
    // The rectangle must exist before PlaceOnScreen uses it.
    if (!object.HasComponent<RectTransform>()) {
        object.AddComponent<RectTransform>();
    }
    All().emplace_back(this);
    RectTransform::ComponentsChanged(object);
    PlaceOnScreen();
}

void Canvas::OnParentChanged() {
    PlaceOnScreen();
}

} // namespace Engine
