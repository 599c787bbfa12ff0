#include "Content/Scenes/ScriptedFlight.h"

#include "Engine/Core/Time.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/Scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Content::Scenes {

namespace {

using Engine::Vec2;

constexpr int SamplesPerSpan = 24;

// The uniform Catmull-Rom curve from p1 (t = 0) to p2 (t = 1); it passes through every waypoint.
Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    float t2 = t * t;
    float t3 = t2 * t;
    return 0.5f * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (3 * p1 - p0 - 3 * p2 + p3) * t3);
}

} // namespace

const std::vector<float>& ScriptedFlight::Distances() const {
    if (distances.empty() && waypoints.size() >= 2) {
        const int count = static_cast<int>(waypoints.size());
        auto at = [&](int i) { return waypoints[static_cast<std::size_t>(std::clamp(i, 0, count - 1))]; };
        points.push_back(waypoints.front());
        distances.push_back(0);
        for (int span = 0; span + 1 < count; ++span) {
            for (int step = 1; step <= SamplesPerSpan; ++step) {
                Vec2 point = CatmullRom(at(span - 1), at(span), at(span + 1), at(span + 2),
                                        static_cast<float>(step) / SamplesPerSpan);
                distances.push_back(distances.back() + Vec2::Distance(points.back(), point));
                points.push_back(point);
            }
        }
    }
    return distances;
}

float ScriptedFlight::LoopSeconds() const {
    const auto& along = Distances();
    return along.empty() || !(speedMetresPerSecond > 0) ? 0 : along.back() / speedMetresPerSecond;
}

float ScriptedFlight::SecondsAt(std::size_t index) const {
    const auto& along = Distances();
    if (along.empty() || !(speedMetresPerSecond > 0)) {
        return 0;
    }
    return along[std::min(index * SamplesPerSpan, along.size() - 1)] / speedMetresPerSecond;
}

void ScriptedFlight::FlyTo(float seconds) {
    if (Place(seconds)) {
        ClearTrails();
    }
}

void ScriptedFlight::OnStarted() {
    FlyTo(startSeconds);
}

void ScriptedFlight::OnFrame() {
    const float next = flownSeconds + Engine::Time::Delta();
    if (Place(next) && next >= LoopSeconds()) {
        ClearTrails(); // back at the start
    }
}

bool ScriptedFlight::Place(float seconds) {
    const float loop = LoopSeconds();
    if (!(loop > 0) || !std::isfinite(seconds)) {
        return false;
    }
    flownSeconds = std::fmod(seconds, loop);
    if (flownSeconds < 0) {
        flownSeconds += loop;
    }
    const float distance = flownSeconds * speedMetresPerSecond;
    // The nose follows the curve's tangent, taken across a short stretch so it turns smoothly between samples.
    constexpr float Reach = 0.5f;
    const Vec2 direction = PointAt(distance + Reach) - PointAt(distance - Reach);
    GetSceneObject().SetPose(PointAt(distance), std::atan2(direction.y, direction.x) * 180 / std::numbers::pi_v<float>);
    return true;
}

Vec2 ScriptedFlight::PointAt(float distance) const {
    // The sample segment [i - 1, i] holding the distance; the first sample lies at 0, so i >= 1.
    const auto after = std::upper_bound(distances.begin(), distances.end(), distance) - distances.begin();
    const auto i = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(after, 1, std::ssize(points) - 1));
    const float length = distances[i] - distances[i - 1];
    const float t = length > 0 ? std::clamp((distance - distances[i - 1]) / length, 0.0f, 1.0f) : 0;
    return Vec2::Lerp(points[i - 1], points[i], t);
}

void ScriptedFlight::ClearTrails() {
    for (const auto& trail : GetSceneObject().GetComponentsInChildren<Engine::TrailRenderer>(true)) {
        trail->Clear();
    }
}

} // namespace Content::Scenes
