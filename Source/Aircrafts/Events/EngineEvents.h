#pragma once

#include "Ovreline/Tools/Events/Event.h"

namespace Source::Aircrafts::Events {

/// The engine was switched on.
class EngineOnEvent : public Ovreline::Tools::Events::Event<EngineOnEvent> {};
/// The engine was switched off.
class EngineOffEvent : public Ovreline::Tools::Events::Event<EngineOffEvent> {};

} // namespace Source::Aircrafts::Events
