/*
 * Checks how a route turns its inputs into answers: flight quality into stars, progress and player
 * standing into a status, the tile strip into a length, and a departure city into a direction.
 * Progress lives in the route's save status, while the player's standing is passed in by a double
 * that counts the questions asked, so the tests can also see when it is consulted. International
 * routes, direction names and the reading of terrain strips are covered at the end.
 */
#include "Source/Data/RouteData.h"

#include "Engine/Data/DataError.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Source/Data/InternationalRouteData.h"
#include "Source/Data/MapData.h"
#include "tests/Source/Data/DataDoubles.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

using Source::Data::CityData;
using Source::Data::FlightQualityStar;
using Source::Data::RouteData;
using Source::Data::RouteStatus;
using Source::Data::TerrainDefinition;

namespace {

/// Tile templates of these names; the route only reads their names.
std::vector<Engine::Template> Tiles(std::initializer_list<const char*> names) {
    std::vector<Engine::Template> tiles;
    for (const char* name : names) {
        tiles.emplace_back(name, [](Engine::SceneObject&) {});
    }
    return tiles;
}

/// Two airport tiles at each end, `runways` runway pieces and terrain, so that `counted` tiles count: the inner tile
/// of each airport lies between the first and the last airport tile.
std::shared_ptr<TerrainDefinition> Strip(int counted, int runways) {
    // With 10 counted tiles and 3 runway pieces, 13 tiles lie between the outermost airport tiles:
    // 2 inner airport tiles, 8 of terrain and the 3 runway pieces, which do not count.
    auto strip = Engine::Object::Create<TerrainDefinition>();
    strip->terrainTiles = Tiles({"TileSea", "AirportSmallTerminal", "AirportSmallRunway"});
    for (int i = 0; i < runways; ++i) {
        strip->terrainTiles.push_back(Tiles({"runwayApproach"})[0]);
    }
    // The inner airport tiles already supply two of the counted tiles. For a count of 2 the loop
    // adds nothing.
    for (int i = 0; i < counted - 2; ++i) {
        strip->terrainTiles.push_back(Tiles({i % 2 == 0 ? "TileGrass" : "TileHills"})[0]);
    }
    // The sea tile lies outside the last airport tile, as the one at the start lies before the
    // first, so neither counts.
    for (auto& tile : Tiles({"AirportLargeRunway", "AirportLargeTerminal", "TileSea"})) {
        strip->terrainTiles.push_back(std::move(tile));
    }
    return strip;
}

} // namespace

TEST(RouteData, GetStarsTakesTheHighestThresholdReached) {
    const std::vector<FlightQualityStar> ascending = {{30, 1}, {60, 2}, {90, 3}};
    const std::vector<FlightQualityStar> descending = {{90, 3}, {60, 2}, {30, 1}};
    struct Case {
        float quality;
        int stars;
    } cases[] = {{59.9f, 1}, {60, 2}, {100, 3}, {10, 0}, {90, 3}, {-5, 0}};
    // Both orders must give the same stars, so the authored thresholds need not be sorted.
    for (const auto& thresholds : {ascending, descending}) {
        auto route = Engine::Object::Create<RouteData>();
        route->starRewards = thresholds;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.quality);
            EXPECT_EQ(route->GetStars(c.quality), c.stars);
        }
    }
    auto route = Engine::Object::Create<RouteData>();
    // The results match a search that starts from a minimum of 0 and accepts only a strictly
    // higher one: 0 and -1 never get in, and the second 50 does not replace the first.
    route->starRewards = {{0, 5}, {-1, 4}, {50, 2}, {50, 3}};
    EXPECT_EQ(route->GetStars(0), 0); // a threshold at 0 or below never counts
    EXPECT_EQ(route->GetStars(20), 0);
    EXPECT_EQ(route->GetStars(50), 2); // of equal minimums the first counts
}

