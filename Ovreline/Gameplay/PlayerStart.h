#pragma once

#include "Ovreline/Core/Actor.h"

namespace Ovreline::Gameplay {

/// Marks where the player is placed; never ticks.
class PlayerStart : public Core::Actor {
public:
    PlayerStart() { ActorTick().SetTickGroup(Ticking::TickGroup::None); }
};

} // namespace Ovreline::Gameplay
