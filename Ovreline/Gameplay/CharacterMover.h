#pragma once

#include "Engine/Core/Vec3.h"
#include "Engine/Scene/Component.h"

namespace Ovreline::Gameplay {

/// What a walking movement component moves: a 3-D character body on the same scene object that slides by a
/// vector and knows whether it stands on ground. The engine's 2-D physics has none; a game supplies one.
class CharacterMover : public Engine::Component {
public:
    /// Moves by `motion`, world units, stopped by what it meets.
    virtual void Move(Engine::Vec3 motion) = 0;
    virtual bool IsGrounded() const = 0;
};

} // namespace Ovreline::Gameplay
