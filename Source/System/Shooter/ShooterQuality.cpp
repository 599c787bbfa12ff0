/*
 * Turns events about collected objectives into a percentage of a required count. Reset subscribes
 * to the event and asks the mode's callback for the required count; from then on the event handler
 * raises the collected count and recomputes the score at once. Evaluate recomputes it from the
 * same two counts, so a count changed through a setter shows at the next Evaluate.
 */
#include "Source/System/Shooter/ShooterQuality.h"

#include <algorithm>

namespace Source::System::Shooter {

using Combat::Events::FlightObjectiveCollectedEvent;

ShooterQuality::~ShooterQuality() {
    OnDestroy();
}

float ShooterQuality::Score(std::int32_t collected, std::int32_t required) {
    if (required <= 0) {
        // 0 / 0 would be NaN, which clamps to NaN: no star and "nan %" on the briefing.
        return collected > 0 ? 100.0f : 0.0f;
    }
    // 3 collected of 4 required gives 75; 5 of 4 gives 125, which the clamp holds at 100.
    const float share = static_cast<float>(collected) / static_cast<float>(required) * 100.0f;
    return std::clamp(share, 0.0f, 100.0f);
}

void ShooterQuality::Reset(const Flight::RunningFlight& flight) {
    (void)flight;
    FlightObjectiveCollectedEvent::Unregister(*this, &ShooterQuality::OnObjectiveCollected);
    FlightObjectiveCollectedEvent::Register(*this, &ShooterQuality::OnObjectiveCollected);
    requiredObjectives = requiredSource ? requiredSource() : 0;
    quality = Score(collectedObjectives, requiredObjectives);
}

void ShooterQuality::OnDestroy() {
    FlightObjectiveCollectedEvent::Unregister(*this, &ShooterQuality::OnObjectiveCollected);
}

void ShooterQuality::Evaluate(float elapsedSeconds) {
    (void)elapsedSeconds;
    quality = Score(collectedObjectives, requiredObjectives);
}

void ShooterQuality::OnObjectiveCollected(const FlightObjectiveCollectedEvent& event) {
    (void)event;
    ++collectedObjectives;
    quality = Score(collectedObjectives, requiredObjectives);
}

} // namespace Source::System::Shooter
