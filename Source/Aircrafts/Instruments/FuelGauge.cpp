/*
 * Draws the dial once for the tank's capacity, then turns the needle to the current fuel each
 * frame.
 */
#include "Source/Aircrafts/Instruments/FuelGauge.h"

#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Tools/UnitConversions.h"

namespace Source::Aircrafts::Instruments {

using Tools::UnitConversions;

void FuelGauge::PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) {
    SingleNeedleInstrument::PrepareInstrument(bodyControlModule, preparingCluster);
    const float capacity = UnitConversions::ToGallons(bodyControlModule.FuelCapacity());
    // A tank of 50 gallons gets its band from 0 to 10.
    GaugeBandFill(redlineMarker, 0, capacity / 5, capacity);
    GenerateLabels(0, capacity);
}

void FuelGauge::OnFrame() {
    if (!Bcm()) {
        return;
    }
    // Both values are in gallons, as the labels are, so needle and numbers agree.
    SetNeedleRotation(UnitConversions::ToGallons(Bcm()->Fuel()), UnitConversions::ToGallons(Bcm()->FuelCapacity()),
                      zeroGaugeRotation, maxGaugeRotation);
}

} // namespace Source::Aircrafts::Instruments
