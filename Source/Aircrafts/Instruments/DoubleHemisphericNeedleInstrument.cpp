/*
 * Lays out a two-sided dial by placing labels and markers once for each half.
 */
#include "Source/Aircrafts/Instruments/DoubleHemisphericNeedleInstrument.h"

namespace Source::Aircrafts::Instruments {

// Both halves start at the default value and the zero angle, so each can have its own range and
// sweep.
void DoubleHemisphericNeedleInstrument::GenerateHemisphericLabels(float defaultValue, float maxValue, float minValue) {
    PlaceLabels(defaultValue, maxValue, zeroGaugeRotation, maxGaugeRotation);
    PlaceLabels(defaultValue, minValue, zeroGaugeRotation, minGaugeRotation);
    PlaceMarkers(defaultValue, maxValue, zeroGaugeRotation, maxGaugeRotation);
    PlaceMarkers(defaultValue, minValue, zeroGaugeRotation, minGaugeRotation);
}

} // namespace Source::Aircrafts::Instruments
