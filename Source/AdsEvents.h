#pragma once

#include "Ovreline/Tools/Events/Event.h"

namespace Source {

/// The instant-cash ad was watched: the map screen grants its cash.
class InstantCashRewardOnAdEvent : public Ovreline::Tools::Events::Event<InstantCashRewardOnAdEvent> {};

} // namespace Source