TEST(RouteData, StatusFollowsProgressAndTheLocks) {
    // For a seen route the date of the best decides first: without one it stays Discovered, even
    // with 3 stars. With a date, 3 stars or more make it Completed and fewer make it Travelled.
    struct Case {
        const char* name;
        bool seen;
        std::int64_t dateOfPb;
        int bestStars;
        int collectionPower; // the player's; the route asks 100
        int pilotStars;      // the player's; the route asks 6
        RouteStatus status;
        bool locked;
        bool standingRead;
    } cases[] = {
        {"unseen, both amounts met", false, 0, 0, 100, 6, RouteStatus::Undiscovered, true, true},
        {"unseen, collection power short", false, 0, 0, 99, 60, RouteStatus::Completed, false, true},
        {"unseen, stars short", false, 0, 0, 500, 5, RouteStatus::Completed, false, true},
        {"unseen with a best", false, 42, 3, 500, 60, RouteStatus::Undiscovered, true, true},
        {"seen, no best", true, 0, 0, 0, 0, RouteStatus::Discovered, false, false},
        {"seen, stars without a date", true, 0, 3, 0, 0, RouteStatus::Discovered, false, false},
        {"seen, 2 stars", true, 42, 2, 0, 0, RouteStatus::Travelled, false, false},
        {"seen, 3 stars", true, 42, 3, 0, 0, RouteStatus::Completed, false, false},
        {"seen, 5 stars", true, 42, 5, 0, 0, RouteStatus::Completed, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto route = Engine::Object::Create<RouteData>();
        route->cpLock = 100;
        route->starLock = 6;
        route->SaveStatus()->routeSeen = c.seen;
        route->SaveStatus()->dateOfPb = c.dateOfPb;
        route->SaveStatus()->bestAwardedStars = c.bestStars;
        // A new double for each case, so that its count of questions starts at 0.
        Tests::StandingDouble standing(c.collectionPower, c.pilotStars);

        EXPECT_EQ(route->Status(standing), c.status);
        // Has to come before the IsLocked call below, which may question the standing as well and
        // so raise the count.
        EXPECT_EQ(standing.reads > 0, c.standingRead);
        EXPECT_EQ(route->IsLocked(standing), c.locked);
    }
}

TEST(RouteData, LocksAskForCollectionPowerFirst) {
    auto route = Engine::Object::Create<RouteData>();
    route->cpLock = 100;
    route->starLock = 6;
    // A collection power of 10 falls short of 100, which already settles the answer. The 60 stars
    // would suffice but are not asked for.
    Tests::StandingDouble poor(10, 60);
    EXPECT_FALSE(route->IsLocked(poor));
    EXPECT_EQ(poor.starReads, 0);
    EXPECT_EQ(poor.lastAmountAsked, 100);
}

TEST(RouteData, DefaultWeatherOnlyWhileDiscovered) {
    auto route = Engine::Object::Create<RouteData>();
    Tests::StandingDouble standing(0, 0);
    // Seen and without a best, the route is Discovered, which is the first of two conditions. The
    // second is that a default weather exists.
    route->SaveStatus()->routeSeen = true;
    EXPECT_FALSE(route->IsDefaultWeatherEnabled(standing)); // no default weather
    route->defaultWeather = Engine::Object::Create<Source::Data::WeatherProfile>();
    EXPECT_TRUE(route->IsDefaultWeatherEnabled(standing));
    // This gives the best a date, which ends the Discovered state for good as far as the weather
    // is concerned.
    route->SaveStatus()->UpdatePb(55, 1);
    EXPECT_FALSE(route->IsDefaultWeatherEnabled(standing)); // Travelled
}

TEST(RouteData, RouteLengthCountsTheTilesBetweenTheAirportsInSinglePrecision) {
    // A tile adds about 0.0935, the sum is rounded to a whole number with halves going to the even
    // one, and the result is multiplied by 5. For 100 tiles, 9.348 becomes 9 and then 45; for 10
    // tiles, 0.935 becomes 1 and then 5. Runway pieces change nothing. Changing the precision or
    // the rounding would move the last cases by 5.
    struct Case {
        const char* name;
        int counted;
        int runways;
        float length;
    } cases[] = {
        {"100 tiles: 9.348 rounds to 9", 100, 4, 45},
        {"10 tiles", 10, 0, 5},
        {"2 tiles", 2, 3, 0},
        {"262.5 rounds down to the even 262", 2808, 0, 1310},
        // In double precision this one is 437.49997 and would give 2185.
        {"437.5 in single precision rounds up to the even 438", 4680, 0, 2190},
        // In double precision 4254.50026 would round up to 4255.
        {"4254.5 rounds down to the even 4254", 45511, 0, 21270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto route = Engine::Object::Create<RouteData>();
        route->terrainTiles = Strip(c.counted, c.runways);
        // Exact comparison works here, because multiples of 5 of this size are represented exactly
        // in a float.
        EXPECT_EQ(route->RouteLength(), c.length);
    }
}

TEST(RouteData, RouteLengthIsZeroWithoutAirportsAtBothEnds) {
    auto route = Engine::Object::Create<RouteData>();
    EXPECT_EQ(route->GetRouteLength(), 0); // no strip
    route->terrainTiles = Engine::Object::Create<TerrainDefinition>();
    // Only one tile is an airport, so there is no second end to measure to.
    route->terrainTiles->terrainTiles = Tiles({"AirportSmallRunway", "TileGrass", "TileGrass", "TileGrass"});
    EXPECT_EQ(route->GetRouteLength(), 0);
    route->terrainTiles->terrainTiles = Tiles({"airportLower", "TileGrass", "airportLower"}); // case-sensitive
    EXPECT_EQ(route->GetRouteLength(), 0);
}

TEST(RouteData, DirectionsAreMadeOnceAndAnyOtherCityFliesBackwards) {
    auto route = Engine::Object::Create<RouteData>();
    route->defaultDepartureCity = Tests::MakeCity("Zakynthos");
    route->defaultArrivalCity = Tests::MakeCity("Athens");
    auto elsewhere = Tests::MakeCity("Corfu");

    auto forward = route->GetDirectionForDeparture(route->defaultDepartureCity);
    EXPECT_FALSE(forward->IsReversed());
    EXPECT_EQ(forward->DepartureCity(), route->defaultDepartureCity);
    // The second call returns the same object, so directions can be compared by pointer.
    EXPECT_EQ(route->GetDirectionForDeparture(route->defaultDepartureCity), forward);

    auto backward = route->GetDirectionForDeparture(route->defaultArrivalCity);
    EXPECT_TRUE(backward->IsReversed());
    EXPECT_EQ(backward->DepartureCity(), route->defaultArrivalCity);
    EXPECT_EQ(backward->ArrivalCity(), route->defaultDepartureCity);
    // A city that is not on the route gets the backward direction as well, as does null. A caller
    // who needs to know whether the city belongs here has to ask HasCity.
    EXPECT_EQ(route->GetDirectionForDeparture(elsewhere), backward);
    EXPECT_EQ(route->GetDirectionForDeparture(nullptr), backward);

    EXPECT_TRUE(route->HasCity(route->defaultArrivalCity));
    EXPECT_FALSE(route->HasCity(elsewhere));
    EXPECT_FALSE(route->HasCity(nullptr));
}

TEST(InternationalRouteData, ArrivesAtTheTargetMapsStartingCity) {
    auto germany = Engine::Object::Create<Source::Data::MapData>();
    germany->startingCity = Tests::MakeCity("Mannheim");
    auto route = Engine::Object::Create<Source::Data::InternationalRouteData>();
    route->defaultDepartureCity = Tests::MakeCity("Athens");
    // This authored city is passed over: the arrival comes from the target map, for the default as
    // well as for the direction.
    route->defaultArrivalCity = Tests::MakeCity("Unused");
    route->targetMap = germany;

    EXPECT_TRUE(route->IsInternationalRoute());
    EXPECT_EQ(route->DefaultArrivalCity(), germany->startingCity);
    EXPECT_EQ(route->GetDirectionForDeparture(route->defaultDepartureCity)->ArrivalCity(), germany->startingCity);
    EXPECT_FALSE(route->HasCity(germany->startingCity)); // only the authored cities
    // The route does not keep its target map alive. Once the test gives up its pointer the map is
    // gone, and the arrival city becomes null instead of dangling.
    germany.reset();
    EXPECT_EQ(route->DefaultArrivalCity(), nullptr);
}

TEST(RouteDirection, NamesAreTranslatedInTitleCase) {
    // Title case lowers the remaining letters and starts a new word after a hyphen as well as
    // after a space.
    auto from = Tests::MakeCity("BADEN-BADEN");
    auto to = Tests::MakeCity("frankfurt am main");
    Source::Data::RouteDirection direction(from, to, false);
    EXPECT_EQ(direction.DepartureCityNormalized(), "Baden-Baden");
    EXPECT_EQ(direction.ArrivalCityNormalized(), "Frankfurt Am Main");
}

TEST(TerrainDefinition, ResolvesTileNamesToTemplatesAndRefusesAnUnknownOne) {
    // Tile names are resolved while the strip is read, so the template must be registered
    // beforehand.
    Engine::TemplateLibrary::Register(Engine::Template("TestTileGrass", [](Engine::SceneObject&) {}));
    auto strip = Engine::Object::Create<TerrainDefinition>();
    strip->Read(Engine::JsonReader({{"terrainTiles", {"TestTileGrass", "TestTileGrass"}}}, "Terrain/Test.json"));
    ASSERT_EQ(strip->TerrainTiles().size(), 2u);
    EXPECT_EQ(strip->TerrainTiles()[1].GetName(), "TestTileGrass");
    try {
        // The first name is known and the second is not, so the error has to point to index 1. A
        // strip filled in place would be left with one tile here.
        strip->Read(Engine::JsonReader({{"terrainTiles", {"TestTileGrass", "TestTileMoon"}}}, "Terrain/Test.json"));
        // Reached only when Read does not throw.
        FAIL() << "an unknown tile loads";
    } catch (const Engine::DataError& error) {
        EXPECT_NE(std::string(error.what()).find("terrainTiles[1]"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("TestTileMoon"), std::string::npos) << error.what();
    }
    EXPECT_EQ(strip->TerrainTiles().size(), 2u) << "the strip read before stays whole";
}
