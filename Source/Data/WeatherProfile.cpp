#include "Source/Data/WeatherProfile.h"

#include "Engine/Data/JsonReader.h"

namespace Source::Data {

void WeatherProfile::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    fields.Read("displaySprite", displaySprite);
    fields.ReadEnum("windWindStrength", windWindStrength);
    fields.ReadEnum("cloudCoverage", cloudCoverage);
    fields.ReadEnum("precipitation", precipitation);
    fields.Read("cloutAltitude", cloutAltitude);
    fields.Read("turbulenceStrength", turbulenceStrength);
    fields.Read("lowVisibility", lowVisibility);
    fields.Read("rarity", rarity);
    fields.Read("daySky", daySky);
    fields.Read("nightSky", nightSky);
}

} // namespace Source::Data
