/*
 * Tells whether a yearly occasion is running by building its start in the year of `now` and
 * comparing.
 */
#include "Source/System/OccasionConfig.h"

#include "Engine/Core/EngineError.h"
#include "Engine/Core/TimeSpan.h"

#include <stdexcept>

namespace Source::System {

bool OccasionConfig::IsActive() const {
    return IsActiveAt(Engine::DateTime::Now());
}

bool OccasionConfig::IsActiveAt(Engine::DateTime now) const {
    try {
        const Engine::DateTime start(now.Year(), startMonth, startDay, now.Kind());
        const Engine::DateTime end = start + Engine::TimeSpan::FromDays(daysToRun);
        // A start of 1 December with 10 days is active after midnight on the 1st and over at
        // midnight on the 11th.
        return start < now && now < end;
    } catch (const Engine::EngineError&) {
        return false;
    }
}

} // namespace Source::System
