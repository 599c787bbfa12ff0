/*
 * Extends an ordinary route with a target map read from JSON, and takes the default arrival city
 * from that map.
 */
#include "Source/Data/InternationalRouteData.h"

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/JsonReader.h"
#include "Source/Data/MapData.h"

namespace Source::Data {

const Engine::AuthoredFields<InternationalRouteData>& InternationalRouteData::Fields() {
    static const Engine::AuthoredFields<InternationalRouteData> fields{
        Engine::Field("targetMap", &InternationalRouteData::targetMap),
    };
    return fields;
}

void InternationalRouteData::Read(const Engine::JsonReader& fields) {
    // Goes through RouteData and not straight to DataAsset, so that the keys shared by all routes
    // are read too.
    RouteData::Read(fields);
    Fields().Read(fields, *this);
}

std::shared_ptr<CityData> InternationalRouteData::DefaultArrivalCity() const {
    return targetMap ? targetMap->StartingCity() : nullptr;
}

} // namespace Source::Data
