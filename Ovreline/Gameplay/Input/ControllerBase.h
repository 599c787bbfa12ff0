#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Actor.h"

namespace Ovreline::Gameplay {
class Pawn;
}

namespace Ovreline::Gameplay::Input {

/// An actor that controls one pawn at a time.
class ControllerBase : public Core::Actor {
public:
    Engine::Ref<Pawn> ControlledPawn() const { return controlledPawn; }

    /// Leaves the pawn controlled before, then takes `pawn`.
    virtual void ControlPawn(const Engine::Ref<Pawn>& pawn) = 0;
    /// The pawn is kept as ControlledPawn until the next ControlPawn.
    virtual void LeaveControlledPawn() = 0;

protected:
    Engine::Ref<Pawn> controlledPawn;
};

} // namespace Ovreline::Gameplay::Input
