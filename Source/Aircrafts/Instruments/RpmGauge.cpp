/*
 * Sets up the dial's bands and labels once at preparation, then turns the needle each frame, all
 * on a scale from 0 to the engine's maximum.
 */
#include "Source/Aircrafts/Instruments/RpmGauge.h"

#include "Source/Aircrafts/BodyControlModule.h"

namespace Source::Aircrafts::Instruments {

void RpmGauge::PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) {
    // Has to run before the bands are filled: the base hides them all and GaugeBandFill shows its
    // own again.
    SingleNeedleInstrument::PrepareInstrument(bodyControlModule, preparingCluster);
    const auto max = static_cast<float>(bodyControlModule.EngineMaxRpm());
    const auto redline = static_cast<float>(bodyControlModule.EngineRedlineRpm());
    GaugeBandFill(redlineMarker, redline, max, max);
    GaugeBandFill(greenlineMarker, bodyControlModule.EngineThrustRpm(), redline, max);
    GenerateLabels(0, max);
}

void RpmGauge::OnFrame() {
    if (!Bcm()) {
        return;
    }
    SetNeedleRotation(static_cast<float>(Bcm()->EngineRpm()), static_cast<float>(Bcm()->EngineMaxRpm()),
                      zeroGaugeRotation, maxGaugeRotation);
}

} // namespace Source::Aircrafts::Instruments
