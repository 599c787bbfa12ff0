/*
 * Turns the aircraft's state into warning lights and bell requests once per tick. Most lights go
 * through Command, which acts on a change of status and keeps permanent-bell requests paired: one
 * trigger on entering Critical, one stop on leaving it. The fuel light has its own path, because
 * its bell follows the empty tank and not its status. The `sounding` flag decides whether this
 * cockpit's requests reach the sound module; SetSounding hands over the whole set when the flag
 * changes.
 */
#include "Source/Aircrafts/Instruments/ControlLightAssembly.h"

#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/BodyDamageModule.h"
#include "Source/Aircrafts/Effects/SoundModule.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/Instruments/TextIndicatorLight.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"

namespace Source::Aircrafts::Instruments {

using Ovreline::Ticking::TickGroup;

ControlLightAssembly::ControlLightAssembly() {
    ComponentTick().SetTickGroup(TickGroup::Tick);
}

void ControlLightAssembly::PrepareInstrument(BodyControlModule& bodyControlModule,
                                             InstrumentCluster& preparingCluster) {
    Instrument::PrepareInstrument(bodyControlModule, preparingCluster);
    sounds = bodyControlModule.Sounds();
    CreateDefaultState();
}

// The old cockpit withdraws its requests before this one makes its own. The test against `this`
// avoids a needless stop and restart when the cluster holds this same assembly.
void ControlLightAssembly::TransferData(InstrumentCluster& from) {
    if (const auto other = from.GetInstrument<ControlLightAssembly>(); other && other.Get() != this) {
        other->SetSounding(false);
    }
    SetSounding(true);
}

void ControlLightAssembly::Enable() {
    SetEnableTick(true);
}

// Only the tick stops: lights keep their state, and bell requests already made stay held.
void ControlLightAssembly::Disable() {
    SetEnableTick(false);
}

void ControlLightAssembly::CreateDefaultState() {
    // The brake light is left out of the list, as UpdateBrakeLight below sets it from the real
    // brake state.
    for (ControlUnit* unit :
         {&engineStatus, &stallingIndicator, &flaps, static_cast<ControlUnit*>(&lowFuel), &rpmCritical, &overspeed}) {
        CommandOff(*unit);
    }
    UpdateBrakeLight();
}

void ControlLightAssembly::Command(ControlUnit& unit, IndicatorStatus status, bool shortBell) {
    if (unit.currentStatus == status) {
        return;
    }
    // Read before the status is overwritten, since leaving Critical is what withdraws the request.
    const bool heldBell = unit.currentStatus == IndicatorStatus::Critical;
    unit.currentStatus = status;
    if (unit.indicator) {
        switch (status) {
        case IndicatorStatus::On:
            unit.indicator->CommandOnState();
            break;
        case IndicatorStatus::Critical:
            unit.indicator->CommandCriticalState();
            break;
        case IndicatorStatus::None:
        case IndicatorStatus::Off:
            unit.indicator->CommandOff();
            break;
        }
    }
    // A hidden cockpit still changes its lights. SetSounding makes up for the permanent bells
    // later, but a short bell skipped here is not repeated.
    if (!sounding || !sounds) {
        return;
    }
    // Only a request this light made is withdrawn: another light's alarm rings on.
    if (heldBell) {
        sounds->StopPermanentBell();
    }
    if (status == IndicatorStatus::Critical) {
        sounds->TriggerPermanentBell();
    }
    if (shortBell) {
        sounds->TriggerShortBell();
    }
}

// Counts requests whether or not they are sounding. `tankEmpty` stands in for the fuel light,
// which can show a leak while the tank is empty; an empty tank plus a critical overspeed light
// gives 2.
int ControlLightAssembly::WantedPermanentBells() const {
    int wanted = tankEmpty ? 1 : 0;
    for (const ControlUnit* unit : {&engineStatus, &stallingIndicator, &flaps, &rpmCritical, &overspeed, &brakes}) {
        wanted += unit->currentStatus == IndicatorStatus::Critical ? 1 : 0;
    }
    return wanted;
}

int ControlLightAssembly::HeldPermanentBells() const {
    return sounding ? WantedPermanentBells() : 0;
}

void ControlLightAssembly::SetSounding(bool shouldSound) {
    if (shouldSound == sounding) {
        return;
    }
    const int requests = WantedPermanentBells();
    sounding = shouldSound;
    if (!sounds) {
        return;
    }
    // One call per request keeps triggers and stops equal: two critical lights trigger twice here
    // and stop twice when the cockpit is hidden.
    for (int i = 0; i < requests; ++i) {
        if (sounding) {
            sounds->TriggerPermanentBell();
        } else {
            sounds->StopPermanentBell();
        }
    }
}

void ControlLightAssembly::ProcessTick(float deltaTime, TickGroup tickGroup) {
    Instrument::ProcessTick(deltaTime, tickGroup);
    if (!Bcm()) {
        return;
    }
    // Comes before the lights are updated, so that Command already sees the right flag for this
    // tick.
    SetSounding(CockpitShown());
    const auto tracker = Bcm()->GetFlightTracker();
    const bool crashed = tracker && tracker->HasCrashed();
    // Repeated on each tick after a crash, because the lights below are still updated and can ask
    // for the bell again.
    if (crashed && sounds) {
        sounds->ForceStopPermanentBell();
    }
    const bool engineRunning = Bcm()->EngineRunning();
    // With the engine off and no crash, all lights keep their last state, the brake light
    // included.
    if (!engineRunning && !crashed) {
        return;
    }
    UpdateComponentLight(engineStatus, ComponentType::Engine);
    if (Bcm()->IsStalling()) {
        // The engine can be off here only after a crash; the stall light then comes on without its
        // short bell.
        CommandWarning(stallingIndicator, engineRunning);
    } else {
        CommandOff(stallingIndicator);
    }
    UpdateComponentLight(flaps, ComponentType::Flaps);
    UpdateFuelLight();
    if (Bcm()->EngineIsRedLining()) {
        CommandCritical(rpmCritical);
    } else {
        CommandOff(rpmCritical);
    }
    if (Bcm()->AirSpeed() >= Bcm()->OverSpeedAirSpeed()) {
        CommandCritical(overspeed);
    } else {
        CommandOff(overspeed);
    }
    UpdateBrakeLight();
}

// Destroyed is tested first and so wins over stress or failure. Without a damage module the light
// is off.
void ControlLightAssembly::UpdateComponentLight(ControlUnit& unit, ComponentType type) {
    const auto damage = Bcm()->GetDamage();
    if (damage && damage->IsDestroyed(type)) {
        CommandCritical(unit);
    } else if (damage && damage->UnderStressOrFailed(type)) {
        CommandWarning(unit, true);
    } else {
        CommandOff(unit);
    }
}

void ControlLightAssembly::UpdateBrakeLight() {
    if (Bcm() && Bcm()->BrakesEngaged()) {
        CommandWarning(brakes, false);
    } else {
        CommandOff(brakes);
    }
}

// Acts on a change only, so an empty tank holds one request however many ticks it lasts. While not
// sounding, the flag alone is kept for SetSounding to count.
void ControlLightAssembly::SetTankEmpty(bool empty) {
    if (empty == tankEmpty) {
        return;
    }
    tankEmpty = empty;
    if (sounding && sounds) {
        if (empty) {
            sounds->TriggerPermanentBell();
        } else {
            sounds->StopPermanentBell();
        }
    }
}

// Each fuel state is entered once: its colour, its text and its bell, then nothing until the state changes.
void ControlLightAssembly::UpdateFuelLight() {
    const bool empty = Bcm()->NoFuel();
    const bool low = empty || Bcm()->FuelCritical();
    const auto damage = Bcm()->GetDamage();
    const bool leaking = damage && damage->HasFailed(ComponentType::FuelSystem);
    FuelStatus wanted = FuelStatus::Ok;
    if (low) {
        // A leak shows only once fuel is low, and then hides both the low and the empty text.
        wanted = leaking ? FuelStatus::Leak : (empty ? FuelStatus::Empty : FuelStatus::Low);
    }
    // Must precede the early return: when a leaking tank runs from low to empty, the wanted state
    // stays Leak, yet the permanent bell has to start.
    SetTankEmpty(empty);
    // A light still at None has not been commanded yet, so it is set even when the fuel state
    // matches the stored one.
    if (wanted == lowFuel.fuelStatus && lowFuel.currentStatus != IndicatorStatus::None) {
        return;
    }
    lowFuel.fuelStatus = wanted;
    const std::string* text = &lowFuel.lowFuelText;
    IndicatorStatus status = IndicatorStatus::On;
    bool shortBell = true;
    switch (wanted) {
    case FuelStatus::Ok:
        status = IndicatorStatus::Off;
        shortBell = false;
        break;
    case FuelStatus::Low:
        break;
    case FuelStatus::Empty:
        status = IndicatorStatus::Critical;
        text = &lowFuel.noFuelText;
        shortBell = false;
        break;
    case FuelStatus::Leak:
        text = &lowFuel.fuelLeakText;
        break;
    }
    // Set directly and not through Command, which would request a second permanent bell for the
    // same empty tank.
    lowFuel.currentStatus = status;
    if (const auto light = lowFuel.indicator) {
        if (status == IndicatorStatus::Off) {
            light->CommandOff();
        } else if (status == IndicatorStatus::Critical) {
            light->CommandCriticalState();
        } else {
            light->CommandOnState();
        }
        if (const auto textLight = light.Cast<TextIndicatorLight>()) {
            textLight->SetLabel(*text);
        }
    }
    if (shortBell && sounding && sounds) {
        sounds->TriggerShortBell();
    }
}

} // namespace Source::Aircrafts::Instruments
