/*
 * Checks the authored game data as a whole: that the assets load quietly, that ids are unique,
 * that references lead to the shared instances, and that the numbers stay in the ranges the tests
 * set. The fixture registers the types and points the resource loader at the real Data folder;
 * each test then loads the collections it needs and walks them. Some tests go further and restore
 * a new game's save into the maps and aircraft, or look up the data's terms in the translation
 * tables.
 */
#include "Content/Templates/TerrainTiles.h"
#include "Engine/Data/Resources.h"
#include "Engine/Localisation/TranslationTable.h"
#include "Source/Data/AircraftLibrary.h"
#include "Source/Data/AircraftPackageCollection.h"
#include "Source/Data/AircraftRaritySprites.h"
#include "Source/Data/AirlineIconsData.h"
#include "Source/Data/Changelog.h"
#include "Source/Data/CurrencySprites.h"
#include "Source/Data/GameDataTypes.h"
#include "Source/Data/InternationalRouteData.h"
#include "Source/Data/MapManager.h"
#include "Source/Data/RewardTypeMapping.h"
#include "Source/Data/WeatherLibrary.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/System/SystemTypes.h"
#include "Source/Tasks/DailyTaskSubSystem.h"
#include "tests/Source/Data/DataDoubles.h"
#include "tests/Source/Saves/SaveFixtures.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace Source::Data;
using Engine::LogLevel;
using Engine::Resources;

namespace {

const std::filesystem::path ContentFolder(SKY_CONTENT_DIR);

/// The authored game data, loaded fresh for each test.
class GameData : public ::testing::Test {
protected:
    // The types and tile templates are registered before any test body loads an asset. The engine
    // member already exists here, since members are built before the constructor's body runs.
    GameData() {
        RegisterGameDataTypes();
        Source::System::RegisterSystemTypes();
        Content::Templates::RegisterTerrainTileTemplates();
        Resources::SetDataFolder(ContentFolder / "Data");
    }
    // A failed load is recorded with the asset's name and the null is still returned: the ASSERT
    // macros can't be used in a function that returns a value.
    template <class T>
    std::shared_ptr<T> Load(const std::string& name) {
        auto asset = Resources::Load<T>(name);
        EXPECT_NE(asset, nullptr) << name;
        return asset;
    }
    std::shared_ptr<MapManager> Maps() { return Load<MapManager>("MapManager"); }
    // Joins the routes of the maps into one list, in the maps' order, so that a check such as
    // unique guids spans the maps and not just one of them.
    std::vector<std::shared_ptr<RouteData>> AllRoutes() {
        std::vector<std::shared_ptr<RouteData>> routes;
        for (const auto& map : Maps()->maps) {
            routes.insert(routes.end(), map->RouteCollection()->AllRoutes().begin(),
                          map->RouteCollection()->AllRoutes().end());
        }
        return routes;
    }

    Tests::HeadlessEngine engine;
};

// The key function has to return by value, because its return type becomes the set's element type
// and a set can't hold references. An empty vector passes: front() stands inside decltype and is
// never run. For the keys 1, 2, 1 the third insert reports false and the message names 1.
template <class T, class Key>
void ExpectUnique(const std::vector<T>& items, Key key, const char* what) {
    std::set<decltype(key(items.front()))> seen;
    for (const auto& item : items) {
        EXPECT_TRUE(seen.insert(key(item)).second) << what << " given twice: " << key(item);
    }
}

/// Whether the tile is one of an airport's.
bool IsAirport(const Engine::Template& tile) {
    return tile.GetName().find("Airport") != std::string::npos;
}

} // namespace

