#pragma once

#include "Engine/Core/Bounds.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Source/Aircrafts/FlightEnhancements.h"
#include "Source/Data/AircraftData.h"
#include "Source/Data/RouteDirection.h"
#include "Source/Environment/WeatherInfo.h"
#include "Source/TerrainTile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Source::Environment {
class WindSim;
}

namespace Source::Aircrafts {

/// A route flight's score as the cockpit shows it.
class ITransportScoreReadout {
public:
    virtual ~ITransportScoreReadout() = default;
    /// Percent, rounded half to even.
    virtual std::int32_t ScorePercent() const = 0;
    virtual bool ScoreIsDeclining() const = 0;
    virtual Data::TransportType Load() const = 0;
    virtual std::int32_t LoadAmount() const = 0;
};

/// A shooter flight's score as the cockpit shows it: objectives collected against those required.
class ICollectionScoreReadout {
public:
    virtual ~ICollectionScoreReadout() = default;
    virtual std::int32_t RequiredObjectives() const = 0;
    virtual std::int32_t CollectedObjectives() const = 0;
    /// 0..100.
    virtual float CollectionPercent() const = 0;
};

/// The running flight as the aircraft, its tracker and its cockpit read it. The flight's owner hands it to the
/// aircraft it spawns; an aircraft without one flies without wind, weather, bounds or airports.
class IAircraftFlight : public ::Engine::Object {
public:
    /// The aids bought for this flight, as they are now (the airport screen toggles them after begin-play).
    virtual const FlightEnhancements& Enhancements() const = 0;
    /// A default (no profile, wind from the left) until the flight's weather is decided.
    virtual const Environment::WeatherInfo& Weather() const = 0;
    /// The scene's wind simulator; empty until found or made.
    virtual ::Engine::Ref<Environment::WindSim> WindSim() const = 0;
    /// Night by the flight calendar, or weather of low visibility: the aircraft shows its lights.
    virtual bool AircraftShouldUseLights() const = 0;
    /// The level bounds' inner box, which the aircraft must stay within; none until built.
    virtual std::optional<::Engine::Bounds> LevelBounds() const = 0;
    /// The level bounds' outer edge: the whole terrain strip. None until built.
    virtual std::optional<::Engine::Bounds> AbsoluteLevelBounds() const = 0;
    /// The tiles of the terrain strip that make the two airports; empty before the strip is built.
    virtual const std::vector<TerrainTile>& DepartureAirportTiles() const = 0;
    virtual const std::vector<TerrainTile>& ArrivalAirportTiles() const = 0;
    /// The direction of the route flown; null for a flight without a route.
    virtual std::shared_ptr<Data::RouteDirection> Direction() const = 0;
    /// The transport score; null for a flight scored otherwise.
    virtual const ITransportScoreReadout* TransportScore() const = 0;
    /// The player has left the aircraft: the flight's end is being applied or is done.
    virtual bool HasEnded() const = 0;
    /// The shooter score; null for a flight scored otherwise.
    virtual const ICollectionScoreReadout* CollectionScore() const = 0;
};

} // namespace Source::Aircrafts
