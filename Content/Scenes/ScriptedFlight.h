#pragma once

#include "Engine/Core/Vec2.h"
#include "Engine/Core/VertexPath.h"
#include "Engine/Scene/Component.h"

#include <optional>
#include <vector>

namespace Content::Scenes {

/// Flies its object along a smooth curve through `waypoints` at a steady speed, the nose along the curve, and
/// starts over at the first waypoint after the last one (the object's trails cleared, so no streak crosses the
/// screen). A backdrop's animation, not a flight: no physics, scaled time.
class ScriptedFlight : public Engine::Component {
public:
    /// World metres; set before the flight is first used. Fewer than two: the object stays where it is.
    std::vector<Engine::Vec2> waypoints;
    float speedMetresPerSecond = 30;
    /// Where along the path the flight begins, in seconds of flying from the first waypoint.
    float startSeconds = 0;

    /// Seconds from the first waypoint to the last.
    float LoopSeconds() const;
    /// Seconds from the first waypoint to waypoint `index` (clamped to the last).
    float SecondsAt(std::size_t index) const;
    /// Puts the object `seconds` along the path (wrapped into one loop), its trails cleared.
    void FlyTo(float seconds);

    void OnStarted() override;
    void OnFrame() override;

private:
    const Engine::VertexPath& Path() const;
    /// False when there is no path to fly.
    bool Place(float seconds);
    void ClearTrails();

    // The curve through the waypoints and the path time of each waypoint; made on first use.
    mutable std::optional<Engine::VertexPath> path;
    mutable std::vector<float> anchorTimes;
    float flownSeconds = 0;
};

} // namespace Content::Scenes
