#include "Source/Data/AircraftTemplateData.h"

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/JsonReader.h"

namespace Source::Data {

namespace {

constexpr Engine::FieldOptions Speed{.required = true, .unit = "m/s", .min = 0};

} // namespace

const Engine::AuthoredFields<AircraftTemplateData>& AircraftTemplateData::Fields() {
    static const Engine::AuthoredFields<AircraftTemplateData> fields{
        Engine::Field("maximumAirSpeed", &AircraftTemplateData::maximumAirSpeed, Speed),
        Engine::Field("overSpeedAirSpeed", &AircraftTemplateData::overSpeedAirSpeed, Speed),
        Engine::Field("criticalAirSpeed", &AircraftTemplateData::criticalAirSpeed, Speed),
        Engine::Field("maxVerticalSpeed", &AircraftTemplateData::maxVerticalSpeed, Speed),
        Engine::Field("criticalVerticalSpeed", &AircraftTemplateData::criticalVerticalSpeed, Speed),
        Engine::Field("maximumAltitude", &AircraftTemplateData::maximumAltitude,
                      {.required = true, .unit = "m", .min = 0}),
        Engine::Field("optimalLandingVelocity", &AircraftTemplateData::optimalLandingVelocity, Speed),
        Engine::Field("criticalLandingVelocity", &AircraftTemplateData::criticalLandingVelocity, Speed),
        Engine::Field("fuelCapacity", &AircraftTemplateData::fuelCapacity, {.required = true, .unit = "l", .min = 0}),
    };
    return fields;
}

void AircraftTemplateData::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    Fields().Read(fields, *this);
}

} // namespace Source::Data
