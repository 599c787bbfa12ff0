#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/DataAsset.h"
#include "Engine/Data/Nbt/NbtCompound.h"
#include "Source/Data/RouteData.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Source::Data {

/// The routes of one map, in the order of every walk, and their saved progress.
class RouteCollection : public Engine::DataAsset {
public:
    // Read from Content/Data/Routes/<Country>/RouteCollection.json (Fields() lists the keys).
    std::vector<std::shared_ptr<RouteData>> routes;

    /// Every authored key, unit and bound of the type; Read goes through it.
    static const Engine::AuthoredFields<RouteCollection>& Fields();
    void Read(const Engine::JsonReader& fields) override;

    const std::vector<std::shared_ptr<RouteData>>& AllRoutes() const { return routes; }
    /// The best stars won on all routes.
    std::int32_t GetMapAcquiredStars() const;
    std::int32_t MapAcquiredStars() const { return GetMapAcquiredStars(); }
    /// The number of star thresholds of all routes.
    std::int32_t GetMapTotalStars() const;
    std::int32_t MapTotalStars() const { return GetMapTotalStars(); }
    /// The first route that starts or ends at the city (an international route also at its target's starting city).
    std::shared_ptr<RouteData> GetFirstRouteWithCity(const Engine::Ref<CityData>& city) const;
    /// An international route departs from the city.
    bool IsCityHub(const Engine::Ref<CityData>& city) const;
    std::vector<std::shared_ptr<RouteData>> GetAllInternationalRoutes() const;
    /// Marks seen every route with the city at one of its authored ends; never clears a mark.
    void MarkRoutesSeenFrom(const Engine::Ref<CityData>& city);

    /// Gives each route the progress saved under its guid. A child without a route is skipped; a child that is
    /// not a compound is skipped with a warning; routes without a child keep what they hold.
    void RestoreSaveData(const Engine::NbtCompound& compound);
    /// A new unnamed compound holding each route's progress under its guid. Throws Engine::NbtError for two
    /// routes of one guid or a route without one.
    std::shared_ptr<Engine::NbtCompound> StoreSaveData() const;
};

} // namespace Source::Data
