/*
 * Maps a point near a planned approach to the beats around it by its time along the path.
 */
#include "Source/Aircrafts/Landing/ApproachData.h"

#include <algorithm>
#include <cmath>

namespace Source::Aircrafts::Landing {

namespace {

float BeatPlace(const ApproachData& approach, ::Engine::Vec2 point) {
    // With 5 beats the span is 4, so a path time of 0.6 gives place 2.4, floored to beat 2 and
    // ceiled to beat 3.
    const float span = static_cast<float>(std::max(approach.BeatCount() - 1, 0));
    return std::clamp(approach.GetApproachTime(point), 0.0f, 1.0f) * span;
}

} // namespace

int ApproachData::GetFlooredBeatIndex(::Engine::Vec2 point) const {
    return static_cast<int>(std::floor(BeatPlace(*this, point)));
}

int ApproachData::GetCeiledBeatIndex(::Engine::Vec2 point) const {
    return static_cast<int>(std::ceil(BeatPlace(*this, point)));
}

const ApproachBeat& ApproachData::GetBeat(int index) const {
    static const ApproachBeat none;
    if (beats.empty()) {
        return none;
    }
    return beats[static_cast<std::size_t>(std::clamp(index, 0, BeatCount() - 1))];
}

} // namespace Source::Aircrafts::Landing
