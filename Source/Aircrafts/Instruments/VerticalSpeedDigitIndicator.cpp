/*
 * Writes the vertical speed as a number on every tick, and recolours the label only when the speed
 * crosses the aircraft's limit. The flag remembers which colour was set last.
 */
#include "Source/Aircrafts/Instruments/VerticalSpeedDigitIndicator.h"

#include "Engine/Ui/Label.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Tools/NumberToStringCache.h"
#include "Source/Tools/UnitConversions.h"

#include <cmath>

namespace Source::Aircrafts::Instruments {

VerticalSpeedDigitIndicator::VerticalSpeedDigitIndicator() {
    ComponentTick().SetTickGroup(Ovreline::Ticking::TickGroup::Tick);
    ComponentTick().SetStartWithTickEnabled(true);
}

void VerticalSpeedDigitIndicator::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    Instrument::ProcessTick(deltaTime, tickGroup);
    if (!Bcm() || !label) {
        return;
    }
    // The limit is compared with this unconverted speed; only the text is in feet per minute.
    const float speed = Bcm()->VerticalSpeed();
    label->SetText(*Tools::NumberToStringCache::GetFor(Tools::UnitConversions::ToFeetPerMinute(speed)));
    const float limit = Bcm()->MaxVerticalSpeed();
    // Exactly at the limit the colour stays as it was.
    if (positiveLastFrame && limit < std::fabs(speed)) {
        label->SetColor(criticalColor);
        positiveLastFrame = false;
    } else if (!positiveLastFrame && limit > std::fabs(speed)) {
        label->SetColor(nonCriticalColor);
        positiveLastFrame = true;
    }
}

} // namespace Source::Aircrafts::Instruments
