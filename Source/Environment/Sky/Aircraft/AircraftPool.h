#pragma once

#include "Ovreline/Tools/ActorPool.h"
#include "Source/Environment/Sky/Aircraft/SkyAircraft.h"

namespace Source::Environment::Sky::Aircraft {

/// The background aircraft of one band of the sky.
class AircraftPool : public Ovreline::Tools::ActorPool<SkyAircraft> {};

} // namespace Source::Environment::Sky::Aircraft
