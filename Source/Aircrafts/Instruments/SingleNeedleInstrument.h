#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Scene/Template.h"
#include "Source/Aircrafts/Instruments/Instrument.h"

namespace Engine {
class Image;
class RectTransform;
class SceneObject;
} // namespace Engine

namespace Source::Aircrafts::Instruments {

/// A round dial with one needle. Preparing it builds its face once (number labels, long and short markers, the
/// coloured bands sized from the aircraft's limits); every shown frame the needle turns toward its value. Angles
/// are degrees about the screen's z axis, counter-clockwise, 0 pointing right; a scale's maximum may lie on either
/// side of its zero.
class SingleNeedleInstrument : public Instrument {
public:
    float zeroGaugeRotation = 20;
    float maxGaugeRotation = 340;
    ::Engine::Ref<::Engine::SceneObject> needle;
    /// The fill amount of a band over the whole scale (the scale's share of a full turn).
    float maxLinerFill = 0.776f;
    ::Engine::Ref<::Engine::Image> greenlineMarker;
    ::Engine::Ref<::Engine::Image> yellowlineMarker;
    ::Engine::Ref<::Engine::Image> redlineMarker;
    /// Parent of the labels and markers, pivot in the dial's centre; half its width is the dial's outer radius.
    ::Engine::Ref<::Engine::RectTransform> labelRoot;
    /// Its root carries a GaugeLabel.
    ::Engine::Template numberLabelTemplate;
    float labelMarginFromEdge = 0;
    float markerDistanceFromEdge = 0;
    /// Intervals of the scale: labels and long markers stand at its steps + 1 positions.
    int labelNumberSteps = 4;
    int valueDivisor = 100;
    int labelRoundingValue = 5;
    bool hideFirstAndLastLabels = false;
    bool numberLabelsOnlyOnEvenMarkers = false;
    bool roundNumberLabels = false;
    bool adjustLabelPosition = false;
    bool snapBandsToClosestMarkers = false;
    /// One short marker more than this per interval, the last on the next long marker.
    int markersBetweenLabels = 0;
    ::Engine::Template gaugeMarkerLongTemplate;
    ::Engine::Template gaugeMarkerShortTemplate;

    /// The base's, then the bands hidden until a gauge sizes them.
    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;
    virtual void GenerateLabels(float minValue, float maxValue);
    void OnFrame() override = 0;

    void PlaceLabels(float minValue, float maxValue, float minAngle, float maxAngle);
    void PlaceLabels(float minValue, float maxValue) {
        PlaceLabels(minValue, maxValue, zeroGaugeRotation, maxGaugeRotation);
    }
    void PlaceMarkers(float minValue, float maxValue, float minAngle, float maxAngle);
    void PlaceMarkers(float minValue, float maxValue) {
        PlaceMarkers(minValue, maxValue, zeroGaugeRotation, maxGaugeRotation);
    }
    void PlaceShortMarkers(float from, float to, float distanceToEdge, float maxValue, float minAngle, float maxAngle);
    float GetBandStartingRotation(float currentValue, float maxValue, float minAngle, float maxAngle) const;
    /// Shows a band from `linerStartValue` to `linerEndValue` on a scale of `maxValue`; nothing without the image.
    void GaugeBandFill(const ::Engine::Ref<::Engine::Image>& liner, float linerStartValue, float linerEndValue,
                       float maxValue);
    /// Turns a needle to `current` on a scale of `max`; nothing until prepared.
    void SetNeedleRotation(const ::Engine::Ref<::Engine::SceneObject>& targetNeedle, float current, float max,
                           float minAngle, float maxAngle);
    void SetNeedleRotation(float current, float max, float minAngle, float maxAngle) {
        SetNeedleRotation(needle, current, max, minAngle, maxAngle);
    }

    /// The dial angle of `value` on a scale of `max` drawn from `minAngle` to `maxAngle`.
    static float DialAngle(float value, float max, float minAngle, float maxAngle);
    /// The number a label shows for `value`: divided, then to the nearest integer or multiple of the rounding
    /// value, halves to even.
    int LabelNumber(float value) const;

private:
    ::Engine::Ref<::Engine::SceneObject> Clone(const ::Engine::Template& source) const;
};

} // namespace Source::Aircrafts::Instruments