TEST_F(GameData, EveryAssetLoadsWithoutAWarning) {
    Tests::LogCapture log;
    for (const char* name :
         {"MapManager", "AircraftLibrary", "WeatherLibrary", "AircraftPackageCollection",
          "Tables/AircraftRaritySprites", "Tables/AirlineIconsData", "Tables/CurrencySprites",
          "Tables/RewardTypeMapping", "Tables/Changelog", "Offers/DoubleCash", "Offers/InstantRepair", "Offers/NoAds",
          "Offers/MegaBundle", "Offers/GoldPass", "Offers/Aircraft"}) {
        // The assets are loaded through their common base type, so one loop can cover them all;
        // the trace names the one that failed.
        SCOPED_TRACE(name);
        EXPECT_NE(Resources::Load<Engine::DataAsset>(name), nullptr);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Checks each aircraft's own numbers while collecting the transports, drives and rarities in use,
// which are then compared with the full sets at the end.
TEST_F(GameData, TheAircraftLibraryHasOneStarterAndUniqueAircraft) {
    auto library = Load<AircraftLibrary>("AircraftLibrary");
    const auto& aircraft = library->Aircrafts();
    ASSERT_GE(aircraft.size(), 8u);
    ExpectUnique(
        aircraft, [](const auto& a) { return a->Id(); }, "aircraft id");
    ExpectUnique(
        aircraft, [](const auto& a) { return a->DisplayName(); }, "vehicle name");
    // Uniqueness above already rules out a second aircraft with id 1; this also demands that there
    // is one.
    EXPECT_EQ(std::count_if(aircraft.begin(), aircraft.end(), [](const auto& a) { return a->Id() == 1; }), 1);
    auto starter = library->GetById(1);
    EXPECT_TRUE(starter->StartUnlocked());
    // No save has been restored here, so this is the selection the library starts with. Comparing
    // pointers proves it is the same object that GetById returns.
    EXPECT_EQ(library->SelectedAircraftData().Get(), starter.get());

    std::set<TransportType> transports;
    std::set<DriveType> drives;
    std::set<Rarity> rarities;
    for (const auto& a : aircraft) {
        SCOPED_TRACE(a->DisplayName());
        transports.insert(a->TransportType());
        drives.insert(a->DriveType());
        rarities.insert(a->Rarity());
        EXPECT_FALSE(a->DisplayName().empty());
        ASSERT_NE(a->Template(), nullptr);
        EXPECT_GT(a->MaxSpeed(), 0);
        EXPECT_GT(a->MaxAltitude(), 0);
        EXPECT_GT(a->Template()->fuelCapacity, 0);
        // The optimal touchdown speed has to lie strictly below the critical one; equal values
        // fail.
        EXPECT_LT(a->Template()->limits.optimalLandingVelocity, a->Template()->limits.criticalLandingVelocity);
        EXPECT_GE(a->MaxLevel(), 1);
        EXPECT_GT(a->RepairTime(), 0);
        EXPECT_GT(a->testFlightTicketInterval, 0);
        EXPECT_FALSE(a->ThreeQuarterViewSprite().empty());
        EXPECT_EQ(a->progression.front().collectionPower, 0); // the unlock pays entry 1's, the recount sums all
        for (const auto& level : a->progression) {
            EXPECT_GE(level.requiredParts, 0);
            EXPECT_GE(level.cashCost, 0);
            EXPECT_GE(level.cashBonus, 1);
        }
    }
    // Comparing whole sets works both ways: a kind that no aircraft uses fails, and so does a kind
    // that is not listed here.
    EXPECT_EQ(transports, (std::set{TransportType::Cargo, TransportType::Passengers}));
    EXPECT_EQ(drives, (std::set{DriveType::Turbine, DriveType::Propeller}));
    EXPECT_EQ(rarities, (std::set{Rarity::Common, Rarity::Rare, Rarity::Epic, Rarity::Legendary}));
    EXPECT_FALSE(library->HasAllPurchasableAircrafts()); // one is sold in the shop
}

TEST_F(GameData, MapsHoldTheNewGameAndDefaultPlaces) {
    auto manager = Maps();
    ASSERT_EQ(manager->maps.size(), 3u);
    ExpectUnique(
        manager->maps, [](const auto& m) { return m->MapId(); }, "map id");
    // The save's new-game values and the per-country defaults, in the maps' order.
    const char* countries[] = {"greece", "german", "usa"};
    // Matched to the countries by index, so an entry added to one array needs its partner at the
    // same place in the other, and the loop's bound raised.
    const char* starts[] = {"Zakynthos", "Mannheim", "Denver"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(countries[i]);
        // GetMapByName is given the lower-case country name, while GetMap further down takes the
        // map's id, "Greece".
        auto map = manager->GetMapByName(countries[i]);
        ASSERT_NE(map, nullptr);
        // The position counts too: reordering the maps in the data fails here even if all three
        // are present.
        EXPECT_EQ(map, manager->maps[static_cast<std::size_t>(i)]);
        ASSERT_NE(map->StartingCity(), nullptr);
        EXPECT_EQ(map->StartingCity()->CityId(), starts[i]);
    }
    ASSERT_NE(manager->GetMap("Greece"), nullptr);
    EXPECT_NE(manager->GetMap("Greece")->GetCity("Zakynthos"), nullptr);
    EXPECT_EQ(manager->DefaultMap(), manager->GetMap("Greece"));

    std::vector<std::shared_ptr<CityData>> allCities;
    for (const auto& map : manager->maps) {
        SCOPED_TRACE(map->MapId());
        EXPECT_GE(map->AllCities().size(), 8u);
        EXPECT_LE(map->AllCities().size(), 15u);
        EXPECT_TRUE(map->HasCity(map->StartingCity()));
        EXPECT_NE(map->GetHubCity(), nullptr);
        EXPECT_FALSE(map->FlagSprite().empty());
        EXPECT_FALSE(map->CountrySprite().empty());
        for (const auto& city : map->AllCities()) {
            // Coordinates are fractions between 0 and 1 on both axes, with the edges allowed.
            EXPECT_GE(city->Coordinates().x, 0);
            EXPECT_LE(city->Coordinates().x, 1);
            EXPECT_GE(city->Coordinates().y, 0);
            EXPECT_LE(city->Coordinates().y, 1);
            EXPECT_EQ(manager->GetMapByCity(city), map); // no city on two maps
        }
        allCities.insert(allCities.end(), map->AllCities().begin(), map->AllCities().end());
    }
    // Checked over the cities of all the maps together, so two maps can't share a city id either.
    ExpectUnique(
        allCities, [](const auto& c) { return c->CityId(); }, "city id");
}

TEST_F(GameData, ANewGameStartsOnZakynthosWithTheStarterAircraftAndOpenRoutes) {
    // A default-constructed save stands for the new game; its initial values are what the
    // expectations below test against the data.
    Source::Saves::Data::SaveDataV4 newGame;
    Tests::RecordingLevelUp levelUps;
    auto manager = Maps();
    auto library = Load<AircraftLibrary>("AircraftLibrary");
    manager->RestoreSaveData(newGame);
    library->RestoreSaveData(newGame, levelUps);

    EXPECT_EQ(manager->ActiveMap()->MapId(), "Greece");
    EXPECT_EQ(manager->ActiveCity()->CityId(), "Zakynthos");
    const auto& routes = manager->GetAvailableRoutes();
    ASSERT_FALSE(routes.empty());
    // A player with both standing values at zero: whatever the new game offers must be open
    // without any progress.
    Tests::StandingDouble newPlayer(0, 0);
    for (const auto& route : routes) {
        EXPECT_EQ(route->Status(newPlayer), RouteStatus::Discovered) << route->RouteGuid();
        EXPECT_TRUE(route->IsDefaultWeatherEnabled(newPlayer)) << route->RouteGuid();
    }
    auto starter = library->GetById(1);
    EXPECT_TRUE(starter->UnlockedAircraft());
    EXPECT_EQ(starter->CurrentLevel(), 1);
    EXPECT_EQ(starter->CurrentFuel(), starter->MaxFuelCapacity());
    // Restoring the starter at level 1 must not be reported as a level-up.
    EXPECT_TRUE(levelUps.calls.empty());
    for (const auto& aircraft : library->Aircrafts()) {
        // Comparing the two conditions checks both directions: aircraft 1 is unlocked and no other
        // one is.
        EXPECT_EQ(aircraft->UnlockedAircraft(), aircraft->Id() == 1) << aircraft->DisplayName();
    }
}

// Two checks for each map: a flood from the starting city shows that its own routes connect all
// its cities, then each route's ends, rewards and locks are checked one by one.
TEST_F(GameData, RoutesLinkTheirMapsCitiesAndEveryCityIsReachable) {
    auto manager = Maps();
    ExpectUnique(
        AllRoutes(), [](const auto& r) { return r->RouteGuid(); }, "route guid");
    for (const auto& map : manager->maps) {
        SCOPED_TRACE(map->MapId());
        const auto& routes = map->RouteCollection()->AllRoutes();
        // The record made for saving has to count exactly as many entries as the map has routes.
        EXPECT_EQ(map->RouteCollection()->StoreSaveData()->Count(), routes.size());
        std::set<const CityData*> reached{map->StartingCity().get()};
        // Passes over the routes repeat until one adds nothing, because a route may be listed
        // before the one that reaches it. Starting at A with the routes B-C and A-B, the first
        // pass skips B-C and adds B, the second adds C, and the third changes nothing and ends the
        // loop.
        for (bool grew = true; grew;) {
            grew = false;
            for (const auto& route : routes) {
                const CityData* a = route->defaultDepartureCity.get();
                const CityData* b = route->defaultArrivalCity.get();
                // A route extends the set only when exactly one of its ends is reached, in either
                // direction. International routes are left out, since they end on another map and
                // its city would spoil the count below.
                if (!route->IsInternationalRoute() && (reached.count(a) != 0) != (reached.count(b) != 0)) {
                    reached.insert({a, b});
                    grew = true;
                }
            }
        }
        // Equal sizes are enough because the checks below hold both ends of each domestic route to
        // this map's cities, so nothing foreign can make up for a missing city.
        EXPECT_EQ(reached.size(), map->AllCities().size()) << "a city no route leads to";
        for (const auto& route : routes) {
            SCOPED_TRACE(route->RouteGuid());
            EXPECT_TRUE(map->HasCity(route->DefaultDepartureCity()));
            EXPECT_EQ(route->StarRewards().size(), 3u);
            for (const auto& star : route->StarRewards()) {
                EXPECT_GT(star.minFlightQuality, 0); // a threshold at 0 would never count
                EXPECT_LE(star.minFlightQuality, 100);
            }
            EXPECT_GT(route->CashReward(), 0);
            EXPECT_GE(route->StarLock(), 0);
            EXPECT_GE(route->CpLock(), 0);
            if (route->IsInternationalRoute()) {
                auto international = std::dynamic_pointer_cast<InternationalRouteData>(route);
                ASSERT_TRUE(international->TargetMap());
                // An international route must lead to another map, and to the very instance the
                // manager holds. It leaves from this map's hub and arrives at the target's
                // starting city.
                EXPECT_NE(international->TargetMap().Get(), map.get());
                EXPECT_EQ(manager->GetMap(international->TargetMap()->MapId()).get(), international->TargetMap().Get());
                EXPECT_EQ(route->DefaultDepartureCity(), map->GetHubCity());
                EXPECT_EQ(route->DefaultArrivalCity(), international->TargetMap()->StartingCity());
            } else {
                EXPECT_TRUE(map->HasCity(route->DefaultArrivalCity()));
                EXPECT_NE(route->DefaultArrivalCity(), route->DefaultDepartureCity());
            }
        }
        // The first flights from the starting city are open.
        for (const auto& route : routes) {
            // Only the default map, where a new game begins, has to keep these routes free of
            // locks; the starting cities of the other maps may have locked ones.
            if (route->HasCity(map->StartingCity()) && map == manager->DefaultMap()) {
                EXPECT_EQ(route->StarLock(), 0) << route->RouteGuid();
                EXPECT_EQ(route->CpLock(), 0) << route->RouteGuid();
            }
        }
    }
}

TEST_F(GameData, EveryRouteStripHasAnAirportAtEachEnd) {
    for (const auto& route : AllRoutes()) {
        SCOPED_TRACE(route->RouteGuid());
        ASSERT_NE(route->TerrainTiles(), nullptr);
        const auto& tiles = route->TerrainTiles()->TerrainTiles();
        // Runs of airport tiles: exactly two, the departure's and the arrival's, with terrain between.
        int runs = 0;
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            // A run is counted at its first tile: an airport tile with no airport tile before it.
            // Airport, airport, field, field, airport counts at the indices 0 and 4 and gives 2.
            // The test for i == 0 comes first so that the index never drops below zero.
            if (IsAirport(tiles[i]) && (i == 0 || !IsAirport(tiles[i - 1]))) {
                ++runs;
            }
        }
        EXPECT_EQ(runs, 2);
        EXPECT_GT(route->RouteLength(), 0);
        for (const auto& tile : tiles) {
            EXPECT_TRUE(tile);
        }
    }
}

TEST_F(GameData, WeatherCoversEveryKindAndDrawsByRarity) {
    auto library = Load<WeatherLibrary>("WeatherLibrary");
    std::set<WindStrength> winds;
    std::set<CloudCoverage> clouds;
    std::set<Precipitation> precipitation;
    // Sums the rarities as weights, to compare with the total the library hands to its draw
    // function.
    int total = 0;
    for (const auto& profile : library->profiles) {
        SCOPED_TRACE(profile->GetName());
        winds.insert(profile->WindStrength());
        clouds.insert(profile->Coverage());
        precipitation.insert(profile->Precipitation());
        EXPECT_GT(profile->Rarity(), 0);
        EXPECT_GT(profile->CloutAltitude(), 0);
        EXPECT_FALSE(profile->DisplaySprite().empty());
        EXPECT_FALSE(profile->GetSky(Source::Environment::TimeOfDay::Day).empty());
        EXPECT_FALSE(profile->GetSky(Source::Environment::TimeOfDay::Night).empty());
        total += profile->Rarity();
    }
    ExpectUnique(
        library->profiles, [](const auto& p) { return p->GetName(); }, "weather profile");
    // The sets hold distinct values, so these sizes count the different kinds in use, however many
    // profiles share one.
    EXPECT_EQ(winds.size(), 4u);
    EXPECT_EQ(clouds.size(), 3u);
    EXPECT_EQ(precipitation.size(), 3u);
    // The highest draw, one below the total, must still land on a profile. If the rarities were 2,
    // 5 and 10, the total would be 17 and the draws would run from 0 to 16.
    EXPECT_NE(library->GetRandomProfile([&](int drawnTotal) { return drawnTotal - 1; }), nullptr);
    // The lowest draw, 0, picks the first profile in the draw order, and the total passed in must
    // match the sum made above.
    EXPECT_EQ(library
                  ->GetRandomProfile([&](int drawnTotal) {
                      EXPECT_EQ(drawnTotal, total);
                      return 0;
                  })
                  ->Rarity(),
              2); // the rarest profile comes first in the draw order
    for (const auto& route : AllRoutes()) {
        // A route may go without a default weather, but one that is given has to be among the
        // library's profiles.
        if (route->DefaultWeather()) {
            EXPECT_NE(std::find(library->profiles.begin(), library->profiles.end(), route->DefaultWeather()),
                      library->profiles.end())
                << route->RouteGuid();
        }
    }
}

TEST_F(GameData, PackageGroupsAreNumberedFromOneWithoutGaps) {
    auto packages = Load<AircraftPackageCollection>("AircraftPackageCollection");
    auto library = Load<AircraftLibrary>("AircraftLibrary");
    const auto& groups = packages->groupedAircraftPackages;
    ASSERT_FALSE(groups.empty());
    std::vector<std::string> ids;
    // Groups are looked up by number, from 1 up to the count of groups, so a gap or a start at 0
    // shows as a null result.
    for (std::int32_t number = 1; number <= static_cast<std::int32_t>(groups.size()); ++number) {
        SCOPED_TRACE(number);
        const auto* offers = packages->GetWeightedPackagesByGroup(number);
        ASSERT_NE(offers, nullptr);
        EXPECT_FALSE(offers->empty());
        for (const auto& offer : *offers) {
            const auto& package = offer.AircraftPackage();
            ids.push_back(package->Id());
            EXPECT_GT(offer.Weight(), 0);
            EXPECT_GT(package->Quantity(), 0);
            EXPECT_GT(package->Price(), 0);
            ASSERT_NE(package->AircraftData(), nullptr);
            // The package has to refer to the library's own aircraft object, not to an equal one.
            EXPECT_EQ(library->GetById(package->AircraftData()->Id()), package->AircraftData());
            EXPECT_TRUE(package->AircraftData()->RequireBlueprint()); // parts only level blueprint aircraft
            // Comparing addresses proves that the lookup by id leads to this very offer. A second
            // package with the same id would make one of the two fail.
            EXPECT_EQ(packages->GetWeightedPackageById(package->Id()), &offer);
        }
    }
    ExpectUnique(
        ids, [](const std::string& id) { return id; }, "package id");
    // One number past the last group is answered with null.
    EXPECT_EQ(packages->GetWeightedPackagesByGroup(static_cast<std::int32_t>(groups.size()) + 1), nullptr);
}

TEST_F(GameData, TablesHaveOneEntryPerKey) {
    auto borders = Load<AircraftRaritySprites>("Tables/AircraftRaritySprites");
    // The Rarity{} argument only selects the enum whose values are listed; its own value plays no
    // part.
    for (const auto& entry : EnumNamesOf(Rarity{})) {
        EXPECT_FALSE(borders->GetBorderSprite(entry.value).empty()) << entry.name;
    }
    // The lookups alone could pass with a key entered twice; the count catches the extra entry.
    // The currency and reward tables are counted for the same reason.
    EXPECT_EQ(borders->raritySprites.size(), 4u);

    // Started after the border table, so it covers just the currency table's load and lookups,
    // which may not log at Information level.
    Tests::LogCapture log;
    auto currencies = Load<CurrencySprites>("Tables/CurrencySprites");
    for (const auto& entry : EnumNamesOf(Source::Tools::CurrencyType{})) {
        EXPECT_FALSE(currencies->GetIcon(entry.value).empty()) << entry.name;
    }
    EXPECT_EQ(currencies->currencySprites.size(), 4u);
    EXPECT_EQ(log.Count(LogLevel::Information), 0u);

    auto rewards = Load<RewardTypeMapping>("Tables/RewardTypeMapping");
    for (const auto& entry : EnumNamesOf(Source::Tools::RewardType{})) {
        EXPECT_FALSE(rewards->GetTemplate(entry.value).empty()) << entry.name;
    }
    EXPECT_EQ(rewards->rewardTypes.size(), 6u);

    auto icons = Load<AirlineIconsData>("Tables/AirlineIconsData");
    ExpectUnique(
        icons->Icons(), [](const std::string& icon) { return icon; }, "airline icon");
    EXPECT_EQ(icons->GetIconByName(icons->DefaultIconName()), icons->DefaultIconName());
    // If a miss were also answered with the default, the lookup above would prove nothing, so the
    // name is sought in the list itself as well.
    EXPECT_NE(std::find(icons->Icons().begin(), icons->Icons().end(), icons->DefaultIconName()), icons->Icons().end());
    for (const auto& colour : icons->Colors()) {
        // Airline colours have to be fully opaque.
        EXPECT_EQ(colour.a, 1);
    }
    EXPECT_EQ(icons->GetColorByCode("#E53935"), Engine::Color::FromRgb(0xE53935));
    // A code that is not in the table gives the default colour, so #123456 must stay out of the
    // data.
    EXPECT_EQ(icons->GetColorByCode("#123456"), icons->DefaultColor());

    auto changelog = Load<Changelog>("Tables/Changelog");
    ASSERT_FALSE(changelog->ChangeLogs().empty());
    // The accessor begins with the entry that stands last in the authored list.
    EXPECT_EQ(changelog->ChangeLogs().front().version, changelog->logs.back().version);
}

// A reshuffle draws while the task it replaces is still active: the pool needs one more than every slot.
TEST_F(GameData, TheDailyTaskPoolCanFillEverySlotAndReshuffleOne) {
    const auto tasks = Load<Source::Tasks::DailyTaskSubSystem>("Tasks/DailyTaskSubSystem");
    ASSERT_NE(tasks, nullptr);
    // A task counts only if it can really be drawn: a weight above zero and an evaluator. With
    // three slots at most, at least four such tasks are needed.
    const auto drawable = std::count_if(tasks->taskPool.begin(), tasks->taskPool.end(),
                                        [](const auto& task) { return task->randomWeight > 0 && task->evaluator; });
    EXPECT_GE(drawable, tasks->MaximumPossibleTasks() + 1);
}

TEST_F(GameData, EveryTermTheDataNamesIsTranslatedIntoEnglishAndGerman) {
    // Gathers the country names, city names, package descriptions and task tags. The set keeps
    // each term once, so a missing translation is reported once for each language.
    std::set<std::string> used;
    for (const auto& map : Maps()->maps) {
        used.insert(map->CountryName());
        for (const auto& city : map->AllCities()) {
            used.insert(city->cityName);
        }
    }
    for (const auto& group : Load<AircraftPackageCollection>("AircraftPackageCollection")->groupedAircraftPackages) {
        for (const auto& offer : group.AircraftPackages()) {
            used.insert(offer.AircraftPackage()->Description());
        }
    }
    for (const auto& task : Load<Source::Tasks::DailyTaskSubSystem>("Tasks/DailyTaskSubSystem")->taskPool) {
        used.insert(task->taskTag);
    }
    // The code is also the name of the translation file, so a further language needs its file and
    // an entry here.
    for (const char* code : {"en", "de"}) {
        auto table = Engine::TranslationTable::Load(ContentFolder / "Translations" / (std::string(code) + ".json"));
        for (const auto& term : used) {
            EXPECT_NE(table.Find(term), nullptr) << term << " has no " << code << " translation";
        }
    }
}
