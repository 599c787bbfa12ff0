#pragma once

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/DataAsset.h"
#include "Source/Data/AircraftPackage.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Source::Data {

/// An offer with its draw weight within its group.
struct WeightedAircraftPackage {
    std::shared_ptr<Data::AircraftPackage> aircraftPackage;
    std::int32_t weight = 0;

    const std::shared_ptr<Data::AircraftPackage>& AircraftPackage() const { return aircraftPackage; }
    std::int32_t Weight() const { return weight; }
};

/// The offers of one numbered group; the shop shows one offer per group.
struct GroupedAircraftPackages {
    std::int32_t group = 0;
    std::vector<WeightedAircraftPackage> weightedAircraftPackages;

    std::int32_t Group() const { return group; }
    const std::vector<WeightedAircraftPackage>& AircraftPackages() const { return weightedAircraftPackages; }
    /// The first entry whose package id is exactly the text, else null.
    const WeightedAircraftPackage* GetWeightedPackagesById(std::string_view packageId) const;
};

/// The shop's parts offers, sorted into numbered groups.
class AircraftPackageCollection : public Engine::DataAsset {
public:
    // Read from Content/Data/AircraftPackageCollection.json (Fields() lists the keys).
    std::vector<GroupedAircraftPackages> groupedAircraftPackages;

    /// Every authored key, unit and bound of the type; Read goes through it.
    static const Engine::AuthoredFields<AircraftPackageCollection>& Fields();
    void Read(const Engine::JsonReader& fields) override;

    /// The offers of the first group with that number; null (not an empty list) when no group has it.
    const std::vector<WeightedAircraftPackage>* GetWeightedPackagesByGroup(std::int32_t groupNumber) const;
    /// The first entry with that package id, walking the groups in list order; else null.
    const WeightedAircraftPackage* GetWeightedPackageById(std::string_view packageId) const;
};

} // namespace Source::Data
