#pragma once

#include "Source/Data/RouteDirection.h"

#include <memory>

namespace Source::Environment {

/// The flight as the terrain background follows it: the route flown and the aircraft as its tracker sees it. The
/// flight game modes answer; outside a flight there is none and the background stands still with its first city.
class ITerrainBackgroundFlight {
public:
    virtual ~ITerrainBackgroundFlight() = default;

    /// The direction of the selected route from the active city; empty when none is selected.
    virtual std::shared_ptr<Data::RouteDirection> SelectedDirection() const = 0;
    /// Metres per second through the air.
    virtual float AirSpeed() const = 0;
    /// The aircraft flies to the left.
    virtual bool IsTurned() const = 0;
    virtual bool IsAboveWater() const = 0;
    virtual bool HasLandedInWater() const = 0;
    /// Within either airport's approach zone.
    virtual bool IsApproachingAnyCity() const = 0;
};

} // namespace Source::Environment
