#pragma once

#include "Ovreline/Tools/Events/Event.h"

namespace Source::Crates {

/// Free crates were generated and the stock stored.
class FreeCrateAvailableEvent : public Ovreline::Tools::Events::Event<FreeCrateAvailableEvent> {};

/// A free crate was taken and the stock stored.
class FreeCrateClaimedEvent : public Ovreline::Tools::Events::Event<FreeCrateClaimedEvent> {};

} // namespace Source::Crates
