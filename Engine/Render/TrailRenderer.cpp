#include "Engine/Render/TrailRenderer.h"

#include "Engine/Core/Time.h"
#include "Engine/Scene/SceneObject.h"

#include <algorithm>

namespace Engine {

void TrailRenderer::OnActivated() {
    // A trail that was switched off does not draw a streak to where the object is now.
    points.clear();
}

void TrailRenderer::OnLateFrame() {
    double now = Time::GameTime();
    while (!points.empty() && now - points.front().born >= time) {
        points.pop_front();
    }
    Vec2 at = GetSceneObject().GetPosition();
    if (emitting && (points.empty() || Vec2::Distance(points.back().position, at) >= minVertexDistance)) {
        points.push_back({at, now});
    }
}

Rect TrailRenderer::GetBounds() const {
    return BoundsAroundObject(
        points, [](const Point& p) { return p.position; }, std::max(startWidth, endWidth) * 0.5f);
}

void TrailRenderer::Draw(DrawList& list, DrawPlacement at) const {
    if (points.empty() || time <= 0) {
        return;
    }
    at.transform = Affine2::Identity();
    double now = Time::GameTime();
    Color tint = GetSharedMaterial()->GetColor();
    TrailShape trail;
    auto add = [&](Vec2 position, double born) {
        float age = std::clamp(static_cast<float>((now - born) / time), 0.0f, 1.0f);
        trail.points.push_back(
            {position, startWidth + (endWidth - startWidth) * age, Color::Lerp(startColor, endColor, age) * tint});
    };
    // From the object back to the oldest point.
    Vec2 head = GetSceneObject().GetPosition();
    if (Vec2::Distance(head, points.back().position) > 1e-5f) {
        add(head, now);
    }
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        add(it->position, it->born);
    }
    list.Add(at, std::move(trail));
}

} // namespace Engine
