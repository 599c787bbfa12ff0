#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Components/ActorComponent.h"

namespace Source::Aircrafts {
class BodyControlModule;
}

namespace Source::Aircrafts::Instruments {

class InstrumentCluster;

/// A gauge or control of a cockpit, anywhere below its cluster. The cluster prepares it once with the aircraft's
/// hub before any settings, transfer, enable or disable reach it; until then `Bcm` is empty and the instrument's
/// handlers do nothing.
class Instrument : public Ovreline::Core::Components::ActorComponent {
public:
    const ::Engine::Ref<BodyControlModule>& Bcm() const { return bcm; }
    const ::Engine::Ref<InstrumentCluster>& Cluster() const { return cluster; }

    /// Overrides store the hub and the cluster (through this base) before anything else.
    virtual void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster);
    /// Copies what the player set or saw from the counterpart in the cockpit being replaced.
    virtual void TransferData(InstrumentCluster& from);
    /// Takes back what PrepareInstrument subscribed.
    virtual void DestroyInstrument() {}
    /// Applies the flight enhancements.
    virtual void UpdateSettings() {}
    virtual void Enable() {}
    virtual void Disable() {}

    /// Degrees about the screen's z axis of a needle showing `currentValue` of `maxValue`.
    static float GetNeedleControlRotation(float currentValue, float maxValue, float minAngle, float maxAngle);
    static float GetLinearControlValue(float control, float min, float max);

protected:
    /// Prepared and in the cockpit on the screen: only then does a reaction reach beyond the cockpit (the
    /// aircraft, sounds, panels). A hidden cockpit keeps its displays current.
    bool CockpitShown() const;

private:
    ::Engine::Ref<BodyControlModule> bcm;
    ::Engine::Ref<InstrumentCluster> cluster;
};

} // namespace Source::Aircrafts::Instruments
