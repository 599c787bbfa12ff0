#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Data/AuthoredFields.h"
#include "Source/Data/RouteData.h"

namespace Source::Data {

class MapData;

/// A route from a map's hub city to the starting city of another map. The target map is held as a Ref: maps lead
/// to each other, and the map manager owns them all.
class InternationalRouteData : public RouteData {
public:
    // Read from Content/Data/Routes/<Country>/<Route>.json (Fields() lists the keys).
    Engine::Ref<MapData> targetMap;

    /// Every authored key, unit and bound of the type; Read goes through it.
    static const Engine::AuthoredFields<InternationalRouteData>& Fields();
    void Read(const Engine::JsonReader& fields) override;

    const Engine::Ref<MapData>& TargetMap() const { return targetMap; }
    /// The target map's starting city (null while the map is missing).
    std::shared_ptr<CityData> DefaultArrivalCity() const override;
    bool IsInternationalRoute() const override { return true; }
};

} // namespace Source::Data
