#pragma once

#include "Source/Aircrafts/Instruments/DigitalDisplay.h"

namespace Source::Aircrafts::Instruments {

/// The engine's fuel flow in gallons per minute.
class FuelFlowRateDisplay : public DigitalDisplay {
public:
    int numberMultiplier = 1;

    void OnFrame() override;
    /// Litres per second to the whole gallons per minute shown, halves to even.
    static int ShownFlow(float litresPerSecond, int multiplier);
};

} // namespace Source::Aircrafts::Instruments
