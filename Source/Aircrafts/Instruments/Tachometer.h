#pragma once

#include "Source/Aircrafts/Instruments/SingleNeedleInstrument.h"

namespace Source::Aircrafts::Instruments {

/// Air speed in knots, its bands from the wings' lift speeds up to the critical speed.
class Tachometer : public SingleNeedleInstrument {
public:
    ::Engine::Ref<::Engine::Image> whiteBand;
    ::Engine::Ref<::Engine::Image> whiteGreenBand;

    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;
    void OnFrame() override;
};

} // namespace Source::Aircrafts::Instruments
