/*
 * Switches the engine from a cockpit button and shows its state on a lamp and a key knob.
 * Decisions ask the control module whether the engine runs, while `isEngineOn` records what is
 * shown. Engine events also end in Show, so a change made elsewhere reaches the key as well.
 * Preparation registers for those events and DestroyInstrument removes them.
 */
#include "Source/Aircrafts/Instruments/EngineKey.h"

#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/Instruments/Throttle.h"

namespace Source::Aircrafts::Instruments {

void EngineKey::OnEngineButtonClicked() {
    if (!Bcm()) {
        return;
    }
    if (Bcm()->EngineRunning()) {
        SetEngineOff();
    } else {
        SetEngineOn();
    }
}

void EngineKey::SetEngineOn() {
    if (!Bcm()) {
        return;
    }
    Bcm()->EngineOn();
    Show(true);
    // Done after the engine is switched on; a cluster without a throttle, or no cluster, skips it.
    if (auto throttle = Cluster() ? Cluster()->GetInstrument<Throttle>() : ::Engine::Ref<Throttle>()) {
        throttle->SetThrottleToEngine();
    }
}

void EngineKey::SetEngineOff() {
    if (!Bcm()) {
        return;
    }
    Bcm()->EngineOff();
    Show(false);
}

void EngineKey::Show(bool on) {
    isEngineOn = on;
    if (engineRunningIndicator) {
        engineRunningIndicator->SetSprite(on ? engineLightOn : engineLightOff);
    }
    if (engineKeyKnobImage) {
        engineKeyKnobImage->SetSprite(on ? engineKnobOn : engineKnobOff);
    }
}

void EngineKey::PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) {
    Instrument::PrepareInstrument(bodyControlModule, preparingCluster);
    if (engineControlButton) {
        engineControlButton->Clicked().Add([self = ::Engine::Ref<EngineKey>(*this)] {
            if (self) {
                self->OnEngineButtonClicked();
            }
        });
    }
    Events::EngineOnEvent::Register(*this, &EngineKey::OnEngineOn);
    Events::EngineOffEvent::Register(*this, &EngineKey::OnEngineOff);
    subscribed = true;
    // Takes the state from the module, since an engine already running may send no event to this
    // new key.
    Show(bodyControlModule.EngineRunning());
}

// The engine state comes from the module and not from the other key, which supplies only whether
// the button can be pressed. Without another key nothing is carried over.
void EngineKey::TransferData(InstrumentCluster& from) {
    auto other = from.GetInstrument<EngineKey>();
    if (!other || !Bcm()) {
        return;
    }
    // Goes through the full switch, so a running engine is commanded on again and this cockpit's
    // throttle is set to match it.
    if (Bcm()->EngineRunning()) {
        SetEngineOn();
    } else {
        SetEngineOff();
    }
    if (engineControlButton && other->engineControlButton) {
        engineControlButton->SetInteractable(other->engineControlButton->GetInteractable());
    }
}

void EngineKey::DestroyInstrument() {
    // The flag makes a second call do nothing.
    if (subscribed) {
        Events::EngineOnEvent::Unregister(*this, &EngineKey::OnEngineOn);
        Events::EngineOffEvent::Unregister(*this, &EngineKey::OnEngineOff);
        subscribed = false;
    }
}

void EngineKey::Enable() {
    if (engineControlButton) {
        engineControlButton->SetInteractable(true);
    }
}

void EngineKey::Disable() {
    if (engineControlButton) {
        engineControlButton->SetInteractable(false);
    }
}

// Only redraws; calling SetEngineOn here would command the engine again in answer to its own
// event.
void EngineKey::OnEngineOn(const Events::EngineOnEvent& event) {
    (void)event;
    Show(true);
}

void EngineKey::OnEngineOff(const Events::EngineOffEvent& event) {
    (void)event;
    Show(false);
}

} // namespace Source::Aircrafts::Instruments
