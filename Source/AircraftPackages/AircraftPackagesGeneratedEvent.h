#pragma once

#include "Ovreline/Tools/Events/Event.h"

namespace Source::AircraftPackages {

/// A new set of packages was drawn and stored.
class AircraftPackagesGeneratedEvent : public Ovreline::Tools::Events::Event<AircraftPackagesGeneratedEvent> {};

} // namespace Source::AircraftPackages
