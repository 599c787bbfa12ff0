#pragma once

#include "Engine/Core/Vec2.h"
#include "Engine/Core/VertexPath.h"

#include <vector>

namespace Source::Aircrafts::Landing {

/// One planned point of an automatic approach: where the aircraft passes, how fast, at what attitude.
struct ApproachBeat {
    ::Engine::Vec2 position;
    float targetSpeed = 0;
    /// Degrees about the screen's z axis: the scene turns about z only.
    float orientation = 0;
};

/// A planned approach: its beats from the aircraft's start to the touch-down point and the smooth curve through
/// them, sampled as a vertex path whose time runs from 0 at the first beat to 1 at the last.
struct ApproachData {
    std::vector<ApproachBeat> beats;
    ::Engine::VertexPath approachPath;

    float GetApproachTime(::Engine::Vec2 point) const { return approachPath.ClosestTime(point); }
    /// The path point nearest to `point`, the path's end when it lies beyond it.
    ::Engine::Vec2 GetApproachAt(::Engine::Vec2 point) const { return approachPath.PointAt(GetApproachTime(point)); }
    /// The beat at or before `point`'s place on the path; 0 without beats.
    int GetFlooredBeatIndex(::Engine::Vec2 point) const;
    /// The beat at or after `point`'s place on the path; 0 without beats.
    int GetCeiledBeatIndex(::Engine::Vec2 point) const;
    /// The beat at `index` clamped to the beats; a still beat at the origin without any.
    const ApproachBeat& GetBeat(int index) const;
    int BeatCount() const { return static_cast<int>(beats.size()); }
};

} // namespace Source::Aircrafts::Landing
