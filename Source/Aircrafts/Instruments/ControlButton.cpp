/*
 * Connects a button's click to the OnButtonPressed of the derived instrument, and turns the
 * button's interactivity on and off; the click listener stays in place through both.
 */
#include "Source/Aircrafts/Instruments/ControlButton.h"

#include "Engine/Ui/Button.h"

namespace Source::Aircrafts::Instruments {

void ControlButton::PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) {
    Instrument::PrepareInstrument(bodyControlModule, preparingCluster);
    if (button) {
        // The handle is tested at the time of the click, so one that has become empty does
        // nothing.
        button->Clicked().Add([self = ::Engine::Ref<ControlButton>(*this)] {
            if (self) {
                self->OnButtonPressed();
            }
        });
    }
}

void ControlButton::Enable() {
    if (button) {
        button->SetInteractable(true);
    }
}

void ControlButton::Disable() {
    if (button) {
        button->SetInteractable(false);
    }
}

} // namespace Source::Aircrafts::Instruments
