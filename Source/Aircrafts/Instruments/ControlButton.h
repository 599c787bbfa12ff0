#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Aircrafts/Instruments/Instrument.h"

namespace Engine {
class Button;
}

namespace Source::Aircrafts::Instruments {

/// An instrument that is one button: a click runs OnButtonPressed once the instrument is prepared.
class ControlButton : public Instrument {
public:
    ::Engine::Ref<::Engine::Button> button;

    virtual void OnButtonPressed() = 0;

    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;
    void Enable() override;
    void Disable() override;
};

} // namespace Source::Aircrafts::Instruments
