#pragma once

#include "Source/Aircrafts/Instruments/DoubleHemisphericNeedleInstrument.h"

namespace Source::Aircrafts::Instruments {

/// Climb and sink in feet per minute: climbs on the positive half, sinks on the negative one; red beyond the
/// aircraft's vertical-speed limit, green over a gentle touch-down's sink.
class VerticalSpeedIndicator : public DoubleHemisphericNeedleInstrument {
public:
    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;
    void OnFrame() override;

    /// The scale's end in feet per minute: the critical vertical speed to the nearest thousand.
    static float ScaleMaximum(const BodyControlModule& bcm);
};

} // namespace Source::Aircrafts::Instruments
