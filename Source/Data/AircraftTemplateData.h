#pragma once

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/DataAsset.h"

namespace Source::Data {

/// The authored tuning of an aircraft's template: its flight limits and its tank, so that screens and rules read them
/// without building the aircraft, and the template is built from them. Speeds in m/s, altitude in world units
/// (metres), fuel in litres.
class AircraftTemplateData : public Engine::DataAsset {
public:
    float maximumAirSpeed = 0;
    float overSpeedAirSpeed = 0;
    float criticalAirSpeed = 0;
    float maxVerticalSpeed = 0;
    float criticalVerticalSpeed = 0;
    float maximumAltitude = 0;
    float optimalLandingVelocity = 0;
    float criticalLandingVelocity = 0;
    float fuelCapacity = 0; ///< the fuel system's configured capacity, before any level bonus

    /// Every authored key, unit and bound of the type; Read goes through it.
    static const Engine::AuthoredFields<AircraftTemplateData>& Fields();
    void Read(const Engine::JsonReader& fields) override;
};

} // namespace Source::Data
