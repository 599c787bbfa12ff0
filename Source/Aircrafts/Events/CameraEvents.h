#pragma once

#include "Ovreline/Tools/Events/Event.h"

namespace Source::Aircrafts::Events {

/// The player zoomed the flight's follow camera in or out.
class ZoomedEvent : public Ovreline::Tools::Events::Event<ZoomedEvent> {};

} // namespace Source::Aircrafts::Events
