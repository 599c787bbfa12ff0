#pragma once

#include "Source/Data/AircraftData.h"
#include "Source/Data/IPlayerStanding.h"
#include "Source/Data/MapData.h"
#include "Source/Data/RouteCollection.h"
#include "Source/Data/RouteData.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>

namespace Tests {

/// The player's collection power and pilot stars, counting what the code under test asks.
class StandingDouble : public Source::Data::IPlayerStanding {
public:
    StandingDouble(int collectionPowerHeld, int pilotStars) : collectionPower(collectionPowerHeld), stars(pilotStars) {}

    bool HasResource(std::int32_t amount, Source::Tools::CurrencyType type) const override {
        ++reads;
        lastAmountAsked = amount;
        return type == Source::Tools::CurrencyType::CollectionPower && collectionPower >= amount;
    }
    std::int32_t PilotStarsRating() const override {
        ++reads;
        ++starReads;
        return stars;
    }

    int collectionPower;
    int stars;
    mutable int reads = 0;
    mutable int starReads = 0;
    mutable int lastAmountAsked = -1;
};

/// An aircraft "Aircraft <id>" of four levels whose collection power is 2, 5, 7 and 11.
inline std::shared_ptr<Source::Data::AircraftData> FourLevelAircraft(std::int32_t id) {
    auto aircraft = Engine::Object::Create<Source::Data::AircraftData>();
    aircraft->id = id;
    aircraft->vehicleName = "Aircraft " + std::to_string(id);
    aircraft->progression = {
        {0, 0, 0, 0, 0, 2, 1}, {0, 0, 0, 0, 0, 5, 1}, {0, 0, 0, 0, 0, 7, 1}, {0, 0, 0, 0, 0, 11, 1}};
    return aircraft;
}

/// A city whose id is also its name term.
inline std::shared_ptr<Source::Data::CityData> MakeCity(const std::string& id) {
    auto city = Engine::Object::Create<Source::Data::CityData>();
    city->cityId = id;
    city->cityName = id;
    return city;
}

/// A map named `assetName` of those cities (the first its starting city), with an empty route collection.
inline std::shared_ptr<Source::Data::MapData> MakeMap(const std::string& assetName, const std::string& id,
                                                      std::initializer_list<std::string> cityIds) {
    auto map = Engine::Object::Create<Source::Data::MapData>();
    map->SetName(assetName);
    map->mapId = id;
    for (const auto& cityId : cityIds) {
        map->allCities.push_back(MakeCity(cityId));
    }
    map->startingCity = map->allCities.front();
    map->routeCollection = Engine::Object::Create<Source::Data::RouteCollection>();
    return map;
}

/// A route between two cities with `thresholds` star thresholds (30 %, 60 %, 90 %, ...).
inline std::shared_ptr<Source::Data::RouteData> MakeRoute(const std::string& guid,
                                                          std::shared_ptr<Source::Data::CityData> from,
                                                          std::shared_ptr<Source::Data::CityData> to,
                                                          int thresholds = 3) {
    auto route = Engine::Object::Create<Source::Data::RouteData>();
    route->guid = guid;
    route->defaultDepartureCity = std::move(from);
    route->defaultArrivalCity = std::move(to);
    for (int i = 1; i <= thresholds; ++i) {
        route->starRewards.push_back({30.0f * static_cast<float>(i), i});
    }
    return route;
}

/// Writes the view to the save file in the data folder and reads a new view back from it.
inline std::unique_ptr<Source::Saves::Data::SaveDataV4> ThroughTheSaveFile(Source::Saves::Data::ISaveData& view) {
    Source::Saves::Model::SaveFile written(4);
    view.StoreSaveData(written);
    written.Save();
    Source::Saves::Model::SaveFile read(4);
    if (!read.Open()) {
        ADD_FAILURE() << "the save file written cannot be read";
    }
    return std::make_unique<Source::Saves::Data::SaveDataV4>(read);
}

} // namespace Tests
