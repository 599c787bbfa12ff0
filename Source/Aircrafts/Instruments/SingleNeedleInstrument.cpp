/*
 * Builds a round gauge: places labels and marks around the face, fills coloured bands and turns
 * the needle. DialAngle is the mapping behind all of these, so they agree as long as they are
 * given the same maximum and end angles. A derived gauge calls the base preparation first, which
 * hides the bands, and then GaugeBandFill and GenerateLabels with its own limits.
 */
#include "Source/Aircrafts/Instruments/SingleNeedleInstrument.h"

#include "Engine/Core/MathTools.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Source/Aircrafts/Instruments/GaugeLabel.h"
#include "Source/Tools/NumberToStringCache.h"

#include <cmath>
#include <cstdlib>

namespace Source::Aircrafts::Instruments {

namespace {

using ::Engine::MathTools::Clamp01;

::Engine::Vec2 Direction(float degrees) {
    // An angle of 0 points right.
    return ::Engine::Vec2::Right().Rotated(degrees);
}

} // namespace

void SingleNeedleInstrument::PrepareInstrument(BodyControlModule& bodyControlModule,
                                               InstrumentCluster& preparingCluster) {
    Instrument::PrepareInstrument(bodyControlModule, preparingCluster);
    for (const auto& band : {redlineMarker, greenlineMarker, yellowlineMarker}) {
        if (band) {
            band->GetSceneObject().SetActive(false);
        }
    }
}

void SingleNeedleInstrument::GenerateLabels(float minValue, float maxValue) {
    PlaceLabels(minValue, maxValue, zeroGaugeRotation, maxGaugeRotation);
    PlaceMarkers(minValue, maxValue, zeroGaugeRotation, maxGaugeRotation);
}

// Measures from 0, whatever the lowest label is. With a max of 3000 and angles from 225 to -45, a
// value of 1000 gives 225 - 270 / 3 = 135. Values beyond either end stop at that end's angle.
float SingleNeedleInstrument::DialAngle(float value, float max, float minAngle, float maxAngle) {
    // On a scale of 0 (an aircraft authored without the limit) 0 / 0 would turn the needle to NaN: it stays at zero.
    const float fraction = value / max;
    // NaN > 0 is false, which is what catches 0 / 0 before the clamp.
    return minAngle + (maxAngle - minAngle) * (fraction > 0 ? Clamp01(fraction) : 0.0f);
}

int SingleNeedleInstrument::LabelNumber(float value) const {
    const float divided = value / static_cast<float>(valueDivisor);
    if (roundNumberLabels) {
        return labelRoundingValue *
               Tools::NumberToStringCache::ToNearestInt(divided / static_cast<float>(labelRoundingValue));
    }
    return Tools::NumberToStringCache::ToNearestInt(divided);
}

::Engine::Ref<::Engine::SceneObject> SingleNeedleInstrument::Clone(const ::Engine::Template& source) const {
    // Reads labelRoot unchecked, so callers have to test it first.
    return ::Engine::Instantiate(source, ::Engine::Ref<::Engine::SceneObject>(labelRoot->GetSceneObject()));
}

void SingleNeedleInstrument::PlaceLabels(float minValue, float maxValue, float minAngle, float maxAngle) {
    if (labelNumberSteps < 0 || !labelRoot || !numberLabelTemplate) {
        return;
    }
    // The root's width serves as the dial's diameter: a width of 200 and a margin of 20 put the
    // labels on a radius of 80.
    const float radius = labelRoot->GetSizeDelta().x * 0.5f - labelMarginFromEdge;
    const float steps = static_cast<float>(labelNumberSteps);
    // Both ends count: 6 steps from 0 to 3000 give 7 positions, 500 apart.
    for (int i = 0; i <= labelNumberSteps; ++i) {
        if (hideFirstAndLastLabels && (i == 0 || i == labelNumberSteps)) {
            continue;
        }
        if (numberLabelsOnlyOnEvenMarkers && i % 2 != 0) {
            continue;
        }
        const float value = minValue + (maxValue - minValue) * Clamp01(static_cast<float>(i) / steps);
        // The angle follows the value's share of maxValue, not the step's number: on a scale from
        // 20 to 100 the first label stands a fifth of the way round.
        const ::Engine::Vec2 direction = Direction(DialAngle(value, maxValue, minAngle, maxAngle));
        ::Engine::Vec2 position = direction * radius;
        auto clone = Clone(numberLabelTemplate);
        if (adjustLabelPosition) {
            // Half the template's lower-left corner, so a label's near edge rather than its centre sits on the
            // circle.
            const auto rect = ::Engine::RectTransform::Of(*clone);
            const ::Engine::Vec2 half = rect ? rect->GetRect().min * 0.5f : ::Engine::Vec2{};
            position.x += half.x * direction.x;
            // With a negative half.y both forms shift the label towards the middle. For a half.y
            // of -8, a direction.y of 0.5 shifts it by -2 and one of -0.5 by +4.
            position.y += half.y * (direction.y > 0 ? std::min(direction.y * direction.y, 1.0f) : direction.y);
        }
        if (auto label = clone->GetComponent<GaugeLabel>()) {
            label->Set(*Tools::NumberToStringCache::GetFor(LabelNumber(value)), position);
        }
    }
}

// The settings that leave out labels are not consulted here, so a long mark stands at a step even
// where its label is hidden.
void SingleNeedleInstrument::PlaceMarkers(float minValue, float maxValue, float minAngle, float maxAngle) {
    if (labelNumberSteps < 0 || !labelRoot) {
        return;
    }
    const float radius = labelRoot->GetSizeDelta().x * 0.5f - markerDistanceFromEdge;
    const float steps = static_cast<float>(labelNumberSteps);
    for (int i = 0; i <= labelNumberSteps; ++i) {
        const float value = minValue + (maxValue - minValue) * Clamp01(static_cast<float>(i) / steps);
        const float angle = DialAngle(value, maxValue, minAngle, maxAngle);
        if (gaugeMarkerLongTemplate) {
            Clone(gaugeMarkerLongTemplate)->SetLocalPose(Direction(angle) * radius, angle + 180);
        }
        // The last step has no following gap to fill with short marks.
        if (std::abs(static_cast<float>(i) - steps) > 0.0001f) {
            const float next = minValue + (maxValue - minValue) * Clamp01(static_cast<float>(i + 1) / steps);
            PlaceShortMarkers(value, next, radius, maxValue, minAngle, maxAngle);
        }
    }
}

void SingleNeedleInstrument::PlaceShortMarkers(float from, float to, float distanceToEdge, float maxValue,
                                               float minAngle, float maxAngle) {
    // Four marks between labels split the gap into five parts. From 0 to 500 the loop places short
    // marks at 100, 200, 300, 400 and also 500, where the next long mark stands. A setting of 0
    // still places that last one; a negative setting places none.
    const int count = markersBetweenLabels + 1;
    if (count <= 0 || !gaugeMarkerShortTemplate || !labelRoot) {
        return;
    }
    for (int k = 1; k <= count; ++k) {
        const float value = from + (to - from) * Clamp01(static_cast<float>(k) / static_cast<float>(count));
        const float angle = DialAngle(value, maxValue, minAngle, maxAngle);
        Clone(gaugeMarkerShortTemplate)->SetLocalPose(Direction(angle) * distanceToEdge, angle + 180);
    }
}

float SingleNeedleInstrument::GetBandStartingRotation(float currentValue, float maxValue, float minAngle,
                                                      float maxAngle) const {
    float value = currentValue;
    if (snapBandsToClosestMarkers) {
        const float steps = static_cast<float>(labelNumberSteps);
        // Snaps down to the step at or below the start: with 6 steps to 3000, 2700 is 0.9 * 6 =
        // 5.4, floored to 5, so the band starts at 2500.
        value = Clamp01(std::floor(Clamp01(value / maxValue) * steps) / steps) * maxValue;
    }
    return DialAngle(value, maxValue, minAngle, maxAngle);
}

void SingleNeedleInstrument::GaugeBandFill(const ::Engine::Ref<::Engine::Image>& liner, float linerStartValue,
                                           float linerEndValue, float maxValue) {
    if (!liner) {
        return;
    }
    liner->GetSceneObject().SetActive(true);
    liner->GetSceneObject().SetLocalRotation(
        GetBandStartingRotation(linerStartValue, maxValue, zeroGaugeRotation, maxGaugeRotation));
    float covered = (linerEndValue - linerStartValue) / maxValue;
    if (snapBandsToClosestMarkers) {
        const float steps = static_cast<float>(labelNumberSteps);
        // The start rounds down and the end up, so the band covers each step it touches: 2700 to
        // 3000 in 6 steps covers (6 - 5) / 6, a sixth of the dial instead of a tenth. The floor
        // has to match the one in GetBandStartingRotation, or the band would end in the wrong
        // place.
        covered = (std::ceil(Clamp01(linerEndValue / maxValue) * steps) -
                   std::floor(Clamp01(linerStartValue / maxValue) * steps)) /
                  steps;
    }
    // maxLinerFill is the fill for a whole dial: at 0.75, a sixth covered fills 0.125 of the
    // image. Without snapping, an end below the start clamps to an empty band.
    liner->SetFillAmount(maxLinerFill * Clamp01(covered));
}

void SingleNeedleInstrument::SetNeedleRotation(const ::Engine::Ref<::Engine::SceneObject>& targetNeedle, float current,
                                               float max, float minAngle, float maxAngle) {
    if (!Bcm() || !targetNeedle) {
        return;
    }
    // Every frame of 1/60 s or longer landed a blend of 250 a second on its value: the needle stands on it.
    targetNeedle->SetRotation(DialAngle(current, max, minAngle, maxAngle));
}

} // namespace Source::Aircrafts::Instruments
