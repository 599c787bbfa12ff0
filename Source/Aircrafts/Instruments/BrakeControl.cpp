/*
 * Ties the brakes to a held button: pointer down engages them and pointer up releases them, both
 * through the body control module. Without a button the instrument does nothing.
 */
#include "Source/Aircrafts/Instruments/BrakeControl.h"

#include "Engine/Ui/PointerEventTrigger.h"
#include "Source/Aircrafts/BodyControlModule.h"

namespace Source::Aircrafts::Instruments {

void BrakeControl::PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) {
    Instrument::PrepareInstrument(bodyControlModule, preparingCluster);
    if (!buttonEvents) {
        return;
    }
    // The handlers keep this reference and test it, so an event after the module is gone does
    // nothing.
    auto hub = ::Engine::Ref<BodyControlModule>(bodyControlModule);
    buttonEvents->On(::Engine::PointerEventType::PointerDown).Add([hub](const ::Engine::PointerEventData&) {
        if (hub) {
            hub->EngageBrakes();
        }
    });
    buttonEvents->On(::Engine::PointerEventType::PointerUp).Add([hub](const ::Engine::PointerEventData&) {
        if (hub) {
            hub->ReleaseBrakes();
        }
    });
}

} // namespace Source::Aircrafts::Instruments
