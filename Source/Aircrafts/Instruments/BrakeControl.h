#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Aircrafts/Instruments/Instrument.h"

namespace Engine {
class PointerEventTrigger;
}

namespace Source::Aircrafts::Instruments {

/// Hold to brake: the brakes engage while the button is held (where the aircraft allows) and release with it.
class BrakeControl : public Instrument {
public:
    ::Engine::Ref<::Engine::PointerEventTrigger> buttonEvents;

    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;
};

} // namespace Source::Aircrafts::Instruments
