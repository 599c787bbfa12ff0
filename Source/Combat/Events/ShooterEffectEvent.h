#pragma once

#include "Engine/Core/Vec3.h"
#include "Ovreline/Tools/Events/Event.h"
#include "Source/Combat/Effects/ShooterEffectType.h"

namespace Source::Combat::Events {

/// Asks the effects module for an effect at a place; a trail also names where it ends (zero when not given).
class ShooterEffectEvent : public Ovreline::Tools::Events::Event<ShooterEffectEvent> {
public:
    ShooterEffectEvent(Engine::Vec3 position, Effects::ShooterEffectType effectType, Engine::Vec3 targetPosition = {})
        : position(position), effectType(effectType), targetPosition(targetPosition) {}

    Engine::Vec3 Position() const { return position; }
    Effects::ShooterEffectType EffectType() const { return effectType; }
    Engine::Vec3 TargetPosition() const { return targetPosition; }

private:
    Engine::Vec3 position;
    Effects::ShooterEffectType effectType;
    Engine::Vec3 targetPosition;
};

} // namespace Source::Combat::Events
