#pragma once

#include "Source/Aircrafts/Instruments/SingleNeedleInstrument.h"

namespace Source::Aircrafts::Instruments {

/// Fuel in gallons, a red band over the last fifth of the tank.
class FuelGauge : public SingleNeedleInstrument {
public:
    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;
    void OnFrame() override;
};

} // namespace Source::Aircrafts::Instruments
