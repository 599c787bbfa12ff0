/*
 * Loads one weather from JSON by way of a table that ties each key to its member, with units and
 * lower bounds where they apply. A member missing from the table is not read from the file by it.
 */
#include "Source/Data/WeatherProfile.h"

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/JsonReader.h"

namespace Source::Data {

// Rarity has a minimum of 0 because it serves as a draw weight.
const Engine::AuthoredFields<WeatherProfile>& WeatherProfile::Fields() {
    static const Engine::AuthoredFields<WeatherProfile> fields{
        Engine::Field("displaySprite", &WeatherProfile::displaySprite),
        Engine::Field("windWindStrength", &WeatherProfile::windWindStrength),
        Engine::Field("cloudCoverage", &WeatherProfile::cloudCoverage),
        Engine::Field("precipitation", &WeatherProfile::precipitation),
        Engine::Field("cloutAltitude", &WeatherProfile::cloutAltitude, {.unit = "m"}),
        Engine::Field("turbulenceStrength", &WeatherProfile::turbulenceStrength, {.min = 0}),
        Engine::Field("lowVisibility", &WeatherProfile::lowVisibility),
        Engine::Field("rarity", &WeatherProfile::rarity, {.min = 0}),
        Engine::Field("daySky", &WeatherProfile::daySky),
        Engine::Field("nightSky", &WeatherProfile::nightSky),
    };
    return fields;
}

// The base asset reads first, then the table fills this type's members.
void WeatherProfile::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    Fields().Read(fields, *this);
}

} // namespace Source::Data
