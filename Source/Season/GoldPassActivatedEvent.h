#pragma once

#include "Ovreline/Tools/Events/Event.h"

namespace Source::Season {

/// The season's gold pass was activated (bought or granted).
class GoldPassActivatedEvent : public Ovreline::Tools::Events::Event<GoldPassActivatedEvent> {};

} // namespace Source::Season
