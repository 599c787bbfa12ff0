/*
 * Finds maps, cities and routes among the loaded maps and keeps the player's place in step with
 * the save. RestoreSaveData sets activeMap and activeCity, and the route queries,
 * SelectedDirection and UpdateSeenRoutes work from them. SetTravelTargetMap moves activeCity but
 * not activeMap, so between a travel choice and the next restore the two can belong to different
 * maps. The lookups walk maps in order, take the first match and expect no null entry in the list.
 */
#include "Source/Data/MapManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Data/Nbt/NbtError.h"
#include "Engine/Localisation/TextCase.h"
#include "Ovreline/Core/Exceptions/GameException.h"
#include "Source/Data/GameDataEvents.h"

#include <algorithm>
#include <fmt/format.h>

namespace Source::Data {

const Engine::AuthoredFields<MapManager>& MapManager::Fields() {
    static const Engine::AuthoredFields<MapManager> fields{
        Engine::Field("maps", &MapManager::maps),
        Engine::Field("defaultMap", &MapManager::defaultMap),
    };
    return fields;
}

void MapManager::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    Fields().Read(fields, *this);
}

void MapManager::SetSelectedRoute(Engine::Ref<RouteData> route) {
    // Stored before the event goes out, so a handler that asks for SelectedRoute gets the new
    // route.
    selectedRoute = std::move(route);
    if (selectedRoute) {
        RouteSelectedEvent(selectedRoute).Call();
    }
}

std::shared_ptr<RouteDirection> MapManager::SelectedDirection() const {
    // GetDirectionForDeparture answers for any city, so with a selected route an empty activeCity
    // gives the backward direction, not null.
    return selectedRoute ? selectedRoute->GetDirectionForDeparture(activeCity) : nullptr;
}

Engine::Ref<MapData> MapManager::TravelTargetMap() const {
    // The flag decides, not the reference; SetTravelTargetMap writes both, and they must change
    // together.
    if (travelToNewMap) {
        return travelTargetMap;
    }
    return activeMap ? activeMap : Engine::Ref<MapData>(defaultMap);
}

void MapManager::SetTravelTargetMap(Engine::Ref<MapData> map) {
    travelTargetMap = std::move(map);
    travelToNewMap = static_cast<bool>(travelTargetMap);
    // Clearing the target leaves activeCity alone; RestoreSaveData relies on this when it clears
    // the target after placing the player.
    if (travelToNewMap) {
        activeCity = travelTargetMap->StartingCity();
    }
}

void MapManager::SetCityObjects(std::span<const CityObject> cityViews) {
    // Filled aside and moved in after the last marker, so a throw in the loop cannot leave a
    // half-built table.
    std::unordered_map<Engine::Ref<CityData>, Engine::Ref<Engine::SceneObject>> table;
    for (const auto& [city, object] : cityViews) {
        if (!table.emplace(city, object).second) {
            throw Ovreline::Core::Exceptions::GameException(
                fmt::format("{}: two city markers for city '{}'; give each city one marker (the earlier markers stay)",
                            GetName(), city.TryGet() != nullptr ? city->CityId() : std::string("(none)")));
        }
    }
    cityObjects = std::move(table);
}

Engine::Ref<Engine::SceneObject> MapManager::GetCityObject(const Engine::Ref<CityData>& city) const {
    auto found = cityObjects.find(city);
    return found != cityObjects.end() ? found->second : nullptr;
}

std::shared_ptr<CityData> MapManager::GetCityById(std::string_view cityId) const {
    for (const auto& map : maps) {
        if (auto city = map->GetCity(cityId)) {
            return city;
        }
    }
    return nullptr;
}

// The reference is to a member that the next call clears and refills: copy the list to keep it,
// and do not call this again while walking the result. It is empty without an active map or city.
const std::vector<std::shared_ptr<RouteData>>& MapManager::GetAvailableRoutes() {
    availableRoutes.clear();
    if (activeMap && activeMap->RouteCollection()) {
        for (const auto& route : activeMap->RouteCollection()->AllRoutes()) {
            if (route->HasCity(activeCity)) {
                availableRoutes.push_back(route);
            }
        }
    }
    return availableRoutes;
}

std::shared_ptr<MapData> MapManager::GetMap(std::string_view mapId) const {
    auto found = std::find_if(maps.begin(), maps.end(), [&](const auto& map) { return map->MapId() == mapId; });
    return found != maps.end() ? *found : nullptr;
}

std::shared_ptr<MapData> MapManager::GetMapByName(std::string_view text) const {
    const std::string wanted = Engine::TextCase::ToLower(text);
    auto found = std::find_if(maps.begin(), maps.end(), [&](const auto& map) {
        // A substring match, so a short text can fit several maps and the earliest is returned; an
        // empty text fits the first map.
        return Engine::TextCase::ToLower(map->GetName()).find(wanted) != std::string::npos;
    });
    return found != maps.end() ? *found : nullptr;
}

std::shared_ptr<MapData> MapManager::GetMapByCity(const Engine::Ref<CityData>& city) const {
    auto found = std::find_if(maps.begin(), maps.end(), [&](const auto& map) { return map->HasCity(city); });
    return found != maps.end() ? *found : nullptr;
}

void MapManager::UpdateSeenRoutes() {
    if (activeMap && activeMap->RouteCollection()) {
        activeMap->RouteCollection()->MarkRoutesSeenFrom(activeCity);
    }
}

void MapManager::RestoreSaveData(Saves::Data::ISaveData& saveData) {
    const std::string currentMap = saveData.CurrentMap().value_or("");
    std::shared_ptr<MapData> map = GetMap(currentMap);
    if (map == nullptr) {
        map = defaultMap;
    }
    if (map == nullptr) {
        throw Ovreline::Core::Exceptions::GameException(
            fmt::format("{}: the saved map '{}' is not among its maps and it has no default map; set 'defaultMap'",
                        GetName(), currentMap));
    }
    // Assigned after both lookups, so the throw above leaves the active map and city as they were.
    activeMap = map;
    try {
        saveData.RestoreSavedMapStatus(*map);
    } catch (const Engine::NbtError& error) {
        // A damaged map entry must not stop the restore half-way: the game mode's later stores would write fresh
        // data over the rest of the save.
        Engine::Log::Warning(fmt::format("{}: the saved progress of map '{}' cannot be read ({}); its routes keep "
                                         "the progress they have",
                                         GetName(), map->MapId(), error.what()));
    }
    // Searched on the restored map, not through GetCityById, so the active city cannot come from
    // another map.
    std::shared_ptr<CityData> city = map->GetCity(saveData.CurrentLocation().value_or(""));
    activeCity = city ? city : map->StartingCity();
    // Needs the map and city set above, and follows the restore so that the seen marks go on top
    // of the loaded progress.
    UpdateSeenRoutes();
    SetTravelTargetMap(nullptr);
}

void MapManager::StoreSaveData(Saves::Data::ISaveData& saveData) {
    if (!activeMap) {
        Engine::Log::Warning(GetName() + ": no active map to store the route progress of; restore first");
        return;
    }
    // Route progress is all that is handed over from here; activeCity is not passed to the view.
    saveData.SaveMapStatus(*activeMap);
}

} // namespace Source::Data
