#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Aircrafts/FlightEnhancements.h"
#include "Source/Aircrafts/IAircraftFlight.h"
#include "Source/Data/AircraftData.h"
#include "Source/Data/RouteData.h"
#include "Source/Data/RouteDirection.h"
#include "Source/Environment/WeatherInfo.h"
#include "Source/Flight/FlightOutcome.h"
#include "Source/Flight/FlightQuality.h"
#include "Source/Flight/FlightResult.h"

#include <memory>
#include <optional>
#include <vector>

namespace Source::Aircrafts {
class VehicleController;
}

namespace Source::Flight {

/// Which kind of flight runs.
enum class FlightKind { Route, Test };

/// One running flight, owned by its mode: what it is (its kind, its route or none, the aircraft, the weather, the
/// aids, the terrain's airports and bounds, the score), what happened (the aircraft's tracker) and, once it has
/// ended, its result. The aircraft receives it as the flight it flies in.
class RunningFlight final : public Aircrafts::IAircraftFlight {
public:
    explicit RunningFlight(FlightKind kind = FlightKind::Route);
    ~RunningFlight() override;

    FlightKind Kind() const { return kind; }

    // What the flight is.
    const ::Engine::Ref<Data::RouteData>& Route() const { return route; }
    std::shared_ptr<Data::RouteDirection> Direction() const override { return direction; }
    void SetRoute(::Engine::Ref<Data::RouteData> flown, std::shared_ptr<Data::RouteDirection> way);
    /// The aircraft pawn; empty before it is spawned.
    const ::Engine::Ref<Aircrafts::VehicleController>& Aircraft() const { return aircraft; }
    /// Hands this flight to the aircraft.
    void SetAircraft(::Engine::Ref<Aircrafts::VehicleController> pawn);
    /// The data of the aircraft flown; empty until the mode has taken it.
    const ::Engine::Ref<Data::AircraftData>& AircraftData() const { return aircraftData; }
    void SetAircraftData(::Engine::Ref<Data::AircraftData> data) { aircraftData = std::move(data); }
    const Aircrafts::FlightEnhancements& Enhancements() const override { return enhancements; }
    Aircrafts::FlightEnhancements& Enhancements() { return enhancements; }
    const Environment::WeatherInfo& Weather() const override { return weather; }
    bool AircraftShouldUseLights() const override;
    void SetWeather(Environment::WeatherInfo info) { weather = std::move(info); }
    ::Engine::Ref<Environment::WindSim> WindSim() const override;
    void SetWindSim(::Engine::Ref<Environment::WindSim> sim);
    std::optional<::Engine::Bounds> LevelBounds() const override { return levelBounds; }
    std::optional<::Engine::Bounds> AbsoluteLevelBounds() const override { return absoluteLevelBounds; }
    void SetLevelBounds(std::optional<::Engine::Bounds> inner, std::optional<::Engine::Bounds> outer);
    const std::vector<TerrainTile>& DepartureAirportTiles() const override { return departureTiles; }
    const std::vector<TerrainTile>& ArrivalAirportTiles() const override { return arrivalTiles; }
    void SetAirportTiles(std::vector<TerrainTile> departure, std::vector<TerrainTile> arrival);
    /// The score; null before the mode sets one (and for a flight that keeps none).
    FlightQuality* Score() const { return score.get(); }
    /// Replaces the score; the one it held stops listening.
    void SetScore(std::unique_ptr<FlightQuality> quality);
    const Aircrafts::ITransportScoreReadout* TransportScore() const override;
    const Aircrafts::ICollectionScoreReadout* CollectionScore() const override;

    // What happened.
    /// What the aircraft's tracker knows now; a flight that has not begun before the aircraft is spawned.
    FlightOutcome Outcome() const;

    // Its end.
    bool HasEnded() const override { return ended; }
    /// Once the player has left the aircraft.
    void MarkEnded() { ended = true; }
    /// Set once, when the result has been applied; none while the flight runs.
    const std::optional<FlightResult>& Result() const { return result; }
    void SetResult(FlightResult ended) { result = std::move(ended); }
    void MarkCashDoubled();

private:
    FlightKind kind;
    ::Engine::Ref<Data::RouteData> route;
    std::shared_ptr<Data::RouteDirection> direction;
    ::Engine::Ref<Aircrafts::VehicleController> aircraft;
    ::Engine::Ref<Data::AircraftData> aircraftData;
    Aircrafts::FlightEnhancements enhancements;
    Environment::WeatherInfo weather;
    ::Engine::Ref<Environment::WindSim> windSim;
    std::optional<::Engine::Bounds> levelBounds;
    std::optional<::Engine::Bounds> absoluteLevelBounds;
    std::vector<TerrainTile> departureTiles;
    std::vector<TerrainTile> arrivalTiles;
    std::unique_ptr<FlightQuality> score;
    std::optional<FlightResult> result;
    bool ended = false;
};

} // namespace Source::Flight
