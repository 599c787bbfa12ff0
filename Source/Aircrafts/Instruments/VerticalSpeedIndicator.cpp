/*
 * Drives a dial whose needle rises from zero for climbs and falls the other way for sinks.
 * Preparation draws the labels and the red and green bands, and each frame turns the needle. Both
 * take the scale's end from ScaleMaximum, which keeps the needle in step with the labels.
 */
#include "Source/Aircrafts/Instruments/VerticalSpeedIndicator.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Image.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Tools/NumberToStringCache.h"
#include "Source/Tools/UnitConversions.h"

namespace Source::Aircrafts::Instruments {

using Tools::NumberToStringCache;
using Tools::UnitConversions;

float VerticalSpeedIndicator::ScaleMaximum(const BodyControlModule& bcm) {
    // A critical speed of 3400 ft/min gives 3.4, rounded to 3, so the scale ends at 3000. The end
    // stays above 0 as long as the critical speed is over 500 ft/min.
    return 1000.0f * static_cast<float>(NumberToStringCache::ToNearestInt(
                         UnitConversions::ToFeetPerMinute(bcm.CriticalVerticalSpeed()) / 1000.0f));
}

void VerticalSpeedIndicator::PrepareInstrument(BodyControlModule& bodyControlModule,
                                               InstrumentCluster& preparingCluster) {
    DoubleHemisphericNeedleInstrument::PrepareInstrument(bodyControlModule, preparingCluster);
    const float max = ScaleMaximum(bodyControlModule);
    // Rounded like the scale's end, so the red band starts on a whole thousand: a limit of 2600
    // starts it at 3000.
    const int limitThousands = NumberToStringCache::ToNearestInt(
        UnitConversions::ToFeetPerMinute(bodyControlModule.MaxVerticalSpeed()) / 1000.0f);
    GenerateHemisphericLabels(0, max, -max);
    if (redlineMarker) {
        redlineMarker->GetSceneObject().SetActive(true);
        GaugeBandFill(redlineMarker, static_cast<float>(limitThousands) * 1000.0f, max, max);
    }
    if (greenlineMarker) {
        greenlineMarker->GetSceneObject().SetActive(true);
        // The green band lies on the sink half, so it fills the opposite way, and both its end and
        // its scale are negative: -300 on -3000 is a tenth of that half.
        greenlineMarker->SetFillClockwise(false);
        GaugeBandFill(greenlineMarker, 0, -UnitConversions::ToFeetPerMinute(bodyControlModule.OptimalLandingVelocity()),
                      -max);
    }
}

void VerticalSpeedIndicator::OnFrame() {
    if (!Bcm()) {
        return;
    }
    const float max = ScaleMaximum(*Bcm());
    const float speed = Bcm()->VerticalSpeed();
    const float feetPerMinute = UnitConversions::ToFeetPerMinute(speed);
    if (speed >= 0) {
        SetNeedleRotation(feetPerMinute, max, zeroGaugeRotation, maxGaugeRotation);
    } else {
        // Speed and scale are both negative here, so their ratio is positive: -1500 on -3000 is
        // half way from zero toward minGaugeRotation.
        SetNeedleRotation(feetPerMinute, -max, zeroGaugeRotation, minGaugeRotation);
    }
}

} // namespace Source::Aircrafts::Instruments
