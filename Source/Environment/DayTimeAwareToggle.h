#pragma once

#include "Engine/Core/EnumNames.h"
#include "Source/Environment/DayTimeAwareComponent.h"

#include <array>

namespace Source::Environment {

enum class AndOr { And = 0, Or = 1 };

constexpr auto EnumNamesOf(AndOr) {
    return std::to_array<Engine::EnumName<AndOr>>({{AndOr::And, "And"}, {AndOr::Or, "Or"}});
}

/// Switches its scene object on or off by the time of day and the flight's visibility: with Or, either condition
/// switches it on; with And, both must hold.
class DayTimeAwareToggle : public DayTimeAwareComponent {
public:
    Environment::TimeOfDay enableAt = Environment::TimeOfDay::Day;
    AndOr condition = AndOr::And;
    bool enableWhenLowVisibility = false;
    bool disableWhenLowVisibility = false;

    void SetupForDaytime(Environment::TimeOfDay timeOfDay) override;
};

} // namespace Source::Environment
