#include "Source/Data/AircraftTemplateData.h"

#include "Engine/Data/JsonReader.h"

namespace Source::Data {

void AircraftTemplateData::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    fields.Require("maximumAirSpeed", maximumAirSpeed);
    fields.Require("overSpeedAirSpeed", overSpeedAirSpeed);
    fields.Require("criticalAirSpeed", criticalAirSpeed);
    fields.Require("maxVerticalSpeed", maxVerticalSpeed);
    fields.Require("criticalVerticalSpeed", criticalVerticalSpeed);
    fields.Require("maximumAltitude", maximumAltitude);
    fields.Require("optimalLandingVelocity", optimalLandingVelocity);
    fields.Require("criticalLandingVelocity", criticalLandingVelocity);
    fields.Require("fuelCapacity", fuelCapacity);
}

} // namespace Source::Data
