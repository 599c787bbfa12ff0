#pragma once

#include "Ovreline/Tools/Events/Event.h"

namespace Source::Flight {

/// The running flight has ended (the player left the aircraft); its result follows.
class FlightEndedEvent : public Ovreline::Tools::Events::Event<FlightEndedEvent> {};

} // namespace Source::Flight
