#pragma once

#include "Engine/Core/EnumNames.h"

#include <array>

namespace Source::Environment {

/// The flight calendar's part of the day. Any matches both (conditions use it).
enum class TimeOfDay { Day = 0, Night = 1, Any = 2 };

constexpr auto EnumNamesOf(TimeOfDay) {
    return std::to_array<Engine::EnumName<TimeOfDay>>(
        {{TimeOfDay::Day, "Day"}, {TimeOfDay::Night, "Night"}, {TimeOfDay::Any, "Any"}});
}

} // namespace Source::Environment
