#pragma once

#include "Engine/Core/AnimationCurve.h"
#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Components/ActorComponent.h"

namespace Source::Aircrafts {

class BodyControlModule;
class WingFlaps;

/// The wings' lift and drag: lift from the air speed through a curve, spoiled by the attitude (the stall curve),
/// always straight up; drag against the nose.
class Wings : public Ovreline::Core::Components::ActorComponent {
public:
    // Set by the aircraft templates in Content/Templates/AircraftTemplates.cpp from the tuning.
    ::Engine::Ref<WingFlaps> flaps;
    float maxLift = 7500;
    float maxWingDrag = 0;
    ::Engine::AnimationCurve wingDragActivationCurve;
    ::Engine::Ref<BodyControlModule> bcm;
    ::Engine::AnimationCurve liftCurve;
    ::Engine::AnimationCurve wingStallCurve;
    float wingLiftMinSpeed = 0;
    float wingLiftBufferZoneSpeed = 0;
    float wingLiftMaxSpeed = 0;

    float WingEffectFactor() const;
    float WingStall() const;
    float WingLift() const;
    float WingDragForce() const;
    const ::Engine::Ref<WingFlaps>& Flaps() const { return flaps; }
    float MaxWingLift() const { return maxLift; }
    float WingLiftMaxSpeed() const { return wingLiftMaxSpeed; }
    float WingLiftMinSpeed() const { return wingLiftMinSpeed; }
    float WingLiftBufferZoneSpeed() const { return wingLiftBufferZoneSpeed; }
    float WingFlapStressSpeed() const;
};

} // namespace Source::Aircrafts
