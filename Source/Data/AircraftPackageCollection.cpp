/*
 * Loads shop offers sorted into groups and finds them again by group number or package id. Three
 * nested tables describe the asset: the collection lists its groups through GroupFields, which
 * lists the entries through EntryFields. The lookups scan in list order and hand out pointers into
 * the vectors, so a result must not be kept once those vectors change or the collection is gone.
 */
#include "Source/Data/AircraftPackageCollection.h"

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/JsonReader.h"

#include <algorithm>

namespace Source::Data {

const WeightedAircraftPackage* GroupedAircraftPackages::GetWeightedPackagesById(std::string_view packageId) const {
    // The id is read through the shared pointer, so an entry searched here must hold a package;
    // EntryFields marks that key as required.
    auto found = std::find_if(weightedAircraftPackages.begin(), weightedAircraftPackages.end(),
                              [&](const auto& entry) { return entry.aircraftPackage->Id() == packageId; });
    return found != weightedAircraftPackages.end() ? &*found : nullptr;
}

namespace {

const Engine::AuthoredFields<WeightedAircraftPackage>& EntryFields() {
    static const Engine::AuthoredFields<WeightedAircraftPackage> fields{
        Engine::Field("weight", &WeightedAircraftPackage::weight, {.required = true, .min = 0}),
        Engine::Field("aircraftPackage", &WeightedAircraftPackage::aircraftPackage, {.required = true}),
    };
    return fields;
}

const Engine::AuthoredFields<GroupedAircraftPackages>& GroupFields() {
    static const Engine::AuthoredFields<GroupedAircraftPackages> fields{
        Engine::Field("group", &GroupedAircraftPackages::group, {.required = true}),
        Engine::ObjectsField("weightedAircraftPackages", &GroupedAircraftPackages::weightedAircraftPackages,
                             EntryFields()),
    };
    return fields;
}

} // namespace

const Engine::AuthoredFields<AircraftPackageCollection>& AircraftPackageCollection::Fields() {
    static const Engine::AuthoredFields<AircraftPackageCollection> fields{
        Engine::ObjectsField("groupedAircraftPackages", &AircraftPackageCollection::groupedAircraftPackages,
                             GroupFields()),
    };
    return fields;
}

void AircraftPackageCollection::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    Fields().Read(fields, *this);
}

const std::vector<WeightedAircraftPackage>*
AircraftPackageCollection::GetWeightedPackagesByGroup(std::int32_t groupNumber) const {
    // Groups with the same number are not merged: with groups 1, 2, 2 a search for 2 yields the
    // second element's list.
    auto found = std::find_if(groupedAircraftPackages.begin(), groupedAircraftPackages.end(),
                              [&](const auto& group) { return group.group == groupNumber; });
    return found != groupedAircraftPackages.end() ? &found->weightedAircraftPackages : nullptr;
}

const WeightedAircraftPackage* AircraftPackageCollection::GetWeightedPackageById(std::string_view packageId) const {
    // An id listed in several groups yields the weight it has in the earliest of them.
    for (const auto& group : groupedAircraftPackages) {
        if (const auto* entry = group.GetWeightedPackagesById(packageId)) {
            return entry;
        }
    }
    return nullptr;
}

} // namespace Source::Data
