#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Data/AircraftTuning.h"

namespace Source::Aircrafts {

class BodyControlModule;
class WingFlaps;

/// The wings' lift and drag: lift from the air speed through a curve, spoiled by the attitude (the stall curve),
/// always straight up; drag against the nose.
class Wings : public Ovreline::Core::Components::ActorComponent {
public:
    // Set by the aircraft templates in Content/Templates/AircraftTemplates.cpp from the tuning.
    ::Engine::Ref<WingFlaps> flaps;
    ::Engine::Ref<BodyControlModule> bcm;
    Data::AircraftWingsTuning tuning;

    float WingEffectFactor() const;
    float WingStall() const;
    float WingLift() const;
    float WingDragForce() const;
    const ::Engine::Ref<WingFlaps>& Flaps() const { return flaps; }
    float MaxWingLift() const { return tuning.maxLift; }
    float WingLiftMaxSpeed() const { return tuning.wingLiftMaxSpeed; }
    float WingLiftMinSpeed() const { return tuning.wingLiftMinSpeed; }
    float WingLiftBufferZoneSpeed() const { return tuning.wingLiftBufferZoneSpeed; }
    float WingFlapStressSpeed() const;
};

} // namespace Source::Aircrafts
