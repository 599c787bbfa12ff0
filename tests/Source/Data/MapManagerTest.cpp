/*
 * Drives the map manager through restoring, travelling, lookups, route selection, city markers and
 * saving, in a world of three small maps. A restore chooses the active map and city, and the
 * available routes, the flight direction and the stored progress all follow from these. A travel
 * target moves the city at once but the map only at the next restore, so progress is still stored
 * for the map being left. The save file test passes progress through a new world at each step, so
 * nothing held in memory can stand in for the file.
 */
#include "Source/Data/MapManager.h"

#include "Ovreline/Core/Exceptions/GameException.h"
#include "Source/Data/GameDataEvents.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "tests/Ovreline/Support/EventRecorder.h"
#include "tests/Source/Data/DataDoubles.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <optional>

using Source::Data::CityData;
using Source::Data::MapData;
using Source::Data::MapManager;
using Source::Data::RouteData;

namespace {

/// Greece (Zakynthos, Athens, Corfu), Germany (Mannheim, Frankfurt) and the USA (Denver, Chicago; the default
/// map), and a save whose progress gives each map's first route 3 stars.
struct World {
    std::shared_ptr<MapData> greece = Tests::MakeMap("Maps/MapGreece", "Greece", {"Zakynthos", "Athens", "Corfu"});
    std::shared_ptr<MapData> germany = Tests::MakeMap("Maps/MapGermany", "Germany", {"Mannheim", "Frankfurt"});
    std::shared_ptr<MapData> usa = Tests::MakeMap("Maps/MapUsa", "USA", {"Denver", "Chicago"});
    std::shared_ptr<MapManager> manager = Engine::Object::Create<MapManager>();
    Source::Saves::Data::SaveDataV4 save;

    World() {
        manager->maps = {greece, germany, usa};
        manager->defaultMap = usa;
        // The guid is made of both city ids, as in "Athens-Corfu", so a test can tell a route by
        // its guid.
        auto route = [](const auto& from, const auto& to) {
            return Tests::MakeRoute(from->CityId() + "-" + to->CityId(), from, to);
        };
        auto& cities = greece->allCities;
        // The Greek routes form a ring: every city lies on two of the three, which always leaves
        // one route that a city-based rule must not touch.
        greece->routeCollection->routes = {route(cities[0], cities[1]), route(cities[1], cities[2]),
                                           route(cities[2], cities[0])};
        germany->routeCollection->routes = {route(germany->allCities[0], germany->allCities[1])};
        usa->routeCollection->routes = {route(usa->allCities[0], usa->allCities[1])};
        for (const auto& map : manager->maps) {
            // The order matters: the stars are set, copied into the save, and then wiped by a
            // fresh status. Stars found on a map later can thus only have come from a restore.
            map->routeCollection->routes[0]->SaveStatus()->bestAwardedStars = 3;
            save.SaveMapStatus(*map);
            map->routeCollection->routes[0]->SetSaveStatus(std::make_shared<Source::Data::RouteSaveStatus>());
        }
    }
    /// "" leaves the saved value out.
    void Restore(std::string_view mapId, std::string_view cityId) {
        auto value = [](std::string_view text) {
            return text.empty() ? std::nullopt : std::optional<std::string>(text);
        };
        save.SetCurrentMap(value(mapId));
        save.SetCurrentLocation(value(cityId));
        manager->RestoreSaveData(save);
    }
    /// The maps whose progress was restored.
    std::vector<std::string> RestoredMaps() const {
        std::vector<std::string> restored;
        for (const auto& map : manager->maps) {
            // The constructor left every route without stars, so a total of 3 is the saved first
            // route coming back.
            if (map->MapAcquiredStars() == 3) {
                restored.emplace_back(map->MapId());
            }
        }
        return restored;
    }
};

} // namespace

