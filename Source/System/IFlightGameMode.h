#pragma once

#include "Engine/Core/Bounds.h"
#include "Engine/Core/Ref.h"
#include "Source/Data/AircraftData.h"
#include "Source/TerrainTile.h"

#include <optional>
#include <vector>

namespace Source::Aircrafts {
class VehicleController;
class FlightEnhancements;
} // namespace Source::Aircrafts
namespace Ovreline::Core {
class World;
}
namespace Source::Environment {
struct WeatherInfo;
class WindSim;
} // namespace Source::Environment

namespace Source::System {

/// A flight game mode as the game's screens and cheats ask it about its flight. The mode owns the running flight
/// (Source/Flight) and hands that to the aircraft; outside a flight there is no flight game mode.
class IFlightGameMode {
public:
    virtual ~IFlightGameMode() = default;

    /// The aircraft pawn of this flight; empty before it is spawned.
    virtual Engine::Ref<Aircrafts::VehicleController> ActiveAircraft() const = 0;
    /// The data of the aircraft flown; empty before late begin-play.
    virtual Engine::Ref<Data::AircraftData> ActiveAircraftData() const = 0;
    /// The aids bought for this flight; lives as long as the game mode.
    virtual Aircrafts::FlightEnhancements& FlightEnhancements() = 0;
    virtual const Aircrafts::FlightEnhancements& FlightEnhancements() const = 0;
    /// The flight's weather; a default (no profile, wind from the left) until the mode decides it.
    virtual const Environment::WeatherInfo& WeatherInfo() const = 0;
    /// The scene's wind simulator; empty until found or made.
    virtual Engine::Ref<Environment::WindSim> WindSim() const = 0;

    /// The level bounds' inner box, which the aircraft must stay within (x and z; y up to the maximum altitude);
    /// none until the bounds are built.
    virtual std::optional<Engine::Bounds> LevelBounds() const = 0;
    /// The level bounds' outer edge: the whole terrain strip. None until built.
    virtual std::optional<Engine::Bounds> AbsoluteLevelBounds() const = 0;

    /// The tiles of the flight's terrain strip that make the two airports; empty before the strip is built.
    virtual const std::vector<TerrainTile>& DepartureAirportTiles() const = 0;
    virtual const std::vector<TerrainTile>& ArrivalAirportTiles() const = 0;
};

/// The world's game mode when it is a flight game mode; null outside a flight (or without a world).
IFlightGameMode* FlightGameModeOf(const Ovreline::Core::World* world);

} // namespace Source::System
