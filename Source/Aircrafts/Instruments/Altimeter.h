#pragma once

#include "Source/Aircrafts/Instruments/DoubleNeedleInstrument.h"

#include <string>

namespace Engine {
class Label;
}

namespace Source::Aircrafts::Instruments {

/// Altitude in feet: the long needle one turn per `maxGaugeAltitude`, the short one per a tenth of it, and the
/// altitude in digits. The digits show tenths of feet labelled "ft", the game's own scale.
class Altimeter : public DoubleNeedleInstrument {
public:
    float maxGaugeAltitude = 1000;
    ::Engine::Ref<::Engine::Label> altitudeDisplay;
    float upperHemisphereMinAngle = 0;
    float upperHemisphereMaxAngle = 0;
    float lowerHemisphereMinAngle = 0;
    float lowerHemisphereMaxAngle = 0;
    // Authored, not read: the digits' format is the game's own.
    std::string AltitudeFormat;
    std::string AltitudeExceededFormat;

    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;
    /// Labels over the whole turn at 2 × steps + 2 positions; markers once over each half of the face.
    void GenerateLabels(float minValue, float maxValue) override;
    void OnFrame() override;
};

} // namespace Source::Aircrafts::Instruments
