/*
 * Pairs a shared aircraft package with a bought flag that can be changed later, while the package
 * has no setter.
 */
#pragma once

#include "Source/Data/AircraftPackage.h"

#include <memory>
#include <utility>

namespace Source::AircraftPackages {

/// A package on offer and whether it was bought.
class CurrentAircraftPackage {
public:
    // The pointer is taken by value and moved into place, which spares a second change of the
    // reference count.
    CurrentAircraftPackage(std::shared_ptr<Data::AircraftPackage> aircraftPackage, bool isBought)
        : package(std::move(aircraftPackage)), bought(isBought) {}

    const std::shared_ptr<Data::AircraftPackage>& AircraftPackage() const { return package; }
    bool IsBought() const { return bought; }
    void SetIsBought(bool isBought) { bought = isBought; }

private:
    std::shared_ptr<Data::AircraftPackage> package;
    bool bought;
};

} // namespace Source::AircraftPackages