TEST(MapManager, RestorePutsThePlayerOnTheSavedMapAndCityOrTheirFallbacks) {
    // The map is settled first and the city is then sought in that map. "Atlantis" with "Chicago"
    // falls back to the USA and keeps Chicago, while "Germany" with "Corfu" drops Corfu, which is
    // a Greek city, and takes Mannheim.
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
        // Each case needs its own world, or the progress restored by an earlier case would show up
        // in RestoredMaps.
        World world;
        world.Restore(c.savedMap, c.savedCity);
        // This stops the test before the lines below dereference an empty map.
        ASSERT_TRUE(world.manager->ActiveMap());
        EXPECT_EQ(world.manager->ActiveMap()->MapId(), c.activeMap);
        EXPECT_EQ(world.manager->ActiveCity()->CityId(), c.activeCity);
        EXPECT_EQ(world.RestoredMaps(), std::vector<std::string>{c.activeMap});  // only the active map's progress
        EXPECT_EQ(world.manager->TravelTargetMap(), world.manager->ActiveMap()); // the target is cleared
    }
}

TEST(MapManager, RestoreMarksTheRoutesAtTheActiveCitySeen) {
    World world;
    // Set before the restore to show that a restore drops a pending target: afterwards the travel
    // target is Greece, not Germany.
    world.manager->SetTravelTargetMap(world.germany);
    world.Restore("Greece", "Zakynthos");
    const auto& routes = world.greece->routeCollection->routes;
    // Either end of a route counts. Zakynthos departs on route 0 and is the arrival of route 2,
    // while route 1 joins Athens and Corfu.
    EXPECT_TRUE(routes[0]->Seen());
    EXPECT_FALSE(routes[1]->Seen());
    EXPECT_TRUE(routes[2]->Seen());
    EXPECT_EQ(world.manager->TravelTargetMap(), world.manager->ActiveMap());

    // With an unknown map id and no default map there is nothing to fall back to, so the restore
    // throws.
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

    // From here until the next restore, the active city belongs to Germany while the active map is
    // still Greece. Code that runs in between must not assume that the two match.
    world.manager->SetTravelTargetMap(world.germany);
    EXPECT_EQ(world.manager->TravelTargetMap().Get(), world.germany.get());
    EXPECT_EQ(world.manager->ActiveCity()->CityId(), "Mannheim");    // at once
    EXPECT_EQ(world.manager->ActiveMap().Get(), world.greece.get()); // the map only at the next restore
}

TEST(MapManager, LooksUpMapsAndCities) {
    World world;
    // The lookup by name ignores case and accepts a part of a name, unlike GetMap below, which
    // wants the exact id.
    EXPECT_EQ(world.manager->GetMapByName("GREECE"), world.greece);
    EXPECT_EQ(world.manager->GetMapByName("german"), world.germany);
    EXPECT_EQ(world.manager->GetMapByName("usa"), world.usa);
    // Ignoring case, "Maps/MapGermany" holds these letters too, so the list order decides and
    // Greece comes first.
    EXPECT_EQ(world.manager->GetMapByName("apg"), world.greece); // inside the asset name "Maps/MapGreece"
    EXPECT_EQ(world.manager->GetMapByName("france"), nullptr);
    EXPECT_EQ(world.manager->GetMap("Germany"), world.germany);
    EXPECT_EQ(world.manager->GetMap("germany"), nullptr);
    // No restore has run, so this search covers the cities of all maps without needing an active
    // one.
    EXPECT_EQ(world.manager->GetCityById("Frankfurt"), world.germany->allCities[1]);
    EXPECT_EQ(world.manager->GetCityById("Paris"), nullptr);
    EXPECT_EQ(world.manager->GetMapByCity(world.usa->allCities[1]), world.usa);
    EXPECT_EQ(world.manager->GetMapByCity(Tests::MakeCity("Denver")), nullptr); // by identity, not id
}

