#pragma once

#include "Engine/Core/Vec2.h"
#include "Ovreline/Core/Actor.h"

namespace Source::Combat {

/// A pooled shot of the board cannon: the cannon places and activates it, then fires it; it deactivates itself to
/// go back to its pool.
class FlightProjectile : public Ovreline::Core::Actor {
public:
    float speed = 0; ///< world units per second

    float Speed() const { return speed; }
    /// `direction` is a unit vector (or zero); `rotation` in degrees.
    virtual void Fire(Engine::Vec2 direction, float rotation) = 0;
};

} // namespace Source::Combat
