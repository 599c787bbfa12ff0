#pragma once

#include "Source/Aircrafts/Instruments/SingleNeedleInstrument.h"

namespace Source::Aircrafts::Instruments {

/// Engine speed, red from the redline to the maximum and green over the thrust range.
class RpmGauge : public SingleNeedleInstrument {
public:
    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;
    void OnFrame() override;
};

} // namespace Source::Aircrafts::Instruments
