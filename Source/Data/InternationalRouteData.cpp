#include "Source/Data/InternationalRouteData.h"

#include "Engine/Data/JsonReader.h"
#include "Source/Data/MapData.h"

namespace Source::Data {

void InternationalRouteData::Read(const Engine::JsonReader& fields) {
    RouteData::Read(fields);
    fields.ReadAsset("targetMap", targetMap);
}

std::shared_ptr<CityData> InternationalRouteData::DefaultArrivalCity() const {
    return targetMap ? targetMap->StartingCity() : nullptr;
}

} // namespace Source::Data
