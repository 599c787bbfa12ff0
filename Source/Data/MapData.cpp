#include "Source/Data/MapData.h"

#include "Engine/Data/JsonReader.h"
#include "Engine/Localisation/TranslationService.h"

#include <algorithm>

namespace Source::Data {

void MapData::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    fields.Require("mapId", mapId);
    fields.Require("countryName", countryName);
    fields.Read("mapTemplate", mapTemplate);
    fields.Read("flagSprite", flagSprite);
    fields.Read("countrySprite", countrySprite);
    fields.Read("borderColor", borderColor);
    fields.ReadAsset("startingCity", startingCity);
    fields.ReadAssets("allCities", allCities);
    fields.ReadAsset("routeCollection", routeCollection);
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
    auto found =
        std::find_if(allCities.begin(), allCities.end(), [&](const auto& city) { return city->CityId() == cityId; });
    return found != allCities.end() ? *found : nullptr;
}

std::shared_ptr<CityData> MapData::GetHubCity() const {
    if (!routeCollection) {
        return nullptr;
    }
    auto found = std::find_if(allCities.begin(), allCities.end(),
                              [&](const auto& city) { return routeCollection->IsCityHub(city); });
    return found != allCities.end() ? *found : nullptr;
}

void MapData::RestoreRouteProgress(const Engine::NbtCompound& saved) {
    if (routeCollection) {
        routeCollection->RestoreSaveData(saved);
    }
}

std::shared_ptr<Engine::NbtCompound> MapData::StoreRouteProgress() const {
    return routeCollection ? routeCollection->StoreSaveData() : std::make_shared<Engine::NbtCompound>();
}

bool MapData::HasCity(const Engine::Ref<CityData>& city) const {
    return city && std::any_of(allCities.begin(), allCities.end(),
                               [&](const auto& candidate) { return Engine::Ref<CityData>(candidate) == city; });
}

} // namespace Source::Data
