#include "Source/Data/AircraftPackageCollection.h"

#include "Engine/Data/JsonReader.h"

#include <algorithm>

namespace Source::Data {

const WeightedAircraftPackage* GroupedAircraftPackages::GetWeightedPackagesById(std::string_view packageId) const {
    auto found = std::find_if(weightedAircraftPackages.begin(), weightedAircraftPackages.end(),
                              [&](const auto& entry) { return entry.aircraftPackage->Id() == packageId; });
    return found != weightedAircraftPackages.end() ? &*found : nullptr;
}

void AircraftPackageCollection::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    fields.ReadObjects("groupedAircraftPackages", [&](const Engine::JsonReader& groupFields, std::size_t) {
        GroupedAircraftPackages group;
        groupFields.Require("group", group.group);
        groupFields.ReadObjects("weightedAircraftPackages", [&](const Engine::JsonReader& entryFields, std::size_t) {
            WeightedAircraftPackage entry;
            entryFields.Require("weight", entry.weight);
            if (entry.weight < 0) {
                entryFields.Fail(entryFields.GetPath() + ".weight", "a draw weight must be 0 or more");
            }
            entryFields.ReadAsset("aircraftPackage", entry.aircraftPackage);
            if (entry.aircraftPackage == nullptr) {
                entryFields.Fail(entryFields.GetPath() + ".aircraftPackage", "missing");
            }
            group.weightedAircraftPackages.push_back(std::move(entry));
        });
        groupedAircraftPackages.push_back(std::move(group));
    });
}

const std::vector<WeightedAircraftPackage>*
AircraftPackageCollection::GetWeightedPackagesByGroup(std::int32_t groupNumber) const {
    auto found = std::find_if(groupedAircraftPackages.begin(), groupedAircraftPackages.end(),
                              [&](const auto& group) { return group.group == groupNumber; });
    return found != groupedAircraftPackages.end() ? &found->weightedAircraftPackages : nullptr;
}

const WeightedAircraftPackage* AircraftPackageCollection::GetWeightedPackageById(std::string_view packageId) const {
    for (const auto& group : groupedAircraftPackages) {
        if (const auto* entry = group.GetWeightedPackagesById(packageId)) {
            return entry;
        }
    }
    return nullptr;
}

} // namespace Source::Data
