/*
 * Reads the engine's flow each frame and hands it to the digit row as a whole number.
 */
#include "Source/Aircrafts/Instruments/FuelFlowRateDisplay.h"

#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Tools/NumberToStringCache.h"
#include "Source/Tools/UnitConversions.h"

namespace Source::Aircrafts::Instruments {

// Dividing by a sixtieth turns seconds into minutes: 0.5 litres per second become 30 per minute.
int FuelFlowRateDisplay::ShownFlow(float litresPerSecond, int multiplier) {
    return Tools::NumberToStringCache::ToNearestInt(
        Tools::UnitConversions::ToGallons(litresPerSecond / 0.0166667f * static_cast<float>(multiplier)));
}

void FuelFlowRateDisplay::OnFrame() {
    if (Bcm()) {
        UpdateDigits(ShownFlow(Bcm()->FuelFlowRate(), numberMultiplier));
    }
}

} // namespace Source::Aircrafts::Instruments
