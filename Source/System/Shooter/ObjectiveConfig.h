#pragma once

#include "Ovreline/Core/ActorTemplate.h"
#include "Source/Combat/FlightObjective.h"

#include <cstdint>

namespace Source::System::Shooter {

/// One kind of objective the spawner places, with its weight in the random pick.
struct ObjectiveConfig {
    Ovreline::Core::ActorTemplate<Combat::FlightObjective> objective;
    std::int32_t weight = 1;
};

} // namespace Source::System::Shooter