TEST(MapManager, AvailableRoutesRefillOneListAndTheSelectedRouteFliesFromTheActiveCity) {
    World world;
    world.Restore("Greece", "Athens");
    // The reference is to a list that the manager keeps and refills on each call. A caller who
    // needs the old routes after another call must copy them.
    const auto& available = world.manager->GetAvailableRoutes();
    ASSERT_EQ(available.size(), 2u);
    world.manager->SetActiveCity(world.greece->allCities[2]);
    const auto& again = world.manager->GetAvailableRoutes();
    EXPECT_EQ(&again, &available);
    EXPECT_EQ(again.size(), 2u);
    // Corfu also lies on two routes, so the size alone would not reveal a stale list. The first
    // entry does: from Athens it was "Zakynthos-Athens".
    EXPECT_EQ(again[0]->RouteGuid(), "Athens-Corfu");

    // Without a selected route there is no direction, and the result is null.
    EXPECT_EQ(world.manager->SelectedDirection(), nullptr);
    // Created before the first selection, so that the events of all three calls below can be
    // recorded.
    Tests::EventRecorder<Source::Data::RouteSelectedEvent> selected;
    world.manager->SetSelectedRoute(again[0]);
    world.manager->SetSelectedRoute(again[0]); // the same route again: announced again
    world.manager->SetSelectedRoute(nullptr);  // none: not announced
    ASSERT_EQ(selected.Events().size(), 2u);
    EXPECT_EQ(selected.Events()[1].SelectedRoute().Get(), again[0].get());
    EXPECT_FALSE(world.manager->SelectedRoute());
    world.manager->SetSelectedRoute(again[0]);
    // The route is authored from Athens to Corfu but the active city is Corfu, so the flight
    // starts at the authored arrival and counts as reversed.
    auto direction = world.manager->SelectedDirection();
    ASSERT_NE(direction, nullptr);
    EXPECT_TRUE(direction->IsReversed());
    EXPECT_EQ(direction->DepartureCity()->CityId(), "Corfu");
}

TEST(MapManager, CityObjectsKeepTheEarlierTableWhenACityHasTwoMarkers) {
    // Declared before the world so that it is destroyed after it: the manager holds references to
    // markers made by this engine.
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
    // The current marker is looked up through the active city, which the restore set to Athens.
    EXPECT_EQ(world.manager->GetCurrentCityObject(), athensMarker);
    EXPECT_FALSE(world.manager->GetCityObject(world.greece->allCities[2]));

    auto other = engine.Create("Other marker");
    // One city listed twice is refused even though both entries name the same marker.
    const MapManager::CityObject twice[] = {{zakynthos, other}, {zakynthos, other}};
    EXPECT_THROW(world.manager->SetCityObjects(twice), Ovreline::Core::Exceptions::GameException);
    EXPECT_EQ(world.manager->GetCityObject(zakynthos), zakynthosMarker);
    // Athens is absent from the refused table, so finding its marker shows that the earlier table
    // was not cleared before the check.
    EXPECT_EQ(world.manager->GetCityObject(athens), athensMarker);

    // A valid table replaces the earlier one as a whole. Nothing is merged, so Athens loses its
    // marker.
    const MapManager::CityObject replaced[] = {{zakynthos, other}};
    world.manager->SetCityObjects(replaced);
    EXPECT_EQ(world.manager->GetCityObject(zakynthos), other);
    EXPECT_FALSE(world.manager->GetCityObject(athens));
}

