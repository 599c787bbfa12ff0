/*
 * Checks that looking up a group by number and a package by id both answer with the first match in
 * list order. The fixture lists group 2 twice and puts one package object into two groups, so each
 * answer shows which entry was taken. A lookup hands out a pointer into the collection, or null
 * when nothing matches.
 */
#include "Source/Data/AircraftPackageCollection.h"

#include <gtest/gtest.h>

using Source::Data::AircraftPackage;
using Source::Data::AircraftPackageCollection;
using Source::Data::GroupedAircraftPackages;

namespace {

std::shared_ptr<AircraftPackage> Package(const std::string& id) {
    auto package = Engine::Object::Create<AircraftPackage>();
    package->id = id;
    return package;
}

} // namespace

TEST(AircraftPackageCollection, LooksUpGroupsByNumberAndPackagesByIdFirstMatchFirst) {
    auto shared = Package("orvo-parts-small");
    auto collection = Engine::Object::Create<AircraftPackageCollection>();
    collection->groupedAircraftPackages = {
        GroupedAircraftPackages{2, {{Package("vantri-parts"), 3}, {shared, 1}}},
        GroupedAircraftPackages{1, {{shared, 5}}},
        GroupedAircraftPackages{2, {{Package("never-reached"), 1}}},
        GroupedAircraftPackages{3, {}},
    };

    const auto* groupTwo = collection->GetWeightedPackagesByGroup(2);
    ASSERT_NE(groupTwo, nullptr);
    // Comparing addresses shows that the result is the collection's own list, and the one at index
    // 0 rather than the later group 2.
    EXPECT_EQ(groupTwo, &collection->groupedAircraftPackages[0].weightedAircraftPackages);
    ASSERT_NE(collection->GetWeightedPackagesByGroup(3), nullptr); // an empty list
    EXPECT_TRUE(collection->GetWeightedPackagesByGroup(3)->empty());
    EXPECT_EQ(collection->GetWeightedPackagesByGroup(4), nullptr); // no such group: none

    const auto* found = collection->GetWeightedPackageById("orvo-parts-small");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Weight(), 1); // the earlier group of the list
    EXPECT_EQ(found->AircraftPackage(), shared);
    // Ids must match in case as well.
    EXPECT_EQ(collection->GetWeightedPackageById("ORVO-PARTS-SMALL"), nullptr);
    EXPECT_EQ(collection->groupedAircraftPackages[1].GetWeightedPackagesById("vantri-parts"), nullptr);
}
