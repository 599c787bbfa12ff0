/*
 * Turns the calendar's day number into an index into the phase sprites and hands that sprite to
 * the renderer. SetMoonPhase checks the authored data first and leaves the arithmetic to the
 * static PhaseIndex, which reads no scene state.
 */
#include "Source/Environment/MoonPhaseController.h"

#include "Engine/Core/Log.h"
#include "Source/Environment/Calendar.h"

#include <fmt/format.h>

namespace Source::Environment {

void MoonPhaseController::LateBeginPlay() {
    ActorComponent::LateBeginPlay();
    SetMoonPhase();
}

bool MoonPhaseController::MonthFitsPhases(std::int32_t lunarMonthDuration, std::size_t phaseCount) {
    // The sign test comes before the cast, which would turn a negative month into a huge unsigned
    // number. A month that passes also gives PhaseIndex at least one day per phase, so it never
    // divides by zero.
    return lunarMonthDuration > 0 && phaseCount > 0 && static_cast<std::size_t>(lunarMonthDuration) >= phaseCount;
}

std::optional<std::size_t> MoonPhaseController::PhaseIndex(std::int32_t day, std::int32_t lunarMonthDuration,
                                                           std::size_t phaseCount) {
    if (!MonthFitsPhases(lunarMonthDuration, phaseCount)) {
        return std::nullopt;
    }
    // The day number comes from the save: a negative one must still land inside the month.
    std::int32_t dayOfMonth = day % lunarMonthDuration;
    // The remainder keeps the sign of the day: day -1 in a 28-day month gives -1 and becomes 27.
    if (dayOfMonth < 0) {
        dayOfMonth += lunarMonthDuration;
    }
    // The division drops the remainder: 28 days over 8 sprites gives 3 days a phase, so days 24 to
    // 27 yield 8 or 9 and get no phase.
    const auto daysPerPhase = static_cast<std::size_t>(lunarMonthDuration) / phaseCount;
    const std::size_t phase = static_cast<std::size_t>(dayOfMonth) / daysPerPhase;
    if (phase >= phaseCount) {
        return std::nullopt;
    }
    return phase;
}

void MoonPhaseController::SetMoonPhase() {
    if (!MonthFitsPhases(lunarMonthDuration, moonPhaseSprites.size())) {
        Engine::Log::Warning(fmt::format("MoonPhaseController on {} needs phase sprites and a lunar month of at least "
                                         "as many days ({} days, {} sprites); the moon keeps its sprite",
                                         GetSceneObject().GetName(), lunarMonthDuration, moonPhaseSprites.size()));
        return;
    }
    if (!moonSpriteRenderer) {
        Engine::Log::Warning("MoonPhaseController on " + GetSceneObject().GetName() + " has no moon sprite renderer");
        return;
    }
    const auto phase = PhaseIndex(Calendar::Shared().Day(), lunarMonthDuration, moonPhaseSprites.size());
    if (phase) {
        moonSpriteRenderer->SetSprite(moonPhaseSprites[*phase]);
    }
}

} // namespace Source::Environment
