/*
 * Loads a country map from JSON and answers questions about its cities and route progress. City
 * lookups walk allCities in authored order, while stars, hub and saved progress are passed on to
 * the route collection. A map may have no collection, so each method that uses it checks for null
 * first and gives a neutral answer.
 */
#include "Source/Data/MapData.h"

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Localisation/TranslationService.h"

#include <algorithm>

namespace Source::Data {

const Engine::AuthoredFields<MapData>& MapData::Fields() {
    // Only the id and the country name are required, so the code below has to cope with a map that
    // has no routes or cities.
    static const Engine::AuthoredFields<MapData> fields{
        Engine::Field("mapId", &MapData::mapId, {.required = true}),
        Engine::Field("countryName", &MapData::countryName, {.required = true}),
        Engine::Field("mapTemplate", &MapData::mapTemplate),
        Engine::Field("flagSprite", &MapData::flagSprite),
        Engine::Field("countrySprite", &MapData::countrySprite),
        Engine::Field("borderColor", &MapData::borderColor),
        Engine::Field("startingCity", &MapData::startingCity),
        Engine::Field("allCities", &MapData::allCities),
        Engine::Field("routeCollection", &MapData::routeCollection),
    };
    return fields;
}

void MapData::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    Fields().Read(fields, *this);
}

std::string MapData::LocalizedCountryName() const {
    return Engine::TranslationService::Instance().GetTranslation(countryName);
}

std::int32_t MapData::MapAcquiredStars() const {
    return routeCollection ? routeCollection->MapAcquiredStars() : 0;
}

std::int32_t MapData::MapTotalStars() const {
    return routeCollection ? routeCollection->MapTotalStars() : 0;
}

std::shared_ptr<CityData> MapData::GetCity(std::string_view cityId) const {
    // Each entry is dereferenced unchecked, so allCities must hold no nulls. The result shares
    // ownership with the list.
    auto found =
        std::find_if(allCities.begin(), allCities.end(), [&](const auto& city) { return city->CityId() == cityId; });
    return found != allCities.end() ? *found : nullptr;
}

std::shared_ptr<CityData> MapData::GetHubCity() const {
    if (!routeCollection) {
        return nullptr;
    }
    // The collection decides what a hub is; if several cities qualify, the first in allCities
    // wins.
    auto found = std::find_if(allCities.begin(), allCities.end(),
                              [&](const auto& city) { return routeCollection->IsCityHub(city); });
    return found != allCities.end() ? *found : nullptr;
}

void MapData::RestoreRouteProgress(const Engine::NbtCompound& saved) {
    // Without a collection the saved progress is ignored.
    if (routeCollection) {
        routeCollection->RestoreSaveData(saved);
    }
}

std::shared_ptr<Engine::NbtCompound> MapData::StoreRouteProgress() const {
    // A map without routes stores an empty compound, not null, so the caller can still write it
    // out.
    return routeCollection ? routeCollection->StoreSaveData() : std::make_shared<Engine::NbtCompound>();
}

bool MapData::HasCity(const Engine::Ref<CityData>& city) const {
    // A null city is rejected before the search. Entries are wrapped in a Ref so that both sides
    // compare as the same type.
    return city && std::any_of(allCities.begin(), allCities.end(),
                               [&](const auto& candidate) { return Engine::Ref<CityData>(candidate) == city; });
}

} // namespace Source::Data
