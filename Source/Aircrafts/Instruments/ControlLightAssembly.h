#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Aircrafts/IIntegrityAwareComponent.h"
#include "Source/Aircrafts/Instruments/IndicatorLight.h"
#include "Source/Aircrafts/Instruments/Instrument.h"

namespace Source::Aircrafts::Effects {
class SoundModule;
}

namespace Source::Aircrafts::Instruments {

/// The cockpit's seven warning lights and their bells. A light asks for a bell only as its state changes: a short
/// one when it lights up as a warning, the permanent one while it is critical. Both cockpits keep their lights
/// current, but only the one on the screen holds bell requests; a switch hands them over.
class ControlLightAssembly : public Instrument {
public:
    // Set by the cockpit template.
    ControlUnit engineStatus;
    ControlUnit stallingIndicator;
    ControlUnit flaps;
    FuelControlUnit lowFuel;
    ControlUnit rpmCritical;
    ControlUnit overspeed;
    ControlUnit brakes;

    ControlLightAssembly();

    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;
    /// The cockpit being replaced lets its permanent-bell requests go; this one asks for its critical lights.
    void TransferData(InstrumentCluster& from) override;
    /// The flip animation freezes the lights while it runs.
    void Enable() override;
    void Disable() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

    void CreateDefaultState();
    /// Holds a permanent-bell request for each critical light while `sounding`, none otherwise.
    void SetSounding(bool sounding);
    bool IsSounding() const { return sounding; }
    /// Permanent-bell requests this assembly holds.
    int HeldPermanentBells() const;

private:
    void Command(ControlUnit& unit, IndicatorStatus status, bool shortBell);
    void CommandOff(ControlUnit& unit) { Command(unit, IndicatorStatus::Off, false); }
    void CommandWarning(ControlUnit& unit, bool triggerBell) { Command(unit, IndicatorStatus::On, triggerBell); }
    void CommandCritical(ControlUnit& unit) { Command(unit, IndicatorStatus::Critical, false); }
    void UpdateComponentLight(ControlUnit& unit, ComponentType type);
    void UpdateFuelLight();
    void UpdateBrakeLight();
    void SetTankEmpty(bool empty);
    int WantedPermanentBells() const;

    ::Engine::Ref<Effects::SoundModule> sounds;
    bool sounding = false;
    /// The fuel light's permanent bell follows the tank, whatever its label shows.
    bool tankEmpty = false;
};

} // namespace Source::Aircrafts::Instruments
