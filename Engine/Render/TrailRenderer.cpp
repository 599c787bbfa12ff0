/*
 * Lays time-stamped points behind a moving object in the late frame and turns them into a ribbon
 * when drawn. New points join the back of the deque and expired ones leave from the front, so it
 * runs from oldest to newest, and Draw walks it backwards from the object.
 */
#include "Engine/Render/TrailRenderer.h"

#include "Engine/Core/Time.h"
#include "Engine/Scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void TrailRenderer::OnActivated() {
    // A trail that was switched off does not draw a streak to where the object is now.
    points.clear();
}

void TrailRenderer::OnLateFrame() {
    double now = Time::GameTime();
    // Points are appended as time passes, so the loop can stop at the first one still young
    // enough.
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
    // A positive `time` is needed below, where ages are divided by it.
    if (points.empty() || time <= 0) {
        return;
    }
    // The laid points are already world positions, so the object's own map must not be applied to
    // them again.
    at.transform = Affine2::Identity();
    double now = Time::GameTime();
    static const int controlAlpha = Material::PropertyToId("_ControlAlpha");
    static const int smokeScrollSpeed = Material::PropertyToId("_SmokeScrollSpeed");
    const Material& material = *GetSharedMaterial();
    Color tint = material.GetColor();
    tint.a *= std::clamp(material.GetFloat(controlAlpha, 1), 0.0f, 1.0f);
    if (tint.a <= 0) {
        return;
    }
    // Puffs: the width swells and narrows along the ribbon, the swells drifting back at the scroll speed.
    const bool puffs = material.HasFloat(smokeScrollSpeed);
    const float scroll = material.GetFloat(smokeScrollSpeed, 0);
    // The 0.01 floor keeps the division by this length valid when both widths are zero.
    const float puffLength = std::max(std::max(startWidth, endWidth), 0.01f) * 1.5f;
    float along = 0;
    Vec2 last;
    TrailShape trail;
    auto add = [&](Vec2 position, double born) {
        // With `time` 5, a point born 2 seconds ago has age 0.4, and widths 1 to 0 give it 0.6.
        float age = std::clamp(static_cast<float>((now - born) / time), 0.0f, 1.0f);
        if (!trail.points.empty()) {
            along += Vec2::Distance(last, position);
        }
        last = position;
        float width = startWidth + (endWidth - startWidth) * age;
        if (puffs) {
            const double phase = (static_cast<double>(along) - now * static_cast<double>(scroll)) / puffLength;
            // The factor runs from 0.6 to 1, so a puff is never wider than the plain ribbon.
            width *= 0.8f + 0.2f * static_cast<float>(std::sin(phase * 6.283185307179586));
        }
        trail.points.push_back({position, width, Color::Lerp(startColor, endColor, age) * tint});
    };
    // From the object back to the oldest point.
    Vec2 head = GetSceneObject().GetPosition();
    // The object has usually moved on since the last point was laid; this joins the ribbon to it,
    // unless the two coincide.
    if (Vec2::Distance(head, points.back().position) > 1e-5f) {
        add(head, now);
    }
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        add(it->position, it->born);
    }
    list.Add(at, std::move(trail));
}

} // namespace Engine
