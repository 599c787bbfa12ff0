/*
 * Passes a press on to the body module, and on a cockpit change copies whether the button can be
 * pressed, so the new one starts in the same state.
 */
#include "Source/Aircrafts/Instruments/FlipButton.h"

#include "Engine/Ui/Button.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"

namespace Source::Aircrafts::Instruments {

void FlipButton::OnButtonPressed() {
    if (Bcm()) {
        Bcm()->FlipAircraft();
    }
}

void FlipButton::TransferData(InstrumentCluster& from) {
    auto other = from.GetInstrument<FlipButton>();
    if (other && other->button && button) {
        button->SetInteractable(other->button->GetInteractable());
    }
}

} // namespace Source::Aircrafts::Instruments
