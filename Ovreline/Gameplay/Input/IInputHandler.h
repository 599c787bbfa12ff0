#pragma once

namespace Ovreline::Gameplay::Input {

class PlayerController;

/// What a player controller's pawn binds its inputs through. The controller calls Setup when it takes a pawn and
/// ClearInputs when it leaves one.
class IInputHandler {
public:
    virtual ~IInputHandler() = default;

    /// Starts serving `pc`'s pawn (the handler ticks in `pc`'s world from the next frame tick).
    virtual void Setup(PlayerController& pc) = 0;
    /// Drops every binding and stops ticking.
    virtual void ClearInputs() = 0;
};

} // namespace Ovreline::Gameplay::Input
