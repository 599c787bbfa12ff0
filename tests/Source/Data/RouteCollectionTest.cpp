/*
 * Checks a map's list of routes: searching it by city, adding up stars, marking routes as seen,
 * and turning progress into NBT compounds and back. Each test builds the same four routes and
 * refers to them by index. Stored progress is matched by route guid, not by position. A restore
 * changes the routes that have a readable child and leaves the others alone, and a value that is
 * missing or of the wrong kind falls back to that of a fresh route.
 */
#include "Source/Data/RouteCollection.h"

#include "Engine/Data/Nbt/NbtError.h"
#include "Engine/Data/Nbt/NbtList.h"
#include "Source/Data/InternationalRouteData.h"
#include "Source/Data/MapData.h"
#include "tests/Source/Data/DataDoubles.h"
#include "tests/Support/LogCapture.h"

#include <gtest/gtest.h>

using Engine::LogLevel;
using Engine::NbtCompound;
using Source::Data::CityData;
using Source::Data::RouteCollection;
using Source::Data::RouteData;
using Source::Data::RouteSaveStatus;

namespace {

// The order is 0 Zakynthos-Athens, 1 Athens-Corfu, 2 Athens-Mannheim (international) and 3
// Corfu-Zakynthos. Rhodes lies on none of them and serves the cases without a match.
struct Greece {
    std::shared_ptr<CityData> zakynthos = Tests::MakeCity("Zakynthos");
    std::shared_ptr<CityData> athens = Tests::MakeCity("Athens");
    std::shared_ptr<CityData> corfu = Tests::MakeCity("Corfu");
    std::shared_ptr<CityData> rhodes = Tests::MakeCity("Rhodes");
    std::shared_ptr<Source::Data::MapData> germany = Engine::Object::Create<Source::Data::MapData>();
    std::shared_ptr<RouteCollection> routes = Engine::Object::Create<RouteCollection>();

    Greece() {
        // The international route below gets no arrival city of its own. It arrives at the
        // starting city of its target map, so that city has to be set.
        germany->startingCity = Tests::MakeCity("Mannheim");
        auto international = Engine::Object::Create<Source::Data::InternationalRouteData>();
        international->guid = "athens-mannheim";
        international->defaultDepartureCity = athens;
        international->targetMap = germany;
        routes->routes = {Tests::MakeRoute("zakynthos-athens", zakynthos, athens),
                          Tests::MakeRoute("athens-corfu", athens, corfu, 2), international,
                          Tests::MakeRoute("corfu-zakynthos", corfu, zakynthos)};
    }
    RouteData& Get(std::size_t index) { return *routes->routes[index]; }
};

} // namespace

TEST(RouteCollection, FindsRoutesAndHubsByCity) {
    Greece greece;
    // Corfu lies on routes 1 and 3, and the earlier one wins.
    EXPECT_EQ(greece.routes->GetFirstRouteWithCity(greece.corfu), greece.routes->routes[1]);
    // Mannheim is found through the target map, although it is not among the route's authored
    // cities.
    EXPECT_EQ(greece.routes->GetFirstRouteWithCity(greece.germany->startingCity), greece.routes->routes[2]);
    EXPECT_EQ(greece.routes->GetFirstRouteWithCity(greece.rhodes), nullptr);
    // Athens lies on three routes, one of them international. Zakynthos lies on two, both within
    // the map.
    EXPECT_TRUE(greece.routes->IsCityHub(greece.athens));
    EXPECT_FALSE(greece.routes->IsCityHub(greece.zakynthos));
    auto international = greece.routes->GetAllInternationalRoutes();
    ASSERT_EQ(international.size(), 1u);
    EXPECT_EQ(international[0]->RouteGuid(), "athens-mannheim");
}

TEST(RouteCollection, SumsStarsAndMarksRoutesSeen) {
    Greece greece;
    greece.Get(0).SaveStatus()->bestAwardedStars = 2;
    greece.Get(3).SaveStatus()->bestAwardedStars = 3;
    EXPECT_EQ(greece.routes->MapAcquiredStars(), 5);
    // One term per route, in list order. The international route has no star thresholds and adds
    // 0.
    EXPECT_EQ(greece.routes->MapTotalStars(), 3 + 2 + 0 + 3);

    greece.routes->MarkRoutesSeenFrom(greece.rhodes); // touches nothing
    for (const auto& route : greece.routes->AllRoutes()) {
        EXPECT_FALSE(route->Seen());
    }
    greece.routes->MarkRoutesSeenFrom(greece.athens);
    // Athens is the arrival city here, so marking covers both ends of a route.
    EXPECT_TRUE(greece.Get(0).Seen());
    EXPECT_TRUE(greece.Get(1).Seen());
    EXPECT_TRUE(greece.Get(2).Seen());
    EXPECT_FALSE(greece.Get(3).Seen());
}

