#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/DataAsset.h"
#include "Source/Data/CityData.h"
#include "Source/Data/RouteCollection.h"
#include "Source/Saves/Data/ISaveableMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Source::Data {

/// A country map: its cities and its routes. Sprites and the template are named, not held.
class MapData : public Engine::DataAsset, public Saves::Data::ISaveableMap {
public:
    // Read from Content/Data/Maps/Map<Country>.json (Fields() lists the keys).
    std::string mapId;       ///< unique; the value the save keeps as the current map and its routes' compound name
    std::string countryName; ///< translation term
    std::string mapTemplate; ///< kept with the map; nothing reads it
    std::string flagSprite;
    std::string countrySprite;
    Engine::Color borderColor;
    std::shared_ptr<CityData> startingCity; ///< one of allCities; the arrival of every international route here
    std::vector<std::shared_ptr<CityData>> allCities;
    std::shared_ptr<Data::RouteCollection> routeCollection;

    /// Every authored key, unit and bound of the type; Read goes through it.
    static const Engine::AuthoredFields<MapData>& Fields();
    void Read(const Engine::JsonReader& fields) override;

    std::string_view MapId() const override { return mapId; }
    const std::string& CountryName() const { return countryName; }
    std::string LocalizedCountryName() const;
    const std::string& MapTemplate() const { return mapTemplate; }
    const std::string& CountrySprite() const { return countrySprite; }
    const std::string& FlagSprite() const { return flagSprite; }
    const std::shared_ptr<CityData>& StartingCity() const { return startingCity; }
    const std::vector<std::shared_ptr<CityData>>& AllCities() const { return allCities; }
    const std::shared_ptr<Data::RouteCollection>& RouteCollection() const { return routeCollection; }
    Engine::Color BorderColor() const { return borderColor; }
    std::int32_t MapAcquiredStars() const;
    std::int32_t MapTotalStars() const;

    /// The first city with exactly that id, else null.
    std::shared_ptr<CityData> GetCity(std::string_view cityId) const;
    /// The first city from which an international route of the map departs, else null.
    std::shared_ptr<CityData> GetHubCity() const;
    bool HasCity(const Engine::Ref<CityData>& city) const;

    /// The route collection's restore and store of its routes' progress, for the save-data view.
    void RestoreRouteProgress(const Engine::NbtCompound& saved) override;
    std::shared_ptr<Engine::NbtCompound> StoreRouteProgress() const override;
};

} // namespace Source::Data
