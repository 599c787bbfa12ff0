/*
 * Lays out the gauge face once during preparation, then each frame turns the aircraft's altitude
 * into two needle angles and a line of digits. Both needles read the same height in feet, one over
 * the full gauge range and one over a tenth of it.
 */
#include "Source/Aircrafts/Instruments/Altimeter.h"

#include "Engine/Ui/Label.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Tools/NumberToStringCache.h"
#include "Source/Tools/UnitConversions.h"

#include <cmath>

namespace Source::Aircrafts::Instruments {

void Altimeter::PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) {
    DoubleNeedleInstrument::PrepareInstrument(bodyControlModule, preparingCluster);
    GenerateLabels(0, maxGaugeAltitude);
}

void Altimeter::GenerateLabels(float minValue, float maxValue) {
    const int steps = labelNumberSteps;
    // The raised count is for the labels only: 4 authored steps become 10 here, and 4 is put back
    // before the markers are placed and before another call could grow it again.
    labelNumberSteps = 2 * steps + 2;
    PlaceLabels(minValue, maxValue, zeroGaugeRotation, maxGaugeRotation);
    labelNumberSteps = steps;
    PlaceMarkers(minValue, maxValue, upperHemisphereMinAngle, upperHemisphereMaxAngle);
    PlaceMarkers(minValue, maxValue, lowerHemisphereMinAngle, lowerHemisphereMaxAngle);
}

void Altimeter::OnFrame() {
    if (!Bcm()) {
        return;
    }
    const float altitude = Bcm()->Altitude();
    const float feet = Tools::UnitConversions::ToFoot(altitude);
    SetNeedleRotation(secondaryNeedle, std::fmod(feet, maxGaugeAltitude), maxGaugeAltitude, zeroGaugeRotation,
                      maxGaugeRotation);
    const float tenth = maxGaugeAltitude / 10;
    // With a range of 1000, 1234 feet puts the secondary needle at 234 of 1000 and this one at 34
    // of 100.
    SetNeedleRotation(needle, std::fmod(feet, tenth), tenth, zeroGaugeRotation, maxGaugeRotation);
    if (altitudeDisplay) {
        // Below the ground reads 0; the clamp also keeps the conversion to int defined.
        const float deciFeet =
            std::fmin(std::fmax(std::floor(Tools::UnitConversions::ToDeciFoot(altitude)), 0.0f), 2.0e9f);
        altitudeDisplay->SetText(*Tools::NumberToStringCache::GetFormattedFor(static_cast<int>(deciFeet), "{0} ft"));
    }
}

} // namespace Source::Aircrafts::Instruments
