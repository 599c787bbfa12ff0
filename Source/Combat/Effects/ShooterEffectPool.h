#pragma once

#include "Ovreline/Tools/ActorPool.h"
#include "Source/Combat/Effects/ShooterEffect.h"

namespace Source::Combat::Effects {

/// Copies of one effect template.
class ShooterEffectPool : public Ovreline::Tools::ActorPool<ShooterEffect> {
public:
    /// The type of the first free effect, looked at and left inactive; None when every copy is playing, so a
    /// busy pool matches no event.
    ShooterEffectType GetEffectType() const;
};

} // namespace Source::Combat::Effects