TEST(MapManager, RouteProgressOfEveryVisitedMapSurvivesTheSaveFile) {
    // Must exist before anything is saved, since the save files of this test go to the data
    // folder.
    Tests::TempDataFolder data;
    Source::Saves::Data::SaveDataV4 newGame; // on Zakynthos in Greece
    World first;
    first.manager->RestoreSaveData(newGame);
    ASSERT_EQ(first.manager->ActiveMap().Get(), first.greece.get());
    auto& flown = *first.greece->routeCollection->routes[0];
    // Records quality 81.5 with 2 stars and also sets the date of the best, which is compared at
    // the end.
    flown.SaveStatus()->UpdatePb(81.5f, 2);
    flown.SaveStatus()->unlockShown = true;

    // Arriving in Germany: the game mode saves the travel target and its starting city, and the progress of the
    // map being left under that map's id.
    first.manager->SetTravelTargetMap(first.germany);
    // Both values are read after the travel target was set: the active city is by then Mannheim.
    newGame.SetCurrentMap(std::string(first.manager->TravelTargetMap()->MapId()));
    newGame.SetCurrentLocation(first.manager->ActiveCity()->CityId());
    first.manager->StoreSaveData(newGame);
    auto inGermany = Tests::ThroughTheSaveFile(newGame);

    // This world starts without progress, so what it knows of the journey comes from the file.
    World second;
    second.manager->RestoreSaveData(*inGermany);
    EXPECT_EQ(second.manager->ActiveMap().Get(), second.germany.get());
    EXPECT_EQ(second.manager->ActiveCity()->CityId(), "Mannheim");
    EXPECT_TRUE(second.germany->routeCollection->routes[0]->Seen());
    // Only Germany is active here. Storing it must leave the Greek entry in place, because this
    // world never loaded that progress and could not write it again.
    second.manager->StoreSaveData(*inGermany);
    inGermany->SetCurrentMap(std::string("Greece"));
    inGermany->SetCurrentLocation(std::string("Zakynthos"));
    auto backInGreece = Tests::ThroughTheSaveFile(*inGermany);

    World third;
    third.manager->RestoreSaveData(*backInGreece);
    const auto& status = *third.greece->routeCollection->routes[0]->SaveStatus();
    EXPECT_EQ(status.personalBestQuality, 81.5f);
    EXPECT_EQ(status.bestAwardedStars, 2);
    EXPECT_EQ(status.dateOfPb, flown.SaveStatus()->dateOfPb);
    EXPECT_TRUE(status.routeSeen);
    EXPECT_TRUE(status.unlockShown);
    // This route was never flown, so the progress of its neighbour must not have spilled over to
    // it.
    EXPECT_EQ(third.greece->routeCollection->routes[1]->AcquiredQualityStars(), 0);

    Tests::LogCapture log;
    World unrestored;
    // Storing before any restore is tolerated: it logs a warning instead of throwing.
    unrestored.manager->StoreSaveData(newGame); // no active map yet
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "no active map"));
}

TEST(MapManager, ADamagedMapEntryLeavesTheRoutesAsTheyAreAndTheRestoreGoesOn) {
    Tests::TempDataFolder data;
    World world;
    Source::Saves::Model::SaveFile file(4);
    world.save.StoreSaveData(file);
    file.Save(); // the file's chunk table holds the view's own compounds
    // Because the compounds are shared, damage done through this file object also reaches
    // world.save, which Restore reads. Nothing is loaded again from disk.
    auto mapData = file.Get("mapData", true);
    ASSERT_NE(mapData, nullptr);
    mapData->Remove("Greece");
    mapData->SetInt("Greece", 7); // not a compound
    // Tells three outcomes apart: the saved progress would bring back 3 stars on route 0, a reset
    // would leave 0, and routes left as they are keep these 2.
    world.greece->routeCollection->routes[1]->SaveStatus()->bestAwardedStars = 2;

    Tests::LogCapture log;
    world.Restore("Greece", "Athens");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "map 'Greece'"));
    EXPECT_EQ(world.greece->MapAcquiredStars(), 2);
    EXPECT_EQ(world.manager->ActiveCity()->CityId(), "Athens");
    // Marking routes as seen follows the reading of the progress, so a seen Athens route shows
    // that the restore carried on after the warning.
    EXPECT_TRUE(world.greece->routeCollection->routes[1]->Seen());
}
