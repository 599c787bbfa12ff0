/*
 * Shows the aircraft's air speed with a needle over bands that are sized once, at preparation.
 * Every speed is converted to knots first, and the critical speed is the full scale for bands,
 * labels and needle alike, so the three agree only while they share that unit and that maximum.
 */
#include "Source/Aircrafts/Instruments/Tachometer.h"

#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Tools/UnitConversions.h"

namespace Source::Aircrafts::Instruments {

using Tools::UnitConversions;

void Tachometer::PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) {
    // Runs first because the base hides the bands, which the fills below then show.
    SingleNeedleInstrument::PrepareInstrument(bodyControlModule, preparingCluster);
    const BodyControlModule& bcm = bodyControlModule;
    const float critical = UnitConversions::ToKnots(bcm.CriticalAirSpeed());
    const float wingLift = UnitConversions::ToKnots(bcm.MinWingLiftSpeed());
    const float buffer = UnitConversions::ToKnots(bcm.WingLiftBufferZoneSpeed());
    const float flapStress = UnitConversions::ToKnots(bcm.FlapStressSpeed());
    const float maximum = UnitConversions::ToKnots(bcm.MaximumAirSpeed());
    const float overSpeed = UnitConversions::ToKnots(bcm.OverSpeedAirSpeed());
    // Each band starts at the speed where the one before ends, so a change to one limit moves two
    // bands and leaves no gap.
    GaugeBandFill(whiteBand, wingLift, buffer, critical);
    GaugeBandFill(whiteGreenBand, buffer, flapStress, critical);
    GaugeBandFill(greenlineMarker, flapStress, maximum, critical);
    GaugeBandFill(yellowlineMarker, maximum, overSpeed, critical);
    GaugeBandFill(redlineMarker, overSpeed, critical, critical);
    GenerateLabels(0, critical);
}

void Tachometer::OnFrame() {
    if (!Bcm()) {
        return;
    }
    SetNeedleRotation(UnitConversions::ToKnots(Bcm()->AirSpeed()), UnitConversions::ToKnots(Bcm()->CriticalAirSpeed()),
                      zeroGaugeRotation, maxGaugeRotation);
}

} // namespace Source::Aircrafts::Instruments
