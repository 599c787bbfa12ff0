#include "Source/Data/MapManager.h"

#include "Ovreline/Core/Exceptions/GameException.h"
#include "Source/Data/GameDataEvents.h"
#include "tests/Source/Data/DataDoubles.h"
#include "tests/Support/EventRecorder.h"
#include "tests/Support/HeadlessEngine.h"

#include <gtest/gtest.h>

using Source::Data::CityData;
using Source::Data::MapData;
using Source::Data::MapManager;
using Source::Data::RouteData;

namespace {

std::shared_ptr<MapData> Map(const std::string& assetName, const std::string& id,
                             std::initializer_list<std::string> cityIds) {
    auto map = Engine::Object::Create<MapData>();
    map->SetName(assetName);
    map->mapId = id;
    for (const auto& cityId : cityIds) {
        map->allCities.push_back(Tests::MakeCity(cityId));
    }
    map->startingCity = map->allCities.front();
    map->routeCollection = Engine::Object::Create<Source::Data::RouteCollection>();
    return map;
}

/// Greece (Zakynthos, Athens, Corfu), Germany (Mannheim, Frankfurt) and the USA (Denver, the default map).
struct World {
    std::shared_ptr<MapData> greece = Map("Maps/MapGreece", "Greece", {"Zakynthos", "Athens", "Corfu"});
    std::shared_ptr<MapData> germany = Map("Maps/MapGermany", "Germany", {"Mannheim", "Frankfurt"});
    std::shared_ptr<MapData> usa = Map("Maps/MapUsa", "USA", {"Denver", "Chicago"});
    std::shared_ptr<MapManager> manager = Engine::Object::Create<MapManager>();
    std::vector<std::string> restoredMaps;

    World() {
        manager->maps = {greece, germany, usa};
        manager->defaultMap = usa;
        auto& cities = greece->allCities;
        auto route = [](const auto& from, const auto& to) {
            return Tests::MakeRoute(from->CityId() + "-" + to->CityId(), from, to);
        };
        greece->routeCollection->routes = {route(cities[0], cities[1]), route(cities[1], cities[2]),
                                           route(cities[2], cities[0])};
    }
    void Restore(std::string_view mapId, std::string_view cityId) {
        manager->RestoreSaveData(mapId, cityId, [&](MapData& map) { restoredMaps.push_back(map.MapId()); });
    }
};

} // namespace

