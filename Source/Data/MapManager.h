#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/DataAsset.h"
#include "Engine/Scene/SceneObject.h"
#include "Source/Data/MapData.h"
#include "Source/Saves/Data/ISaveData.h"

#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Source::Data {

/// All maps and where the player is: the active map and city, the route chosen for the next flight and the map to
/// travel to. Shared by all scenes, so the choice of route and the active city reach the flight in memory; set back
/// from the save at every game-mode start.
class MapManager : public Engine::DataAsset {
public:
    using CityObject = std::pair<Engine::Ref<CityData>, Engine::Ref<Engine::SceneObject>>;

    // Read from Content/Data/MapManager.json (Fields() lists the keys).
    std::vector<std::shared_ptr<MapData>> maps; ///< in search order
    std::shared_ptr<MapData> defaultMap;

    /// Every authored key, unit and bound of the type; Read goes through it.
    static const Engine::AuthoredFields<MapManager>& Fields();
    void Read(const Engine::JsonReader& fields) override;

    const Engine::Ref<MapData>& ActiveMap() const { return activeMap; }
    void SetActiveMap(Engine::Ref<MapData> map) { activeMap = std::move(map); }
    const Engine::Ref<CityData>& ActiveCity() const { return activeCity; }
    void SetActiveCity(Engine::Ref<CityData> city) { activeCity = std::move(city); }
    const std::shared_ptr<MapData>& DefaultMap() const { return defaultMap; }

    const Engine::Ref<RouteData>& SelectedRoute() const { return selectedRoute; }
    /// Stores the route; a live one (also the one already selected) is then announced with RouteSelectedEvent.
    void SetSelectedRoute(Engine::Ref<RouteData> route);
    /// The selected route flown from the active city; null without a selected route.
    std::shared_ptr<RouteDirection> SelectedDirection() const;

    /// The map to travel to when one is set, else the active map when it is alive, else the default map.
    Engine::Ref<MapData> TravelTargetMap() const;
    /// Sets the map to travel to; a live map also becomes where the player stands at once: its starting city is
    /// the active city. The active map changes only at the next restore. Empty clears the target.
    void SetTravelTargetMap(Engine::Ref<MapData> map);

    /// Replaces the table of the menu map's city markers. Two markers of one city throw GameException and
    /// leave the earlier table as it was.
    void SetCityObjects(std::span<const CityObject> cityViews);
    /// The marker stored for the city, else empty.
    Engine::Ref<Engine::SceneObject> GetCityObject(const Engine::Ref<CityData>& city) const;
    Engine::Ref<Engine::SceneObject> GetCurrentCityObject() const { return GetCityObject(activeCity); }

    /// The first city of that id on any map, in map order; else null.
    std::shared_ptr<CityData> GetCityById(std::string_view cityId) const;
    /// Refills the one list of routes of the active map that touch the active city, and returns it.
    const std::vector<std::shared_ptr<RouteData>>& GetAvailableRoutes();
    /// The first map with exactly that id, else null.
    std::shared_ptr<MapData> GetMap(std::string_view mapId) const;
    /// The first map whose asset name contains the text, whatever the case of either.
    std::shared_ptr<MapData> GetMapByName(std::string_view text) const;
    /// The first map that holds the city, else null.
    std::shared_ptr<MapData> GetMapByCity(const Engine::Ref<CityData>& city) const;
    /// Marks seen the active map's routes that touch the active city.
    void UpdateSeenRoutes();

    /// Puts the player back where the save says: the saved map (else the default map) becomes active and gets its
    /// routes' progress from the view; the saved city on it (else its starting city) becomes active; the routes
    /// there are seen; the travel target is cleared. Only the active map's progress is read: the others keep what
    /// they hold; a saved entry of the map that cannot be read is skipped with a warning. Throws GameException when
    /// there is no map to restore onto (no default map).
    void RestoreSaveData(Saves::Data::ISaveData& saveData);
    /// Puts the active map's route progress into the view under its id; the other maps' saved progress stays.
    /// Without an active map (no restore yet) nothing is stored, with a warning.
    void StoreSaveData(Saves::Data::ISaveData& saveData);

private:
    Engine::Ref<RouteData> selectedRoute;
    bool travelToNewMap = false;
    Engine::Ref<MapData> activeMap;
    Engine::Ref<CityData> activeCity;
    Engine::Ref<MapData> travelTargetMap;
    std::vector<std::shared_ptr<RouteData>> availableRoutes;
    std::unordered_map<Engine::Ref<CityData>, Engine::Ref<Engine::SceneObject>> cityObjects;
};

} // namespace Source::Data
