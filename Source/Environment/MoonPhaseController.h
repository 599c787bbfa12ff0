#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/VectorSprite.h"
#include "Ovreline/Core/Components/ActorComponent.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Source::Environment {

/// Shows the moon's phase for the flight calendar's day number, once, at late begin-play.
class MoonPhaseController : public Ovreline::Core::Components::ActorComponent {
public:
    Engine::Ref<Engine::SpriteRenderer> moonSpriteRenderer;
    std::vector<std::shared_ptr<const Engine::VectorSprite>> moonPhaseSprites; ///< first phase first
    std::int32_t lunarMonthDuration = 28;                                      ///< days

    void LateBeginPlay() override;
    void SetMoonPhase();

    /// Every phase lasts at least a day: both positive, the month at least as long as the number of phases.
    static bool MonthFitsPhases(std::int32_t lunarMonthDuration, std::size_t phaseCount);
    /// The phase sprite for `day`: the month's day (counted from 0, also for day numbers below 0) over the days
    /// each phase lasts. None for the days past the last whole phase (the renderer keeps its sprite) and for a
    /// month that does not fit the phases.
    static std::optional<std::size_t> PhaseIndex(std::int32_t day, std::int32_t lunarMonthDuration,
                                                 std::size_t phaseCount);
};

} // namespace Source::Environment