TEST(MapManager, RestorePutsThePlayerOnTheSavedMapAndCityOrTheirFallbacks) {
    struct Case {
        const char* name;
        const char* savedMap;
        const char* savedCity;
        const char* activeMap;
        const char* activeCity;
    } cases[] = {
        {"saved map and city", "Greece", "Athens", "Greece", "Athens"},
        {"unknown map: the default map and its starting city", "Atlantis", "Athens", "USA", "Denver"},
        {"unknown map, a city of the default map", "Atlantis", "Chicago", "USA", "Chicago"},
        {"a city of another map: the starting city", "Germany", "Corfu", "Germany", "Mannheim"},
        {"no saved values (a first start)", "", "", "USA", "Denver"},
        {"ids compare exactly", "greece", "athens", "USA", "Denver"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.Restore(c.savedMap, c.savedCity);
        ASSERT_TRUE(world.manager->ActiveMap());
        EXPECT_EQ(world.manager->ActiveMap()->MapId(), c.activeMap);
        EXPECT_EQ(world.manager->ActiveCity()->CityId(), c.activeCity);
        EXPECT_EQ(world.restoredMaps, std::vector<std::string>{c.activeMap});
        EXPECT_EQ(world.manager->TravelTargetMap(), world.manager->ActiveMap()); // the target is cleared
    }
}

TEST(MapManager, RestoreMarksTheRoutesAtTheActiveCitySeen) {
    World world;
    world.manager->SetTravelTargetMap(world.germany);
    world.Restore("Greece", "Zakynthos");
    const auto& routes = world.greece->routeCollection->routes;
    EXPECT_TRUE(routes[0]->Seen());
    EXPECT_FALSE(routes[1]->Seen());
    EXPECT_TRUE(routes[2]->Seen());
    EXPECT_EQ(world.manager->TravelTargetMap(), world.manager->ActiveMap());

    world.manager->defaultMap = nullptr;
    EXPECT_THROW(world.Restore("Atlantis", ""), Ovreline::Core::Exceptions::GameException);
}

TEST(MapManager, TravelTargetFallsBackToTheActiveThenTheDefaultMap) {
    World world;
    EXPECT_EQ(world.manager->TravelTargetMap().Get(), world.usa.get()); // no target, no active map

    world.manager->SetActiveMap(world.greece);
    world.manager->SetActiveCity(world.greece->allCities[1]);
    EXPECT_EQ(world.manager->TravelTargetMap().Get(), world.greece.get());

    world.manager->SetTravelTargetMap(nullptr); // empty: the city stays
    EXPECT_EQ(world.manager->ActiveCity()->CityId(), "Athens");

    world.manager->SetTravelTargetMap(world.germany);
    EXPECT_EQ(world.manager->TravelTargetMap().Get(), world.germany.get());
    EXPECT_EQ(world.manager->ActiveCity()->CityId(), "Mannheim");    // at once
    EXPECT_EQ(world.manager->ActiveMap().Get(), world.greece.get()); // the map only at the next restore
}

TEST(MapManager, LooksUpMapsAndCities) {
    World world;
    EXPECT_EQ(world.manager->GetMapByName("GREECE"), world.greece);
    EXPECT_EQ(world.manager->GetMapByName("german"), world.germany);
    EXPECT_EQ(world.manager->GetMapByName("usa"), world.usa);
    EXPECT_EQ(world.manager->GetMapByName("apg"), world.greece); // inside the asset name "Maps/MapGreece"
    EXPECT_EQ(world.manager->GetMapByName("france"), nullptr);
    EXPECT_EQ(world.manager->GetMap("Germany"), world.germany);
    EXPECT_EQ(world.manager->GetMap("germany"), nullptr);
    EXPECT_EQ(world.manager->GetCityById("Frankfurt"), world.germany->allCities[1]);
    EXPECT_EQ(world.manager->GetCityById("Paris"), nullptr);
    EXPECT_EQ(world.manager->GetMapByCity(world.usa->allCities[1]), world.usa);
    EXPECT_EQ(world.manager->GetMapByCity(Tests::MakeCity("Denver")), nullptr); // by identity, not id
}

TEST(MapManager, AvailableRoutesRefillOneListAndTheSelectedRouteFliesFromTheActiveCity) {
    World world;
    world.Restore("Greece", "Athens");
    const auto& available = world.manager->GetAvailableRoutes();
    ASSERT_EQ(available.size(), 2u);
    world.manager->SetActiveCity(world.greece->allCities[2]);
    const auto& again = world.manager->GetAvailableRoutes();
    EXPECT_EQ(&again, &available);
    EXPECT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0]->RouteGuid(), "Athens-Corfu");

    EXPECT_EQ(world.manager->SelectedDirection(), nullptr);
    Tests::EventRecorder<Source::Data::RouteSelectedEvent> selected;
    world.manager->SetSelectedRoute(again[0]);
    world.manager->SetSelectedRoute(again[0]); // the same route again: announced again
    world.manager->SetSelectedRoute(nullptr);  // none: not announced
    ASSERT_EQ(selected.Count(), 2u);
    EXPECT_EQ(selected.Events()[1].SelectedRoute().Get(), again[0].get());
    EXPECT_FALSE(world.manager->SelectedRoute());
    world.manager->SetSelectedRoute(again[0]);
    auto direction = world.manager->SelectedDirection();
    ASSERT_NE(direction, nullptr);
    EXPECT_TRUE(direction->IsReversed());
    EXPECT_EQ(direction->DepartureCity()->CityId(), "Corfu");
}

TEST(MapManager, CityObjectsKeepTheEarlierTableWhenACityHasTwoMarkers) {
    Tests::HeadlessEngine engine;
    World world;
    world.Restore("Greece", "Athens");
    auto zakynthos = world.greece->allCities[0];
    auto athens = world.greece->allCities[1];
    auto zakynthosMarker = engine.Create("Zakynthos marker");
    auto athensMarker = engine.Create("Athens marker");
    const MapManager::CityObject first[] = {{zakynthos, zakynthosMarker}, {athens, athensMarker}};
    world.manager->SetCityObjects(first);
    EXPECT_EQ(world.manager->GetCityObject(zakynthos), zakynthosMarker);
    EXPECT_EQ(world.manager->GetCurrentCityObject(), athensMarker);
    EXPECT_FALSE(world.manager->GetCityObject(world.greece->allCities[2]));

    auto other = engine.Create("Other marker");
    const MapManager::CityObject twice[] = {{zakynthos, other}, {zakynthos, other}};
    EXPECT_THROW(world.manager->SetCityObjects(twice), Ovreline::Core::Exceptions::GameException);
    EXPECT_EQ(world.manager->GetCityObject(zakynthos), zakynthosMarker);
    EXPECT_EQ(world.manager->GetCityObject(athens), athensMarker);

    const MapManager::CityObject replaced[] = {{zakynthos, other}};
    world.manager->SetCityObjects(replaced);
    EXPECT_EQ(world.manager->GetCityObject(zakynthos), other);
    EXPECT_FALSE(world.manager->GetCityObject(athens));
}
