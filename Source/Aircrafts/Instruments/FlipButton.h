#pragma once

#include "Source/Aircrafts/Instruments/ControlButton.h"

namespace Source::Aircrafts::Instruments {

/// Turns the aircraft to face the other way.
class FlipButton : public ControlButton {
public:
    void OnButtonPressed() override;
    void TransferData(InstrumentCluster& from) override;
};

} // namespace Source::Aircrafts::Instruments
