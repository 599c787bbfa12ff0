#include "Content/Scenes/ScriptedFlight.h"

#include "Engine/Core/CurvePath.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/Scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Content::Scenes {

using Engine::Vec2;

namespace {

// Fine enough that the nose turns smoothly at backdrop zoom.
constexpr float MaxAngleErrorDegrees = 0.3f;

} // namespace

const Engine::VertexPath& ScriptedFlight::Path() const {
    if (!path && waypoints.size() >= 2) {
        Engine::CurvePath curve(waypoints);
        path = curve.Sample(MaxAngleErrorDegrees);
        // Every waypoint is a vertex of the sampled path; its time there is its time along the flight.
        const auto& vertices = path->Vertices();
        const auto& times = path->Times();
        std::size_t from = 0;
        for (Vec2 waypoint : curve.Anchors()) {
            while (from < vertices.size() && vertices[from] != waypoint) {
                ++from;
            }
            anchorTimes.push_back(from < vertices.size() ? times[from] : 1);
        }
    }
    static const Engine::VertexPath none;
    return path ? *path : none;
}

float ScriptedFlight::LoopSeconds() const {
    return speedMetresPerSecond > 0 ? Path().Length() / speedMetresPerSecond : 0;
}

float ScriptedFlight::SecondsAt(std::size_t index) const {
    const float loop = LoopSeconds();
    if (!(loop > 0) || anchorTimes.empty()) {
        return 0;
    }
    return anchorTimes[std::min(index, anchorTimes.size() - 1)] * loop;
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
    const Vec2 direction = Path().PointAtDistance(distance + Reach) - Path().PointAtDistance(distance - Reach);
    GetSceneObject().SetPose(Path().PointAtDistance(distance),
                             std::atan2(direction.y, direction.x) * 180 / std::numbers::pi_v<float>);
    return true;
}

void ScriptedFlight::ClearTrails() {
    for (const auto& trail : GetSceneObject().GetComponentsInChildren<Engine::TrailRenderer>(true)) {
        trail->Clear();
    }
}

} // namespace Content::Scenes