TEST(RouteCollection, StoresAndRestoresEveryRoutesProgressByGuid) {
    Greece greece;
    greece.Get(0).SaveStatus()->UpdatePb(72.5f, 2);
    greece.Get(0).SaveStatus()->routeSeen = true;
    greece.Get(2).SaveStatus()->unlockShown = true;
    auto stored = greece.routes->StoreSaveData();
    EXPECT_EQ(stored->Name(), "");
    // Routes without any progress are stored too, so there is one child per route, in the order of
    // the list.
    ASSERT_EQ(stored->Count(), 4u);
    EXPECT_EQ(stored->Children()[2]->Name(), "athens-mannheim");

    Greece restored;
    restored.Get(1).SaveStatus()->bestAwardedStars = 1; // a route without a child keeps what it has
    // With its child gone, this route must keep the 1 star set above rather than drop to 0.
    stored->Remove("athens-corfu");
    restored.routes->RestoreSaveData(*stored);
    const RouteSaveStatus& first = *restored.Get(0).SaveStatus();
    EXPECT_EQ(first.personalBestQuality, 72.5f);
    EXPECT_EQ(first.bestAwardedStars, 2);
    EXPECT_EQ(first.dateOfPb, greece.Get(0).SaveStatus()->dateOfPb);
    EXPECT_TRUE(first.routeSeen);
    EXPECT_TRUE(restored.Get(2).UnlockShown());
    EXPECT_EQ(restored.Get(1).AcquiredQualityStars(), 1);
}

TEST(RouteCollection, RestoreSkipsUnknownAndMalformedChildrenAndNeverStopsHalfWay) {
    Greece greece;
    NbtCompound saved;
    // The faulty child comes first and an intact one last, so a restore that gave up early would
    // leave route 3 unseen.
    saved.SetInt("athens-corfu", 7); // not a compound
    // A guid that no route carries any more is passed over without a warning.
    auto gone = std::make_shared<NbtCompound>("route-removed-since");
    gone->SetInt("bestAwardedStars", 3);
    saved.Add(gone);
    auto partial = std::make_shared<NbtCompound>("zakynthos-athens");
    partial->SetInt("bestAwardedStars", 3);
    partial->SetLong("dateOfPb", 99);
    partial->SetFloat("routeSeen", 1); // another kind
    saved.Add(partial);
    // Built by GetSaveData, so all its values are present and it adds no warning to the count
    // below.
    auto last = RouteSaveStatus{.routeSeen = true}.GetSaveData();
    last->SetName("corfu-zakynthos");
    saved.Add(last);

    Tests::LogCapture log;
    greece.routes->RestoreSaveData(saved);

    const RouteSaveStatus& read = *greece.Get(0).SaveStatus();
    EXPECT_EQ(read.bestAwardedStars, 3);
    EXPECT_EQ(read.dateOfPb, 99);
    EXPECT_EQ(read.personalBestQuality, 0); // missing: a fresh route's
    EXPECT_FALSE(read.routeSeen);           // another kind: a fresh route's
    EXPECT_FALSE(read.unlockShown);
    EXPECT_TRUE(greece.Get(3).Seen()); // the child after them was still read
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "route 'athens-corfu'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'personalBestQuality'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'routeSeen'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'unlockShown'"));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "route-removed-since"));
    // One warning for the child that is no compound, and three for the partial one: two values
    // missing and one of another kind.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
}

TEST(RouteCollection, StoreRefusesTwoRoutesOfOneGuid) {
    Greece greece;
    // The guid becomes the child's name. Two equal guids would make the progress ambiguous, so
    // storing throws.
    greece.Get(3).guid = "athens-corfu";
    EXPECT_THROW(greece.routes->StoreSaveData(), Engine::NbtError);
}

TEST(RouteSaveStatus, ReadsFlagsAsTrueOnlyForOneAndDatesThatExist) {
    RouteSaveStatus written{.personalBestQuality = 88, .bestAwardedStars = 3, .dateOfPb = 12345};
    auto compound = written.GetSaveData();
    compound->SetName("zakynthos-athens");
    // Not zero, yet it must read as false: only 1 means true.
    compound->SetInt("routeSeen", 2);
    compound->SetInt("unlockShown", 1);
    std::vector<std::string> names;
    for (const auto& child : compound->Children()) {
        names.emplace_back(child->Name());
    }
    // Setting an int under an existing name replaces the value in place, so there are still five
    // children in their old order.
    EXPECT_EQ(names, (std::vector<std::string>{"personalBestQuality", "bestAwardedStars", "dateOfPb", "routeSeen",
                                               "unlockShown"}));

    RouteSaveStatus read;
    read.SetSaveData(*compound);
    EXPECT_EQ(read.personalBestQuality, 88);
    EXPECT_EQ(read.dateOfPb, 12345);
    EXPECT_FALSE(read.routeSeen);
    EXPECT_TRUE(read.unlockShown);

    Tests::LogCapture log;
    // The braced 64-bit one is needed because shifting a 32-bit int by 62 is undefined.
    compound->SetLong("dateOfPb", (std::int64_t{1} << 62) - 1); // past year 9999
    read.SetSaveData(*compound);
    // The object held 12345 from the read before. A value that is no date resets it to 0, and the
    // other values are still taken over.
    EXPECT_EQ(read.dateOfPb, 0);
    EXPECT_EQ(read.bestAwardedStars, 3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "names no date"));
}
