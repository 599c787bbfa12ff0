/*
 * Turns a fuel level into the percentage text of the refuel panels.
 */
#include "Source/Ui/Refuel/RefuelRules.h"

#include "Source/Tools/NumberToStringCache.h"

namespace Source::Ui::Refuel {

std::int32_t RefuelRules::Percent(float currentFuel, float maxFuel) {
    // A maximum of 0 makes the ratio 1, so such a tank reads 100%.
    const float percent = Ratio(currentFuel, maxFuel) * 100.0f;
    return Tools::NumberToStringCache::ToNearestInt(percent);
}

std::string RefuelRules::PercentText(float currentFuel, float maxFuel) {
    return *Tools::NumberToStringCache::GetFor(Percent(currentFuel, maxFuel)) + "%";
}

} // namespace Source::Ui::Refuel
